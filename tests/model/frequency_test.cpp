/*
 * Checks the frequency model: four-byte packed BCD values read and written with the lowest digit
 * pair at the lowest address, text split into digit pairs, typed text snapped to steps of 25
 * units, and two display forms where 14612500 reads as 146.12500. The BandLimits fixture points
 * the ini path at a temporary file, registers a recording view holding four band boxes and zeroes
 * the band window globals. This lets each FreBandSol or ShowFreRange call be judged by what it
 * leaves in the boxes, the image, the globals, the ini file and the error log.
 */
#include "chmemtestsupport.h"

#include "model/frequency.h"
#include "shell/settingsfile.h"

#include <QTemporaryDir>

using namespace modChMem;

namespace {

MemoryImage erasedImage()
{
    MemoryImage image;
    // Every byte 0xFF, which ReadBcdFrequency rejects as no value.
    image.fill(0xFF);
    return image;
}

void putBytes(MemoryImage &image, uint32_t address, std::initializer_list<uint8_t> bytes)
{
    std::copy(bytes.begin(), bytes.end(), image.begin() + address);
}

// Returns the four bytes lowest address first, the same order as the Case arrays.
std::array<uint8_t, 4> bytesAt(const MemoryImage &image, uint32_t address)
{
    return {image[address], image[address + 1], image[address + 2], image[address + 3]};
}

class BandLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
        setChMemView(&view);
        view.bands = {QStringLiteral("136.00000"), QStringLiteral("174.00000"), QStringLiteral("400.00000"),
                      QStringLiteral("470.00000")};
        view.listIndex = 1;
        // Zeroed so a test can tell which window limits a call set.
        FreWinALow = FreWinATop = FreWinAMin = FreWinAMax = 0;
        FreWinBLow = FreWinBTop = FreWinBMin = FreWinBMax = 0;
    }
    void TearDown() override
    {
        // Unregisters the view before the fixture, and the view in it, is destroyed.
        setChMemView(nullptr);
        IniFilePath.clear();
    }
    QString storedKey(int k) const
    {
        return modMain::ReadIniString(QStringLiteral("Setting"), QStringLiteral("FreBandFre%1").arg(k), QString(), 30,
                                      IniFilePath);
    }

    QTemporaryDir dir;
    RecordingChMemView view;
    MemoryImage image = erasedImage();
};

} // namespace

TEST(PackedBcd, ReadsDigitPairsFromTheHighestAddressDown)
{
    struct Case {
        std::array<uint8_t, 4> bytes; // lowest address first
        std::optional<int32_t> value;
    };
    // For 00 25 61 14 the byte at the highest address gives the leading digits, then 61, 25 and
    // 00, so the value is 14612500. A nibble above nine, as in 0x1A or 0x0A, makes the whole value
    // unreadable.
    const Case cases[] = {
        {{0x00, 0x25, 0x61, 0x14}, 14612500},
        {{0x05, 0x00, 0x00, 0x10}, 10000005}, // 0x05 is the digits 05, never a lone 5
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x99, 0x99, 0x99, 0x99}, 99999999},
        {{0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
        {{0x00, 0x00, 0x00, 0x1A}, std::nullopt},
        {{0x0A, 0x00, 0x00, 0x14}, std::nullopt},
    };
    for (const Case &c : cases) {
        MemoryImage image{};
        putBytes(image, 0x100, {c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]});
        EXPECT_EQ(ReadBcdFrequency(image, 0x100), c.value) << int(c.bytes[3]);
    }
    MemoryImage image{};
    // At 0xFFFE the four bytes would run past the end of the image, so no value is read.
    EXPECT_EQ(ReadBcdFrequency(image, 0xFFFE), std::nullopt);
}

