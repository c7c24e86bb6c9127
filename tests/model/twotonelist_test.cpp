// Two-tone list: the row store with its repairs, and the load with its bounds.
#include "model/twotonelist.h"

#include <gtest/gtest.h>

#include <vector>

using namespace modTwoTone;

namespace {

using Bytes = std::vector<uint8_t>;

// Entries are numbered from 1 and take 8 bytes each, starting at 0xE400: entry 1 is at 0xE400 and
// entry 32 at 0xE400 + 8 × 31 = 0xE4F8.
Bytes entryAt(const MemoryImage &image, int r)
{
    const auto first = image.begin() + 0xE400 + 8 * (r - 1);
    return Bytes(first, first + 8);
}

void putEntry(MemoryImage &image, int r, const Bytes &bytes)
{
    // No bounds check is made; the caller keeps the entry inside the image.
    std::copy(bytes.begin(), bytes.end(), image.begin() + 0xE400 + 8 * (r - 1));
}

// The cells are in column order: tone A, time A, tone B, time B, interval.
TwoToneCells cells(const char *a, const char *ta, const char *b, const char *tb, const char *iv)
{
    return {QString::fromUtf8(a), QString::fromUtf8(ta), QString::fromUtf8(b), QString::fromUtf8(tb),
            QString::fromUtf8(iv)};
}

} // namespace

TEST(TwoToneList, StoringARowCompletesItsCellsAndWritesItsEntry)
{
    MemoryImage image;
    image.fill(0xFF);
    TwoToneCells row = cells("1000", "", "", "", "");
    // Worked example: "1000" becomes 10000 tenths = 0x2710, stored low byte first as 0x10 0x27.
    // The empty time becomes "0.3", stored as 3. Byte 7 is set to 0x5A, and the tone B bytes keep
    // their 0xFF.
    TwoToneRowStore(1, row, image);
    EXPECT_EQ(row, cells("1000", "0.3", "", "", ""));
    EXPECT_EQ(entryAt(image, 1), (Bytes{0x10, 0x27, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x5A}));

    // Cell 2 is tone B. Giving it 1500 (0x3A98) also fills time B and the interval with "0.3".
    row[2] = QStringLiteral("1500");
    TwoToneRowStore(1, row, image);
    EXPECT_EQ(row, cells("1000", "0.3", "1500", "0.3", "0.3"));
    EXPECT_EQ(entryAt(image, 1), (Bytes{0x10, 0x27, 0x03, 0x98, 0x3A, 0x03, 0x03, 0x5A}));

    // Clearing both tones: bytes 0-5 and 7 go to 0xFF, the interval byte stays.
    row[0].clear();
    row[2].clear();
    // After the store all five cells are empty, the interval cell included, even though its byte
    // keeps 3.
    TwoToneRowStore(1, row, image);
    EXPECT_EQ(row, cells("", "", "", "", ""));
    EXPECT_EQ(entryAt(image, 1), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0xFF}));
}

TEST(TwoToneList, TonesOutsideTheRangeOrNotNumbersAreRepaired)
{
    const struct {
        const char *typed, *cell;
        uint8_t low, high;
    } cases[] = {
        {"abc", "1500.0", 0x98, 0x3A},
        {"100", "350", 0xAC, 0x0D},
        {"5000", "3000", 0x30, 0x75},
        {"1e12", "1500.0", 0x98, 0x3A}, // tenths beyond 32 bits count as no number
        {"350", "350", 0xAC, 0x0D},
        {"1000.05", "1000.05", 0x10, 0x27}, // 10000.5 rounds half to even
        {"1000.15", "1000.15", 0x12, 0x27},
    };
    // Each case starts from a zeroed image, so the expected 0xFF bytes for tone A and for the
    // interval come from the store itself.
    for (const auto &c : cases) {
        MemoryImage image{};
        TwoToneCells row = cells("", "", c.typed, "9.7", "");
        TwoToneRowStore(32, row, image);
        EXPECT_EQ(row[2], QString::fromLatin1(c.cell)) << c.typed;
        // Out-of-range tones are clamped to the bounds 350 and 3000; the cases whose text is no
        // number become 1500.0. Time B "9.7" is stored as 97.
        EXPECT_EQ(entryAt(image, 32), (Bytes{0xFF, 0xFF, 0xFF, c.low, c.high, 97, 0xFF, 0x5A})) << c.typed;
    }
}

