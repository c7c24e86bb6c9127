// The engineering window's grid core: cell texts, the hint and its conversions, marks, the
// flash-change look, and the range fill's readings.
#include "link/flashchange.h"
#include "link/gridcelltext.h"
#include "link/gridmarks.h"
#include "link/rangefill.h"
#include "link/rangehook.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

using namespace modMemoryGrid;

// Checks the grid core's helpers directly, with no window: hex and binary text conversions, the
// cell hint, typed cell bytes, the mapping between grid cells and addresses, mark colours and mark
// plans, flash-change detection against a shadow image, the range hook, and the range fill's
// readings. Each test compares results with fixed values, so these values also act as the rules
// for clamping, refusing and padding. The range hook test puts a handler into a shared slot and
// removes it again before it ends.
TEST(GridCellText, ConversionsFollowTheirDigitRules)
{
    // Only hex digits count: "1z" gives just the four bits of 1, and "xyz", with no hex digit,
    // gives nothing.
    EXPECT_EQ(H_To_B(QStringLiteral("1z")), QStringLiteral("0001"));
    EXPECT_EQ(H_To_B(QStringLiteral("a5")), QStringLiteral("10100101"));
    EXPECT_EQ(H_To_B(QStringLiteral("xyz")), QString());
    EXPECT_EQ(B_To_D(QString()), 0);
    EXPECT_EQ(B_To_D(QStringLiteral("101")), 5);
    // A character that is no digit adds nothing; a digit adds its own value.
    EXPECT_EQ(B_To_D(QStringLiteral("1x1")), 5);
    // Digits are weighted by position, so "12" is 1*2 + 2 = 4 and "1x1" is 1*4 + 0 + 1 = 5.
    EXPECT_EQ(B_To_D(QStringLiteral("12")), 4);
    // Beyond 31 bits the value stays at the top of the range instead of wrapping.
    EXPECT_EQ(B_To_D(QString(31, QLatin1Char('1'))), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(B_To_D(QString(40, QLatin1Char('1'))), std::numeric_limits<int32_t>::max());
    // Nine F digits become 36 bits through H_To_B, and B_To_D caps them like the forty ones above.
    EXPECT_EQ(B_To_D(H_To_B(QStringLiteral("FFFFFFFFF"))), std::numeric_limits<int32_t>::max());

    EXPECT_EQ(B_To_BitShow(QStringLiteral("101")), QStringLiteral("B2:1 B1:0 B0:1 "));
    // Two spaces come before B3 whenever the text reaches bit 3, even with nothing ahead of it,
    // and in the eight-bit case they split the two nibbles.
    EXPECT_EQ(B_To_BitShow(QStringLiteral("1011")), QStringLiteral("  B3:1 B2:0 B1:1 B0:1 "));
    EXPECT_EQ(B_To_BitShow(QStringLiteral("10100101")),
              QStringLiteral("B7:1 B6:0 B5:1 B4:0   B3:0 B2:1 B1:0 B0:1 "));
    EXPECT_EQ(B_To_BitShow(QString()), QString());
}

TEST(GridCellText, HintNamesAddressBinaryBitsAndDecimal)
{
    // The address keeps its 0x form without padding, the byte appears as eight binary digits, then
    // as labelled bits and in decimal, and the text ends in CR LF.
    EXPECT_EQ(CellHintText(0xC800, QStringLiteral("A5")),
              QStringLiteral("0xC800 二进制:10100101  B7:1 B6:0 B5:1 B4:0   B3:0 B2:1 B1:0 B0:1   十进制165  \r\n"));
    EXPECT_EQ(CellHintText(0x30, QStringLiteral("0F")),
              QStringLiteral("0x30 二进制:00001111  B7:0 B6:0 B5:0 B4:0   B3:1 B2:1 B1:1 B0:1   十进制15  \r\n"));
    // The note follows, trimmed, with its line and blank marks turned into what they stand for.
    EXPECT_TRUE(CellHintText(0, QStringLiteral("00"), QStringLiteral("  Vol▓Step■2 "))
                    .endsWith(QStringLiteral("\r\nVol\r\nStep  2")));
}

TEST(GridCellText, TypedTextsStandForOneByteOrNone)
{
    struct Case {
        const char *typed;
        std::optional<uint8_t> byte;
    };
    // An empty or digitless text stands for zero, "1G" reads as 1, blanks are skipped (" f f" is
    // FF), and any value above FF stands for no byte at all, however long the text.
    const Case cases[] = {
        {"a5", 0xA5}, {"A5", 0xA5}, {"5", 0x05},        {"", 0x00},           {"G", 0x00},
        {"1G", 0x01}, {" f f", 0xFF}, {"100", std::nullopt}, {"1FF", std::nullopt}, {"FFFFFFFFF", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellTextByte(QString::fromUtf8(c.typed)), c.byte) << c.typed;
    // The byte is padded to two upper-case digits, so 0 shows as 00.
    EXPECT_EQ(ByteCellText(0x0F), QStringLiteral("0F"));
    EXPECT_EQ(ByteCellText(0xA5), QStringLiteral("A5"));
    EXPECT_EQ(ByteCellText(0), QStringLiteral("00"));
}

TEST(GridCellText, CellsAndAddressesCorrespond)
{
    // Rows and columns count from 1, with 16 addresses to a row, so 0x07FF = 2047 lands in row
    // 2047/16 + 1 = 128, column 2047%16 + 1 = 16.
    EXPECT_EQ(CellOfAddress(0).row, 1);
    EXPECT_EQ(CellOfAddress(0).col, 1);
    EXPECT_EQ(CellOfAddress(0x07FF).row, 128);
    EXPECT_EQ(CellOfAddress(0x07FF).col, 16);
    // AddressOfCell undoes CellOfAddress at a row start, a row end, a page start and the top
    // address.
    for (int32_t a : {0, 15, 16, 0x400, 0xFFFF})
        EXPECT_EQ(AddressOfCell(CellOfAddress(a).row, CellOfAddress(a).col), a);
}

TEST(GridMarks, ColoursByColumnGroup)
{
    // There is one colour for each group of four columns. For example, offset 0x40A is column 10,
    // which is group 10/4 = 2, so it gets {0, 0, 255}.
    const Rgb expected[] = {{255, 0, 0}, {245, 50, 210}, {0, 0, 255}, {245, 115, 10}};
    for (int32_t offset = 0x400; offset < 0x420; ++offset)
        EXPECT_EQ(MarkColourOf(offset), expected[(offset % 16) / 4]) << offset;
}

TEST(GridMarks, PlansClearMarkOrNothingByMode)
{
    // Mode 1 marks count bytes from the start, so the last is 0x400 + 0x400 - 1 = 0x7FF, and
    // scroll row 128 is that last address's row.
    const MarkPlan page = PlanMarks(1, 0x400, 0x400, 0x10000);
    EXPECT_EQ(page.action, MarkPlan::Action::Mark);
    EXPECT_EQ(page.first, 0x400);
    EXPECT_EQ(page.last, 0x7FF);
    EXPECT_EQ(page.scrollRow, 128);

    // A zero count still plans a mark, but an empty one, with last before first and no scrolling.
    const MarkPlan none = PlanMarks(1, 0x400, 0, 0x10000);
    EXPECT_EQ(none.action, MarkPlan::Action::Mark);
    EXPECT_LT(none.last, none.first);
    EXPECT_EQ(none.scrollRow, 0);

    // Mode 2 clears, and every other mode tried here, negative included, plans nothing.
    EXPECT_EQ(PlanMarks(2, 5, 5, 0x100).action, MarkPlan::Action::Clear);
    for (int16_t mode : {0, 3, -1})
        EXPECT_EQ(PlanMarks(mode, 0, 16, 0x100).action, MarkPlan::Action::Nothing) << mode;

    // A range reaching past the grid marks what lies in it, and no further.
    const MarkPlan tail = PlanMarks(1, 0xAF0, 0x100, 0xB00);
    // 0xAF0 + 0x100 would run to 0xBEF, but the grid size 0xB00 cuts the last address to 0xAFF.
    EXPECT_EQ(tail.first, 0xAF0);
    EXPECT_EQ(tail.last, 0xAFF);
    const MarkPlan huge = PlanMarks(1, 0, std::numeric_limits<int32_t>::max(), 0x10000);
    // Even the largest int32 count stops at the grid's last address.
    EXPECT_EQ(huge.last, 0xFFFF);
}

TEST(FlashChanges, ReportEachChangedByteOnce)
{
    MemoryImage image{};
    MemoryImage shadow{};
    image[3] = 1;
    image[0xFFFF] = 9;
    // Changed addresses come back in ascending order and the shadow takes them in, so an unchanged
    // second call reports nothing. A byte changed back is reported again.
    EXPECT_EQ(TakeFlashChanges(image, shadow), (std::vector<int32_t>{3, 0xFFFF}));
    EXPECT_TRUE(TakeFlashChanges(image, shadow).empty());
    image[3] = 0;
    EXPECT_EQ(TakeFlashChanges(image, shadow), (std::vector<int32_t>{3}));

    // The window runs from 32 below to 32 above the address and is cut at 0, so 10 gives 0..42, 33
    // gives 1..65, and 0xFFDF reaches exactly 0xFFFF.
    EXPECT_EQ(ChangeWindow(10), std::make_pair(0, 42));
    EXPECT_EQ(ChangeWindow(32), std::make_pair(0, 64));
    EXPECT_EQ(ChangeWindow(33), std::make_pair(1, 65));
    EXPECT_EQ(ChangeWindow(0xFFDE), std::make_pair(0xFFBE, 0xFFFE));
    EXPECT_EQ(ChangeWindow(0xFFDF), std::make_pair(0xFFBF, 0xFFFF));
}

TEST(RangeHookHandler, ReachesTheInstalledHandlerOnly)
{
    std::vector<std::pair<int32_t, int32_t>> seen;
    // With no handler installed, the hook still returns 0.
    EXPECT_EQ(RangeHook(1, 2), 0);
    RangeHookHandler() = [&](int32_t first, int32_t last) { seen.emplace_back(first, last); };
    EXPECT_EQ(RangeHook(0xC800, 0xFBFF), 0);
    // The handler is cleared before the test ends, so the next call, and any later test, cannot
    // reach the lambda holding a reference to the local vector.
    RangeHookHandler() = nullptr;
    RangeHook(5, 6);
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{0xC800, 0xFBFF}}));
}