TEST(PackedBcd, WritesEightZeroPaddedDigitsAndRefusesWhatTheyCannotHold)
{
    struct Case {
        int32_t value;
        std::array<uint8_t, 4> bytes; // lowest address first
        bool written;
    };
    const Case cases[] = {
        {14612500, {0x00, 0x25, 0x61, 0x14}, true},
        {460000, {0x00, 0x00, 0x46, 0x00}, true}, // short values are zero-padded
        {5, {0x05, 0x00, 0x00, 0x00}, true},
        {99999999, {0x99, 0x99, 0x99, 0x99}, true},
        {100000000, {0x77, 0x77, 0x77, 0x77}, false},
        {-1, {0x77, 0x77, 0x77, 0x77}, false},
    };
    // Refused values leave the 0x77 fill untouched, and each written value must read back
    // unchanged.
    for (const Case &c : cases) {
        MemoryImage image;
        image.fill(0x77);
        EXPECT_EQ(WriteBcdFrequency(image, 0x200, c.value), c.written) << c.value;
        EXPECT_EQ(bytesAt(image, 0x200), c.bytes) << c.value;
        if (c.written) {
            EXPECT_EQ(ReadBcdFrequency(image, 0x200), c.value);
        }
    }
}

TEST(PackedBcd, SeparatesDigitPairsFromTheLeft)
{
    // Unlike bytesAt, these arrays put the leading digit pair first. In "123" the odd last digit
    // becomes the pair 03, and more than eight digits or any non-digit gives no result.
    EXPECT_EQ(SeparateFreChar(QStringLiteral("14612500")), (std::array<uint8_t, 4>{0x14, 0x61, 0x25, 0x00}));
    EXPECT_EQ(SeparateFreChar(QStringLiteral("123")), (std::array<uint8_t, 4>{0x12, 0x03, 0x00, 0x00}));
    EXPECT_EQ(SeparateFreChar(QStringLiteral("146125001")), std::nullopt);
    EXPECT_EQ(SeparateFreChar(QStringLiteral("1x")), std::nullopt);
}

