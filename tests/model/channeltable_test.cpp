/*
 * Tests the codec between the memory image and the channel table. Channel n's 16-byte record sits
 * at 0xC800 + 16·(n−1) and its 8-byte name at 0xD800 + 8·(n−1), for n from 1 to 256.
 * IicDatToChInfo decodes records into ChInfo, ToneTxt and NameBuf, ChInfoToIicDat encodes them
 * back, and DelOneChannel and InitChTable empty rows in both. Record bytes 0-3 and 4-7 hold the
 * receive and transmit frequencies as little-endian BCD in 10 Hz units, bytes 8-11 two tone words,
 * and bytes 12-15 option bits. The fixture sets the shared globals every call reads: band windows,
 * column defaults, layout counts and a recording view.
 */
#include "chmemtestsupport.h"

#include "model/channeltable.h"
#include "model/ctdcslist.h"
#include "model/frequency.h"
#include "model/tonewords.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QTemporaryDir>

#include <map>
#include <random>
#include <span>

using namespace modChMem;

namespace {

using Record = std::array<uint8_t, 16>;
using Columns = std::map<int, int32_t>;

// The option columns, each given the layout defaults "2" in ColDef slot 1 and "0" in slot 2 below.
constexpr int OptionColumns[] = {5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18};

// A UHF channel at 436.125 MHz receive, 431.125 MHz transmit, tone 67.0 / D023I, no options.
constexpr Record UhfRecord{0x00, 0x25, 0x61, 0x43, 0x00, 0x25, 0x11, 0x43,
                           0x9E, 0x02, 0x13, 0xA8, 0x00, 0x00, 0x00, 0x00};

class ChannelTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurLanguage = 3;
        modCtdcs::GenCtdcsList();
        setChMemView(&view);
        // Sixteen grid rows mean only channels 1 to 16 are decoded and encoded, as
        // OnlyTheLayoutsRowsAreDecodedAndEncoded checks.
        ChRowCount = 16;
        ChColCount = 18;
        DefColorText = QStringLiteral("255");
        // Band B = 400-470 MHz, band A the 4.6-4.7 MHz placeholder.
        FreWinALow = FreWinAMin = 460000;
        // Worked: 460000 units of 10 Hz are 4.6 MHz, and band B's top 46999750 is 469.9975 MHz,
        // one 250 Hz step under its maximum 470 MHz.
        FreWinATop = 469750;
        FreWinAMax = 470000;
        FreWinBLow = FreWinBMin = 40000000;
        FreWinBTop = 46999750;
        FreWinBMax = 47000000;
        ColDef = {};
        for (int col : OptionColumns) {
            ColDef[col][1] = QStringLiteral("2");
            ColDef[col][2] = QStringLiteral("0");
        }
        // The non-zero defaults for columns 5, 14 and 16 (1, 3 and 7) show up in the bytes an
        // empty slot is written with in AWholeImageSurvivesDecodeEditEncode.
        ColDef[5][2] = QStringLiteral("1");
        ColDef[14][2] = QStringLiteral("3");
        ColDef[16][2] = QStringLiteral("7");
        ChInfo = {};
        ToneTxt = {};
        BandHidden = {};
        // Each NameBuf row holds six name bytes, erased as 0xFF, and three more.
        for (auto &row : NameBuf)
            row = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0};
        // An erased image, in which every record reads as empty until a test puts one in.
        image.fill(0xFF);
    }
    void TearDown() override
    {
        // Resets the shared globals the fixture changed; ChColCount and DefColorText go to 9 and
        // "宋体", not to the values SetUp chose.
        setChMemView(nullptr);
        ChRowCount = 16;
        ChColCount = 9;
        ColDef = {};
        DefColorText = QStringLiteral("宋体");
    }

    // Channel numbers start at 1, so channel 129's record starts at 0xC800 + 16·128 = 0xD000.
    void putRecord(int ch, const Record &record) { std::copy(record.begin(), record.end(), image.begin() + 0xC800 + 16 * (ch - 1)); }
    Record record(int ch) const
    {
        Record r;
        std::copy_n(image.begin() + 0xC800 + 16 * (ch - 1), 16, r.begin());
        return r;
    }
    // Channel 256's name lies at 0xDFF8 to 0xDFFF, the last bytes InitChTable clears for the
    // second bank.
    uint8_t *name(int ch) { return image.data() + 0xD800 + 8 * (ch - 1); }
    // Stale content of an earlier file in row ch.
    void fillRowWithStaleValues(int ch)
    {
        // Values that no decode of an empty record may leave behind.
        ChInfo[ch].fill(7);
        ToneTxt[ch] = {QStringLiteral("67.0"), QStringLiteral("D023N")};
        NameBuf[ch] = {10, 11, 12, 13, 14, 15, 0, 0, 0};
    }
    // An empty row has both frequencies at -1, columns 3 and 4 at zero, every further column at
    // its layout default, no tone texts and six 0xFF name bytes.
    void expectEmptyRow(int ch)
    {
        EXPECT_EQ(ChInfo[ch][1], -1) << ch;
        EXPECT_EQ(ChInfo[ch][2], -1) << ch;
        EXPECT_EQ(ChInfo[ch][3], 0) << ch;
        EXPECT_EQ(ChInfo[ch][4], 0) << ch;
        for (int col = 5; col <= ChColCount; ++col)
            EXPECT_EQ(ChInfo[ch][col], ColDefault(col)) << ch << " column " << col;
        EXPECT_EQ(ToneTxt[ch][0], QString()) << ch;
        EXPECT_EQ(ToneTxt[ch][1], QString()) << ch;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(NameBuf[ch][i], 0xFF) << ch;
    }

    RecordingChMemView view;
    MemoryImage image;
};

} // namespace

