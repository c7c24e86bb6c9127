/*
 * These tests check the two-way conversion between 16-bit tone words and their texts. A word from
 * 600 to 2650 reads as a CTCSS tone in tenths. A word of 0x2800 or 0xA800 plus a nine-bit DCS code
 * reads as a normal or inverted DCS code written in octal digits. Any other word reads as the off
 * text. QtDqtCharToIic turns a text back into a word; for text that is no tone it returns nothing
 * and logs one error. The off text and the 261-entry selector list exist only after GenCtdcsList
 * has run, so SetUp builds them each time.
 */
#include "chmemtestsupport.h"

#include "model/ctdcslist.h"
#include "model/tonewords.h"
#include "shell/shellstate.h"

using namespace modChMem;

namespace {

class ToneWords : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language 3 gives the off text "None", which the expected texts below assume; the test of
        // the language-free suite also leaves the language at 3.
        CurLanguage = 3;
        modCtdcs::GenCtdcsList();
    }
};

QString wordText(uint16_t word)
{
    // The word is split high byte first, the order the reader takes its two bytes in.
    return QtDqtIicToChar(static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word & 0xFF));
}

} // namespace

TEST_F(ToneWords, WordsReadAsCtcssTonesDcsCodesOrOff)
{
    const struct {
        uint16_t word;
        const char *text;
    } cases[] = {
        {600, "60.0"},     {670, "67.0"},     {1000, "100.0"},   {2541, "254.1"},  {2650, "265.0"},
        {599, "None"},     {2651, "None"},    {0x2800, "D000N"}, {0x2813, "D023N"}, {0x29FF, "D777N"},
        {0xA813, "D023I"}, {0xA9FF, "D777I"}, {0xFFFF, "None"},  {0x0000, "None"},  {0x2A00, "None"},
        {0xA7FF, "None"},  {0xAA00, "None"},
    };
    // Example: 0x2813 is 0x2800 + 0x13, and 0x13 = 19 is octal 23, so it reads "D023N". The high
    // bit in 0xA813 makes it "D023I". 0x2A00 is beyond nine bits and reads as off.
    for (const auto &c : cases)
        EXPECT_EQ(wordText(c.word), QString::fromLatin1(c.text)) << std::hex << c.word;
}

TEST_F(ToneWords, TextsGiveTheirWords)
{
    const struct {
        const char *text;
        uint16_t word;
    } cases[] = {
        {"D023N", 0x2813}, {"D023I", 0xA813}, {"D023", 0xA813},  {"X023N", 0x2813}, {"D023n", 0xA813},
        {"D777N", 0x29FF}, {"67.0", 670},     {"254.1", 2541},   {"100.0", 1000},   {"60.0", 600},
        {"None", 0xFFFF},  {"", 0xFFFF},      {"50.0", 500},     {"67.", 6700},
    };
    // The cases show how lenient the parse is. A missing or lowercase final letter gives the
    // inverted word. The leading letter is not checked ("X023N" gives 0x2813). The empty text
    // gives the off word. "50.0" is accepted even though it lies below 60.0, the lowest word the
    // reader turns into a tone.
    for (const auto &c : cases) {
        // Each case gets its own capture, so an error logged for one text can't show up under
        // another.
        ErrorLogCapture log;
        EXPECT_EQ(QtDqtCharToIic(QString::fromLatin1(c.text)), std::optional<uint16_t>(c.word)) << c.text;
        EXPECT_TRUE(log.logged().isEmpty()) << c.text;
    }
}

// Texts that are no tone give no word, so no caller can store the bytes of another conversion.
TEST_F(ToneWords, TextsThatAreNoToneGiveNoWord)
{
    // Each text breaks a different rule: a wrong length, a non-digit, a digit 8 or 9 that is no
    // octal digit, a lowercase off text, or a malformed decimal.
    for (const char *text : {"123456", "D0234N", "D02", "DA23N", "D089N", "D758I", "none", "x7.0", ".5.0"}) {
        ErrorLogCapture log;
        EXPECT_EQ(QtDqtCharToIic(QString::fromLatin1(text)), std::nullopt) << text;
        // Exactly one log entry is expected, and it names the converter.
        EXPECT_EQ(log.logged(), QStringList{QStringLiteral("modChMem->QtDqtCharToIic")}) << text;
    }
}

TEST_F(ToneWords, BeforeTheListsAreBuiltTheOffWordReadsEmpty)
{
    // Without the off text, the off word reads empty and the empty text still gives 0xFFFF. SetUp
    // rebuilds the text before the next test.
    modCtdcs::CtdcsNoneText.clear();
    EXPECT_EQ(wordText(0xFFFF), QString());
    EXPECT_EQ(QtDqtCharToIic(QString()), std::optional<uint16_t>(0xFFFF));
}

