#include "model/datafile.h"

#include "factory/adjustdisplay.h"
#include "platform/hostilepaths.h"
#include "shell/errorlogcapture.h"
#include "shell/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>
#include <sys/resource.h>

using namespace modChMem;

namespace {

constexpr int FileSize = 12800;
constexpr int PayloadSize = 11264;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

MemoryImage randomImage(uint32_t seed)
{
    std::mt19937 generator(seed);
    MemoryImage image;
    for (auto &byte : image)
        byte = static_cast<uint8_t>(generator());
    return image;
}

MemoryImage filledImage(uint8_t value)
{
    MemoryImage image;
    image.fill(value);
    return image;
}

// Image address of payload byte i, written out from the format's two stretches.
int imageAddress(int i) { return i < 10240 ? 0xC800 + i : 0xF800 + (i - 10240); }
bool inDataFileArea(int address)
{
    return (address >= 0xC800 && address <= 0xEFFF) || (address >= 0xF800 && address <= 0xFBFF);
}

// Draws 0, 1, ..., 255, 0, 1, ... : every draw lands on a free entry, so every column comes out
// as the identity permutation.
DatKeyDraw countingDraw(std::vector<int> prefix = {})
{
    auto state = std::make_shared<std::pair<std::vector<int>, int>>(std::move(prefix), 0);
    auto position = std::make_shared<size_t>(0);
    return [state, position]() {
        if (*position < state->first.size())
            return state->first[(*position)++];
        return state->second++ % 256;
    };
}

// The key columns a file carries, parsed straight from the layout.
struct FileKeys {
    std::array<std::array<int, 256>, 3> tbl{};
    std::array<std::array<int, 256>, 3> inv{};
};

FileKeys keysOf(const QByteArray &file)
{
    FileKeys keys;
    for (int g = 0; g < 1024; ++g) {
        const int value = static_cast<uint8_t>(file[12 * g + 11]);
        if (g < 256)
            keys.tbl[0][g] = value;
        else if (g < 512)
            keys.tbl[1][g - 256] = value;
        else if (g < 768)
            keys.inv[0][g - 512] = value;
        else
            keys.inv[1][g - 768] = value;
    }
    for (int n = 0; n < 256; ++n) {
        keys.tbl[2][n] = static_cast<uint8_t>(file[0x3000 + 2 * n]);
        keys.inv[2][n] = static_cast<uint8_t>(file[0x3001 + 2 * n]);
    }
    return keys;
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A data file built by hand from the layout rules, with keys chosen so that every rule shows:
// column 0 is x ^ 0x5A, column 1 is x + 1, and the masks run 3n + 7 (DatKeyTbl) and its inverse
// (DatKeyInv). The payload is zero except for bytes placed at the format's seams.
struct HandMadeFixture {
    std::array<uint8_t, PayloadSize> plain{};
    QByteArray file{FileSize, '\0'};

    static int tbl0(int x) { return x ^ 0x5A; }
    static int inv0(int y) { return y ^ 0x5A; }
    static int tbl1(int x) { return (x + 1) & 0xFF; }
    static int inv1(int y) { return (y + 255) & 0xFF; }
    static int tbl2(int n) { return (3 * n + 7) & 0xFF; }
    static int inv2(int n)
    {
        for (int m = 0; m < 256; ++m)
            if (tbl2(m) == n)
                return m;
        return -1;
    }

    HandMadeFixture()
    {
        const std::pair<int, uint8_t> known[] = {
            {0, 0x12},     {1, 0x34},     // first pair
            {10, 0xAB},    {11, 0xCD},    // one pair split across groups 0 and 1
            {512, 0x77},   {513, 0x88},   // pair 256: the mask counter is back at 0
            {10239, 0x99},                // image 0xEFFF, last byte of page 59
            {10240, 0x42},                // image 0xF800, first byte of page 62
            {11253, 0x5C}, {11263, 0xEE}, // the last group
        };
        for (auto [index, value] : known)
            plain[static_cast<size_t>(index)] = value;

        for (int k = 0; k < PayloadSize; k += 2) {
            const int n = (k / 2) % 256;
            const int even = (tbl2(n) + tbl0(plain[static_cast<size_t>(k)])) & 0xFF;
            const int odd = (inv2(n) + tbl1(plain[static_cast<size_t>(k + 1)])) & 0xFF;
            file[12 * (k / 11) + k % 11] = static_cast<char>(even);
            file[12 * ((k + 1) / 11) + (k + 1) % 11] = static_cast<char>(odd);
        }
        for (int g = 0; g < 1024; ++g) {
            const int e = g % 256;
            const int key = g < 256 ? tbl0(e) : g < 512 ? tbl1(e) : g < 768 ? inv0(e) : inv1(e);
            file[12 * g + 11] = static_cast<char>(key);
        }
        for (int n = 0; n < 256; ++n) {
            file[0x3000 + 2 * n] = static_cast<char>(tbl2(n));
            file[0x3001 + 2 * n] = static_cast<char>(inv2(n));
        }
    }
};

} // namespace

TEST_F(DataFileTest, ReadsAHandMadeFileToTheKnownBytes)
{
    const HandMadeFixture fixture;
    // Spot checks of the hand layout itself: the last group ends at 12,286, its key at 12,287.
    ASSERT_EQ(static_cast<uint8_t>(fixture.file[12287]), HandMadeFixture::inv1(255));
    ASSERT_EQ(static_cast<uint8_t>(fixture.file[12276]),
              (HandMadeFixture::inv2((11252 / 2) % 256) + HandMadeFixture::tbl1(0x5C)) & 0xFF);

    // Damaging the DatKeyTbl key bytes (groups 0-511) must not matter: the reader never uses them.
    QByteArray damaged = fixture.file;
    for (int g = 0; g < 512; g += 3)
        damaged[12 * g + 11] = static_cast<char>(~damaged[12 * g + 11]);
    // A longer file loads from its first 12,800 bytes.
    QByteArray longer = fixture.file + QByteArray(300, '\x6B');

    for (const auto &[name, bytes] : {std::pair{"plain.QN52", fixture.file}, std::pair{"damaged.QN52", damaged},
                                      std::pair{"longer.QN52", longer}}) {
        SCOPED_TRACE(name);
        writeAll(path(name), bytes);
        MemoryImage image = filledImage(0x3C);
        QString error;
        ASSERT_TRUE(ReadDatFile(path(name), image, &error)) << error.toStdString();
        for (int i = 0; i < PayloadSize; ++i)
            ASSERT_EQ(image[static_cast<size_t>(imageAddress(i))], fixture.plain[static_cast<size_t>(i)]) << "payload " << i;
        for (int address = 0; address < 0x10000; ++address) {
            if (!inDataFileArea(address)) {
                ASSERT_EQ(image[static_cast<size_t>(address)], 0x3C) << "address " << address;
            }
        }
    }
}

// A file with identity keys, except that DatKeyInv column 0 swaps 7 and 0xAB, column 1 swaps 9
// and 0xCD, and both mask columns swap 1 and 3; every coded byte is its pair's mask, so the
// payload reads as zeros. A few bytes changed at known offsets, worked out by hand from the
// layout, each show one rule:
//   6239 = 12 x 519 + 11   key byte of group 519: DatKeyInv column 0, entry 7 = 0xAB
//   8207 = 12 x 683 + 11   ... and entry 0xAB = 7
//   9335 = 12 x 777 + 11   key byte of group 777: DatKeyInv column 1, entry 9 = 0xCD
//   11687 = 12 x 973 + 11  ... and entry 0xCD = 9
//   0x3002, 0x3006         DatKeyTbl column 2 (masks of even bytes), entries 1 and 3 = 3 and 1
//   0x3003, 0x3007         DatKeyInv column 2 (masks of odd bytes), entries 1 and 3 = 3 and 1
//   0                      payload 0, pair 0, mask 0: 7 -> 0xAB at 0xC800
//   2                      payload 2, pair 1, even mask 3: 0x0A - 3 = 7 -> 0xAB at 0xC802
//   7                      payload 7, pair 3, odd mask 1: 0x0A - 1 = 9 -> 0xCD at 0xC807
//   557 = 12 x 46 + 5      payload 511, pair 255, odd mask 255: 8 - 255 = 9 -> 0xCD at 0xC9FF
//   11170 = 12 x 930 + 10  payload 10240, pair 5120 (counter 0): 7 -> 0xAB at 0xF800
//   12286 = 12 x 1023 + 10 payload 11263, pair 5631 (counter 255), odd: 8 - 255 = 9 -> 0xCD at 0xFBFF
//   47 = 12 x 3 + 11       key byte of group 3 (DatKeyTbl column 0): the reader ignores it
TEST_F(DataFileTest, ReadsAFewHandPlacedBytesToKnownAddresses)
{
    const auto mask = [](int n) { return n == 1 ? 3 : n == 3 ? 1 : n; };
    QByteArray file(FileSize, '\0');
    for (int k = 0; k < PayloadSize; ++k)
        file[12 * (k / 11) + k % 11] = static_cast<char>(mask((k / 2) % 256));
    for (int g = 0; g < 1024; ++g)
        file[12 * g + 11] = static_cast<char>(g % 256);
    for (int n = 0; n < 256; ++n)
        file[0x3000 + 2 * n] = file[0x3001 + 2 * n] = static_cast<char>(mask(n));
    const std::pair<int, uint8_t> placed[] = {
        {6239, 0xAB}, {8207, 0x07}, {9335, 0xCD}, {11687, 0x09}, {0, 0x07},     {2, 0x0A},
        {7, 0x0A},    {557, 0x08},  {11170, 0x07}, {12286, 0x08}, {47, 0x99},
    };
    for (auto [offset, value] : placed)
        file[offset] = static_cast<char>(value);
    writeAll(path("hand.QN52"), file);

    MemoryImage image = filledImage(0x3C);
    QString error;
    ASSERT_TRUE(ReadDatFile(path("hand.QN52"), image, &error)) << error.toStdString();
    const std::map<int, uint8_t> expected{
        {0xC800, 0xAB}, {0xC802, 0xAB}, {0xC807, 0xCD}, {0xC9FF, 0xCD}, {0xF800, 0xAB}, {0xFBFF, 0xCD},
    };
    for (int address = 0; address < 0x10000; ++address) {
        const auto found = expected.find(address);
        const uint8_t want = found != expected.end() ? found->second : inDataFileArea(address) ? 0x00 : 0x3C;
        ASSERT_EQ(image[static_cast<size_t>(address)], want) << "address " << std::hex << address;
    }
}

// Files of the right size that no writer made: their keys give them away before anything is
// stored. Each breaks one rule the writer always keeps.
TEST_F(DataFileTest, ForeignFilesOfTheRightSizeAreRefused)
{
    const QByteArray written = EncodeDatFile(randomImage(3), countingDraw({5, 9, 200}));
    std::mt19937 generator(99);
    QByteArray random(FileSize, '\0');
    for (auto &byte : random)
        byte = static_cast<char>(generator());
    QByteArray text;
    while (text.size() < FileSize)
        text += "CH001 436.12500 436.12500 D023N High Wide\r\n";
    text.truncate(FileSize);
    QByteArray zeroedKeys = written;
    zeroedKeys.replace(0x3000, 0x200, QByteArray(0x200, '\0'));
    QByteArray repeatedEvenKey = written;  // DatKeyInv column 0: entry 1 the same as entry 0
    repeatedEvenKey[12 * 513 + 11] = written[12 * 512 + 11];
    QByteArray repeatedOddKey = written;   // DatKeyInv column 1: entry 255 the same as entry 254
    repeatedOddKey[12 * 1023 + 11] = written[12 * 1022 + 11];
    QByteArray masksNotInverse = written;  // two entries of the first mask column swapped
    masksNotInverse[0x3000] = written[0x3002];
    masksNotInverse[0x3002] = written[0x3000];

    const struct {
        const char *name;
        QByteArray bytes;
        const char *says; // names what gave the file away
    } cases[] = {
        {"random", random, "its keys are damaged"},
        {"text", text, "its keys are damaged"},
        {"all zero", QByteArray(FileSize, '\0'), "the key of the even bytes"},
        {"key block zeroed", zeroedKeys, "the first mask column"},
        {"even-byte key repeats an entry", repeatedEvenKey, "the key of the even bytes"},
        {"odd-byte key repeats an entry", repeatedOddKey, "the key of the odd bytes"},
        {"masks not each other's inverse", masksNotInverse, "mask columns from offset 12,288 do not match"},
    };
    const MemoryImage before = randomImage(4);
    ErrorLogCapture log;
    for (const auto &[name, bytes, says] : cases) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name) + u".QN52"_qs);
        writeAll(file, bytes);
        MemoryImage image = before;
        QString error;
        EXPECT_FALSE(ReadDatFile(file, image, &error));
        EXPECT_EQ(image, before);
        EXPECT_TRUE(error.startsWith(u'"' + file + u"\" is no data file: "_qs)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(says))) << error.toStdString();
    }
    EXPECT_TRUE(log.logged().isEmpty()) << "the caller reports a refusal";

    // The file the damaged ones were made from loads.
    writeAll(path("written.QN52"), written);
    MemoryImage image = filledImage(0);
    EXPECT_TRUE(ReadDatFile(path("written.QN52"), image));
}

