#pragma once
// The volume sequence table: the level byte that each position of a volume choice list stands
// for. Its content is a permutation of 0-255, so storing a position and finding it again from
// the stored byte always agree.
#include <array>
#include <cstddef>
#include <cstdint>

namespace modChMem {

// Zero until InitVolumeSeqTbl has run at start-up; read-only afterwards.
inline std::array<uint8_t, 256> VolumeSeqTbl{};

void InitVolumeSeqTbl();
// The list position whose level byte equals level; 0 for a level no position holds.
int16_t VolumeDatFindSeq(int16_t level);

} // namespace modChMem