TEST_F(ChannelTable, AValidRecordDecodesItsFrequenciesTonesAndName)
{
    putRecord(1, UhfRecord);
    // The last two bytes, 0x55 and 0x66, fall outside NameBuf's six name bytes.
    const uint8_t nameBytes[] = {10, 11, 36, 36, 36, 36, 0x55, 0x66};
    std::copy(std::begin(nameBytes), std::end(nameBytes), name(1));
    IicDatToChInfo(image);
    EXPECT_EQ(ChInfo[1][1], 43612500);
    EXPECT_EQ(ChInfo[1][2], 43112500);
    EXPECT_EQ(ToneTxt[1][0], QStringLiteral("67.0"));
    EXPECT_EQ(ToneTxt[1][1], QStringLiteral("D023I"));
    EXPECT_TRUE(std::equal(nameBytes, nameBytes + 6, NameBuf[1].begin()));
    // Decoding a valid record leaves its bytes as they were.
    EXPECT_EQ(record(1), UhfRecord);
}

TEST_F(ChannelTable, OptionBitsDecodeIntoTheirColumns)
{
    const struct {
        std::array<uint8_t, 4> bytes; // record bytes 12-15
        Columns columns;
        uint8_t byte12After;
    } cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF},
         {{18, 1}, {9, 1}, {6, 1}, {5, 1}, {7, 1}, {8, 0}, {17, 3}, {10, 1}, {14, 15}, {12, 3}, {16, 31}, {13, 3}, {15, 31}},
         0xF4},
        {{0x0B, 0x00, 0x00, 0x00},
         {{18, 0}, {9, 0}, {6, 0}, {5, 0}, {7, 0}, {8, 0}, {17, 0}, {10, 0}, {14, 0}, {12, 0}, {16, 0}, {13, 0}, {15, 0}},
         0x00},
        {{0x12, 0x4A, 0x85, 0x43},
         {{18, 0}, {9, 0}, {6, 0}, {5, 1}, {7, 0}, {8, 2}, {17, 1}, {10, 0}, {14, 10}, {12, 2}, {16, 5}, {13, 1}, {15, 3}},
         0x12},
        {{0x65, 0x10, 0x20, 0x20},
         {{18, 0}, {9, 1}, {6, 1}, {5, 0}, {7, 1}, {8, 1}, {17, 0}, {10, 0}, {14, 0}, {12, 0}, {16, 0}, {13, 0}, {15, 0}},
         0x65},
    };
    // Worked decode of byte 12: bit 4 gives column 5 and bits 0-1 give column 8, but the value 3
    // there reads as 0 and is cleared, as is bit 3. So 0xFF reads column 8 as 0 and is rewritten
    // as 0xF4 (0xFF & 0xF7 & 0xFC), and 0x0B becomes 0x00. The low nibble of byte 13 gives column
    // 14 (0x4A gives 10). The low five bits of bytes 14 and 15 give columns 16 and 15 (0x85 gives
    // 5, 0x43 gives 3).
    for (const auto &c : cases) {
        Record r = UhfRecord;
        // Only option bytes 12 to 15 vary, so bytes 0 to 11 stay the valid UHF channel.
        std::copy(c.bytes.begin(), c.bytes.end(), r.begin() + 12);
        putRecord(1, r);
        IicDatToChInfo(image);
        for (const auto &[col, value] : c.columns)
            EXPECT_EQ(ChInfo[1][col], value) << "column " << col << " of " << int(c.bytes[0]);
        r[12] = c.byte12After; // normalised; bytes 13-15 never change on a decode
        EXPECT_EQ(record(1), r);
    }
}

