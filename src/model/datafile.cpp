#include "model/datafile.h"

#include "factory/adjustdisplay.h"
#include "link/rangehook.h"
#include "shell/settingsfile.h"

#include "platform/chosenfile.h"
#include "platform/safefile.h"

#include <QLocale>

#include <chrono>
#include <memory>
#include <random>

namespace modChMem {
namespace {

constexpr int32_t GroupCount = 1024;
constexpr int32_t GroupPayload = 11;
constexpr int32_t GroupSize = 12;
constexpr int16_t FreeEntry = 256;

// DatKeyTbl and DatKeyInv: three columns of 256 entries each. Columns 0 and 1 substitute the
// even and odd payload bytes; column 2 of each is the mask of the even and odd byte of a pair.
struct KeyTables {
    std::array<std::array<int16_t, 256>, 3> tbl{};
    std::array<std::array<int16_t, 256>, 3> inv{};
};

// Group g carries one entry of columns 0 and 1 in its twelfth byte: DatKeyTbl for the first
// 512 groups, DatKeyInv for the rest.
template <typename Keys>
auto &groupKeyEntry(Keys &keys, int32_t group)
{
    auto &table = group < 512 ? keys.tbl : keys.inv;
    return table[static_cast<size_t>((group / 256) % 2)][static_cast<size_t>(group % 256)];
}

KeyTables drawKeys(const DatKeyDraw &draw)
{
    KeyTables keys;
    for (size_t c = 0; c < 3; ++c) {
        keys.tbl[c].fill(FreeEntry);
        for (int16_t d = 0; d < 256; ++d) {
            size_t e = 0;
            do {
                e = static_cast<size_t>(((draw() % 256) + 256) % 256);
            } while (keys.tbl[c][e] != FreeEntry);
            keys.tbl[c][e] = d;
            keys.inv[c][static_cast<size_t>(d)] = static_cast<int16_t>(e);
        }
    }
    return keys;
}

// One generator per save, seeded from the system's entropy source: reseeding from the clock
// before each draw would hand out the same index again and again within one clock tick.
DatKeyDraw seededDraw()
{
    std::shared_ptr<std::mt19937> generator;
    try {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        generator = std::make_shared<std::mt19937>(seed);
    } catch (const std::exception &) {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32)};
        generator = std::make_shared<std::mt19937>(seed);
    }
    return [generator] { return std::uniform_int_distribution<int>(0, 255)(*generator); };
}

uint8_t byteAt(const QByteArray &data, int32_t offset)
{
    return offset < data.size() ? static_cast<uint8_t>(data[offset]) : 0;
}

bool isPermutation(const std::array<int16_t, 256> &column)
{
    std::array<bool, 256> seen{};
    for (const int16_t value : column) {
        if (value < 0 || value > 255 || seen[static_cast<size_t>(value)])
            return false;
        seen[static_cast<size_t>(value)] = true;
    }
    return true;
}

// What the decoding uses must be what every writer stores: the two inverse columns of groups
// 512-1023 and the two mask columns are permutations, and the masks are each other's inverse.
// Columns 0 and 1 of DatKeyTbl (groups 0-511) take no part in decoding and are not looked at.
QString keyFault(const KeyTables &keys)
{
    const struct {
        const std::array<int16_t, 256> &column;
        const char *name;
    } used[] = {
        {keys.inv[0], "the key of the even bytes, offsets 6,155 to 9,215,"},
        {keys.inv[1], "the key of the odd bytes, offsets 9,227 to 12,287,"},
        {keys.tbl[2], "the first mask column from offset 12,288"},
        {keys.inv[2], "the second mask column from offset 12,289"},
    };
    // Each entry is one byte, 0-255: a column is a permutation unless a value repeats.
    for (const auto &u : used) {
        if (!isPermutation(u.column))
            return QStringLiteral("its keys are damaged (%1 repeats a value)").arg(QLatin1String(u.name));
    }
    for (size_t d = 0; d < 256; ++d) {
        if (keys.tbl[2][static_cast<size_t>(keys.inv[2][d])] != static_cast<int16_t>(d))
            return QStringLiteral("its keys are damaged (the two mask columns from offset 12,288 do not match)");
    }
    return {};
}

// "12,800": sizes as people write them.
QString byteCount(int64_t bytes)
{
    return QLocale(QLocale::English).toString(static_cast<qlonglong>(bytes));
}

// The reader and writer only say why they failed; their callers log and show it, once.
bool fail(const QString &cause, QString *error)
{
    if (error)
        *error = cause;
    return false;
}

} // namespace

QByteArray EncodeDatFile(const MemoryImage &image, const DatKeyDraw &draw)
{
    const KeyTables keys = drawKeys(draw);

    std::array<uint8_t, ImageMap::DatFileAreaSize> payload{};
    for (int32_t i = 0; i < ImageMap::DatFileAreaSize; ++i)
        payload[static_cast<size_t>(i)] = image[static_cast<size_t>(ImageMap::DatFileAreaAddress(i))];

    // Pairs run over the whole payload, across group boundaries; the counter wraps at 256.
    for (size_t k = 0; k < payload.size(); k += 2) {
        const size_t n = (k / 2) % 256;
        payload[k] = static_cast<uint8_t>((keys.tbl[2][n] + keys.tbl[0][payload[k]]) % 256);
        payload[k + 1] = static_cast<uint8_t>((keys.inv[2][n] + keys.tbl[1][payload[k + 1]]) % 256);
    }

    QByteArray file(DatFileSize, '\0');
    for (int32_t g = 0; g < GroupCount; ++g) {
        for (int32_t j = 0; j < GroupPayload; ++j)
            file[GroupSize * g + j] = static_cast<char>(payload[static_cast<size_t>(GroupPayload * g + j)]);
        file[GroupSize * g + GroupPayload] = static_cast<char>(groupKeyEntry(keys, g));
    }
    for (int32_t n = 0; n < 256; ++n) {
        file[DatFileKeyPairsOffset + 2 * n] = static_cast<char>(keys.tbl[2][static_cast<size_t>(n)]);
        file[DatFileKeyPairsOffset + 2 * n + 1] = static_cast<char>(keys.inv[2][static_cast<size_t>(n)]);
    }
    return file;
}

