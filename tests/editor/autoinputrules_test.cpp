// What the automatic fill computes without its window: first frequencies and steps as typed,
// the tone index from row to row, and the channel range.
#include "bandwindowsfixture.h"
#include "editortestsupport.h"

#include "editor/autoinputrules.h"
#include "model/frequency.h"

#include <set>
#include <vector>

using namespace modAutoInput;

namespace {

// The fill's first frequency on the band windows of the cell commit.
class FillBandWindows : public BandWindows {};

TEST_F(FillBandWindows, FirstFrequencyIsRoundedSnappedAndHeldInTheBand)
{
    const struct {
        const char *typed;
        int32_t value;
    } cases[] = {
        {"145.0126", 40'000'000},  // snapped to 145.0125, then below band B
        {"436.0126", 43'601'250},  // snapped to 250 Hz
        {"436.12365", 43'612'375}, // rounding and snapping take halves to the even neighbour
        {"436.125", 43'612'500},
        {" 400 ", 40'000'000},
        {"50", 40'000'000},        // limited to 100 MHz, then the band's lower edge
        {"470", 46'999'750},       // the band's top
        {"469.999", 46'999'750},   // the last 2.5 kHz below the edge are held too
        {"999", 46'999'750},
        {"4.65", 40'000'000},      // limited to 100 MHz first: window A is never reached
        {"1e30", 46'999'750},      // beyond 32 bits: 999 MHz, then the top of the band
        {"1e400", 46'999'750},     // beyond a double
        {"-1e400", 40'000'000},
        {"-5", 40'000'000},
        {"abc", 0},
        {"", 0},
        {"4 36", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InputFreModify(QString::fromLatin1(c.typed)), c.value) << c.typed;
}

TEST_F(FillBandWindows, FirstFrequencyFollowsTheChosenBand)
{
    modChMem::FreWinBLow = modChMem::FreWinBMin = 13'600'000;
    modChMem::FreWinBTop = 17'399'750;
    modChMem::FreWinBMax = 17'400'000;
    EXPECT_EQ(InputFreModify(QStringLiteral("145.0126")), 14'501'250);
    EXPECT_EQ(InputFreModify(QStringLiteral("50")), 13'600'000);
    EXPECT_EQ(InputFreModify(QStringLiteral("1e30")), 17'399'750);
}

TEST(FillStep, StepsOutsideOneKilohertzToOneHundredMegahertzBecomeTwentyFiveKilohertz)
{
    const struct {
        const char *typed;
        int32_t step;
        const char *shown;
    } cases[] = {
        {"25", 2500, "25"},
        {"12.5", 1250, "12.5"},
        {"6.25", 625, "6.25"},
        {"1", 100, "1"},
        {"100000", 10'000'000, "100000"}, // 100 MHz is still accepted
        {"0.5", 2500, "25"},
        {"0.99", 2500, "25"},
        {"100001", 2500, "25"},
        {"0", 2500, "25"},
        {"-25", 2500, "25"},
        {"abc", 2500, "25"},              // no number: 25 kHz
        {"", 2500, "25"},
        {"1e30", 2500, "25"},             // beyond 32 bits
        {"1e400", 2500, "25"},
        {"0.125", 2500, "25"},            // 12.5 rounds to 12, below 1 kHz
        {"2.504", 250, "2.5"},            // rounded to 10 Hz
    };
    for (const auto &c : cases) {
        EXPECT_EQ(InputStepModify(QString::fromLatin1(c.typed)), c.step) << c.typed;
        EXPECT_EQ(StepBoxText(InputStepModify(QString::fromLatin1(c.typed))), QString::fromLatin1(c.shown)) << c.typed;
    }
}

std::vector<int> steppedTones(int start, int step, int rows, int listCount = 261)
{
    std::vector<int> indexes;
    int t = start;
    for (int r = 0; r < rows; ++r) {
        indexes.push_back(t);
        t = NextToneIndex(t, step, listCount);
    }
    return indexes;
}

TEST(FillTones, SteppingWrapsPastTheOffEntryBeforeTheLastEntry)
{
    EXPECT_EQ(steppedTones(255, 3, 5), (std::vector<int>{255, 258, 1, 4, 7}));
    EXPECT_EQ(steppedTones(257, 3, 3), (std::vector<int>{257, 1, 4}));
    EXPECT_EQ(steppedTones(0, 3, 3), (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(steppedTones(259, 0, 3), (std::vector<int>{259, 259, 259}));
    EXPECT_EQ(steppedTones(0, 0, 3), (std::vector<int>{0, 0, 0})) << "the off entry is kept too";
    EXPECT_EQ(steppedTones(100, 25, 4), (std::vector<int>{100, 125, 150, 175}));
    // The last entry is reached only as the start.
    EXPECT_EQ(steppedTones(260, 1, 3), (std::vector<int>{260, 1, 2}));
    for (int start = 0; start < 260; ++start)
        for (int step = 1; step <= 25; ++step)
            for (int index : steppedTones(start, step, 30))
                ASSERT_NE(index, 260) << "start " << start << " step " << step;
}

TEST(FillTones, RandomTonesCoverTheWholeListFromOneSeededGenerator)
{
    ToneRandomEngine().seed(12345);
    std::vector<int> first;
    for (int i = 0; i < 40; ++i)
        first.push_back(RandomToneIndex(261));
    ToneRandomEngine().seed(12345);
    std::vector<int> again;
    for (int i = 0; i < 40; ++i)
        again.push_back(RandomToneIndex(261));
    EXPECT_EQ(first, again) << "a seed gives its sequence";
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 30u) << "draws in a row differ";

    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int index = RandomToneIndex(261);
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 260);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 261u) << "the off entry and the last entry can come too";
    EXPECT_EQ(RandomToneIndex(0), 0);
}

TEST(FillRange, RangeComesFromTheListsAndEndsAtTheGridsLastRow)
{
    const struct {
        int firstIndex, lastIndex, rows;
        int first, last;
    } cases[] = {
        {0, 15, 256, 1, 16},
        {4, 9, 16, 5, 10},
        {0, 198, 16, 1, 16},  // past the grid: up to its last row
        {9, 2, 256, 10, 3},   // first after last: nothing
        {17, 30, 16, 18, 16}, // starts past the grid: nothing
        {-1, 0, 16, 1, 1},
    };
    for (const auto &c : cases) {
        const ChannelRange range = FillRange(c.firstIndex, c.lastIndex, c.rows);
        EXPECT_EQ(range.first, c.first) << c.firstIndex << ".." << c.lastIndex;
        EXPECT_EQ(range.last, c.last) << c.firstIndex << ".." << c.lastIndex;
    }
}

TEST(FillOptions, EachOptionButtonFillsItsColumnOnRowsWithItsTestFrequency)
{
    const struct {
        int button, column, testColumn;
    } cases[] = {{3, 5, 2}, {4, 6, 1}, {5, 7, 1}, {6, 8, 1}, {7, 9, 1}, {9, 12, 1}};
    for (const auto &c : cases) {
        const OptionFill *fill = OptionFillOf(c.button);
        ASSERT_NE(fill, nullptr) << c.button;
        EXPECT_EQ(fill->column, c.column) << c.button;
        EXPECT_EQ(fill->testColumn, c.testColumn) << c.button;
    }
    for (int button : {0, 1, 2, 8, 10, 18})
        EXPECT_EQ(OptionFillOf(button), nullptr) << button;
}

} // namespace
