#pragma once
// The radio memory image: 64 pages of 1 KB mirroring the radio's memory. One array for the
// whole run, zero at start, never resized.
#include <array>
#include <cstdint>

using MemoryImage = std::array<uint8_t, 0x10000>;

inline MemoryImage IicDat{};
