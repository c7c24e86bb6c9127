/*
 * Checks the 45-character code set the radio uses for channel names, phone book names and power-on
 * messages: text is encoded into a given number of codes, and codes are shown back as text.
 * Several routines write module-level buffers (ChNameCode, PhoneNameCode, NameBuf), or read
 * ChRowCount, ChColCount and a registered view, so the test that changes those puts them back at
 * its end. Error paths are checked by comparing ErrorLogCapture's logged() list with the routine
 * names expected.
 */
#include "chmemtestsupport.h"

#include "model/radiochars.h"

#include <vector>

using namespace modChMem;

namespace {

using Codes = std::vector<uint8_t>;

Codes nameCodes()
{
    return Codes(ChNameCode.begin(), ChNameCode.begin() + 6);
}

Codes bytesAt(const MemoryImage &image, uint32_t address, int count)
{
    return Codes(image.begin() + address, image.begin() + address + count);
}

} // namespace

TEST(RadioCharacterSet, HoldsFortyFiveCharactersEachWithOneCode)
{
    // Code n is the n-th table entry, so 10 is A, 36 is the space and 44 is the underscore.
    GetValidCharTbl();
    ASSERT_EQ(RadioCharTbl.size(), 45);
    EXPECT_EQ(RadioCharTbl.join(QString()), QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +=%/[]-_"));
    for (int code = 0; code < 256; ++code) {
        const uint8_t byte = static_cast<uint8_t>(code);
        const QString shown = RadioCodesToText(&byte, 1);
        if (code < 45) {
            EXPECT_EQ(shown, RadioCharTbl.at(code));
            EXPECT_EQ(RadioTextToCodes(shown, 1), Codes{byte}) << code;
        } else {
            EXPECT_EQ(shown, QString()) << code; // a lone non-character shows nothing
        }
    }
}

TEST(RadioCharacterSet, TextsEncodeIntoSixCodesFilledWithSpaces)
{
    // Text is cut to the length first. Each dropped character then becomes a 255 at the end, and
    // the remaining places fill with code 36. An empty text gives all 255 instead of spaces.
    const struct {
        const char *text;
        Codes codes;
    } cases[] = {
        {"AB", {10, 11, 36, 36, 36, 36}},
        {"", {255, 255, 255, 255, 255, 255}},
        {"A?B", {10, 11, 36, 36, 36, 255}},        // the dropped mark leaves one 0xFF at the end
        {"ABCDEFGH", {10, 11, 12, 13, 14, 15}},
        {"AB!CDEFG", {10, 11, 12, 13, 14, 255}},   // a dropped character does not pull F in
        {"ab", {36, 36, 36, 36, 255, 255}},        // lower case is not in the set
        {"Z9 +=%", {35, 9, 36, 37, 38, 39}},
        {"/[]-_", {40, 41, 42, 43, 44, 36}},
        {"??????", {255, 255, 255, 255, 255, 255}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(RadioTextToCodes(text, 6), c.codes) << c.text;
        // ChNameCharSol must write the same codes into ChNameCode.
        ChNameCharSol(text, 6);
        EXPECT_EQ(nameCodes(), c.codes) << c.text;
    }
    // Beyond the 13 filling spaces a position gets no character.
    EXPECT_EQ(RadioTextToCodes(QStringLiteral("A"), 16), (Codes{10, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 36, 255, 255}));
}

TEST(RadioCharacterSet, PhoneBookNamesAndPowerOnTextsAreUpperCasedFirst)
{
    PhoneBookCharToSave(QStringLiteral("ab"), 6);
    EXPECT_EQ(Codes(PhoneNameCode.begin(), PhoneNameCode.begin() + 6), (Codes{10, 11, 36, 36, 36, 36}));
    EXPECT_EQ(RadioUpper(QStringLiteral("az AZ ß1")), QStringLiteral("AZ AZ ß1"));
}

TEST(RadioCharacterSet, CodesShowAsSixCharactersOrNothing)
{
    // Code 45 is outside the set. Among characters it shows as a space, as do 255s in a non-empty
    // result, while six 255s show as nothing.
    const struct {
        Codes codes;
        const char *text;
    } cases[] = {
        {{10, 11, 36, 36, 36, 36}, "AB    "},
        {{255, 255, 255, 255, 255, 255}, ""},
        {{45, 10, 11, 255, 255, 255}, " AB   "},
        {{36, 36, 36, 36, 36, 36}, "      "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RadioCodesToText(c.codes.data(), 6), QLatin1String(c.text));
}

TEST(RadioCharacterSet, CodeBuffersTakeAtMost31Codes)
{
    ErrorLogCapture log;
    // The fill of 7 shows which places were written. A length of 40 still gives A, spaces through
    // index 13 and 255 at index 30.
    ChNameCode.fill(7);
    ChNameCharSol(QStringLiteral("A"), 40);
    EXPECT_EQ(ChNameCode[0], 10);
    EXPECT_EQ(ChNameCode[13], 36);
    EXPECT_EQ(ChNameCode[30], 255);
    PhoneBookCharToSave(QStringLiteral("A"), 32);
    ChNameCharSol(QStringLiteral("A"), -1);
    EXPECT_EQ(log.logged(), (QStringList{QStringLiteral("modChMem->ChNameCharSol"),
                                         QStringLiteral("modChMem->PhoneBookCharToSave")}));
}

TEST(RadioCharacterSet, ChannelNamesShowInTheNameCellOfExistingRows)
{
    RecordingChMemView view;
    setChMemView(&view);
    // Both counters are saved here and restored at the end so that later tests see their old
    // values. With 12 columns, the name cell is column 11.
    const int16_t rows = ChRowCount, cols = ChColCount;
    ChRowCount = 16;
    ChColCount = 12;
    NameBuf[3] = {10, 11, 36, 36, 36, 36, 0, 0, 0};
    // Row 16 holds only 255s, so its cell must go from OLD to empty.
    NameBuf[16] = {255, 255, 255, 255, 255, 255, 0, 0, 0};
    view.cells[{16, 11}] = QStringLiteral("OLD");
    ChNameCharShow(3);
    ChNameCharShow(16);
    EXPECT_EQ(view.gridCellText(3, 11), QStringLiteral("AB    "));
    EXPECT_EQ(view.gridCellText(16, 11), QString());

    ErrorLogCapture log;
    ChNameCharShow(17); // no such grid row: nothing written (the view checks)
    ChNameCharShow(0);
    ChNameCharShow(261);
    ChColCount = 9;     // no name column
    ChNameCharShow(3);
    EXPECT_EQ(log.logged(), (QStringList{QStringLiteral("modChMem->ChNameCharShow"),
                                         QStringLiteral("modChMem->ChNameCharShow")}));
    ChRowCount = rows;
    ChColCount = cols;
    // Unregisters the view, which is a local object that ends with this test.
    setChMemView(nullptr);
}

TEST(PowerOnMessages, StoreUpperCasedAndShowWithoutTrailingSpaces)
{
    MemoryImage image;
    image.fill(0x5A);
    // The first message is 6 codes at 0xE6D0 and the second is 6 codes at 0xE6D7. The bytes after
    // each, 0xE6D6 and 0xE6DD, keep 0x5A, and an empty message is stored as six 255s. Showing
    // drops trailing spaces but keeps leading ones.
    PowerOnMsgToSave(QStringLiteral("a b"), QString(), image);
    EXPECT_EQ(bytesAt(image, 0xE6D0, 6), (Codes{10, 36, 11, 36, 36, 36}));
    EXPECT_EQ(bytesAt(image, 0xE6D7, 6), (Codes{255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(image[0xE6D6], 0x5A);
    EXPECT_EQ(image[0xE6DD], 0x5A);
    EXPECT_EQ(PowerOnMsgTexts(image), std::make_pair(QStringLiteral("A B"), QString()));

    const Codes shownWithLeadingSpace{36, 10, 11, 36, 255, 255};
    std::copy(shownWithLeadingSpace.begin(), shownWithLeadingSpace.end(), image.begin() + 0xE6D7);
    EXPECT_EQ(PowerOnMsgTexts(image).second, QStringLiteral(" AB"));
}

// Bytes 6 and 7 of a slot are not the editor's: a name edit leaves them as the radio had them.
TEST(PhoneBookNames, AnEmptiedCellIsStoredAsSpacesAndTheSlotTailKept)
{
    MemoryImage image;
    image.fill(0x5A);
    // Unlike an empty channel name, an emptied phone book name is stored as six spaces. Slot k
    // starts at 0xE2F0 + 8 × (k − 1), so slot 2 is 0xE2F8 and slot 25 is 0xE3B0.
    StorePhoneBookName(2, QString(), image);
    EXPECT_EQ(bytesAt(image, 0xE2F8, 8), (Codes{36, 36, 36, 36, 36, 36, 0x5A, 0x5A}));
    EXPECT_EQ(PhoneBookNameText(2, image), QStringLiteral("      "));
    StorePhoneBookName(25, QStringLiteral("bob-1"), image);
    EXPECT_EQ(PhoneBookNameText(25, image), QStringLiteral("BOB-1 "));
    EXPECT_EQ(bytesAt(image, 0xE3B0, 8), (Codes{11, 24, 11, 43, 1, 36, 0x5A, 0x5A}));

    const MemoryImage before = image;
    // Slots 0 and 26 lie outside 1 to 25: storing there changes no byte, and reading gives an
    // empty string.
    StorePhoneBookName(26, QStringLiteral("X"), image);
    StorePhoneBookName(0, QStringLiteral("X"), image);
    EXPECT_EQ(image, before);
    EXPECT_EQ(PhoneBookNameText(26, image), QString());
}
