/*
 * Finds the image bytes that differ from a shadow copy, updating the shadow as it goes, and bounds
 * a window of addresses around a changed byte.
 */
#include "link/flashchange.h"

namespace modMemoryGrid {

std::vector<int32_t> TakeFlashChanges(const MemoryImage &image, MemoryImage &shadow)
{
    std::vector<int32_t> changed;
    for (std::size_t a = 0; a < image.size(); ++a) {
        if (shadow[a] == image[a])
            continue;
        shadow[a] = image[a];
        changed.push_back(static_cast<int32_t>(a));
    }
    return changed;
}

std::pair<int32_t, int32_t> ChangeWindow(int32_t address)
{
    if (address <= 32)
        return {0, address + 32};
    if (address >= 0xFFDF)
        return {0xFFBF, 0xFFFF};
    return {address - 32, address + 32};
}

} // namespace modMemoryGrid
