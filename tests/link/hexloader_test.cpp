/*
 * Tests LoadHexToFlash, which reads Intel HEX lines into a 64 KB MemoryImage up to an inclusive
 * bound. Addresses up to the bound that no record sets get 0xA5, and the data pages keep the
 * image's old bytes. Pages 0xE800-0xEBFF and 0xF800-0xFBFF keep their old bytes only when the byte
 * at 0xE907 is above 0x20; that byte comes from the file, from the fill, or from the old image
 * when it lies above the bound. A refused file leaves the image byte for byte as it was and the
 * error names the line or the cause. The last tests load from FlashSoftLines and from
 * modFlashSoft's catalogue rather than from given lines.
 */
#include "link/hexloader.h"

#include "factory/firmwarecatalogue.h"
#include "factory/hextext.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using hextext::RawRecord;

// Lays out the count, the big-endian address, the type and the data. For example, Record(0x1C00,
// 0, {0x10, 0x95}) gives the bytes 02 1C 00 00 10 95 before RawRecord makes the text line.
QString Record(uint16_t address, uint8_t type, const std::vector<uint8_t> &data)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address), type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return RawRecord(bytes);
}

// The Intel HEX end-of-file record: count 0, address 0, type 01 and checksum FF.
const QString End = QStringLiteral(":00000001FF");

// An image whose every byte differs from the fill byte and from its neighbours' values.
MemoryImage PatternImage(uint8_t salt)
{
    MemoryImage image{};
    for (size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<uint8_t>((a * 7 + (a >> 8) + salt) % 251);
    return image;
}

bool InDataPage(int32_t a)
{
    // Both ranges are inclusive: 0xC800-0xEFFF is ten 1 KB pages and 0xF800-0xFBFF is one.
    return (a >= 0xC800 && a <= 0xEFFF) || (a >= 0xF800 && a <= 0xFBFF);
}

// Loads of catalogued firmware fill the catalogue's working lines; each test leaves them empty.
class CataloguedFirmwareLoad : public testing::Test {
protected:
    // FlashSoftLines is global, so a test's lines would otherwise feed the next load that is given
    // no lines.
    void TearDown() override { modFlashSoft::FlashSoftLines.clear(); }
};

} // namespace