// With identity permutations the coded bytes are plain byte + pair counter, which pins down the
// writer's layout without running the reader.
TEST_F(DataFileTest, WriterLaysOutIdentityKeysAsTheFormatSays)
{
    MemoryImage image = filledImage(0);
    image[0xC800 + 10] = 5;   // pair 5, even byte, group 0
    image[0xC800 + 11] = 6;   // pair 5, odd byte, group 1 offset 12
    image[0xC800 + 512] = 9;  // pair 256: counter 0
    image[0xEFFF] = 0x20;     // payload 10239, pair 5119: counter 255
    image[0xF800] = 0x30;     // payload 10240, pair 5120: counter 0
    image[0xF000] = 0xAA;     // outside the area: never stored
    const QByteArray file = EncodeDatFile(image, countingDraw());
    ASSERT_EQ(file.size(), FileSize);

    auto at = [&](int offset) { return static_cast<uint8_t>(file[offset]); };
    auto payloadOffset = [](int i) { return 12 * (i / 11) + i % 11; };
    EXPECT_EQ(at(payloadOffset(10)), 5 + 5);
    EXPECT_EQ(at(payloadOffset(11)), 5 + 6);
    EXPECT_EQ(payloadOffset(11), 12);
    EXPECT_EQ(at(payloadOffset(512)), 0 + 9);
    EXPECT_EQ(at(payloadOffset(10239)), (255 + 0x20) & 0xFF);
    EXPECT_EQ(at(payloadOffset(10240)), 0x30);
    EXPECT_EQ(at(payloadOffset(2)), 1); // zero byte, counter 1
    for (int g = 0; g < 1024; ++g)
        ASSERT_EQ(at(12 * g + 11), g % 256) << "group " << g;
    for (int n = 0; n < 256; ++n) {
        ASSERT_EQ(at(0x3000 + 2 * n), n);
        ASSERT_EQ(at(0x3001 + 2 * n), n);
    }
}

