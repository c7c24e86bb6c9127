#include "model/volumetable.h"
#include "model/volumeseqexpected.h"

#include <gtest/gtest.h>

using namespace modChMem;

class VolumeTableTest : public ::testing::Test {
protected:
    void SetUp() override { InitVolumeSeqTbl(); }
};

TEST_F(VolumeTableTest, HoldsTheLevelBytesAtTheirPositions)
{
    const std::pair<int, int> cases[] = {{0, 0},     {9, 9},     {10, 16},   {11, 10},  {67, 128}, {115, 209},
                                         {117, 208}, {127, 62},  {128, 210}, {254, 254}, {255, 255}};
    for (auto [position, level] : cases)
        EXPECT_EQ(VolumeSeqTbl[static_cast<size_t>(position)], level) << "position " << position;
}

// Every position against the table written out by hand, and every level found at its position.
TEST_F(VolumeTableTest, EveryPositionHoldsItsLevelByteAndEveryLevelIsFoundThere)
{
    for (int p = 0; p < 256; ++p)
        EXPECT_EQ(VolumeSeqTbl[static_cast<size_t>(p)], ExpectedVolumeSeq[static_cast<size_t>(p)]) << "position " << p;
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(VolumeDatFindSeq(static_cast<int16_t>(level)), ExpectedVolumePosition(level)) << "level " << level;
}

TEST_F(VolumeTableTest, FindsThePositionOfALevel)
{
    const std::pair<int16_t, int16_t> cases[] = {{0, 0},     {16, 10},   {10, 11},  {9, 9},   {208, 117},
                                                 {209, 115}, {254, 254}, {255, 255}, {256, 0}, {-1, 0},
                                                 {32767, 0}, {-32768, 0}};
    for (auto [level, position] : cases)
        EXPECT_EQ(VolumeDatFindSeq(level), position) << "level " << level;
}

// Storing a position and finding it again from the stored byte must agree for every position,
// which holds only because the table is a permutation.
TEST_F(VolumeTableTest, EveryPositionRoundTrips)
{
    std::array<int, 256> positionsOfLevel{};
    for (int p = 0; p < 256; ++p) {
        ++positionsOfLevel[VolumeSeqTbl[static_cast<size_t>(p)]];
        EXPECT_EQ(VolumeDatFindSeq(VolumeSeqTbl[static_cast<size_t>(p)]), p);
    }
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(positionsOfLevel[static_cast<size_t>(level)], 1) << "level " << level;
}
