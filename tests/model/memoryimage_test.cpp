/*
 * Exercises the helpers that read and rewrite fixed places in a 64 KiB radio memory image (0x0000
 * to 0xFFFF, that is 64 pages of 0x400 bytes). Most tests fill an image with one byte or with
 * patternImage, keep a copy, run one helper, and use differences to check that exactly the
 * expected addresses changed. Each test builds its own image. Two helpers work in pairs: what
 * KeepDataPages or TakeBandAndModel returns is handed to RestoreAfterLoad or PutBandAndModel once
 * the image has been replaced.
 */
#include "model/memoryimage.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Each byte is the low 8 bits of one mt19937 draw, so a seed always gives the same image, and
// images from different seeds let a test tell copied ranges from untouched ones.
MemoryImage patternImage(uint32_t seed)
{
    std::mt19937 generator(seed);
    MemoryImage image;
    for (auto &byte : image)
        byte = static_cast<uint8_t>(generator());
    return image;
}

// Every address whose byte differs between the two images.
std::map<int, std::pair<int, int>> differences(const MemoryImage &before, const MemoryImage &after)
{
    // Maps each changed address to its (before, after) pair. An empty map means the images are
    // equal, and comparing with an expected map checks both which addresses changed and their new
    // values.
    std::map<int, std::pair<int, int>> changed;
    for (size_t a = 0; a < before.size(); ++a)
        if (before[a] != after[a])
            changed[static_cast<int>(a)] = {before[a], after[a]};
    return changed;
}

} // namespace

TEST(MemoryImage, ByteAccessRefusesAddressesOutsideTheImage)
{
    MemoryImage image{};
    // 0x0000 and 0xFFFF are the two ends of the image. 0x10000, -1 and the largest int32 must be
    // refused.
    const struct {
        int32_t address;
        bool inside;
    } cases[] = {{0x0000, true}, {0xFFFF, true}, {0x10000, false}, {-1, false}, {0x7FFFFFFF, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        // A new copy is taken each round because inside writes leave 0x5A behind. An outside write
        // must return false, read back nullopt and change no byte.
        const MemoryImage before = image;
        EXPECT_EQ(WriteImageByte(c.address, 0x5A, image), c.inside);
        EXPECT_EQ(ReadImageByte(c.address, image), c.inside ? std::optional<uint8_t>(0x5A) : std::nullopt);
        if (!c.inside) {
            EXPECT_EQ(image, before);
        }
    }
}

TEST(MemoryImage, PageSetsAndRegionEdges)
{
    // Flash pages run from 7 to 49 with no gaps. Page 58 is in the user write set but not the read
    // set, and page 62 ends the adjust pages.
    EXPECT_EQ(FlashSoftPages.front(), 7);
    EXPECT_EQ(FlashSoftPages.back(), 49);
    for (size_t i = 1; i < FlashSoftPages.size(); ++i)
        EXPECT_EQ(FlashSoftPages[i], FlashSoftPages[i - 1] + 1);
    EXPECT_EQ(std::count(UserRdPages.begin(), UserRdPages.end(), 58), 0);
    EXPECT_EQ(std::count(UserWrPages.begin(), UserWrPages.end(), 58), 1);
    EXPECT_EQ(AdjRdWrPages.back(), 62);

    using namespace ImageMap;
    // Each pair is a computed address and the byte it must land on. PageFirstAddress(62) = 62 ×
    // 0x400 = 0xF800. DatFileAreaAddress jumps from 0xEFFF at index 10239 to 0xF800 at 10240, so
    // that area lies in two parts.
    const std::pair<int32_t, int32_t> edges[] = {
        {ChRecord.entry(256) + 15, 0xD7FF}, {ChName.entry(256) + 7, 0xDFFF},
        {PhoneBookName.entry(25) + 7, 0xE3B7}, {RadioChList.entry(25) + 3, 0xE6B3},
        {TwoToneList.entry(32) + 7, 0xE4FF}, {VoxCmpDat.entry(10), 0xE72A},
        {DatFileAreaAddress(10239), 0xEFFF}, {DatFileAreaAddress(10240), 0xF800},
        {DatFileAreaAddress(DatFileAreaSize - 1), 0xFBFF}, {PageFirstAddress(62), 0xF800},
    };
    for (auto [computed, expected] : edges)
        EXPECT_EQ(computed, expected);
    // Channel records are numbered 1 to 256.
    EXPECT_FALSE(ChRecord.hasEntry(0));
    EXPECT_FALSE(ChRecord.hasEntry(257));
}

TEST(MemoryImage, WriteForcesExactlyItsFixedBytes)
{
    MemoryImage image;
    // Starting from all 0xFF makes every forced byte show as a difference, unless it is forced to
    // 255.
    image.fill(0xFF);
    const MemoryImage before = image;
    ForceWriteBytes(image);

    std::map<int, std::pair<int, int>> expected{
        {0xEC58, {0xFF, 10}}, {0xEC99, {0xFF, 255}}, {0xEC08, {0xFF, 1}},
        {0xEC09, {0xFF, 0}},  {0xEC0A, {0xFF, 0}},   {0xECA0, {0xFF, 0xFD}},
    };
    expected.erase(0xEC99); // already 255: no change to see
    // The ten bytes 0xE951 to 0xE95A get the run 143 to 152.
    for (int i = 0; i < 10; ++i)
        expected[0xE951 + i] = {0xFF, 143 + i};
    EXPECT_EQ(differences(before, image), expected);

    // Bit 1 of 0xECA0 is cleared by mask; a zero byte gets 0xEC99 = 255 visibly.
    image.fill(0x00);
    // From 0xFF the mask gave 0xFD. Here 0x07 must become 0x05, which shows that no bit other than
    // bit 1 is touched.
    image[0xECA0] = 0x07;
    ForceWriteBytes(image);
    EXPECT_EQ(image[0xECA0], 0x05);
    EXPECT_EQ(image[0xEC99], 255);
}

TEST(MemoryImage, ProgramStampFromTheYear2010On)
{
    // The five bytes 0xE6CB to 0xE6CF take year minus 2000, month, day, hour and minute, and the
    // seconds are dropped (9:03:59 stores minute 3). A time before 2010 or an invalid QDateTime
    // returns false and leaves the 0xEE fill. The neighbours 0xE6CA and 0xE6D0 stay 0xEE in every
    // case.
    const struct {
        QDateTime now;
        bool stamps;
        std::array<uint8_t, 5> bytes;
    } cases[] = {
        {QDateTime(QDate(2024, 5, 7), QTime(9, 3, 59)), true, {24, 5, 7, 9, 3}},
        {QDateTime(QDate(2010, 1, 1), QTime(0, 0)), true, {10, 1, 1, 0, 0}},
        {QDateTime(QDate(2099, 12, 31), QTime(23, 59)), true, {99, 12, 31, 23, 59}},
        {QDateTime(QDate(2009, 12, 31), QTime(23, 59)), false, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {QDateTime(), false, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        MemoryImage image;
        image.fill(0xEE);
        EXPECT_EQ(StampProgramTime(c.now, image), c.stamps);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), image.begin() + 0xE6CB));
        EXPECT_EQ(image[0xE6CA], 0xEE);
        EXPECT_EQ(image[0xE6D0], 0xEE);
    }
}