// A drawn entry that is already taken is drawn again, never overwritten.
TEST_F(DataFileTest, WriterRedrawsATakenEntry)
{
    // Column 0: value 0 draws entry 1; value 1 draws 1 (taken), then 0; values 2.. get 2...
    const QByteArray file = EncodeDatFile(filledImage(0), countingDraw({1, 1, 0}));
    const FileKeys keys = keysOf(file);
    EXPECT_EQ(keys.tbl[0][1], 0);
    EXPECT_EQ(keys.tbl[0][0], 1);
    EXPECT_EQ(keys.inv[0][0], 1);
    EXPECT_EQ(keys.inv[0][1], 0);
    EXPECT_EQ(static_cast<uint8_t>(file[0]), 1); // plain 0 -> DatKeyTbl[0][0] = 1, mask 0
}

TEST_F(DataFileTest, RandomImagesSurviveARoundTripOnlyInTheDataArea)
{
    for (uint32_t seed : {1u, 2u, 3u, 0xBEEFu}) {
        SCOPED_TRACE(seed);
        const MemoryImage source = randomImage(seed);
        const MemoryImage before = randomImage(seed + 1000);
        MemoryImage target = before;
        QString error;
        ASSERT_TRUE(WriteDatFile(path("round.QN52"), source, &error)) << error.toStdString();
        EXPECT_EQ(QFileInfo(path("round.QN52")).size(), FileSize);
        ASSERT_TRUE(ReadDatFile(path("round.QN52"), target, &error)) << error.toStdString();
        for (int address = 0; address < 0x10000; ++address) {
            const auto expected = inDataFileArea(address) ? source[static_cast<size_t>(address)]
                                                          : before[static_cast<size_t>(address)];
            ASSERT_EQ(target[static_cast<size_t>(address)], expected) << "address " << address;
        }
    }
}

