// FM channels: BCD entries shown as MHz with one decimal, and the pick list's items stored back.
#include "textsview.h"

#include "model/radiochlist.h"

#include <vector>

using namespace modRadioCh;

namespace {

using Entry = std::array<uint8_t, 4>;

// Entry k (1 to 25) is 4 bytes at 0xE650 + 4 × (k − 1), so entry 25 ends at 0xE6B3.
void putEntry(MemoryImage &image, int k, const Entry &entry)
{
    std::copy(entry.begin(), entry.end(), image.begin() + 0xE650 + 4 * (k - 1));
}

Entry entryAt(const MemoryImage &image, int k)
{
    Entry entry;
    std::copy_n(image.begin() + 0xE650 + 4 * (k - 1), 4, entry.begin());
    return entry;
}

} // namespace

TEST(RadioChannels, EntriesShowTruncatedTo100kHzOrAsASpace)
{
    // The four bytes hold eight BCD digits, last byte first. For example {0x00, 0x50, 0x75, 0x08}
    // reads 08755000, the 87.55 MHz case, which shows cut to 87.5. Zero, all 0xFF, anything
    // outside 87.0 to 108.0 and bytes that are not BCD show as a single space.
    const struct {
        Entry entry;
        const char *shown;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF}, " "},
        {{0x00, 0x00, 0x00, 0x00}, " "},
        {{0x00, 0x00, 0x70, 0x08}, "87.0"},
        {{0x00, 0x00, 0x69, 0x08}, " "},    // 86.9 MHz
        {{0x00, 0x00, 0x80, 0x10}, "108.0"},
        {{0x00, 0x90, 0x80, 0x10}, "108.0"}, // 108.09 MHz
        {{0x00, 0x00, 0x81, 0x10}, " "},    // 108.1 MHz
        {{0x00, 0x50, 0x75, 0x08}, "87.5"}, // 87.55 MHz, not 87.6
        {{0x00, 0x00, 0xF5, 0x08}, " "},    // a byte above 0x99
        {{0x00, 0x00, 0x7A, 0x08}, " "},    // a nibble above 9
        {{0x00, 0x00, 0x50, 0x99}, " "},
    };
    MemoryImage image{};
    for (const auto &c : cases) {
        putEntry(image, 7, c.entry);
        EXPECT_EQ(RadioChText(7, image), QString::fromLatin1(c.shown));
    }
}

TEST(RadioChannels, ThePickListRunsFromASpaceThrough87To108)
{
    const QStringList items = RadioChEditItems();
    // The list is a space, then 87.0 to 108.0 in 0.1 steps. That is 210 steps, giving 211
    // frequencies, and the space makes 212 items.
    ASSERT_EQ(items.size(), 212);
    EXPECT_EQ(items.first(), QStringLiteral(" "));
    EXPECT_EQ(items.at(1), QStringLiteral("87.0"));
    EXPECT_EQ(items.at(2), QStringLiteral("87.1"));
    EXPECT_EQ(items.last(), QStringLiteral("108.0"));
    EXPECT_FALSE(items.contains(QStringLiteral("86.9")));
    EXPECT_FALSE(items.contains(QStringLiteral("108.1")));
}

TEST(RadioChannels, EveryItemOfThePickListStoresAndShowsBackAsItself)
{
    MemoryImage image;
    image.fill(0x33);
    // Every item, the space included, is stored into entry 25 and must read back as the same text.
    for (const QString &item : RadioChEditItems()) {
        ASSERT_TRUE(StoreRadioCh(25, item, image)) << item.toStdString();
        EXPECT_EQ(RadioChText(25, image), item);
    }
    EXPECT_TRUE(StoreRadioCh(1, QStringLiteral("87.5"), image));
    EXPECT_EQ(entryAt(image, 1), (Entry{0x00, 0x00, 0x75, 0x08}));
    EXPECT_TRUE(StoreRadioCh(1, QStringLiteral("108.0"), image));
    EXPECT_EQ(entryAt(image, 1), (Entry{0x00, 0x00, 0x80, 0x10}));
    EXPECT_TRUE(StoreRadioCh(1, QString(), image));
    EXPECT_EQ(entryAt(image, 1), (Entry{0xFF, 0xFF, 0xFF, 0xFF}));
    // Only the row's own entry changes.
    EXPECT_EQ(entryAt(image, 2), (Entry{0x33, 0x33, 0x33, 0x33}));
    // The byte just past entry 25, which the loop above wrote, must be untouched too.
    EXPECT_EQ(image[0xE6B4], 0x33);
}

TEST(RadioChannels, ATextThatIsNoFrequencyLeavesTheEntry)
{
    MemoryImage image{};
    putEntry(image, 5, {0x00, 0x50, 0x75, 0x08});
    // Texts that give no frequency, and row 26, return false and leave entry 5 as it was.
    for (const char *text : {"abc", "-1", "1000", "nan"})
        EXPECT_FALSE(StoreRadioCh(5, QString::fromLatin1(text), image)) << text;
    EXPECT_FALSE(StoreRadioCh(26, QStringLiteral("87.0"), image));
    EXPECT_EQ(entryAt(image, 5), (Entry{0x00, 0x50, 0x75, 0x08}));
}

TEST(RadioChannels, ShowWritesAllTwentyFiveRowsWithoutChangingTheImage)
{
    TextsView view;
    const ScopedView registered(view);
    IicDat.fill(0xFF);
    putEntry(IicDat, 1, {0x00, 0x00, 0x70, 0x08});
    putEntry(IicDat, 25, {0x00, 0x00, 0x80, 0x10});
    const MemoryImage before = IicDat;
    // The view gets one text per row, keyed 1 to 25, and IicDat is only read.
    RadioChShow();
    ASSERT_EQ(view.radio.size(), 25);
    EXPECT_EQ(view.radio[1], QStringLiteral("87.0"));
    EXPECT_EQ(view.radio[2], QStringLiteral(" "));
    EXPECT_EQ(view.radio[25], QStringLiteral("108.0"));
    EXPECT_EQ(IicDat, before);
}