TEST_F(ChannelTable, OptionColumnsEncodeIntoTheirBits)
{
    const struct {
        std::array<uint8_t, 4> oldBytes;
        Columns columns;
        std::array<uint8_t, 4> bytes;
        Columns tableAfter;
    } cases[] = {
        // Only byte 13 bit 4, byte 14 bit 5 and byte 15 bit 5 survive.
        {{0xFF, 0x1F, 0xFF, 0xFF}, {}, {0x00, 0x10, 0x20, 0x20}, {}},
        {{0, 0, 0, 0}, {{14, 20}, {15, 40}, {16, 40}}, {0x00, 0x0F, 0x1F, 0x1F}, {{14, 15}, {15, 31}, {16, 31}}},
        {{0, 0, 0, 0},
         {{5, 2}, {6, 2}, {7, 2}, {9, 2}, {10, 2}, {18, 2}, {8, 3}, {17, 4}, {12, 4}, {13, 4}},
         {0x00, 0x00, 0x00, 0x00},
         {{5, 2}, {8, 3}, {17, 4}}},
        {{0, 0, 0, 0},
         {{18, 1}, {9, 1}, {6, 1}, {5, 1}, {7, 1}, {8, 2}, {17, 3}, {10, 1}, {14, 15}, {12, 3}, {16, 31}, {13, 3}, {15, 31}},
         {0xF6, 0xEF, 0xDF, 0xDF},
         {}},
        // A cleared row holds -1 in every column.
        {{0, 0, 0, 0},
         {{18, -1}, {9, -1}, {6, -1}, {5, -1}, {7, -1}, {8, -1}, {17, -1}, {10, -1}, {14, -1}, {12, -1}, {16, -1}, {13, -1}, {15, -1}},
         {0x00, 0x00, 0x00, 0x00},
         {{14, -1}, {15, -1}, {16, -1}}},
    };
    // Worked encodes: with all columns zero, only the kept bits of the old bytes survive. 20 in
    // column 14 and 40 in columns 15 and 16 are cut to 15 and 31, in both the bytes and the table.
    // A 2 in a one-bit column, 3 in column 8 or 4 in a two-bit column encodes as 0 while the table
    // keeps the value. -1 encodes as 0, and the table keeps -1 in columns 14 to 16.
    for (const auto &c : cases) {
        Record r = UhfRecord;
        std::copy(c.oldBytes.begin(), c.oldBytes.end(), r.begin() + 12);
        putRecord(1, r);
        // Name byte 6 is set to 0x66 and byte 7 stays 0xFF from the erased image; the encode
        // writes NameBuf's six bytes and keeps these two.
        name(1)[6] = 0x66;
        // The row is rebuilt for each case, so no column from the previous case leaks in.
        ChInfo[1] = {};
        ChInfo[1][1] = 43612500;
        ChInfo[1][2] = 43112500;
        ToneTxt[1] = {QStringLiteral("67.0"), QStringLiteral("D023I")};
        NameBuf[1] = {1, 2, 3, 4, 5, 6, 0, 0, 0};
        for (const auto &[col, value] : c.columns)
            ChInfo[1][col] = value;
        ChInfoToIicDat(image);
        std::copy(c.bytes.begin(), c.bytes.end(), r.begin() + 12);
        EXPECT_EQ(record(1), r) << int(c.bytes[0]);
        for (const auto &[col, value] : c.tableAfter)
            EXPECT_EQ(ChInfo[1][col], value) << "column " << col;
        EXPECT_TRUE(std::equal(name(1), name(1) + 8, std::array<uint8_t, 8>{1, 2, 3, 4, 5, 6, 0x66, 0xFF}.begin()));
    }
}

// Records that hold no channel decode as empty rows, drop what the row held before, and the
// decode goes on with the next record. A channel the band windows leave out is kept, record and
// name, by the encode; the others are written back as empty slots.
TEST_F(ChannelTable, RecordsOutsideTheBandsOrUnreadableDecodeAsEmptyRowsAndDecodingGoesOn)
{
    const struct {
        const char *what;
        std::array<uint8_t, 4> rx;
        bool logged;
        bool hidden;
    } cases[] = {
        {"erased", {0xFF, 0xFF, 0xFF, 0xFF}, false, false},
        {"top pair 0x00", {0x00, 0x25, 0x61, 0x00}, false, false},
        {"top pair 0x10", {0x00, 0x00, 0x00, 0x10}, false, false},
        {"top pair 0x9A", {0x00, 0x00, 0x00, 0x9A}, false, false},
        {"outside both windows", {0x00, 0x00, 0x00, 0x30}, false, true},
        {"band top itself", {0x00, 0x00, 0x00, 0x47}, false, true},
        {"non-decimal top pair", {0x00, 0x00, 0x00, 0x1A}, true, false},
        {"non-decimal low digits", {0x00, 0x0A, 0x61, 0x43}, true, false},
    };
    const std::array<uint8_t, 8> storedName{10, 11, 12, 36, 36, 36, 0x55, 0x66};
    // Worked: the top pair is receive byte 3, the hundreds and tens of MHz. 0x30 (300 MHz) lies in
    // neither window and 0x47 (470 MHz) is above band B's top of 469.9975 MHz, so both are hidden.
    // A top pair of 0x00, 0x10 or 0x9A gives an empty row with no log entry, while a non-decimal
    // digit logs one.
    for (const auto &c : cases) {
        Record bad = UhfRecord;
        std::copy(c.rx.begin(), c.rx.end(), bad.begin());
        putRecord(2, bad);
        std::copy(storedName.begin(), storedName.end(), name(2));
        // Record 3 is valid and follows the bad one, proving the decode goes on past it.
        putRecord(3, UhfRecord);
        fillRowWithStaleValues(2);
        fillRowWithStaleValues(3);
        // Captures the error log for this case alone, so c.logged is checked against what this
        // decode wrote.
        ErrorLogCapture log;
        IicDatToChInfo(image);
        SCOPED_TRACE(c.what);
        expectEmptyRow(2);
        EXPECT_EQ(BandHidden[2], c.hidden);
        EXPECT_EQ(record(2), bad);
        EXPECT_EQ(ChInfo[3][1], 43612500);
        EXPECT_EQ(ToneTxt[3][0], QStringLiteral("67.0"));
        EXPECT_EQ(log.logged().isEmpty(), !c.logged);

        // Never written back with the stale values.
        ChInfoToIicDat(image);
        const Record slot = record(2);
        // A hidden channel's record and all eight name bytes come back unchanged, while any other
        // empty row writes twelve 0xFF record bytes and six 0xFF name bytes.
        if (c.hidden) {
            EXPECT_EQ(slot, bad);
            EXPECT_TRUE(std::equal(storedName.begin(), storedName.end(), name(2)));
        } else {
            EXPECT_TRUE(std::all_of(slot.begin(), slot.begin() + 12, [](uint8_t b) { return b == 0xFF; }));
            EXPECT_TRUE(std::all_of(name(2), name(2) + 6, [](uint8_t b) { return b == 0xFF; }));
        }
        EXPECT_EQ(record(3), UhfRecord);
    }
}