// All-zero and all-0xFF areas code to bytes that vary with the pair counter and still come back.
TEST_F(DataFileTest, UniformImagesRoundTrip)
{
    for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}}) {
        SCOPED_TRACE(value);
        const MemoryImage source = filledImage(value);
        ASSERT_TRUE(WriteDatFile(path("uniform.QN52"), source));
        const QByteArray file = readAll(path("uniform.QN52"));
        EXPECT_NE(file[0], file[2]); // masks 0 and 1 differ in a permutation
        MemoryImage target = filledImage(static_cast<uint8_t>(~value));
        ASSERT_TRUE(ReadDatFile(path("uniform.QN52"), target));
        for (int i = 0; i < PayloadSize; ++i)
            ASSERT_EQ(target[static_cast<size_t>(imageAddress(i))], value);
    }
}

// Every save draws its own keys from a properly seeded generator: the stored columns are
// permutations with matching inverses, the columns differ, and two saves differ yet read alike.
TEST_F(DataFileTest, EverySaveDrawsFreshPermutations)
{
    const MemoryImage source = randomImage(7);
    ASSERT_TRUE(WriteDatFile(path("a.QN52"), source));
    ASSERT_TRUE(WriteDatFile(path("b.QN52"), source));
    const QByteArray a = readAll(path("a.QN52"));
    const QByteArray b = readAll(path("b.QN52"));
    EXPECT_NE(a, b);

    for (const QByteArray &file : {a, b}) {
        const FileKeys keys = keysOf(file);
        for (int c = 0; c < 3; ++c) {
            std::array<bool, 256> seen{};
            for (int e = 0; e < 256; ++e) {
                seen[static_cast<size_t>(keys.tbl[c][e])] = true;
                ASSERT_EQ(keys.inv[c][keys.tbl[c][e]], e) << "column " << c;
            }
            EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
        }
        EXPECT_NE(keys.tbl[0], keys.tbl[1]);
        EXPECT_NE(keys.tbl[1], keys.tbl[2]);
    }
    EXPECT_NE(keysOf(a).tbl[0], keysOf(b).tbl[0]);

    MemoryImage fromA = filledImage(0), fromB = filledImage(0);
    ASSERT_TRUE(ReadDatFile(path("a.QN52"), fromA));
    ASSERT_TRUE(ReadDatFile(path("b.QN52"), fromB));
    EXPECT_EQ(fromA, fromB);
}