// A full 64 KB image as GNU objcopy writes it (4,097 lines, CR LF, optional start record) loads
// completely, in each line-end and letter-case form; the data pages follow the 0xE907 rule.
TEST(HexLoader, LoadsObjcopyImagesOfTheWholeMemory)
{
    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    if (objcopy.isEmpty())
        GTEST_SKIP() << "objcopy not installed";

    struct Case {
        const char *startOption;
        uint8_t keepTestByte;
        bool lfOnly;
        bool lowerCase;
    };
    // The byte at 0xE907 is set to 0x21, 0x20 or 0x00 so that both sides of the above-0x20 rule
    // are covered.
    const Case cases[] = {
        {nullptr, 0x21, false, false},
        {"--set-start=0x1234", 0x20, true, false},          // start segment record, type 03
        {"--set-start=0x12345678", 0x21, true, true},       // start linear record, type 05
        {nullptr, 0x00, false, true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.startOption ? c.startOption : "no start") << " keep byte "
                                        << int(c.keepTestByte) << (c.lfOnly ? " LF" : " CRLF")
                                        << (c.lowerCase ? " lower" : " upper"));
        MemoryImage file = PatternImage(99);
        file[0xE907] = c.keepTestByte;
        file[0xFFFF] = 0x5C;
        QFile bin(dir.filePath(QStringLiteral("image.bin")));
        ASSERT_TRUE(bin.open(QIODevice::WriteOnly));
        bin.write(reinterpret_cast<const char *>(file.data()), static_cast<qint64>(file.size()));
        bin.close();
        QStringList args{QStringLiteral("-I"), QStringLiteral("binary"), QStringLiteral("-O"), QStringLiteral("ihex")};
        if (c.startOption)
            args << QString::fromLatin1(c.startOption);
        args << bin.fileName() << dir.filePath(QStringLiteral("image.hex"));
        // QProcess::execute returns objcopy's exit code, which is 0 on success.
        ASSERT_EQ(QProcess::execute(objcopy, args), 0);
        QFile hex(dir.filePath(QStringLiteral("image.hex")));
        ASSERT_TRUE(hex.open(QIODevice::ReadOnly));
        QByteArray text = hex.readAll();
        // The same output is rewritten with LF-only line ends and lower-case hex, which the loader
        // must accept too.
        if (c.lfOnly)
            text.replace("\r\n", "\n");
        if (c.lowerCase)
            text = text.toLower();
        const QStringList lines = HexTextLines(text);
        ASSERT_GT(lines.size(), 4001);

        // The image starts from salt 3 and the file from salt 99, so each address shows whether it
        // was loaded or kept.
        const MemoryImage before = PatternImage(3);
        MemoryImage image = before;
        const HexLoadResult result = LoadHexToFlash(WholeImageBound, lines, image);
        ASSERT_TRUE(result.loaded) << result.error.toStdString();

        // With the whole bound the file supplies 0xE907, so its test byte decides whether the
        // pages at 0xE800 and 0xF800 are kept.
        const bool adjustKept = c.keepTestByte > 0x20;
        for (int32_t a = 0; a <= 0xFFFF; ++a) {
            const bool adjustPage = (a >= 0xE800 && a <= 0xEBFF) || (a >= 0xF800 && a <= 0xFBFF);
            const bool kept = InDataPage(a) && (!adjustPage || adjustKept);
            ASSERT_EQ(image[a], kept ? before[a] : file[a]) << "address " << a;
        }
    }
}

