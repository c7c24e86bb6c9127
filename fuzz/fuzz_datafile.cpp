// Feeds arbitrary bytes to the data-file reader through a real file. Whatever the file holds,
// the reader must not crash, must touch only the data area (nothing at all when it refuses the
// file), and what it loads must survive a write and a second read unchanged.
#include "model/datafile.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

bool outsideDataArea(int32_t address)
{
    return !ImageMap::DatFilePart1.contains(address) && !ImageMap::DatFilePart2.contains(address);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every refused input would print an error-log line; the checks below say all that matters.
    QLoggingCategory::setFilterRules(QStringLiteral("radio.errorlog=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString inputPath = dir.filePath(QStringLiteral("input.QN52"));
    static const QString copyPath = dir.filePath(QStringLiteral("copy.QN52"));

    {
        QFile input(inputPath);
        check(input.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(input.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
    }

    static MemoryImage scratch;
    scratch.fill(0xC3);
    const bool loaded = modChMem::ReadDatFile(inputPath, scratch);
    // A short file never loads; a refused one (short, or keys no writer draws) leaves the whole
    // image as it was.
    if (size < static_cast<size_t>(modChMem::DatFileSize))
        check(!loaded);
    for (int32_t address = 0; address <= ImageMap::LastAddress; ++address)
        if (!loaded || outsideDataArea(address))
            check(scratch[static_cast<size_t>(address)] == 0xC3);
    if (!loaded)
        return 0;

    int counter = 0;
    check(modChMem::WriteDatFile(copyPath, scratch, nullptr, [&counter] { return (counter++ * 7) % 256; }));
    static MemoryImage again;
    again.fill(0x3C);
    check(modChMem::ReadDatFile(copyPath, again));
    for (int32_t i = 0; i < ImageMap::DatFileAreaSize; ++i) {
        const auto address = static_cast<size_t>(ImageMap::DatFileAreaAddress(i));
        check(again[address] == scratch[address]);
    }
    QFile::remove(copyPath);
    return 0;
}
