// HEX text of any shape: the loader either refuses it and leaves the image as it was, or loads
// exactly what an independent reading of the same text gives: the fill up to the bound, every
// data record up to the end record, and the radio's data pages put back by the 0xE907 rule.
#include "link/hexloader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

MemoryImage Pattern()
{
    MemoryImage image{};
    for (size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<uint8_t>(a * 31 + (a >> 8));
    return image;
}

// Its own digit reading, not the loader's: a shared reader would hide one fault on both sides.
int Digit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

struct Stored {
    int32_t address;
    uint8_t value;
};

// The Intel HEX rules, read the plain way: blank lines skipped, each other line one record with
// a matching count and checksum; data records (00) within 64 KB, the end record (01) without
// data, address records (02, 04) only with a base of 0, start records (03, 05) skipped.
std::optional<std::vector<Stored>> Reference(const QStringList &lines)
{
    std::vector<Stored> stored;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line[0] != QLatin1Char(':') || line.size() % 2 == 0)
            return std::nullopt;
        std::vector<int> bytes;
        for (qsizetype i = 1; i + 1 < line.size(); i += 2) {
            const int high = Digit(line[i]);
            const int low = Digit(line[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.push_back(high * 16 + low);
        }
        if (bytes.size() < 5 || static_cast<int>(bytes.size()) != bytes[0] + 5)
            return std::nullopt;
        int sum = 0;
        for (int b : bytes)
            sum += b;
        if (sum % 256 != 0)
            return std::nullopt;
        const int count = bytes[0];
        const int address = bytes[1] * 256 + bytes[2];
        switch (bytes[3]) {
        case 0:
            if (address + count > 0x10000)
                return std::nullopt;
            for (int k = 0; k < count; ++k)
                stored.push_back({address + k, static_cast<uint8_t>(bytes[4 + static_cast<size_t>(k)])});
            break;
        case 1:
            if (count != 0)
                return std::nullopt;
            return stored;
        case 2:
        case 4:
            if (count != 2 || bytes[4] != 0 || bytes[5] != 0)
                return std::nullopt;
            break;
        case 3:
        case 5:
            if (count != 4)
                return std::nullopt;
            break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

void CopyArea(const MemoryImage &from, MemoryImage &to, int32_t first, int32_t last)
{
    std::copy(from.begin() + first, from.begin() + last + 1, to.begin() + first);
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
    const std::optional<std::vector<Stored>> reference = Reference(lines);
    const bool boundValid = bound >= 0 && bound <= 0xFFFF;
    if (!result.loaded) {
        if (image != before || result.error.isEmpty())
            std::abort();
        // Refused only what the rules refuse.
        if (boundValid && reference)
            std::abort();
        return 0;
    }
    if (!boundValid || !result.error.isEmpty() || !reference)
        std::abort();

    MemoryImage expected = before;
    std::fill(expected.begin(), expected.begin() + bound + 1, uint8_t{0xA5});
    for (const Stored &s : *reference)
        expected[static_cast<size_t>(s.address)] = s.value;
    CopyArea(before, expected, 0xC800, 0xE7FF);
    CopyArea(before, expected, 0xEC00, 0xEFFF);
    if (expected[0xE907] > 0x20) {
        CopyArea(before, expected, 0xE800, 0xEBFF);
        CopyArea(before, expected, 0xF800, 0xFBFF);
    }
    if (image != expected)
        std::abort();
    return 0;
}