// Files that the radio tools wrote and that must keep loading as they always did.
TEST(HexLoader, LoadsSoundFilesWithTheFillAndTheKeptPages)
{
    struct Case {
        const char *name;
        int32_t bound;
        uint8_t oldKeepTestByte;
        QStringList lines;
        // (address, byte) pairs expected after the load besides the fill and the kept pages.
        std::vector<std::pair<int32_t, uint8_t>> written;
        bool adjustPagesFromBefore;
    };
    const Case cases[] = {
        {"one record at 0x1C00, whole bound: 0xE907 reads the fill, so pages 58 and 62 come back",
         WholeImageBound, 0x00,
         {Record(0x1C00, 0, {0x10, 0x95}), End},
         {{0x1C00, 0x10}, {0x1C01, 0x95}},
         true},
        {"code bound keeps the old 0xE907 (0x20): the loaded adjust byte stays",
         FirmwareBound, 0x20,
         {Record(0xE800, 0, {0x42}), Record(0xF830, 0, {0x43}), End},
         {{0xE800, 0x42}, {0xF830, 0x43}},
         false},
        {"code bound keeps the old 0xE907 (0x21): pages 58 and 62 come back",
         FirmwareBound, 0x21,
         {Record(0xE800, 0, {0x42}), Record(0xF830, 0, {0x43}), End},
         {},
         true},
        {"extended address records with base 0, blanks, a blank line, a lower-case end record",
         WholeImageBound, 0x00,
         {Record(0, 4, {0, 0}) + QStringLiteral("  "), QString(), QStringLiteral("\t") + Record(0, 2, {0, 0}),
          Record(0x0010, 0, {1, 2, 3}).toLower(), QStringLiteral(":00000001ff  ")},
         {{0x0010, 1}, {0x0011, 2}, {0x0012, 3}},
         true},
        {"a record that ends on the last address; lines after the end record are not read",
         WholeImageBound, 0x00,
         {Record(0xFFFE, 0, {0xAB, 0xCD}), End, QStringLiteral("not a record"), Record(0x0000, 0, {0x77})},
         {{0xFFFE, 0xAB}, {0xFFFF, 0xCD}},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage before = PatternImage(5);
        before[0xE907] = c.oldKeepTestByte;
        MemoryImage image = before;
        const HexLoadResult result = LoadHexToFlash(c.bound, c.lines, image);
        ASSERT_TRUE(result.loaded) << result.error.toStdString();

        MemoryImage expected = before;
        // The bound is inclusive: 0 to bound get 0xA5, then the written bytes, then the
        // always-kept pages 0xC800-0xE7FF and 0xEC00-0xEFFF on top.
        std::fill(expected.begin(), expected.begin() + c.bound + 1, uint8_t{0xA5});
        for (auto [address, value] : c.written)
            expected[address] = value;
        for (int32_t a = 0xC800; a <= 0xE7FF; ++a)
            expected[a] = before[a];
        for (int32_t a = 0xEC00; a <= 0xEFFF; ++a)
            expected[a] = before[a];
        // The pages at 0xE800 and 0xF800 come from the old image only when the case says 0xE907
        // allowed it.
        if (c.adjustPagesFromBefore) {
            for (int32_t a = 0xE800; a <= 0xEBFF; ++a)
                expected[a] = before[a];
            for (int32_t a = 0xF800; a <= 0xFBFF; ++a)
                expected[a] = before[a];
        }
        for (int32_t a = 0; a <= 0xFFFF; ++a)
            ASSERT_EQ(image[a], expected[a]) << "address " << a;
    }
}

// A bad file is refused before anything is written: the image keeps every byte, including the
// code pages that a fill would have wiped, and the reason names the line.
TEST(HexLoader, RefusesBadFilesAndLeavesTheImageUntouched)
{
    const QString good = Record(0x0100, 0, {1, 2, 3, 4});
    struct Case {
        const char *name;
        int32_t bound;
        QStringList lines;
        const char *errorPart;
    };
    const Case cases[] = {
        {"wrong checksum", WholeImageBound, {good, QStringLiteral(":0400000001020304F1"), End}, "Line 2"},
        {"count claims more bytes than the line has", WholeImageBound,
         {good, RawRecord({0x05, 0x00, 0x00, 0x00, 1, 2, 3, 4}), End}, "Line 2"},
        {"count claims fewer bytes than the line has", WholeImageBound,
         {good, RawRecord({0x02, 0x00, 0x00, 0x00, 1, 2, 3}), End}, "Line 2"},
        {"data running past 0xFFFF", WholeImageBound, {good, Record(0xFFFF, 0, {1, 2}), End}, "Line 2"},
        {"extended linear address above 64 KB", WholeImageBound, {good, Record(0, 4, {0, 1}), End}, "Line 2"},
        {"extended segment address above 64 KB", WholeImageBound, {good, Record(0, 2, {0x10, 0}), End}, "Line 2"},
        {"unknown record type", WholeImageBound, {good, Record(0, 6, {1}), End}, "Line 2"},
        {"end record with data", WholeImageBound, {good, Record(0, 1, {1})}, "Line 2"},
        {"no colon", WholeImageBound, {good, Record(0, 0, {1}).mid(1), End}, "Line 2"},
        {"not hexadecimal", WholeImageBound, {good, QStringLiteral(":01000000G0FF"), End}, "Line 2"},
        {"odd number of digits", WholeImageBound, {good, Record(0, 0, {1}) + QStringLiteral("0"), End}, "Line 2"},
        {"too short", WholeImageBound, {good, QStringLiteral(":0000"), End}, "Line 2"},
        {"no end record", WholeImageBound, {good}, "end record"},
        {"empty file", WholeImageBound, {}, "end record"},
        {"bound below the image", -1, {good, End}, "bound"},
        {"bound above the image", 0x10000, {good, End}, "bound"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MemoryImage before = PatternImage(11);
        MemoryImage image = before;
        const HexLoadResult result = LoadHexToFlash(c.bound, c.lines, image);
        EXPECT_FALSE(result.loaded);
        EXPECT_TRUE(result.error.contains(QLatin1String(c.errorPart))) << result.error.toStdString();
        EXPECT_TRUE(image == before);
    }
}

// Without lines given, the loader reads the catalogue's working lines into the memory image.
TEST(HexLoader, LoadsTheWorkingLinesIntoTheMemoryImage)
{
    // IicDat is global, so it is saved here and restored at the end for later tests.
    const MemoryImage saved = IicDat;
    IicDat = PatternImage(17);
    modFlashSoft::FlashSoftLines = {Record(0x2000, 0, {0x5A}), End};
    const HexLoadResult result = LoadHexToFlash(FirmwareBound);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(IicDat[0x2000], 0x5A);
    // The bound covers 0x2001 up to 0xC7FF, which get the fill, while 0xC800, the first data page,
    // keeps the pattern.
    EXPECT_EQ(IicDat[0x2001], 0xA5);
    EXPECT_EQ(IicDat[0xC7FF], 0xA5);
    EXPECT_EQ(IicDat[0xC800], PatternImage(17)[0xC800]);
    IicDat = saved;
    modFlashSoft::FlashSoftLines.clear();
}

// Loading the firmware fills the code pages, keeps the data pages as read from a radio, and
// leaves the image's bytes in the pages that no transfer set contains.
TEST_F(CataloguedFirmwareLoad, LoadingTheFirmwareKeepsTheRadiosDataPages)
{
    const MemoryImage before = PatternImage(29);
    MemoryImage image = before;
    const HexLoadResult result = modFlashSoft::LoadFlashSoft(131, 10, FirmwareBound, image);
    ASSERT_TRUE(result.loaded) << result.error.toStdString();

    MemoryImage fromFile{};
    std::vector<bool> carried(0x10000, false);
    // Expected bytes come from parsing the catalogue's lines by hand: count at characters 1-2,
    // address at 3-6, and data from character 9 at two hex digits a byte. The carried vector marks
    // each address a record sets.
    for (const QString &line : modFlashSoft::gstrFlashSoft(131, 10)) {
        if (line == QStringLiteral(":00000001FF"))
            break;
        const int count = line.mid(1, 2).toInt(nullptr, 16);
        const int address = line.mid(3, 4).toInt(nullptr, 16);
        for (int k = 0; k < count; ++k) {
            fromFile[static_cast<size_t>(address + k)] = static_cast<uint8_t>(line.mid(9 + 2 * k, 2).toUInt(nullptr, 16));
            carried[static_cast<size_t>(address + k)] = true;
        }
    }
    for (int32_t a = 0; a <= 0xFFFF; ++a) {
        const bool dataPage = (a >= 0xC800 && a <= 0xEFFF) || (a >= 0xF800 && a <= 0xFBFF);
        // Each address keeps its old byte by default. Outside the data pages a carried byte wins,
        // and otherwise addresses up to the bound get 0xA5.
        uint8_t expected = before[a]; // data pages, and gaps above the bound
        if (!dataPage && carried[static_cast<size_t>(a)])
            expected = fromFile[a];
        else if (!dataPage && a <= FirmwareBound)
            expected = 0xA5;
        ASSERT_EQ(image[a], expected) << "address " << a;
    }
    EXPECT_EQ(image[0x0003], 0xA5);
    EXPECT_TRUE(std::all_of(image.begin() + 0xBE40, image.begin() + 0xC7C0, [](uint8_t b) { return b == 0xA5; }));
}

TEST_F(CataloguedFirmwareLoad, LoadingAVersionWithoutLinesLeavesTheImageUntouched)
{
    const MemoryImage before = PatternImage(29);
    MemoryImage image = before;
    // Version 11 of the same firmware supplies no lines, so the load fails with a reason and
    // writes nothing.
    const HexLoadResult result = modFlashSoft::LoadFlashSoft(131, 11, FirmwareBound, image);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(image == before);
}