TEST_F(DataFileTest, RefusedFilesLeaveTheImageAsItWas)
{
    writeAll(path("empty.QN52"), {});
    writeAll(path("one.QN52"), QByteArray(1, '\x01'));
    writeAll(path("short.QN52"), QByteArray(FileSize - 1, '\x01'));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.QN52")));
    const struct {
        const char *name;
        bool existsBefore;
    } cases[] = {
        {"missing.QN52", false}, {"folder.QN52", true}, {"empty.QN52", true},
        {"one.QN52", true},      {"short.QN52", true},  {"no/such/dir/x.QN52", false},
    };

    const MemoryImage before = randomImage(42);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage image = before;
        QString error;
        EXPECT_FALSE(ReadDatFile(path(QString::fromLatin1(c.name)), image, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(image, before);
        EXPECT_EQ(QFileInfo::exists(path(QString::fromLatin1(c.name))), c.existsBefore);
    }
}

TEST_F(DataFileTest, SavingKeepsTheTailOfALongerFileAndReplacesAShorterOne)
{
    const QByteArray tail = QByteArray("production tail \x01\x02\xFF", 19);
    writeAll(path("long.QN52"), QByteArray(FileSize, '\x11') + tail);
    writeAll(path("short.QN52"), QByteArray(100, '\x11'));
    const MemoryImage source = randomImage(5);

    ASSERT_TRUE(WriteDatFile(path("long.QN52"), source));
    const QByteArray longFile = readAll(path("long.QN52"));
    ASSERT_EQ(longFile.size(), FileSize + tail.size());
    EXPECT_EQ(longFile.mid(FileSize), tail);

    ASSERT_TRUE(WriteDatFile(path("short.QN52"), source));
    EXPECT_EQ(readAll(path("short.QN52")).size(), FileSize);

    for (const char *name : {"long.QN52", "short.QN52"}) {
        MemoryImage target = filledImage(0);
        ASSERT_TRUE(ReadDatFile(path(QString::fromLatin1(name)), target));
        for (int i = 0; i < PayloadSize; ++i)
            ASSERT_EQ(target[static_cast<size_t>(imageAddress(i))], source[static_cast<size_t>(imageAddress(i))]);
    }
}

// Open and Save As onto what is no regular file: refused at once with the kind named, the
// image and the thing at the path as they were.
TEST_F(DataFileTest, OpenAndSaveRefuseWhatIsNoRegularFile)
{
    const MemoryImage before = randomImage(17);
    for (const hostile::Entry &entry : hostile::makeRefusedEntries(dir.path(), QStringLiteral("radio"), QStringLiteral(".QN52"))) {
        SCOPED_TRACE(entry.label.toStdString());
        if (hostile::skipped(entry))
            continue;
        const QString thing = hostile::fingerprint(entry.path);
        MemoryImage image = before;
        QString readError, writeError;
        hostile::withinTimeLimit(entry.label, [&] {
            EXPECT_FALSE(ReadDatFile(entry.path, image, &readError));
            EXPECT_FALSE(WriteDatFile(entry.path, randomImage(18), &writeError));
        });
        EXPECT_EQ(image, before);
        for (const QString &error : {readError, writeError}) {
            EXPECT_TRUE(error.contains(entry.kind)) << error.toStdString();
            EXPECT_TRUE(error.contains(entry.path)) << error.toStdString();
        }
        EXPECT_EQ(hostile::fingerprint(entry.path), thing);
    }
}

// A 1 GB file opens from its first 12,800 bytes without reading the rest; a save over it is
// refused rather than carrying a gigabyte of tail, and the file stays as it was.
TEST_F(DataFileTest, AHugeFileOpensFromItsStartAndIsNotSavedOver)
{
    const MemoryImage source = randomImage(21);
    ASSERT_TRUE(WriteDatFile(path("huge.QN52"), source));
    const QByteArray start = readAll(path("huge.QN52"));
    ASSERT_TRUE(hostile::makeSparseFile(path("huge.QN52"), start, qint64(1) << 30));

    MemoryImage loaded = filledImage(0);
    QString error;
    hostile::withinTimeLimit(QStringLiteral("huge data file"), [&] {
        EXPECT_TRUE(ReadDatFile(path("huge.QN52"), loaded));
        EXPECT_FALSE(WriteDatFile(path("huge.QN52"), randomImage(22), &error));
    });
    for (int i = 0; i < PayloadSize; ++i)
        ASSERT_EQ(loaded[static_cast<size_t>(imageAddress(i))], source[static_cast<size_t>(imageAddress(i))]);
    EXPECT_TRUE(error.contains(path("huge.QN52"))) << error.toStdString();
    EXPECT_EQ(QFileInfo(path("huge.QN52")).size(), qint64(1) << 30);
    QFile file(path("huge.QN52"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(FileSize), start);
}

namespace {
// Caps the size of any file this process writes, so a save fails part-way even for root.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = saved;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};
} // namespace

TEST_F(DataFileTest, AFailedSaveLeavesTheOldFileWholeAndSaysWhy)
{
    const QByteArray old = QByteArray(FileSize, '\x22') + QByteArray(200, '\x33');
    writeAll(path("keep.QN52"), old);
    const MemoryImage source = randomImage(9);

    ErrorLogCapture log;
    QString error;
    bool saved = true;
    {
        FileSizeCap cap(4096);
        saved = WriteDatFile(path("keep.QN52"), source, &error);
    }
    QString folderError;
    const bool savedToFolder = WriteDatFile(dir.path(), source, &folderError);
    QString missingDirError;
    const bool savedToMissingDir = WriteDatFile(path("no/such/dir/x.QN52"), source, &missingDirError);
    const QStringList loggedErrors = log.logged();

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path("keep.QN52")), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.QN52")});

    EXPECT_FALSE(savedToFolder);
    EXPECT_FALSE(folderError.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
    EXPECT_FALSE(savedToMissingDir);
    EXPECT_FALSE(missingDirError.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("no")));

    EXPECT_TRUE(error.contains(path("keep.QN52"))) << error.toStdString();
    EXPECT_TRUE(loggedErrors.isEmpty()) << "the caller reports a failed save";
}

// A refused open, a read that fails after the open and a short file each say so in their own
// words with the path; the reader logs nothing, its caller reports the reason once.
TEST_F(DataFileTest, ReadFailuresSayWhatFailedAndLogNothing)
{
    writeAll(path("short.QN52"), QByteArray(5000, '\x01'));
    // A kernel attribute that is a regular file of 4,096 bytes whose read fails.
    const QString failingRead = u"/sys/class/net/lo/speed"_qs;
    struct Case {
        QString file;
        QString says;
    };
    std::vector<Case> cases{
        {path("missing.QN52"), u"cannot open \""_qs + path("missing.QN52") + u"\": no such file"_qs},
        {path("short.QN52"), u"\""_qs + path("short.QN52") + u"\" holds 5,000 bytes, a data file holds 12,800"_qs},
    };
    QFile probe(failingRead);
    if (probe.open(QIODevice::ReadOnly) && probe.read(1).isEmpty() && probe.error() != QFileDevice::NoError)
        cases.push_back({failingRead, u"cannot read \""_qs + failingRead + u"\": "_qs});
    else
        std::printf("skipped the failing-read row: %s is not there or reads here\n", qPrintable(failingRead));
    probe.close();

    ErrorLogCapture log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        MemoryImage image = filledImage(0x5A);
        QString error;
        EXPECT_FALSE(ReadDatFile(c.file, image, &error));
        EXPECT_TRUE(error.startsWith(c.says)) << error.toStdString();
        EXPECT_EQ(image, filledImage(0x5A));
    }
    EXPECT_TRUE(log.logged().isEmpty()) << log.logged().join(u'\n').toStdString();
}