// A hidden channel's slot is the row's again once the row takes a frequency or is deleted: the
// encode then writes it as it writes any row.
TEST_F(ChannelTable, AHiddenChannelsSlotIsTheRowsAgainOnceTheRowTakesAFrequencyOrIsDeleted)
{
    Record vhf = UhfRecord;
    // Top pair 0x14 makes 143.6125 MHz, outside both windows, so the decode hides row 2.
    vhf[3] = 0x14;
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "new frequency");
        putRecord(2, vhf);
        IicDatToChInfo(image);
        ASSERT_TRUE(BandHidden[2]);
        if (deleted) {
            DelOneChannel(2, image);
        } else {
            // 43000000 is 430 MHz, inside band B, so the encode writes the row with its top pair
            // 0x43.
            ChInfo[2][1] = ChInfo[2][2] = 43000000;
            ChInfoToIicDat(image);
            EXPECT_EQ(record(2)[3], 0x43);
            // Emptied afterwards, the row empties its slot.
            ChInfo[2][1] = ChInfo[2][2] = -1;
        }
        EXPECT_FALSE(BandHidden[2]);
        ChInfoToIicDat(image);
        const Record slot = record(2);
        // Once the row empties, the slot's first eight bytes, both frequencies, read 0xFF.
        EXPECT_TRUE(std::all_of(slot.begin(), slot.begin() + 8, [](uint8_t b) { return b == 0xFF; }));
    }
}

TEST_F(ChannelTable, ADefaultThatIsNoNumberCountsAsZero)
{
    const struct {
        const char *text;
        int32_t value;
    } cases[] = {{"3", 3}, {" 2 ", 2}, {"3.6", 4}, {"2.5", 2}, {"abc", 0}, {"", 0}, {"70000", 0}, {"-4", -4}};
    // Worked parses of column 14's default: surrounding spaces are trimmed, "3.6" rounds to 4 and
    // "2.5" to 2, "abc", empty text and 70000 all give 0, and "-4" stays -4.
    for (const auto &c : cases) {
        ColDef[14][2] = QString::fromLatin1(c.text);
        putRecord(4, UhfRecord);
        IicDatToChInfo(image);
        // Row 1 holds no record, so its column 14 shows the default, and row 4 checks that the
        // decode still reads a real channel.
        EXPECT_EQ(ChInfo[1][14], c.value) << c.text;
        EXPECT_EQ(ChInfo[4][1], 43612500) << c.text;
    }
    // Indexes outside ColDef give empty text, and a negative column gives the default 0.
    EXPECT_EQ(ColDefText(0, 2), QString());
    EXPECT_EQ(ColDefText(201, 2), QString());
    EXPECT_EQ(ColDefText(5, 50), QString());
    EXPECT_EQ(ColDefault(-3), 0);
}

