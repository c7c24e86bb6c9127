/*
 * Reads and writes the memory image by fixed address. It covers single bytes with a bounds check,
 * pages kept and restored around a firmware load, and the fixed bytes and time stamp of a Write.
 * It also copies or carries the band-limit bytes and recomputes two checksums over their tables.
 * KeepDataPages must run before the load and RestoreAfterLoad after it, because the restore reads
 * the byte the load wrote.
 */
#include "model/memoryimage.h"

#include <QDateTime>
#include <algorithm>

namespace {

template <size_t N>
void copyOut(const MemoryImage &image, int32_t first, std::array<uint8_t, N> &to)
{
    // There is no bounds check here; each caller passes a region's first address, and the array
    // size N keeps the copy inside the image.
    std::copy_n(image.begin() + first, N, to.begin());
}

template <size_t N>
void copyIn(const std::array<uint8_t, N> &from, int32_t first, MemoryImage &image)
{
    std::copy_n(from.begin(), N, image.begin() + first);
}

// Negative addresses are refused as well, so the later cast of an int32_t to size_t never wraps.
bool inImage(int32_t address) { return address >= 0 && address <= ImageMap::LastAddress; }

// Pages 58 and 62 survive a load only when the loaded battery point says so.
constexpr uint8_t KeepAdjustAbove = 0x20;

} // namespace

std::optional<uint8_t> ReadImageByte(int32_t address, const MemoryImage &image)
{
    if (!inImage(address))
        return std::nullopt;
    return image[static_cast<size_t>(address)];
}

bool WriteImageByte(int32_t address, uint8_t value, MemoryImage &image)
{
    if (!inImage(address))
        return false;
    image[static_cast<size_t>(address)] = value;
    return true;
}

KeptDataPages KeepDataPages(const MemoryImage &image)
{
    KeptDataPages kept;
    copyOut(image, ImageMap::DataArea.first, kept.channelsAndTexts);
    copyOut(image, ImageMap::RadioSet.first, kept.radioSet);
    copyOut(image, ImageMap::AdjDat.first, kept.adjDat);
    copyOut(image, ImageMap::AdjTbl.first, kept.adjTbl);
    return kept;
}

bool RestoreAfterLoad(const KeptDataPages &kept, MemoryImage &image)
{
    copyIn(kept.channelsAndTexts, ImageMap::DataArea.first, image);
    copyIn(kept.radioSet, ImageMap::RadioSet.first, image);
    // Read only now: the byte the load left there decides.
    if (image[ImageMap::BatVoltPara.first] <= KeepAdjustAbove)
        return false;
    copyIn(kept.adjDat, ImageMap::AdjDat.first, image);
    copyIn(kept.adjTbl, ImageMap::AdjTbl.first, image);
    return true;
}

void ForceWriteBytes(MemoryImage &image)
{
    image[ImageMap::MenuShowTime] = 10;
    image[ImageMap::RadioSetForced99] = 255;
    for (int32_t i = 0; i < ImageMap::AdjFixTbl.size; ++i)
        image[static_cast<size_t>(ImageMap::AdjFixTbl.first + i)] = static_cast<uint8_t>(143 + i);
    image[ImageMap::BacklightSet0] = 1;
    image[ImageMap::BacklightSet0 + 1] = 0;
    image[ImageMap::BacklightSet0 + 2] = 0;
    // Only bit 1 is cleared; the other bits of 0xECA0 keep their values.
    image[ImageMap::RadioSetFlagsA0] &= static_cast<uint8_t>(~0x02);
}

bool StampProgramTime(const QDateTime &now, MemoryImage &image)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // An invalid date or time, or any year up to 2009, leaves the five stamp bytes as they were.
    if (!date.isValid() || !time.isValid() || date.year() <= 2009)
        return false;
    // The year's last two digits.
    const int32_t first = ImageMap::ProgramTime.first;
    image[static_cast<size_t>(first)] = static_cast<uint8_t>(date.year() % 100);
    image[static_cast<size_t>(first + 1)] = static_cast<uint8_t>(date.month());
    image[static_cast<size_t>(first + 2)] = static_cast<uint8_t>(date.day());
    image[static_cast<size_t>(first + 3)] = static_cast<uint8_t>(time.hour());
    image[static_cast<size_t>(first + 4)] = static_cast<uint8_t>(time.minute());
    return true;
}

void CopyFreBandToCopy(MemoryImage &image)
{
    std::copy_n(image.begin() + ImageMap::FreBand.first, ImageMap::FreBand.size,
                image.begin() + ImageMap::FreBandCopy.first);
}

// TakeBandAndModel and PutBandAndModel copy 17 bytes starting at FreBand.first, which takes in the
// model index only because it directly follows the band limits.
static_assert(ImageMap::FreBand.last() + 1 == ImageMap::ModelIndex.first);

BandAndModelBytes TakeBandAndModel(const MemoryImage &image)
{
    BandAndModelBytes kept{};
    std::copy_n(image.begin() + ImageMap::FreBand.first, kept.size(), kept.begin());
    return kept;
}

void PutBandAndModel(const BandAndModelBytes &kept, MemoryImage &image)
{
    std::copy(kept.begin(), kept.end(), image.begin() + ImageMap::FreBand.first);
}

uint8_t RefreshSetBackup(MemoryImage &image)
{
    uint32_t sum = 0x69;
    for (int32_t i = 0; i < ImageMap::SetBackup.size; ++i) {
        const uint8_t value = image[static_cast<size_t>(ImageMap::RadioSet.first + i)];
        image[static_cast<size_t>(ImageMap::SetBackup.first + i)] = value;
        // The sum runs over the 255 bytes 0xEC00-0xECFE in 32 bits and is cut to a byte
        // afterwards: 0x69 plus 255 bytes of 0x01 gives 0x168, stored as 0x68.
        sum += value;
    }
    const auto result = static_cast<uint8_t>(sum & 0xFF);
    image[ImageMap::SetBackupSum.first] = result;
    return result;
}

uint16_t RefreshPwrAdjSum(MemoryImage &image)
{
    uint32_t sum = 0x5A5A;
    for (int32_t i = 0; i < ImageMap::PwrAdjTbl.size; ++i)
        sum += image[static_cast<size_t>(ImageMap::PwrAdjTbl.first + i)];
    const auto result = static_cast<uint16_t>(sum & 0xFFFF);
    image[ImageMap::PwrAdjSum.first] = static_cast<uint8_t>(result & 0xFF);
    image[ImageMap::PwrAdjSum.first + 1] = static_cast<uint8_t>(result >> 8);
    return result;
}
