#pragma once
// The volume table of the image as the volume window edits it: eleven level bytes, the byte that
// tells the radio to use them, the default rows of both volume modes, and how a list position
// becomes a stored byte and back in each mode.
#include <array>
#include <cstdint>

namespace modVolume {

// Level i (0..10) is the byte at VolumeDatAddr + i; the lists edit levels 1..10.
inline constexpr uint32_t VolumeDatAddr = 0xE730;
inline constexpr int VolumeLevels = 10;
// 0x5A: the radio uses this table; 0xFF: it does not.
inline constexpr uint32_t VolumeIicAddr = 0xE73B;
inline constexpr uint8_t VolumeIicUsed = 0x5A;
inline constexpr uint8_t VolumeIicUnused = 0xFF;

// Mode 0 stores VolumeSeqTbl(position); mode 1 stores the position itself. Any other stored mode
// counts as 0.
inline constexpr int16_t SequenceMode = 0;
inline constexpr int16_t DirectMode = 1;
int16_t ValidVolumeMode(int16_t mode);

// The bytes the default button writes into levels 0..10, per mode.
inline constexpr std::array<std::array<uint8_t, 11>, 2> VolumeDefaultRows{{
    {0, 69, 148, 120, 227, 79, 185, 156, 173, 175, 253},
    {108, 68, 60, 54, 48, 40, 32, 24, 16, 8, 0},
}};

// The byte a list position stands for in a mode.
uint8_t VolumeByteOfPosition(int16_t mode, int position);
// The list position that shows a byte in a mode: the byte itself (mode 1), or the position whose
// sequence byte it is (mode 0; 0 when none is).
int VolumePositionOfByte(int16_t mode, uint8_t byte);

} // namespace modVolume