TEST_F(ChannelTable, TransmitFrequencyIsAbsentUnlessItsTopPairAndDigitsAreValid)
{
    const struct {
        std::array<uint8_t, 4> tx;
        int32_t value;
    } cases[] = {
        {{0x00, 0x25, 0x11, 0x43}, 43112500},
        {{0x00, 0x25, 0x11, 0x14}, 14112500}, // a transmit frequency need not lie in a window
        {{0x12, 0x34, 0x56, 0x00}, -1},       // top pair 0x00, whatever bytes 4-6 hold
        {{0x00, 0x00, 0x00, 0x9A}, -1},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0x00, 0x0A, 0x11, 0x43}, -1},       // unreadable: no transmit, never the previous row's
    };
    for (const auto &c : cases) {
        putRecord(1, UhfRecord);
        Record r = UhfRecord;
        std::copy(c.tx.begin(), c.tx.end(), r.begin() + 4);
        putRecord(2, r);
        // The row is preset to 12345, so a transmit frequency that does not decode must overwrite
        // it with -1 rather than keep it.
        ChInfo[2][2] = 12345;
        IicDatToChInfo(image);
        EXPECT_EQ(ChInfo[2][2], c.value) << int(c.tx[1]);
        EXPECT_EQ(ChInfo[2][1], 43612500);
    }
}

TEST_F(ChannelTable, FrequenciesEncodeAsEightDigitsOrLeaveTheBytesAlone)
{
    const struct {
        int32_t value;
        std::array<uint8_t, 4> bytes;
        bool logged;
    } cases[] = {
        {43612500, {0x00, 0x25, 0x61, 0x43}, false},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}, false},
        {5000000, {0x00, 0x00, 0x00, 0x05}, false}, // fewer than eight digits: zero-padded, nothing stale
        {100000000, {0x77, 0x77, 0x77, 0x77}, true},
        {-2, {0x77, 0x77, 0x77, 0x77}, true},
    };
    // Worked encodes: 43612500 becomes 00 25 61 43, -1 becomes four 0xFF bytes and 5000000 pads to
    // 00000005. Nine digits (100000000) or -2 leave the 0x77 bytes and log.
    for (const auto &c : cases) {
        // Both frequency fields start as 0x77, so a refused value shows up as untouched bytes.
        std::fill_n(image.begin() + 0xC800, 8, 0x77);
        ChInfo[1][1] = c.value;
        ChInfo[1][2] = c.value;
        ErrorLogCapture log;
        ChInfoToIicDat(image);
        const Record r = record(1);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), r.begin())) << c.value;
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), r.begin() + 4)) << c.value;
        // The receive encoder stays silent, the transmit encoder reports.
        EXPECT_EQ(log.logged().contains(QStringLiteral("modChMem->CiTxFreSol")), c.logged) << c.value;
    }
}

// A tone text that does not convert must not pick up the word of an earlier conversion.
TEST_F(ChannelTable, AToneThatDoesNotConvertLeavesItsBytesAsTheyWere)
{
    // Row 1 converts, while row 2 has a decode text that fails and an encode text that is no tone
    // at all.
    ChInfo[1][1] = ChInfo[2][1] = 43612500;
    ChInfo[1][2] = ChInfo[2][2] = -1;
    ToneTxt[1] = {QStringLiteral("67.0"), QStringLiteral("D754I")};
    ToneTxt[2] = {QStringLiteral("D089N"), QStringLiteral("123456")};
    // Row 2's tone bytes sit at 0xC810 + 8 to 11, and these 12 34 56 78 markers must survive the
    // failed conversions.
    image[0xC818] = 0x12;
    image[0xC819] = 0x34;
    image[0xC81A] = 0x56;
    image[0xC81B] = 0x78;
    ErrorLogCapture log;
    ChInfoToIicDat(image);
    // "67.0" becomes the word 0x029E and "D754I" the word 0xA9EC, each stored low byte first.
    EXPECT_EQ(record(1)[8], 0x9E);
    EXPECT_EQ(record(1)[9], 0x02);
    EXPECT_EQ(record(1)[10], 0xEC);
    EXPECT_EQ(record(1)[11], 0xA9);
    EXPECT_EQ(record(2)[8], 0x12);
    EXPECT_EQ(record(2)[9], 0x34);
    EXPECT_EQ(record(2)[10], 0x56);
    EXPECT_EQ(record(2)[11], 0x78);
    EXPECT_TRUE(log.logged().contains(QStringLiteral("modChMem->CiCtdcsDecSol")));
    EXPECT_TRUE(log.logged().contains(QStringLiteral("modChMem->CiCtdcsEncSol")));
}

TEST_F(ChannelTable, DeletingAChannelAlwaysClearsItsWholeGridRow)
{
    const struct {
        const char *colour;
        uint32_t expected;
    } cases[] = {{"255", 255}, {"16777215", 0xFFFFFF}, {" 8421504 ", 8421504}, {"宋体", FallbackCellColour},
                 {"", FallbackCellColour},  {"-1", FallbackCellColour}};
    for (const auto &c : cases) {
        // The default colour text parses as a number after trimming, and a font name, empty text
        // or -1 gives FallbackCellColour.
        DefColorText = QString::fromUtf8(c.colour);
        view.cells.clear();
        view.colours.clear();
        view.toneEditorHidden = false;
        // Every cell of row 5 starts non-empty, so the delete must clear each one.
        for (int col = 1; col <= ChColCount; ++col)
            view.cells[{5, col}] = QStringLiteral("x");
        DelOneChannel(5, image);
        for (int col = 1; col <= ChColCount; ++col) {
            EXPECT_EQ(view.cells.value({5, col}, QStringLiteral("unset")), QString()) << c.colour << " " << col;
            EXPECT_EQ(view.colours.value({5, col}), c.expected) << c.colour << " " << col;
        }
        // The delete also hides the tone editor.
        EXPECT_TRUE(view.toneEditorHidden);
    }
}

