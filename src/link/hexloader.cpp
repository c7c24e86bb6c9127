#include "link/hexloader.h"

#include "factory/adjustdisplay.h"
#include "factory/hexrecords.h"
#include "link/rangehook.h"
#include "link/transferwindow.h"

#include <algorithm>

namespace {

// After every load into the program's image, from the file command or the firmware window
// alike: the flash grid shows the loaded bytes, and with the grid box ticked the load is marked
// by the colour box and the adjust windows show the adjust pages.
void ShowLoadedImage(int32_t bound)
{
    RangeHook(0, bound);
    const modCommun::TransferWindowState &window = modCommun::frmMainState;
    if (!window.chkSoftShowGrid)
        return;
    modCommun::transferView().MarkGridCells(window.chkGridFlashColor, modCommun::FlashGrid, 0, bound + 1);
    ShowAdjDat();
}

} // namespace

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
    if (&image == &IicDat)
        ShowLoadedImage(bound);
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
