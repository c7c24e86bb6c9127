#pragma once
// Which flash bytes changed since the last look: the factory mode asks once a second, and the
// engineering window highlights what changed (ShowFlashChange).
#include "model/memoryimage.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace modMemoryGrid {

// The image as the last look saw it; all zero at start, so the first look reports every byte of
// the image that is not 0.
inline MemoryImage FlashShadow{};

// The addresses whose byte differs from the shadow, ascending; the shadow takes their new bytes.
std::vector<int32_t> TakeFlashChanges(const MemoryImage &image = IicDat, MemoryImage &shadow = FlashShadow);

// The stretch of 65 addresses around a changed byte that is handed to RangeHook, kept inside
// the image: (0, a + 32) near its start, (0xFFBF, 0xFFFF) near its end.
std::pair<int32_t, int32_t> ChangeWindow(int32_t address);

} // namespace modMemoryGrid
