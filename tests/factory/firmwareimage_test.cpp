// The embedded firmware image, as the program finds it in its resources, has the shape that the
// catalogue, the firmware window and the Write sequence rely on. Records are read here by a parser
// of the test's own, so the loader is not checked against itself.
#include "factory/firmwarecatalogue.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One parsed Intel HEX record: byte count, 16-bit address, record type, data bytes, and whether
// the checksum holds.
struct Record {
    int count;
    int address;
    int type;
    std::vector<uint8_t> data;
    bool checksumValid;
};

// Turns each pair of hex digits after the colon into a byte. The checksum holds when all bytes,
// the final checksum byte included, sum to 0 modulo 256. The data is every byte between the first
// four and the last.
Record Parse(const QString &line)
{
    std::vector<uint8_t> bytes;
    // The condition i + 1 < size stops before an unpaired trailing digit, so a line of odd length
    // loses its last character.
    for (qsizetype i = 1; i + 1 < line.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(line.mid(i, 2).toUInt(nullptr, 16)));
    uint32_t sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    // The address is read high byte first; for example, bytes 1C and 20 give 0x1C20.
    Record r{bytes[0], bytes[1] * 256 + bytes[2], bytes[3], {}, (sum & 0xFF) == 0};
    r.data.assign(bytes.begin() + 4, bytes.end() - 1);
    return r;
}

// The image under test is the one the catalogue holds for model 131, version 10.
const QStringList &ImageLines() { return modFlashSoft::gstrFlashSoft(131, 10); }

} // namespace

TEST(EmbeddedFirmware, EveryLineIsAValidUpperCaseRecordInAddressOrder)
{
    const QStringList &lines = ImageLines();
    ASSERT_EQ(lines.size(), 3792);
    EXPECT_EQ(lines[3791], QStringLiteral(":00000001FF"));

    // Anchored at both ends: a colon, then only whole pairs of upper-case hex digits, so lower
    // case or an odd length fails.
    static const QRegularExpression upperHexRecord(QStringLiteral("^:([0-9A-F]{2})+$"));
    int fullRecords = 0;
    int bytes = 0;
    int nextFree = 0;
    // Covers every line except the end record at index 3791.
    for (int i = 0; i < 3791; ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        ASSERT_TRUE(upperHexRecord.match(lines[i]).hasMatch());
        const Record r = Parse(lines[i]);
        // The 11 characters are the colon, count, address, type and checksum, and each data byte
        // adds two; a 16-byte record is therefore 43 characters.
        ASSERT_EQ(lines[i].size(), 11 + 2 * r.count);
        ASSERT_EQ(r.type, 0);
        ASSERT_TRUE(r.checksumValid);
        ASSERT_GE(r.count, 1);
        ASSERT_LE(r.count, 16);
        // nextFree is one past the previous record's last byte, so addresses must rise without
        // overlap, while gaps are allowed.
        ASSERT_GE(r.address, nextFree) << "records overlap or go backwards";
        ASSERT_LE(r.address + r.count - 1, 0xFFFF);
        nextFree = r.address + r.count;
        fullRecords += r.count == 16;
        bytes += r.count;
    }
    EXPECT_EQ(fullRecords, 3640);
    EXPECT_EQ(bytes, 59487);
}

TEST(EmbeddedFirmware, CarriesTheAddressRunsAndAreasOfTheRadioImage)
{
    // One flag per address of the 64 KiB space, set for every byte that some record carries.
    std::vector<bool> carried(0x10000, false);
    for (int i = 0; i < 3791; ++i) {
        const Record r = Parse(ImageLines()[i]);
        for (int k = 0; k < r.count; ++k)
            carried[static_cast<size_t>(r.address + k)] = true;
    }

    std::vector<std::pair<int, int>> runs;
    for (int a = 0; a <= 0xFFFF; ++a)
        if (carried[static_cast<size_t>(a)]) {
            // A carried byte right after another carried byte extends the last run; otherwise it
            // opens a new run.
            if (a > 0 && carried[static_cast<size_t>(a - 1)])
                runs.back().second = a;
            else
                runs.emplace_back(a, a);
        }
    const std::vector<std::pair<int, int>> expectedRuns{
        {0x0000, 0x0002}, {0x0029, 0x0038}, {0x007B, 0x007C}, {0x0080, 0x00A1}, {0x0200, 0x02C4},
        {0x0300, 0x075D}, {0x0A00, 0x12B2}, {0x1500, 0xBE3F}, {0xC7C0, 0xE78D}, {0xE800, 0xE853},
        {0xE890, 0xE891}, {0xE900, 0xEC63}, {0xEC80, 0xECAA}, {0xECC8, 0xECCD}, {0xECD0, 0xECFF},
        {0xF000, 0xF928}, {0xFC00, 0xFFFF},
    };
    EXPECT_EQ(runs, expectedRuns);

    struct Area {
        int first;
        int last;
        int bytes;
    };
    // The areas overlap (the second lies within the first), so each count is checked on its own.
    // For example, 0xF000 to 0xF7FF is fully carried, giving 2048 bytes.
    const Area areas[] = {
        {0x0000, 0x1BFF, 5389}, {0x0000, 0x17FF, 4365}, {0x1C00, 0xC7FF, 41600}, {0xC800, 0xEFFF, 9129},
        {0xF000, 0xF7FF, 2048}, {0xF800, 0xFBFF, 297},  {0xFC00, 0xFFFF, 1024},
    };
    for (const Area &area : areas)
        EXPECT_EQ(std::count(carried.begin() + area.first, carried.begin() + area.last + 1, true), area.bytes)
            << "area from " << area.first;
}

TEST(EmbeddedFirmware, HoldsItsIdentityRecordAndKeepsTheAdjustPages)
{
    const QStringList &lines = ImageLines();
    // The identity record is the line at index 346, holding 16 bytes from 0x1C20.
    ASSERT_TRUE(lines[346].startsWith(QStringLiteral(":101C2000")));
    const Record identity = Parse(lines[346]);
    EXPECT_EQ(identity.data[0], 0x10); // version 1.0
    EXPECT_EQ(identity.data[1], 0x95); // 2019, May
    EXPECT_EQ(identity.data[2], 0x0F); // the 15th
    EXPECT_EQ(identity.data[3], 0x68);
    EXPECT_EQ(identity.data[4], 131);  // model code

    bool keepTestFound = false;
    for (int i = 0; i < 3791; ++i) {
        const Record r = Parse(lines[i]);
        // Finds the record whose range includes 0xE907 and requires that byte to be at least 0x21.
        // The flag proves such a record exists at all.
        if (r.address <= 0xE907 && 0xE907 < r.address + r.count) {
            EXPECT_GE(r.data[static_cast<size_t>(0xE907 - r.address)], 0x21);
            keepTestFound = true;
        }
    }
    EXPECT_TRUE(keepTestFound);
}