TEST(Snapping, RoundsToTheNearest250HzWithHalvesToEven)
{
    struct Case {
        const char *text;
        int32_t value;
        bool logged;
    };
    // The step is 25 units, and an exact half goes to the even multiple: 12.5 is 0.5 steps and
    // goes to 0, 37.5 is 1.5 and goes to 50, and 62.5 is 2.5 and also goes to 50. Text that cannot
    // be read, including a number too large, yields 0 and one log entry.
    const Case cases[] = {
        {"14612512", 14612500, false}, {"14612513", 14612525, false}, {"14612500", 14612500, false},
        {"0", 0, false},               {"12", 0, false},               {"13", 25, false},
        {"12.5", 0, false},            {"37.5", 50, false},            {"62.5", 50, false},
        {" 43612350 ", 43612350, false}, {"-13", -25, false},
        {"abc", 0, true},              {"", 0, true},                  {"1e20", 0, true},
    };
    for (const Case &c : cases) {
        ErrorLogCapture log;
        EXPECT_EQ(ModifyTxRxFre(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(log.logged(), c.logged ? QStringList{QStringLiteral("modChMem->ModifyTxRxFre:")} : QStringList())
            << c.text;
    }
}

TEST(FrequencyTexts, BandBoxesShowThreeIntegerAndFiveDecimalDigitsCellsTheShortestForm)
{
    const struct {
        int32_t value;
        const char *band;
        const char *cell;
    } cases[] = {
        {460000, "004.60000", "4.6"},          {14612500, "146.12500", "146.125"},
        {47000000, "470.00000", "470"},        {14555000, "145.55000", "145.55"},
        {14612510, "146.12510", "146.1251"},   {43612350, "436.12350", "436.1235"},
        {99999999, "999.99999", "999.99999"},  {0, "000.00000", "0"},
    };
    // The band form always has three integer and five decimal digits, zero-padded. The cell form
    // drops trailing zeros and, for whole values, the point.
    for (const auto &c : cases) {
        EXPECT_EQ(FormatBandMHz(c.value), QLatin1String(c.band));
        EXPECT_EQ(FrequencyCellText(c.value), QLatin1String(c.cell));
    }
}

TEST_F(BandLimits, AnEditedBoxIsSnappedStoredAndSaved)
{
    // 146.1251 is 14612510, which snaps down to 14612500.
    view.bands[2] = QStringLiteral("146.1251");
    view.bands[3] = QStringLiteral("174");
    FreBandSol(2, image);
    EXPECT_EQ(view.bands[2], QStringLiteral("146.12500"));
    EXPECT_EQ(view.bands[3], QStringLiteral("174.00000"));
    // Editing box 2 stores all four limits, so box 0 at 0xE700 and box 3 at 0xE70C are written
    // too.
    EXPECT_EQ(bytesAt(image, 0xE708), (std::array<uint8_t, 4>{0x00, 0x25, 0x61, 0x14}));
    EXPECT_EQ(bytesAt(image, 0xE70C), (std::array<uint8_t, 4>{0x00, 0x00, 0x40, 0x17}));
    EXPECT_EQ(bytesAt(image, 0xE700), (std::array<uint8_t, 4>{0x00, 0x00, 0x60, 0x13}));
    EXPECT_EQ(FreWinBLow, 14612500);
    EXPECT_EQ(FreWinBMin, 14612500);
    // Each top is the high limit less 250, while the max keeps the high limit itself.
    EXPECT_EQ(FreWinBTop, 17399750);
    EXPECT_EQ(FreWinBMax, 17400000);
    EXPECT_EQ(FreWinALow, 13600000);
    EXPECT_EQ(FreWinATop, 17399750);
    // Each box is also saved under its FreBandFre key in the ini file, as the text shown.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(storedKey(k), view.bands[k]);
    // The caption does not follow the edited limits; it matches list index 1 from SetUp.
    EXPECT_EQ(view.caption, QStringLiteral("400 - 470 MHz"));
}

TEST_F(BandLimits, TheEditedLimitOfAReversedPairFollowsTheOther)
{
    const struct {
        int16_t box;
        int changedBox;
        const char *result;
    } cases[] = {
        {0, 0, "100.00000"}, {1, 1, "200.00000"}, {2, 2, "400.00000"}, {3, 3, "470.00000"}, {7, 3, "470.00000"},
    };
    // Both pairs start reversed. The edited box takes the value of the other box in its pair, and
    // box 7 acts as box 3.
    for (const auto &c : cases) {
        view.bands = {QStringLiteral("200"), QStringLiteral("100"), QStringLiteral("470.00000"),
                      QStringLiteral("400.00000")};
        FreBandSol(c.box, image);
        EXPECT_EQ(view.bands[c.changedBox], QLatin1String(c.result)) << c.box;
        // The pair not named keeps its order, reversed or not.
        const int other = c.changedBox < 2 ? 2 : 0;
        EXPECT_EQ(view.bands[other], c.changedBox < 2 ? QStringLiteral("470.00000") : QStringLiteral("200.00000"));
    }
}

TEST_F(BandLimits, AnUnreadableOrUnstorableLimitFallsBackAndChangesNothingElse)
{
    // Each text is either unreadable or gives a value outside 0 to 99999999.
    for (const char *text : {"abc", "", "1000", "-5", "1e10"}) {
        ErrorLogCapture log;
        FreWinBLow = 123;
        MemoryImage before = image;
        // Band A's high limit: no reordering replaces it when box 2 is the edited one.
        view.bands = {QStringLiteral("4.6"), QString::fromLatin1(text), QStringLiteral("400"),
                      QStringLiteral("470")};
        FreBandSol(2, image);
        // All four boxes fall back to 55 to 55.1 and 400 to 520, yet nothing is stored in the
        // image or saved to the ini file.
        EXPECT_EQ(view.bands, (QStringList{QStringLiteral("55.00000"), QStringLiteral("55.10000"),
                                           QStringLiteral("400.00000"), QStringLiteral("520.00000")}))
            << text;
        EXPECT_EQ(image, before) << text;
        EXPECT_EQ(FreWinBLow, 123) << text;
        // Exactly one log entry is expected for each failed edit.
        EXPECT_EQ(log.logged(), QStringList{QStringLiteral("modChMem->FreBandSol")}) << text;
        EXPECT_TRUE(storedKey(1).isEmpty()) << text;
    }
}

TEST_F(BandLimits, ShowingTheRangeForcesBandAAndPicksTheBandList)
{
    const struct {
        std::array<uint8_t, 8> bandB;
        const char *low;
        const char *high;
        int listIndex;
    } cases[] = {
        {{0x00, 0x00, 0x60, 0x13, 0x00, 0x00, 0x40, 0x17}, "136.00000", "174.00000", 0},
        {{0x00, 0x00, 0x60, 0x13, 0x00, 0x00, 0x50, 0x17}, "136.00000", "175.00000", 1},
        {{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47}, "400.00000", "470.00000", 1},
    };
    for (const auto &c : cases) {
        // Band A bytes are seeded with values that ShowFreRange must overwrite with 4.6 and 4.7.
        putBytes(image, 0xE700, {1, 2, 3, 4, 5, 6, 7, 8});
        std::copy(c.bandB.begin(), c.bandB.end(), image.begin() + 0xE708);
        ShowFreRange(image);
        EXPECT_EQ(view.bands, (QStringList{QStringLiteral("004.60000"), QStringLiteral("004.70000"),
                                           QLatin1String(c.low), QLatin1String(c.high)}));
        EXPECT_EQ(bytesAt(image, 0xE700), (std::array<uint8_t, 4>{0x00, 0x00, 0x46, 0x00}));
        EXPECT_EQ(bytesAt(image, 0xE704), (std::array<uint8_t, 4>{0x00, 0x00, 0x47, 0x00}));
        // List 0 is picked for band B 136 to 174, and list 1 for 136 to 175 and for 400 to 470.
        EXPECT_EQ(view.listIndex, c.listIndex);
        EXPECT_EQ(view.busyWhileListSet, -1);
        EXPECT_EQ(ShowFreRangeBusy, 0);
    }
}

TEST_F(BandLimits, AnErasedImageEndsWithTheFallbackBandsStoredAndTheirWindows)
{
    ErrorLogCapture log;
    view.listIndex = 1;
    // The erased image has no readable band limits, so the boxes show the fallback texts, which
    // lack zero padding, and one error is logged.
    ShowFreRange(image);
    EXPECT_EQ(ShowFreRangeBusy, 0);
    EXPECT_EQ(view.bands, (QStringList{QStringLiteral("55.00000"), QStringLiteral("55.10000"),
                                       QStringLiteral("400.00000"), QStringLiteral("520.00000")}));
    // These two edits store the fallback limits. The band form pads box 0 to 055.00000, and the
    // image and window globals follow, with each top 250 below its high limit.
    FreBandSol(2, image);
    FreBandSol(3, image);
    // Only ShowFreRange logged; the FreBandSol calls after it log nothing.
    EXPECT_EQ(log.logged(), QStringList{QStringLiteral("modChMem->ShowFreRange")});
    EXPECT_EQ(view.bands[0], QStringLiteral("055.00000"));
    EXPECT_EQ(bytesAt(image, 0xE700), (std::array<uint8_t, 4>{0x00, 0x00, 0x50, 0x05}));
    EXPECT_EQ(bytesAt(image, 0xE70C), (std::array<uint8_t, 4>{0x00, 0x00, 0x00, 0x52}));
    EXPECT_EQ((std::array{FreWinALow, FreWinATop, FreWinBLow, FreWinBTop}),
              (std::array<int32_t, 4>{5500000, 5509750, 40000000, 51999750}));
}