TEST(MemoryImage, BandLimitsAreCopiedIntoTheAdjustPage)
{
    // The 16 bytes 0xE700 to 0xE70F must appear at 0xE960 to 0xE96F, and nothing else may change.
    MemoryImage image = patternImage(3);
    const MemoryImage before = image;
    CopyFreBandToCopy(image);
    EXPECT_TRUE(std::equal(image.begin() + 0xE960, image.begin() + 0xE970, before.begin() + 0xE700));
    for (auto [address, change] : differences(before, image))
        EXPECT_TRUE(address >= 0xE960 && address <= 0xE96F) << address;
}

TEST(MemoryImage, BandLimitsAndModelIndexAreKeptAcrossAReload)
{
    const MemoryImage source = patternImage(5);
    // The 17 bytes 0xE700 to 0xE710 of one image are put into a differently seeded one. Only that
    // range may change.
    const BandAndModelBytes kept = TakeBandAndModel(source);
    MemoryImage image = patternImage(9);
    const MemoryImage before = image;
    PutBandAndModel(kept, image);
    EXPECT_TRUE(std::equal(image.begin() + 0xE700, image.begin() + 0xE711, source.begin() + 0xE700));
    for (auto [address, change] : differences(before, image))
        EXPECT_TRUE(address >= 0xE700 && address <= 0xE710) << address;
}