TEST_F(ChannelTable, ADeletedChannelStaysEmptyInTheImageAfterTheNextEncode)
{
    putRecord(5, UhfRecord);
    const uint8_t nameBytes[] = {10, 11, 12, 13, 14, 15, 0x55, 0x66};
    std::copy(std::begin(nameBytes), std::end(nameBytes), name(5));
    IicDatToChInfo(image);
    ChInfo[5][14] = 9;
    DelOneChannel(5, image);
    // Column 0 turns 1 on the delete, and the frequencies go to -1 while the option columns keep
    // their values.
    EXPECT_EQ(ChInfo[5][0], 1);
    EXPECT_EQ(ChInfo[5][1], -1);
    EXPECT_EQ(ChInfo[5][2], -1);
    EXPECT_EQ(ChInfo[5][14], 9); // options stay
    // The delete itself erases the name's eight bytes, before any encode.
    EXPECT_TRUE(std::all_of(name(5), name(5) + 8, [](uint8_t b) { return b == 0xFF; }));

    ChInfoToIicDat(image);
    const Record r = record(5);
    EXPECT_TRUE(std::all_of(r.begin(), r.begin() + 12, [](uint8_t b) { return b == 0xFF; }));
    // Worked: the delete erased the record, so byte 13 was 0xFF and its kept bit 0x10 joins column
    // 14's 9, giving 0x10 | 0x09 = 0x19.
    EXPECT_EQ(r[13], 0x19); // option bits from the row, the kept bit from the deleted record
    EXPECT_TRUE(std::all_of(name(5), name(5) + 8, [](uint8_t b) { return b == 0xFF; }));
}

TEST_F(ChannelTable, DeletingAChannelWithoutAGridRowStillEmptiesIt)
{
    // Channel 100 is beyond the 16 grid rows, yet the delete still empties its table row and its
    // whole 16-byte record.
    putRecord(100, UhfRecord);
    ChInfo[100][1] = 43612500;
    DelOneChannel(100, image); // the view fails the test if a row beyond ChRowCount is addressed
    EXPECT_EQ(ChInfo[100][1], -1);
    EXPECT_TRUE(view.toneEditorHidden);
    const Record r = record(100);
    EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](uint8_t b) { return b == 0xFF; }));

    ErrorLogCapture log;
    const MemoryImage before = image;
    // Channel numbers 0 and 257 lie outside 1 to 256, so the image stays unchanged and each call
    // logs once.
    DelOneChannel(0, image);
    DelOneChannel(257, image);
    EXPECT_EQ(image, before);
    EXPECT_EQ(log.logged().size(), 2);
}

TEST_F(ChannelTable, InitChTableDeletesTheChosenBanks)
{
    const struct {
        bool first, second;
        bool channel1Deleted, channel129Deleted;
    } cases[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true}, {false, false, false, false}};
    // The first bank is channels 1 to 128 (records 0xC800-0xCFFF, names 0xD800-0xDBFF) and the
    // second is 129 to 256 (records 0xD000-0xD7FF, names 0xDC00-0xDFFF). The bytes just outside
    // 0xC800-0xDFFF keep 0x11.
    for (const auto &c : cases) {
        image.fill(0x11);
        ChInfo[1][1] = ChInfo[129][1] = 43612500;
        // InitChTable returns 0 for each choice of banks, the choice of none included.
        EXPECT_EQ(InitChTable(c.first, c.second, image), 0);
        EXPECT_EQ(ChInfo[1][1] == -1, c.channel1Deleted);
        EXPECT_EQ(ChInfo[129][1] == -1, c.channel129Deleted);
        EXPECT_EQ(image[0xC800] == 0xFF, c.channel1Deleted);
        EXPECT_EQ(image[0xCFFF] == 0xFF, c.channel1Deleted);   // last byte of record 128
        EXPECT_EQ(image[0xD000] == 0xFF, c.channel129Deleted); // record 129
        EXPECT_EQ(image[0xDBFF] == 0xFF, c.channel1Deleted);   // name 128
        EXPECT_EQ(image[0xDFFF] == 0xFF, c.channel129Deleted); // name 256
        EXPECT_EQ(image[0xC7FF], 0x11);
        EXPECT_EQ(image[0xE000], 0x11);
    }
}

TEST_F(ChannelTable, OnlyTheLayoutsRowsAreDecodedAndEncoded)
{
    for (int ch = 1; ch <= 256; ++ch)
        putRecord(ch, UhfRecord);
    Record odd = UhfRecord;
    odd[12] = 0x0B; // decoding would normalise this byte
    putRecord(17, odd);
    // The 777 in row 17 must survive both passes, since row 17 is past ChRowCount 16.
    ChInfo[17][1] = 777;
    IicDatToChInfo(image);
    ChInfoToIicDat(image);
    EXPECT_EQ(ChInfo[16][1], 43612500);
    EXPECT_EQ(ChInfo[17][1], 777);
    EXPECT_EQ(record(17), odd);
}

