#include "link/hexloader.h"

#include "factory/hexrecords.h"

#include <algorithm>

HexLoadResult LoadHexToFlash(int32_t bound, const QStringList &lines, MemoryImage &image)
{
    if (bound < 0 || bound > ImageMap::LastAddress)
        return {false, QStringLiteral("The fill bound %1 lies outside the memory image.").arg(bound)};
    const HexRecords parsed = ReadHexRecords(lines);
    if (!parsed)
        return {false, parsed.error};

    const KeptDataPages kept = KeepDataPages(image);
    std::fill(image.begin(), image.begin() + bound + 1, uint8_t{0xA5});
    for (const HexDataRecord &record : parsed.records)
        std::copy(record.bytes.cbegin(), record.bytes.cend(), image.begin() + record.address);
    RestoreAfterLoad(kept, image);
    return {true, QString()};
}

HexLoadResult LoadHexToFlash(int32_t bound, MemoryImage &image)
{
    return LoadHexToFlash(bound, modFlashSoft::FlashSoftLines, image);
}

namespace modFlashSoft {

HexLoadResult LoadFlashSoft(int32_t model, int32_t version, int32_t bound, MemoryImage &image)
{
    SelectFlashSoft(model, version);
    // Loading no lines would only wipe the code pages with the fill byte.
    if (FlashSoftLines.isEmpty())
        return {false, QStringLiteral("No firmware is catalogued for model %1, version %2.").arg(model).arg(version)};
    return LoadHexToFlash(bound, FlashSoftLines, image);
}

} // namespace modFlashSoft
