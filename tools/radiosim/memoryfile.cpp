/*
 * Loads the simulated radio's memory from a file and saves it back. loadMemoryFile reads the whole
 * file and picks a path by its size. A raw image is copied whole. A data file goes through
 * decodeDataFile, which drops each group's key byte, undoes mask and substitution pair by pair,
 * and spreads the result over two areas of the image. saveRawImage writes the image unchanged.
 * Every failure goes through fail, which fills the optional error text and returns false.
 */
#include "memoryfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace radiosim {

namespace {
// File layout: 1,024 groups of 11 payload bytes and one key byte, then 256 mask pairs.
constexpr size_t GroupCount = 1024;
constexpr size_t GroupPayload = 11;
constexpr size_t GroupSize = 12;
// The groups end at 1,024 × 12 = 12,288 = 0x3000. The 256 mask pairs then add 512 bytes, which
// makes the 12,800-byte file.
constexpr size_t MaskPairsOffset = 0x3000;
constexpr size_t PayloadSize = GroupCount * GroupPayload; // 11,264
constexpr size_t FirstAreaStart = 0xC800;
// 0x2800 = 10,240 bytes. The remaining 1,024 payload bytes land at 0xF800-0xFBFF.
constexpr size_t FirstAreaSize = 0xF000 - 0xC800;
constexpr size_t SecondAreaStart = 0xF800;

bool fail(std::string *error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}
} // namespace

void decodeDataFile(std::span<const uint8_t, DataFileSize> file, FlashImage &image)
{
    // Only the inverse substitutions (key bytes of groups 512-1023) and the two masks decode;
    // the forward substitutions in groups 0-511 travel along unused.
    std::array<uint8_t, 256> inverseEven{}, inverseOdd{}, maskEven{}, maskOdd{};
    std::vector<uint8_t> payload(PayloadSize);
    for (size_t g = 0; g < GroupCount; ++g) {
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(g * GroupSize), GroupPayload,
                    payload.begin() + static_cast<std::ptrdiff_t>(g * GroupPayload));
        // The key byte is the last of the group's 12 bytes, at offset 11.
        const uint8_t key = file[g * GroupSize + GroupPayload];
        if (g >= 768)
            inverseOdd[g - 768] = key;
        else if (g >= 512)
            inverseEven[g - 512] = key;
    }
    for (size_t n = 0; n < 256; ++n) {
        maskEven[n] = file[MaskPairsOffset + 2 * n];
        maskOdd[n] = file[MaskPairsOffset + 2 * n + 1];
    }
    // Pairs run over the whole payload, whatever the groups; the pair counter wraps at 256.
    for (size_t k = 0; k < PayloadSize; k += 2) {
        // The masks repeat every 512 payload bytes: k = 512 gives n = 256 % 256 = 0.
        const size_t n = (k / 2) % 256;
        // The uint8_t cast wraps the subtraction modulo 256, so 0x10 - 0x20 becomes 0xF0 before
        // the table lookup.
        payload[k] = inverseEven[static_cast<uint8_t>(payload[k] - maskEven[n])];
        payload[k + 1] = inverseOdd[static_cast<uint8_t>(payload[k + 1] - maskOdd[n])];
    }
    std::copy_n(payload.begin(), FirstAreaSize, image.begin() + FirstAreaStart);
    std::copy(payload.begin() + FirstAreaSize, payload.end(), image.begin() + SecondAreaStart);
}

bool loadMemoryFile(const std::string &path, FlashImage &image, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(error, "cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a hard read error stops the load; reaching end of file is how the read above normally
    // ends.
    if (in.bad())
        return fail(error, "cannot read " + path);
    if (bytes.size() == RawImageSize) {
        std::copy(bytes.begin(), bytes.end(), image.begin());
        return true;
    }
    if (bytes.size() == DataFileSize) {
        decodeDataFile(std::span<const uint8_t, DataFileSize>(bytes.data(), DataFileSize), image);
        return true;
    }
    return fail(error, path + ": " + std::to_string(bytes.size()) + " bytes is neither a 65536-byte image nor a " +
                           "12800-byte data file");
}

bool saveRawImage(const std::string &path, const FlashImage &image, std::string *error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return fail(error, "cannot create " + path + ": " + std::strerror(errno));
    out.write(reinterpret_cast<const char *>(image.data()), static_cast<std::streamsize>(image.size()));
    // Closing flushes the buffer, so a failed write only shows in the check after it.
    out.close();
    if (!out)
        return fail(error, "cannot write " + path);
    return true;
}

} // namespace radiosim