TEST_F(ToneWords, TheListsHold261EntriesInOrderAndEachRoundTrips)
{
    // The list holds 1 off entry, then 50 CTCSS tones, then 105 normal DCS codes, then 105
    // inverted DCS codes: 1 + 50 + 105 + 105 = 261.
    const QStringList list = modCtdcs::CtdcsComboList();
    ASSERT_EQ(list.size(), 261);
    const struct {
        int entry;
        const char *text;
    } landmarks[] = {{0, "None"},     {1, "67.0"},    {13, "100.0"},  {50, "254.1"},  {51, "D023N"},
                     {144, "D645N"}, {155, "D754N"}, {156, "D023I"}, {260, "D754I"}};
    for (const auto &l : landmarks)
        EXPECT_EQ(list.at(l.entry), QLatin1String(l.text)) << l.entry;
    // The vocabulary as the radio knows it, written out as text.
    const QString ctcss = QStringLiteral(
        "67.0 69.3 71.9 74.4 77.0 79.7 82.5 85.4 88.5 91.5 94.8 97.4 100.0 103.5 107.2 110.9 114.8 118.8 123.0 127.3 "
        "131.8 136.5 141.3 146.2 151.4 156.7 159.8 162.2 165.5 167.9 171.3 173.8 177.3 179.9 183.5 186.2 189.9 192.8 "
        "196.6 199.5 203.5 206.5 210.7 218.1 225.7 229.1 233.6 241.8 250.3 254.1");
    const QStringList dcs = QStringLiteral(
        "023 025 026 031 032 036 043 047 051 053 054 065 071 072 073 074 114 115 116 122 125 131 132 134 143 145 152 "
        "155 156 162 165 172 174 205 212 223 225 226 243 244 245 246 251 252 255 261 263 265 266 271 274 306 311 315 "
        "325 331 332 343 346 351 356 364 365 371 411 412 413 423 431 432 445 446 452 454 455 462 464 465 466 503 506 "
        "516 523 526 532 546 565 606 612 624 627 631 632 645 654 662 664 703 712 723 731 732 734 743 754")
                                .split(QLatin1Char(' '));
    EXPECT_EQ(list.mid(1, 50), ctcss.split(QLatin1Char(' ')));
    for (int i = 0; i < dcs.size(); ++i) {
        EXPECT_EQ(list.at(51 + i), QLatin1Char('D') + dcs[i] + QLatin1Char('N'));
        EXPECT_EQ(list.at(156 + i), QLatin1Char('D') + dcs[i] + QLatin1Char('I'));
    }

    // Every entry must parse, read back as the same text, and give the word built from the
    // program's own tables.
    for (int entry = 0; entry < list.size(); ++entry) {
        const auto word = QtDqtCharToIic(list.at(entry));
        ASSERT_TRUE(word) << list.at(entry).toStdString();
        EXPECT_EQ(wordText(*word), list.at(entry));
        // The index layout maps entry 51 to DcsCodes[0] as normal and entry 156 to DcsCodes[0] as
        // inverted.
        if (entry == 0)
            EXPECT_EQ(*word, 0xFFFF);
        else if (entry <= 50)
            EXPECT_EQ(*word, modCtdcs::CtcssTenths[entry - 1]);
        else if (entry <= 155)
            EXPECT_EQ(*word, 0x2800 + modCtdcs::DcsCodes[entry - 51]);
        else
            EXPECT_EQ(*word, 0xA800 + modCtdcs::DcsCodes[entry - 156]);
    }
}

// This is no fixture, so the test sets and restores the language itself. Languages 7 and 0 come
// back as 3, which shows that GenCtdcsList resets a language it doesn't know.
TEST(ToneLists, OffTextFollowsTheLanguageAndBothSelectorsAreRefilled)
{
    const struct {
        int16_t language;
        const char *off;
        int16_t languageAfter;
    } cases[] = {{1, "无", 1}, {2, "無", 2}, {3, "None", 3}, {7, "None", 3}, {0, "None", 3}};
    RecordingChMemView view;
    // While the view is registered, each build pushes its list into toneItems. The view is
    // unregistered before it is destroyed.
    setChMemView(&view);
    for (const auto &c : cases) {
        CurLanguage = c.language;
        modCtdcs::GenCtdcsList();
        modCtdcs::GenCtdcsList(); // a second build replaces, never appends
        EXPECT_EQ(modCtdcs::CtdcsNoneText, QString::fromUtf8(c.off));
        EXPECT_EQ(CurLanguage, c.languageAfter);
        EXPECT_EQ(view.toneItems, modCtdcs::CtdcsComboList());
        EXPECT_EQ(view.toneItems.size(), 261);
        EXPECT_EQ(view.toneItems.first(), QString::fromUtf8(c.off));
        // The off text of every language stands for the off word both ways.
        EXPECT_EQ(QtDqtCharToIic(QString::fromUtf8(c.off)), std::optional<uint16_t>(0xFFFF));
        EXPECT_EQ(wordText(0xFFFF), QString::fromUtf8(c.off));
    }
    setChMemView(nullptr);
    // The language goes back to 3, which the other tone tests expect.
    CurLanguage = 3;
}