TEST_F(ChannelTable, LayoutCountsOutOfRangeStayInsideTheImageAndTheTable)
{
    const struct {
        int16_t rows, cols;
        int handledRows, handledCols;
    } cases[] = {{300, 25, 256, 20}, {-3, -1, 0, 0}, {0, 0, 0, 0}, {256, 20, 256, 20}};
    // Worked clamps: 300 rows and 25 columns are handled as 256 and 20, negatives as 0, and 256 by
    // 20 as given.
    for (const auto &c : cases) {
        ChRowCount = c.rows;
        ChColCount = c.cols;
        EXPECT_EQ(HandledRowCount(), c.handledRows);
        EXPECT_EQ(HandledColCount(), c.handledCols);
        image.fill(0xFF);
        putRecord(256, UhfRecord);
        // Rows 257 and 260 of ChInfo lie past the 256 channels and must keep their fives.
        ChInfo[257].fill(5);
        ChInfo[260].fill(5);
        IicDatToChInfo(image);
        ChInfoToIicDat(image);
        EXPECT_EQ(ChInfo[257][1], 5);
        EXPECT_EQ(ChInfo[260][20], 5);
        // The bytes just before and just after the record and name area stay erased.
        EXPECT_EQ(image[0xE000], 0xFF);
        EXPECT_EQ(image[0xC7FF], 0xFF);
        EXPECT_EQ(record(256), UhfRecord);
        if (c.handledRows == 256) {
            EXPECT_EQ(ChInfo[256][1], 43612500);
        }
    }
    // Only rows 1..256 of the grid may be addressed: the view fails the test otherwise.
    ChRowCount = 300;
    ChColCount = 25;
    InitChTable(true, true, image);
}

TEST_F(ChannelTable, AWholeImageSurvivesDecodeEditEncode)
{
    ChRowCount = 256;
    // A fixed seed makes the image the same on each run.
    std::mt19937 random(20240601);
    auto byte = [&random] { return static_cast<uint8_t>(random() & 0xFF); };
    const QStringList tones = modCtdcs::CtdcsComboList();
    // Tone words come from real tone texts, so every used record's tone bytes convert both ways.
    auto toneWord = [&] { return *QtDqtCharToIic(tones.at(random() % tones.size())); };
    std::vector<bool> used(257, false);
    for (int ch = 1; ch <= 256; ++ch) {
        for (uint8_t &b : std::span<uint8_t>(image.data() + 0xC800 + 16 * (ch - 1), 16))
            b = byte();
        for (uint8_t &b : std::span<uint8_t>(name(ch), 8))
            b = byte();
        // About one slot in five is left empty by erasing its first twelve bytes.
        if (random() % 5 == 0) { // an empty slot
            std::fill_n(image.begin() + 0xC800 + 16 * (ch - 1), 12, 0xFF);
            continue;
        }
        used[ch] = true;
        // The receive frequency starts at 400 MHz (40000000) and moves in 25-unit steps of 250 Hz.
        // A third of the used slots get no transmit frequency, and the others get one from 136 MHz
        // up.
        WriteBcdFrequency(image, 0xC800 + 16 * (ch - 1), 40000000 + 25 * int32_t(random() % 280000));
        if (random() % 3 == 0)
            std::fill_n(image.begin() + 0xC800 + 16 * (ch - 1) + 4, 4, 0xFF);
        else
            WriteBcdFrequency(image, 0xC800 + 16 * (ch - 1) + 4, 13600000 + 25 * int32_t(random() % 1000000));
        Record r = record(ch);
        const uint16_t decode = toneWord(), encode = toneWord();
        r[8] = decode & 0xFF;
        r[9] = decode >> 8;
        r[10] = encode & 0xFF;
        r[11] = encode >> 8;
        // Byte 12 is given the form a decode leaves, with bit 3 clear and bits 0-1 not both set,
        // so the round trip can compare it byte for byte.
        r[12] &= 0xF7;
        if ((r[12] & 0x03) == 0x03)
            r[12] &= 0xFC;
        putRecord(ch, r);
    }
    const MemoryImage original = image;

    IicDatToChInfo(image);
    const auto decoded = ChInfo;
    ChInfoToIicDat(image);
    for (int ch = 1; ch <= 256; ++ch) {
        const Record r = record(ch);
        Record expected;
        std::copy_n(original.begin() + 0xC800 + 16 * (ch - 1), 16, expected.begin());
        if (!used[ch]) {
            // An empty slot keeps nothing but its kept bits and takes the layout's defaults:
            // power (column 5) 1, column 14 3, column 16 7.
            std::fill(expected.begin(), expected.begin() + 12, 0xFF);
            // Worked: 0x10 in byte 12 is column 5's default 1 in bit 4. Byte 13 keeps bit 4 and
            // takes column 14's 3, and byte 14 keeps bit 5 and takes column 16's 7. Byte 15 keeps
            // only bit 5, since column 15 defaults to 0.
            expected[12] = 0x10;
            expected[13] = (expected[13] & 0x10) | 0x03;
            expected[14] = (expected[14] & 0x20) | 0x07;
            expected[15] = expected[15] & 0x20;
            EXPECT_TRUE(std::all_of(name(ch), name(ch) + 6, [](uint8_t b) { return b == 0xFF; })) << ch;
        } else {
            EXPECT_TRUE(std::equal(name(ch), name(ch) + 6, original.begin() + 0xD800 + 8 * (ch - 1))) << ch;
        }
        EXPECT_EQ(r, expected) << ch;
        // Name bytes 6 and 7 come back unchanged for every slot, used or empty.
        EXPECT_TRUE(std::equal(name(ch) + 6, name(ch) + 8, original.begin() + 0xD800 + 8 * (ch - 1) + 6)) << ch;
    }
    // Bytes below 0xC800 and from 0xE000 up are untouched.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 0xC800, original.begin()));
    EXPECT_TRUE(std::equal(image.begin() + 0xE000, image.end(), original.begin() + 0xE000));

    // Edit three channels, encode, and read the image again from scratch.
    const int edited = used[5] ? 5 : 6, deleted = used[7] ? 7 : 8;
    ASSERT_TRUE(used[edited] && used[deleted]);
    ChInfo[edited][1] = 45012500;
    ChInfo[edited][12] = 2;
    ToneTxt[edited][0] = QStringLiteral("D754I");
    NameBuf[edited] = {17, 18, 36, 36, 36, 36, 0, 0, 0};
    DelOneChannel(deleted, image);
    ChInfoToIicDat(image);
    // The table is cleared before the second decode, so every value read comes from the image.
    ChInfo = {};
    ToneTxt = {};
    IicDatToChInfo(image);
    EXPECT_EQ(ChInfo[edited][1], 45012500);
    EXPECT_EQ(ChInfo[edited][12], 2);
    EXPECT_EQ(ToneTxt[edited][0], QStringLiteral("D754I"));
    EXPECT_EQ(NameBuf[edited][0], 17);
    EXPECT_EQ(ChInfo[deleted][1], -1);
    for (int ch = 1; ch <= 256; ++ch) {
        if (ch == edited || ch == deleted)
            continue;
        for (int col = 1; col <= 18; ++col) {
            // Columns 3, 4 and 11 are left out of the comparison.
            if (col != 3 && col != 4 && col != 11) {
                EXPECT_EQ(ChInfo[ch][col], decoded[ch][col]) << ch << " column " << col;
            }
        }
    }
}

