// Writes the placeholder firmware image that the program carries for model 131, version 10, as
// Intel HEX text. The radio's own firmware is not ours to ship, so the image has the record
// layout of a real build (the address runs, the record lengths, the identity record) and
// deterministic pseudo-random bytes. Run at build time: firmwaregen <output.hex>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// One stretch of contiguous bytes and how many of its records are shorter than 16 bytes, with
// how many bytes those short records carry together. The compiler that made such images emits
// each code segment separately, so short records appear inside runs, not only at their ends.
// The program area's run is split at the identity record so that record starts a 16-byte line.
struct Stretch {
    uint32_t first;
    uint32_t last;
    int shortRecords;
    int shortBytes;
};

constexpr std::array<Stretch, 18> Stretches{{
    {0x0000, 0x0002, 1, 3},
    {0x0029, 0x0038, 2, 16},
    {0x007B, 0x007C, 1, 2},
    {0x0080, 0x00A1, 1, 2},
    {0x0200, 0x02C4, 2, 21},
    {0x0300, 0x075D, 3, 30},
    {0x0A00, 0x12B2, 3, 35},
    {0x1500, 0x1C1F, 3, 32},
    {0x1C20, 0xBE3F, 96, 768},
    {0xC7C0, 0xE78D, 20, 174},
    {0xE800, 0xE853, 1, 4},
    {0xE890, 0xE891, 1, 2},
    {0xE900, 0xEC63, 6, 52},
    {0xEC80, 0xECAA, 1, 11},
    {0xECC8, 0xECCD, 1, 6},
    {0xECD0, 0xECFF, 0, 0},
    {0xF000, 0xF928, 9, 89},
    {0xFC00, 0xFFFF, 0, 0},
}};

// The identity record: version 1.0, built 2019-05-15, code byte 0x68, model 131.
constexpr uint32_t IdentityAddress = 0x1C20;
constexpr std::array<uint8_t, 5> Identity{0x10, 0x95, 0x0F, 0x68, 0x83};
// First battery-voltage point: above 0x20, so a load puts the adjust pages back.
constexpr uint32_t KeepTestAddress = 0xE907;
constexpr uint8_t KeepTestValue = 0x8C;

// The shape the catalogue and its tests rely on.
constexpr int ExpectedDataRecords = 3791;
constexpr int ExpectedFullRecords = 3640;
constexpr int ExpectedBytes = 59487;
constexpr int ExpectedIdentityLine = 346;

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

uint8_t ByteAt(uint32_t address)
{
    if (address >= IdentityAddress && address < IdentityAddress + Identity.size())
        return Identity[address - IdentityAddress];
    if (address == KeepTestAddress)
        return KeepTestValue;
    uint32_t x = address * 0x9E3779B1u + 0x7F4A7C15u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return static_cast<uint8_t>(x >> 8);
}

// Record lengths of one stretch, in address order.
std::vector<int> RecordLengths(const Stretch &s, Random &random)
{
    const int length = static_cast<int>(s.last - s.first + 1);
    const int fullBytes = length - s.shortBytes;
    if (fullBytes < 0 || fullBytes % 16 != 0 || s.shortBytes < s.shortRecords || s.shortBytes > 15 * s.shortRecords)
        return {};

    // Spread the short bytes evenly, then move some between records, each staying 1..15.
    std::vector<int> shorts(static_cast<size_t>(s.shortRecords), 0);
    for (int i = 0; i < s.shortRecords; ++i)
        shorts[static_cast<size_t>(i)] = s.shortBytes / s.shortRecords + (i < s.shortBytes % s.shortRecords ? 1 : 0);
    for (int k = 0; k < 2 * s.shortRecords && s.shortRecords > 1; ++k) {
        int &from = shorts[static_cast<size_t>(random.below(s.shortRecords))];
        int &to = shorts[static_cast<size_t>(random.below(s.shortRecords))];
        const int room = std::min(from - 1, 15 - to);
        if (&from == &to || room <= 0)
            continue;
        const int moved = 1 + random.below(room);
        from -= moved;
        to += moved;
    }

    const int fullRecords = fullBytes / 16;
    std::vector<int> lengths(static_cast<size_t>(fullRecords), 16);
    lengths.insert(lengths.end(), shorts.begin(), shorts.end());
    for (size_t i = lengths.size(); i > 1; --i)
        std::swap(lengths[i - 1], lengths[static_cast<size_t>(random.below(static_cast<int>(i)))]);
    // A stretch with whole records starts with one, as a segment does.
    if (fullRecords > 0 && lengths.front() != 16)
        for (int &l : lengths)
            if (l == 16) {
                std::swap(l, lengths.front());
                break;
            }
    return lengths;
}

std::string Record(uint32_t address, int count, int type)
{
    static const char *digits = "0123456789ABCDEF";
    std::string line = ":";
    uint32_t sum = 0;
    auto put = [&](uint8_t b) {
        line += digits[b >> 4];
        line += digits[b & 15];
        sum += b;
    };
    put(static_cast<uint8_t>(count));
    put(static_cast<uint8_t>(address >> 8));
    put(static_cast<uint8_t>(address));
    put(static_cast<uint8_t>(type));
    for (int k = 0; k < count; ++k)
        put(ByteAt(address + static_cast<uint32_t>(k)));
    put(static_cast<uint8_t>(0x100 - (sum & 0xFF)));
    return line;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: firmwaregen <output.hex>\n";
        return 2;
    }

    Random random(131'10);
    std::vector<std::string> lines;
    int fullRecords = 0;
    int bytes = 0;
    int identityLine = -1;
    for (const Stretch &s : Stretches) {
        const std::vector<int> lengths = RecordLengths(s, random);
        if (lengths.empty()) {
            std::cerr << "firmwaregen: stretch at " << s.first << " cannot be split as described\n";
            return 1;
        }
        uint32_t address = s.first;
        for (int length : lengths) {
            if (address == IdentityAddress && length == 16)
                identityLine = static_cast<int>(lines.size());
            lines.push_back(Record(address, length, 0x00));
            fullRecords += length == 16;
            bytes += length;
            address += static_cast<uint32_t>(length);
        }
    }
    const int dataRecords = static_cast<int>(lines.size());
    lines.push_back(":00000001FF");

    if (dataRecords != ExpectedDataRecords || fullRecords != ExpectedFullRecords || bytes != ExpectedBytes
        || identityLine != ExpectedIdentityLine) {
        std::cerr << "firmwaregen: image shape is off: " << dataRecords << " records, " << fullRecords
                  << " of 16 bytes, " << bytes << " bytes, identity on line " << identityLine << "\n";
        return 1;
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (const std::string &line : lines)
        out << line << "\r\n";
    out.close();
    if (!out) {
        std::cerr << "firmwaregen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
