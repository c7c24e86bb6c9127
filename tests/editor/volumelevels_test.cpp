// The volume table's default rows and how list positions map to stored bytes in both modes.
#include "editor/volumelevels.h"
#include "model/volumetable.h"

#include <gtest/gtest.h>

using namespace modVolume;

namespace {

class VolumeLevels : public ::testing::Test {
protected:
    // Fills VolumeSeqTbl before each test. The tests read it directly and through the mapping
    // functions.
    void SetUp() override { modChMem::InitVolumeSeqTbl(); }
};

TEST_F(VolumeLevels, DefaultRowsOfBothModes)
{
    EXPECT_EQ(VolumeDefaultRows[0],
              (std::array<uint8_t, 11>{0x00, 0x45, 0x94, 0x78, 0xE3, 0x4F, 0xB9, 0x9C, 0xAD, 0xAF, 0xFD}));
    EXPECT_EQ(VolumeDefaultRows[1],
              (std::array<uint8_t, 11>{0x6C, 0x44, 0x3C, 0x36, 0x30, 0x28, 0x20, 0x18, 0x10, 0x08, 0x00}));
}

TEST_F(VolumeLevels, ModeZeroDefaultsAreTheSequenceBytesOfEvenlySpacedPositions)
{
    // These are the eleven positions whose sequence bytes are the mode-0 defaults. From 143 to 239
    // they step by 16.
    const std::array<int, 11> positions{0, 63, 111, 143, 159, 175, 191, 207, 223, 239, 252};
    for (size_t level = 0; level < 11; ++level) {
        EXPECT_EQ(VolumeDefaultRows[0][level], modChMem::VolumeSeqTbl[size_t(positions[level])]) << "level " << level;
        EXPECT_EQ(VolumePositionOfByte(SequenceMode, VolumeDefaultRows[0][level]), positions[level]) << "level " << level;
    }
}

TEST_F(VolumeLevels, PositionsAndBytesRoundTripInBothModes)
{
    // This checks every position from 0 to 255. Mapping back to the same position proves that each
    // sequence byte appears only once in the table. In direct mode the byte is the position
    // itself, as in 100 → 0x64.
    for (int p = 0; p < 256; ++p) {
        EXPECT_EQ(VolumeByteOfPosition(DirectMode, p), p);
        EXPECT_EQ(VolumeByteOfPosition(SequenceMode, p), modChMem::VolumeSeqTbl[size_t(p)]);
        EXPECT_EQ(VolumePositionOfByte(SequenceMode, VolumeByteOfPosition(SequenceMode, p)), p);
        EXPECT_EQ(VolumePositionOfByte(DirectMode, uint8_t(p)), p);
    }
    EXPECT_EQ(VolumeByteOfPosition(SequenceMode, 100), modChMem::VolumeSeqTbl[100]);
    EXPECT_EQ(VolumeByteOfPosition(DirectMode, 100), 0x64);
}

// Only 1 gives DirectMode. Any other raw value, such as 7 or -1, maps to SequenceMode, and
// VolumeByteOfPosition accepts such a raw value too.
TEST_F(VolumeLevels, ModesOtherThanDirectCountAsSequence)
{
    EXPECT_EQ(ValidVolumeMode(0), SequenceMode);
    EXPECT_EQ(ValidVolumeMode(1), DirectMode);
    EXPECT_EQ(ValidVolumeMode(7), SequenceMode);
    EXPECT_EQ(ValidVolumeMode(-1), SequenceMode);
    EXPECT_EQ(VolumeByteOfPosition(7, 10), modChMem::VolumeSeqTbl[10]);
}

} // namespace