TEST_F(ChannelTable, TheRefreshSetsTheBandsBeforeDecodingThenPaintsAndLoadsTheSettings)
{
    QTemporaryDir dir;
    // Settings go to a temporary file, so the band texts the refresh writes can be read back.
    IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
    // Band B's window is zeroed, so only the refresh can set it, from the eight bytes at 0xE708.
    FreWinBLow = FreWinBTop = 0;
    IicDat.fill(0xFF);
    // A low of 00 00 00 40 is 400 MHz and a top of 00 00 00 47 is 470 MHz, so the window's top
    // becomes 47000000 − 25 units (250 Hz) = 46999750.
    const uint8_t bandB[] = {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47};
    std::copy(std::begin(bandB), std::end(bandB), IicDat.begin() + 0xE708);
    std::copy(UhfRecord.begin(), UhfRecord.end(), IicDat.begin() + 0xC800);
    ShowAllChMem();
    EXPECT_EQ(FreWinBLow, 40000000);
    EXPECT_EQ(FreWinBTop, 46999750);
    EXPECT_EQ(FreWinALow, 460000);
    EXPECT_EQ(ChInfo[1][1], 43612500);
    // The view saw row 1's decoded receive frequency when it painted, so the decode ran after the
    // bands were set and before the paint.
    EXPECT_EQ(view.rxWhenPainted, 43612500);
    // InitOpt comes after the paint.
    EXPECT_EQ(view.events, (QStringList{QStringLiteral("paint"), QStringLiteral("InitOpt")}));
    EXPECT_EQ(view.bands, (QStringList{QStringLiteral("004.60000"), QStringLiteral("004.70000"),
                                       QStringLiteral("400.00000"), QStringLiteral("470.00000")}));
    EXPECT_EQ(view.caption, QStringLiteral("400 - 470 MHz"));
    // The first band text is saved under Setting/FreBandFre0.
    EXPECT_EQ(modMain::ReadIniString(QStringLiteral("Setting"), QStringLiteral("FreBandFre0"), QString(), 30, IniFilePath),
              QStringLiteral("004.60000"));
    // Puts back the shared data image and the settings path.
    IicDat.fill(0);
    IniFilePath.clear();
}