namespace {
using modPartFill::FillImage;
using modPartFill::ValueReading;
} // namespace

TEST(RangeFill, ValueTextsReadByTheirChoice)
{
    struct Case {
        const char *text;
        std::optional<ValueReading> reading;
        std::optional<uint8_t> value;
    };
    // The hex reading caps values above FF at FF, where the cell text refuses them. The decimal
    // reading trims blanks, rounds halves to even (12.5 to 12, 13.5 to 14), caps large numbers
    // including 1e9, and refuses negative, empty, non-numeric or infinite text. The binary reading
    // caps nine ones (511) at FF. With no reading chosen, nothing is read.
    const Case cases[] = {
        {"FF", ValueReading::Hex, 0xFF},
        {"1G", ValueReading::Hex, 0x01},
        {"", ValueReading::Hex, 0x00},
        {"100", ValueReading::Hex, 0xFF},
        {"FFFFFFFFF", ValueReading::Hex, 0xFF},
        {"300", ValueReading::Decimal, 0xFF},
        {"12", ValueReading::Decimal, 12},
        {"12.5", ValueReading::Decimal, 12},
        {"13.5", ValueReading::Decimal, 14},
        {" 7 ", ValueReading::Decimal, 7},
        {"1e9", ValueReading::Decimal, 0xFF},
        {"-1", ValueReading::Decimal, std::nullopt},
        {"abc", ValueReading::Decimal, std::nullopt},
        {"", ValueReading::Decimal, std::nullopt},
        {"inf", ValueReading::Decimal, std::nullopt},
        {"101", ValueReading::Binary, 5},
        {"111111111", ValueReading::Binary, 0xFF},
        {"FF", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(modPartFill::FillValue(QString::fromUtf8(c.text), c.reading), c.value) << c.text;
}

TEST(RangeFill, AddressTextsAreHexadecimalOrNothing)
{
    // Addresses are hex only, in either case and trimmed, and an overlong value is capped at the
    // int32 maximum.
    EXPECT_EQ(modPartFill::FillAddress(QStringLiteral("C800")), 0xC800);
    EXPECT_EQ(modPartFill::FillAddress(QStringLiteral("c800")), 0xC800);
    EXPECT_EQ(modPartFill::FillAddress(QStringLiteral(" 30 ")), 0x30);
    EXPECT_EQ(modPartFill::FillAddress(QStringLiteral("FFFFFFFFFFFF")), std::numeric_limits<int32_t>::max());
    for (const char *bad : {"", " ", "C8G0", "-1", "0x30"})
        EXPECT_EQ(modPartFill::FillAddress(QString::fromUtf8(bad)), std::nullopt) << bad;
    // The text is padded to four upper-case digits, but wider values show in full.
    EXPECT_EQ(modPartFill::FillAddressText(0xC800), QStringLiteral("C800"));
    EXPECT_EQ(modPartFill::FillAddressText(0x30), QStringLiteral("0030"));
    EXPECT_EQ(modPartFill::FillAddressText(0x12345), QStringLiteral("12345"));
}

TEST(RangeFill, RangesStayInsideTheirImage)
{
    struct Case {
        FillImage image;
        int32_t first;
        int32_t last;
        std::optional<std::pair<int32_t, int32_t>> range;
    };
    // Each image cuts the end: flash at 0xFFFF, internal RAM at 0xFF, external RAM at 0xAFF. A
    // range starting past the end, or ending before it starts, is refused.
    const Case cases[] = {
        {FillImage::Flash, 0xC800, 0xFFFF, std::make_pair(0xC800, 0xFFFF)},
        {FillImage::Flash, 0xC800, 0x7FFFFFFF, std::make_pair(0xC800, 0xFFFF)},
        {FillImage::InRam, 0x10, 0x2F, std::make_pair(0x10, 0x2F)},
        {FillImage::InRam, 0xF0, 0x1FF, std::make_pair(0xF0, 0xFF)},
        {FillImage::InRam, 0x100, 0x1FF, std::nullopt},
        {FillImage::ExtRam, 0, 0xFFFF, std::make_pair(0, 0xAFF)},
        {FillImage::ExtRam, 0xB00, 0xB00, std::nullopt},
        {FillImage::Flash, 0x20, 0x10, std::nullopt},
    };
    for (const Case &c : cases) {
        const auto range = modPartFill::RangeInImage(c.image, c.first, c.last);
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.first << ".." << c.last;
        if (range) {
            EXPECT_EQ(range->first, c.range->first);
            EXPECT_EQ(range->last, c.range->second);
        }
    }

    std::array<uint8_t, 0x100> ram{};
    // Bytes first through last inclusive take the value, and every other byte stays zero.
    modPartFill::FillBytes(ram, {0x10, 0x2F}, 0x5A);
    for (size_t a = 0; a < ram.size(); ++a)
        EXPECT_EQ(ram[a], a >= 0x10 && a <= 0x2F ? 0x5A : 0) << a;
}

TEST(RangeFill, ImageChoiceProposesARangeThatSuitsIt)
{
    // Given a flash-sized range, choosing internal RAM proposes 30..FF on grid tab 1, while a
    // range already inside it gets no new texts.
    const auto inRam = modPartFill::ChooseImage(FillImage::InRam, 0xC800, 0xFFFF);
    EXPECT_EQ(inRam.startText, QStringLiteral("30"));
    EXPECT_EQ(inRam.endText, QStringLiteral("FF"));
    EXPECT_EQ(inRam.gridTab, 1);
    const auto inRamKept = modPartFill::ChooseImage(FillImage::InRam, 0x40, 0x80);
    EXPECT_FALSE(inRamKept.startText);
    EXPECT_FALSE(inRamKept.endText);

    const auto extRam = modPartFill::ChooseImage(FillImage::ExtRam, 0xC800, 0xFFFF);
    EXPECT_EQ(extRam.startText, QStringLiteral("000"));
    EXPECT_EQ(extRam.endText, QStringLiteral("AFF"));
    EXPECT_EQ(extRam.gridTab, 2);
    // Here the start fits but the end 0xC00 lies past 0xAFF, so only the end text is replaced.
    const auto extRamPart = modPartFill::ChooseImage(FillImage::ExtRam, 0x10, 0xC00);
    EXPECT_FALSE(extRamPart.startText);
    EXPECT_EQ(extRamPart.endText, QStringLiteral("AFF"));

    // Flash takes this range as it is and shows grid tab 0.
    const auto flash = modPartFill::ChooseImage(FillImage::Flash, 0x30, 0xFF);
    EXPECT_FALSE(flash.startText);
    EXPECT_FALSE(flash.endText);
    EXPECT_EQ(flash.gridTab, 0);
}
