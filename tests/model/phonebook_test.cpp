// Phone book: CALL IDs and names of the 25 entries, and the grid's header tables.
#include "textsview.h"

#include "model/phonebook.h"
#include "model/radiochars.h"
#include "shell/shellstate.h"

#include <vector>

using namespace modChMem;

namespace {

using Bytes = std::vector<uint8_t>;

// Pads the given bytes with 0xFF to the 16-byte CALL ID slot.
Bytes callId(std::initializer_list<uint8_t> bytes)
{
    Bytes all(bytes);
    all.resize(16, 0xFF);
    return all;
}

Bytes bytesAt(const MemoryImage &image, uint32_t address, int count)
{
    return Bytes(image.begin() + address, image.begin() + address + count);
}

} // namespace

TEST(PhoneBook, CallIdsAreCleanedTrimmedAndStoredAsCodeBytes)
{
    // Each case stores into entry 3, at 0xE150 + 32 because entries are 16 bytes from 0xE150.
    // Cleaning upper-cases, turns * into E and # into F, drops ?, and trims the outer spaces. The
    // returned text keeps all 20 digits, but only 16 are stored and shown.
    const struct {
        const char *cell, *cleaned;
        Bytes stored;
        const char *shown;
    } cases[] = {
        {"12*#", "12EF", callId({0x31, 0x32, 0x2A, 0x23}), "12EF"},
        {"  a b?c ", "A BC", callId({0x41, 0x20, 0x42, 0x43}), "A BC"},
        {"", "", callId({}), ""},
        {"12345678901234567890", "12345678901234567890",
         callId({49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 49, 50, 51, 52, 53, 54}), "1234567890123456"},
    };
    MemoryImage image;
    image.fill(0x77);
    for (const auto &c : cases) {
        EXPECT_EQ(StorePhoneBookCallId(3, QString::fromLatin1(c.cell), image), QString::fromLatin1(c.cleaned));
        EXPECT_EQ(bytesAt(image, 0xE150 + 32, 16), c.stored) << c.cell;
        EXPECT_EQ(PhoneBookCallIdText(3, image), QString::fromLatin1(c.shown));
    }
    // Entry 3 covers 0xE150 + 32 to + 47, so the bytes on either side must keep 0x77.
    EXPECT_EQ(image[0xE150 + 31], 0x77);
    EXPECT_EQ(image[0xE150 + 48], 0x77);
}

TEST(PhoneBook, StoredCallIdsShowAsTheCodeBoxesShowThem)
{
    MemoryImage image{};
    // Entry 1 is all 0xFF and shows as empty; entry 2 is all spaces and shows as 16 spaces. Entry
    // 25 sits at 0xE150 + 24 × 16 = 0xE2D0 and shows 12EF, so 0xFF, 0x61 and the zero bytes after
    // them add nothing.
    std::fill_n(image.begin() + 0xE150, 16, uint8_t(0xFF));
    std::fill_n(image.begin() + 0xE160, 16, uint8_t(0x20));
    const Bytes mixed{0x31, 0xFF, 0x32, 0x45, 0x46, 0x61};
    std::copy(mixed.begin(), mixed.end(), image.begin() + 0xE2D0);
    EXPECT_EQ(PhoneBookCallIdText(1, image), QString());
    EXPECT_EQ(PhoneBookCallIdText(2, image), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(PhoneBookCallIdText(25, image), QStringLiteral("12EF"));
}

TEST(PhoneBook, NamesStoreSixCodesAndShowInColumnTwo)
{
    TextsView view;
    const ScopedView registered(view);
    IicDat.fill(0x77);
    // Slot 4 of the 8-byte name slots starts at 0xE2F0 + 24. It gets A, %, B, two spaces and one
    // 255 for the dropped !, and bytes 6 and 7 keep 0x77.
    StorePhoneBookName(4, QStringLiteral("a%b!"));
    EXPECT_EQ(bytesAt(IicDat, 0xE2F0 + 24, 8), (Bytes{10, 39, 11, 36, 36, 255, 0x77, 0x77}));
    PhoneBookNameShow(4);
    PhoneBookCallIdShow(4);
    EXPECT_EQ(view.phoneBook.value({4, 2}), QStringLiteral("A%B   "));
    EXPECT_EQ(view.phoneBook.value({4, 1}), QString()); // 0x77 bytes show nothing
}

TEST(GridHeads, EachLanguageHasItsCaptionsAndWidthsAndOtherValuesGiveSimplifiedChinese)
{
    modPhoneBook::SetPhoneBookHead();
    const gridheads::HeadTable &head = modPhoneBook::PhoneBookHead;
    EXPECT_EQ(head[40], QStringLiteral("No.|CALL ID|Name"));
    EXPECT_EQ((QStringList{head[41], head[42], head[43], head[44]}), (QStringList{"600", "2300", "1200", ""}));
    EXPECT_EQ(head[3], QStringLiteral("1250"));
    EXPECT_EQ(head[23], QStringLiteral("1200"));
    EXPECT_EQ(head[0], QString::fromUtf8("序号|CALL ID|名称"));
    // Language 2 reads from head index 20 and language 3 from 40. Any other value, -1 and 4
    // included, uses base 0.
    for (const int16_t language : {0, 1, 4, -1})
        EXPECT_EQ(gridheads::LanguageBase(language), 0) << language;
    EXPECT_EQ(gridheads::LanguageBase(2), 20);
    EXPECT_EQ(gridheads::LanguageBase(3), 40);
}