TEST(TwoToneList, LoadShowsMarkedEntriesInRangeAndRepairsLongTimes)
{
    MemoryImage image{};
    // Tone A 1000.0 Hz with time 200 (repaired to 10), tone B off: the interval byte stays.
    putEntry(image, 1, {0x10, 0x27, 200, 0xFF, 0xFF, 0x09, 0x77, 0x5A});
    EXPECT_EQ(TwoToneRowLoad(1, image), cells("1000.0", "1.0", "", "", ""));
    EXPECT_EQ(entryAt(image, 1), (Bytes{0x10, 0x27, 10, 0xFF, 0xFF, 0x09, 0x77, 0x5A}));
    // Both tones at the shown bounds, an interval above 2.0 s repaired to 0.5 s.
    putEntry(image, 2, {0x45, 0x0B, 3, 0x54, 0x79, 100, 21, 0x5A});
    // 0x0B45 = 2885 tenths gives 288.5, and 0x7954 = 31060 gives 3106.0. Times 3 and 100 read as
    // 0.3 and 10.0.
    EXPECT_EQ(TwoToneRowLoad(2, image), cells("288.5", "0.3", "3106.0", "10.0", "0.5"));
    // 0xE408 + 6 is the interval byte of entry 2; interval 21 was rewritten to 5 in the image
    // during the load.
    EXPECT_EQ(image[0xE408 + 6], 5);
    // No mark: empty, and nothing repaired.
    putEntry(image, 3, {0x10, 0x27, 200, 0x10, 0x27, 200, 99, 0x00});
    EXPECT_EQ(TwoToneRowLoad(3, image), cells("", "", "", "", ""));
    EXPECT_EQ(entryAt(image, 3), (Bytes{0x10, 0x27, 200, 0x10, 0x27, 200, 99, 0x00}));
    // Tones just outside the shown range.
    putEntry(image, 4, {0x44, 0x0B, 3, 0x55, 0x79, 3, 3, 0x5A});
    EXPECT_EQ(TwoToneRowLoad(4, image), cells("", "", "", "", ""));
}

TEST(TwoToneList, EveryStoredRowLoadsBackWithItsValues)
{
    MemoryImage image{};
    // The 96 times × 2 intervals are stored at the lowest and highest tones the store keeps
    // unchanged.
    for (const QString &time : TwoToneTimeItems())
        for (const QString &interval : {QStringLiteral("0.0"), QStringLiteral("2.0")}) {
            TwoToneCells row{QStringLiteral("350.0"), time, QStringLiteral("3000.0"), time, interval};
            TwoToneRowStore(9, row, image);
            // The row must come back exactly as it was given, so the store may not alter cells
            // that are already in range and formatted.
            EXPECT_EQ(TwoToneRowLoad(9, image), row);
        }
}

TEST(TwoToneList, PickListsAndHeaders)
{
    const QStringList times = TwoToneTimeItems();
    ASSERT_EQ(times.size(), 96);
    EXPECT_EQ(times.first(), QStringLiteral("0.3"));
    // Item 94 is 9.7 and item 95, the last, is 10.0.
    EXPECT_EQ(times.at(94), QStringLiteral("9.7"));
    EXPECT_EQ(times.last(), QStringLiteral("10.0"));
    const QStringList intervals = TwoToneIntervalItems();
    ASSERT_EQ(intervals.size(), 21);
    EXPECT_EQ(intervals.first(), QStringLiteral("0.0"));
    EXPECT_EQ(intervals.last(), QStringLiteral("2.0"));
    InitTwoToneHead();
    // Entry 40 holds the column titles, separated by '|'.
    EXPECT_EQ(TwoToneHead[40], QStringLiteral("No.|A Fre|A Time|B Fre|B Time|Interval"));
    EXPECT_EQ(TwoToneHead[46], QStringLiteral("1300"));
    EXPECT_EQ(TwoToneHead[22], QStringLiteral("1400"));
}
