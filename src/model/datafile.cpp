#include "model/datafile.h"

#include "factory/adjustdisplay.h"
#include "link/rangehook.h"
#include "shell/errorlog.h"
#include "shell/settingsfile.h"

#include "platform/safefile.h"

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

bool fail(const char *procedure, const QString &cause, QString *error)
{
    if (error)
        *error = cause;
    modShowErr::ShowErr(QString::fromLatin1(procedure), cause);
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

void DecodeDatFile(const QByteArray &file, MemoryImage &image)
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

    // Removing the mask gives the substituted byte, which the inverse column maps back. The
    // columns are not checked: a damaged file decodes to whatever it yields.
    for (size_t k = 0; k < payload.size(); k += 2) {
        const size_t n = (k / 2) % 256;
        payload[k] = static_cast<uint8_t>(keys.inv[0][(payload[k] + 256 - keys.tbl[2][n]) % 256]);
        payload[k + 1] = static_cast<uint8_t>(keys.inv[1][(payload[k + 1] + 256 - keys.inv[2][n]) % 256]);
    }

    for (int32_t i = 0; i < ImageMap::DatFileAreaSize; ++i)
        image[static_cast<size_t>(ImageMap::DatFileAreaAddress(i))] = payload[static_cast<size_t>(i)];
}

bool ReadDatFile(const QString &path, MemoryImage &image, QString *error)
{
    static constexpr char procedure[] = "modChMem->ReadDatFile";
    // Only a regular file is opened, read-only (a missing path is a failure, never a new empty
    // file), and only the bytes the format uses are read.
    QString why;
    const std::optional<QByteArray> start = safefile::readStart(path, DatFileSize, &why);
    if (!start)
        return fail(procedure, QStringLiteral("cannot open %1").arg(why), error);
    const QByteArray &data = *start;
    // A short file is no data file; loading it would put zeros over the whole data area.
    if (data.size() < DatFileSize)
        return fail(procedure,
                    QStringLiteral("\"%1\" holds %2 bytes, a data file holds %3")
                        .arg(path)
                        .arg(data.size())
                        .arg(DatFileSize),
                    error);

    DecodeDatFile(data, image);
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
    static constexpr char procedure[] = "modChMem->WriteDatFile";
    const QByteArray bytes = EncodeDatFile(image, draw);

    // The format keeps whatever an existing file holds beyond its 12,800 bytes, up to the size a
    // data file may have. Anything but a regular file or nothing is refused and left as it was.
    QString why;
    if (!safefile::mayReplace(path, &why))
        return fail(procedure, QStringLiteral("cannot save %1").arg(why), error);
    QByteArray tail;
    if (safefile::kindAt(path) == safefile::Kind::RegularFile) {
        const std::optional<QByteArray> old = safefile::readWhole(path, DatFileMaxSize, &why);
        if (!old)
            return fail(procedure, QStringLiteral("cannot save over %1").arg(why), error);
        tail = old->mid(DatFileSize);
    }

    // A new file beside the old one, synced and renamed over it only when complete, then the
    // folder synced: a failed save leaves the old file whole, a finished one survives a power loss.
    if (!safefile::replace(path, bytes + tail, &why))
        return fail(procedure, QStringLiteral("cannot save %1").arg(why), error);
    return true;
}

} // namespace modChMem
