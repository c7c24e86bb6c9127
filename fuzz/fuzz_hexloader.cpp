// HEX text of any shape: the loader either refuses it and leaves the image as it was, or loads
// it and keeps the radio's data pages by the 0xE907 rule. It never writes outside the image.
#include "link/hexloader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

MemoryImage Pattern()
{
    MemoryImage image{};
    for (size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<uint8_t>(a * 31 + (a >> 8));
    return image;
}

bool Same(const MemoryImage &a, const MemoryImage &b, int32_t first, int32_t last)
{
    return std::equal(a.begin() + first, a.begin() + last + 1, b.begin() + first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const MemoryImage before = Pattern();
    if (size == 0)
        return 0;
    // The first byte picks the bound, so both callers' bounds and odd ones are exercised.
    const int32_t bounds[] = {WholeImageBound, FirmwareBound, 0, 0x1BFF, -1, 0x10000};
    const int32_t bound = bounds[data[0] % std::size(bounds)];
    const QStringList lines = HexTextLines(QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1)));

    MemoryImage image = before;
    const HexLoadResult result = LoadHexToFlash(bound, lines, image);
    if (!result.loaded) {
        if (image != before || result.error.isEmpty())
            std::abort();
        return 0;
    }
    if (bound < 0 || bound > 0xFFFF || !result.error.isEmpty())
        std::abort();
    if (!Same(image, before, 0xC800, 0xE7FF) || !Same(image, before, 0xEC00, 0xEFFF))
        std::abort();
    const bool adjustKept = Same(image, before, 0xE800, 0xEBFF) && Same(image, before, 0xF800, 0xFBFF);
    if (image[0xE907] > 0x20 && !adjustKept)
        std::abort();
    return 0;
}