TEST(MemoryImage, SetBackupCopies255BytesAndSumsThem)
{
    // The 255 bytes 0xEC00 to 0xECFE are copied to 0xEB00 to 0xEBFE, and the returned sum is
    // written at 0xEBFF. The cases agree with an 8-bit sum plus 0x69. For example, all 0xFF sums
    // to 0xFE01, whose low byte 0x01 plus 0x69 gives 0x6A; 0 to 254 sums to 0x7E81, giving 0xEA.
    const struct {
        const char *name;
        uint8_t (*settingAt)(int);
        uint8_t sum;
    } cases[] = {
        {"all zero", [](int) -> uint8_t { return 0x00; }, 0x69},
        {"all 0xFF", [](int) -> uint8_t { return 0xFF; }, 0x6A},
        {"ascending", [](int i) { return static_cast<uint8_t>(i); }, 0xEA},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage image = patternImage(11);
        for (int i = 0; i < 256; ++i)
            image[static_cast<size_t>(0xEC00 + i)] = c.settingAt(i);
        image[0xECFF] = 0x5A; // not part of the backup
        const MemoryImage before = image;
        EXPECT_EQ(RefreshSetBackup(image), c.sum);
        EXPECT_EQ(image[0xEBFF], c.sum);
        EXPECT_TRUE(std::equal(image.begin() + 0xEB00, image.begin() + 0xEBFF, image.begin() + 0xEC00));
        for (auto [address, change] : differences(before, image))
            EXPECT_TRUE(address >= 0xEB00 && address <= 0xEBFF) << address;
    }
}

TEST(MemoryImage, PowerTableSumCoversTheFiftyOneLevels)
{
    // The table is the 51 bytes 0xF800 to 0xF832, and the 16-bit result goes low byte to 0xF833
    // and high byte to 0xF834. The cases agree with 0x5A5A plus the byte sum: all 0xFF gives
    // 0x5A5A + 51 × 0xFF = 0x8D27. A 1 placed at 0xF833 is overwritten and does not count.
    const struct {
        const char *name;
        uint8_t level;
        int extraAt; // one more byte set to 1 (inside or just outside the table)
        uint8_t low, high;
    } cases[] = {
        {"all 0xFF", 0xFF, -1, 0x27, 0x8D},
        {"all zero", 0x00, -1, 0x5A, 0x5A},
        {"last level counts", 0x00, 0xF832, 0x5B, 0x5A},
        {"old sum does not count", 0x00, 0xF833, 0x5A, 0x5A},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage image = patternImage(13);
        std::fill(image.begin() + 0xF800, image.begin() + 0xF833, c.level);
        if (c.extraAt >= 0)
            image[static_cast<size_t>(c.extraAt)] = 1;
        const MemoryImage before = image;
        EXPECT_EQ(RefreshPwrAdjSum(image), c.high << 8 | c.low);
        EXPECT_EQ(image[0xF833], c.low);
        EXPECT_EQ(image[0xF834], c.high);
        for (auto [address, change] : differences(before, image))
            EXPECT_TRUE(address == 0xF833 || address == 0xF834) << address;
    }
}

// A load fills the whole image; pages 50-57 and 59 always come back, pages 58 and 62 only when
// the loaded 0xE907 is above 0x20, and the code and spare pages keep what the load put there.
TEST(MemoryImage, KeepAndRestoreAroundALoadFollowsTheBatteryByte)
{
    const struct {
        uint8_t loadedE907;
        bool adjustBack;
    } cases[] = {{0x00, false}, {0x20, false}, {0x21, true}, {0xA5, true}};
    // The 0xA5 fill plays the loaded data. A byte of exactly 0x20 still leaves pages 58 and 62 as
    // loaded; 0x21 restores them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.loadedE907);
        const MemoryImage original = patternImage(17);
        MemoryImage image = original;
        const KeptDataPages kept = KeepDataPages(image);
        image.fill(0xA5);
        image[0xE907] = c.loadedE907;
        // This copy is taken before restoring, so the pages that are not restored can be compared
        // with what the load wrote.
        MemoryImage loaded = image;
        EXPECT_EQ(RestoreAfterLoad(kept, image), c.adjustBack);

        for (int page = 0; page < 64; ++page) {
            // Every one of the 64 pages is compared, either with the original or with the loaded
            // copy.
            const bool alwaysBack = (page >= 50 && page <= 57) || page == 59;
            const bool adjust = page == 58 || page == 62;
            const MemoryImage &expected = alwaysBack || (adjust && c.adjustBack) ? original : loaded;
            const auto first = image.begin() + page * 0x400;
            EXPECT_TRUE(std::equal(first, first + 0x400, expected.begin() + page * 0x400)) << "page " << page;
        }
    }
}