bool DecodeDatFile(const QByteArray &file, MemoryImage &image, QString *fault)
{
    KeyTables keys;
    std::array<uint8_t, ImageMap::DatFileAreaSize> payload{};
    for (int32_t g = 0; g < GroupCount; ++g) {
        for (int32_t j = 0; j < GroupPayload; ++j)
            payload[static_cast<size_t>(GroupPayload * g + j)] = byteAt(file, GroupSize * g + j);
        groupKeyEntry(keys, g) = byteAt(file, GroupSize * g + GroupPayload);
    }
    for (size_t n = 0; n < 256; ++n) {
        keys.tbl[2][n] = byteAt(file, DatFileKeyPairsOffset + 2 * static_cast<int32_t>(n));
        keys.inv[2][n] = byteAt(file, DatFileKeyPairsOffset + 2 * static_cast<int32_t>(n) + 1);
    }

    // Keys no writer can have drawn mean bytes of another kind: decoding them would fill the
    // data area with junk that a later Write would send to a radio.
    const QString why = keyFault(keys);
    if (!why.isEmpty()) {
        if (fault)
            *fault = why;
        return false;
    }

    // Removing the mask gives the substituted byte, which the inverse column maps back.
    for (size_t k = 0; k < payload.size(); k += 2) {
        const size_t n = (k / 2) % 256;
        payload[k] = static_cast<uint8_t>(keys.inv[0][(payload[k] + 256 - keys.tbl[2][n]) % 256]);
        payload[k + 1] = static_cast<uint8_t>(keys.inv[1][(payload[k + 1] + 256 - keys.inv[2][n]) % 256]);
    }

    for (int32_t i = 0; i < ImageMap::DatFileAreaSize; ++i)
        image[static_cast<size_t>(ImageMap::DatFileAreaAddress(i))] = payload[static_cast<size_t>(i)];
    return true;
}

bool ReadDatFile(const QString &path, MemoryImage &image, QString *error)
{
    // Only a regular file is opened, read-only (a missing path is a failure, never a new empty
    // file), and only the bytes the format uses are read. The size is known once the file is
    // open, so a failure after it is a failed read, not a failed open.
    QString why;
    int64_t fileSize = -1;
    const std::optional<QByteArray> start = safefile::readStart(path, DatFileSize, &why, &fileSize);
    if (!start)
        return fail(QStringLiteral("%1 %2").arg(fileSize < 0 ? u"cannot open" : u"cannot read", why), error);
    const QByteArray &data = *start;
    // A short file is no data file; loading it would put zeros over the whole data area.
    if (data.size() < DatFileSize)
        return fail(QStringLiteral("\"%1\" holds %2 bytes, a data file holds %3")
                        .arg(path, byteCount(data.size()), byteCount(DatFileSize)),
                    error);

    QString fault;
    if (!DecodeDatFile(data, image, &fault))
        return fail(QStringLiteral("\"%1\" is no data file: %2").arg(path, fault), error);
    // The hooks show and announce the program's own image, not a scratch copy.
    if (&image == &IicDat) {
        ApiRet = RangeHook(ImageMap::DatFilePart1.first, ImageMap::DatFilePart2.last());
        ShowAdjDat();
    }
    return true;
}

bool WriteDatFile(const QString &path, const MemoryImage &image, QString *error)
{
    return WriteDatFile(path, image, error, seededDraw());
}

bool WriteDatFile(const QString &path, const MemoryImage &image, QString *error, const DatKeyDraw &draw)
{
    const QByteArray bytes = EncodeDatFile(image, draw);

    // The program reads or refreshes its own files (settings, template, defaults, key material,
    // pictures) wherever its lookups find them: a user's data saved there, over one or as a new
    // file one lookup would then take, would be overwritten or would change what New and Restore
    // Default load. Anything but a regular file or nothing is refused and left as it was.
    QString why;
    if (!chosenfile::mayWrite(path, &why))
        return fail(QStringLiteral("cannot save %1").arg(why), error);

    // The format keeps whatever an existing file holds beyond its 12,800 bytes, up to the size a
    // data file may have.
    QByteArray tail;
    if (safefile::kindAt(path) == safefile::Kind::RegularFile) {
        const std::optional<QByteArray> old = safefile::readWhole(path, DatFileMaxSize, &why);
        if (!old)
            return fail(QStringLiteral("cannot save over %1").arg(why), error);
        tail = old->mid(DatFileSize);
    }

    // A new file beside the old one, synced and renamed over it only when complete, then the
    // folder synced: a failed save leaves the old file whole, a finished one survives a power loss.
    if (!chosenfile::replace(path, bytes + tail, &why))
        return fail(QStringLiteral("cannot save %1").arg(why), error);
    return true;
}

} // namespace modChMem