// A load into the program's image ends with the adjust display, which sees the loaded bytes;
// a refused file and a load into a scratch image do not run it.
TEST_F(DataFileTest, LoadingTheProgramImageRunsTheAdjustDisplayAfterStoring)
{
    MemoryImage source = filledImage(0);
    source[0xE907] = 0x2A;
    ASSERT_TRUE(WriteDatFile(path("adj.QN52"), source));

    const MemoryImage saved = IicDat;
    const int16_t savedTm = TmFlag;
    std::vector<uint8_t> seenByDisplay;
    ShowAdjDatHandler() = [&] { seenByDisplay.push_back(IicDat[0xE907]); };
    TmFlag = 1;

    IicDat.fill(0);
    ApiRet = -5;
    EXPECT_TRUE(ReadDatFile(path("adj.QN52")));
    EXPECT_EQ(ApiRet, 0);
    MemoryImage scratch = filledImage(0);
    EXPECT_TRUE(ReadDatFile(path("adj.QN52"), scratch));
    EXPECT_FALSE(ReadDatFile(path("missing.QN52")));

    ShowAdjDatHandler() = nullptr;
    TmFlag = savedTm;
    IicDat = saved;
    EXPECT_EQ(seenByDisplay, std::vector<uint8_t>{0x2A});
}
