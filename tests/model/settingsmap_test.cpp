// The settings map over every row: bounds and defaults, every position and tick stored and
// loaded back, bit rules that leave the other bits alone, and the mapped encodings.
#include "model/settingsmap.h"
#include "model/volumetable.h"

#include <gtest/gtest.h>

using namespace settingsmap;

namespace {

class SettingsMap : public ::testing::Test {
protected:
    // Every test starts from a zeroed image and a filled volume sequence table, which the volume
    // rows store through.
    void SetUp() override
    {
        modChMem::InitVolumeSeqTbl();
        image.fill(0);
    }
    MemoryImage image;
};

// A row whose rule is None has no byte: it loads -1 or false and stores nothing.
bool tiedToSomething(const ComboRow &row)
{
    return row.rule != ComboRule::None;
}

// An items count of 0 is taken as a 256-entry list, so every byte value is a position.
int lengthOf(const ComboRow &row)
{
    return row.items == 0 ? 256 : row.items;
}

} // namespace

// Each bound equals the list's last position, so a byte within the bound always names an item;
// 0xEC4D is the one byte two lists of different lengths share.
TEST_F(SettingsMap, BoundsAreTheLastPositionOfTheirLists)
{
    for (int i = 0; i < ComboCount; ++i) {
        const ComboRow &row = Combos[size_t(i)];
        // Only Position rows with a bound are held to bound = items − 1 and to a default within
        // that bound.
        if (row.rule != ComboRule::Position || row.bound == NoBound || i == 18)
            continue;
        EXPECT_EQ(row.bound, row.items - 1) << "cboPc(" << i << ")";
        EXPECT_LE(row.defaultByte, row.bound) << "cboPc(" << i << ")";
    }
}

TEST_F(SettingsMap, AByteAboveItsBoundLoadsAsItsDefault)
{
    for (int i = 0; i < ComboCount; ++i) {
        const ComboRow &row = Combos[size_t(i)];
        if (!tiedToSomething(row) || row.bound == NoBound)
            continue;
        // Both the first byte over the bound and 255 must be rewritten to the default. For
        // Position rows, the position shown is that default too.
        for (const int above : {row.bound + 1, 255}) {
            image[row.address] = uint8_t(above);
            const int position = LoadCombo(i, image);
            EXPECT_EQ(image[row.address], row.defaultByte) << "cboPc(" << i << ") byte " << above;
            if (row.rule == ComboRule::Position) {
                EXPECT_EQ(position, row.defaultByte) << "cboPc(" << i << ")";
            }
        }
        image[row.address] = row.bound;
        LoadCombo(i, image);
        // A byte equal to the bound stays, except that a VoiceAnnunciation row holds 2 after
        // loading it.
        EXPECT_EQ(image[row.address], row.rule == ComboRule::VoiceAnnunciation ? 2 : row.bound)
            << "cboPc(" << i << ") at its bound stays";
    }
}

// Every position of every list, stored over a byte of 0x00 and of 0xFF, loads back as itself;
// a bit rule changes only its own bits.
TEST_F(SettingsMap, EveryPositionRoundTripsAndKeepsTheOtherBits)
{
    for (int i = 0; i < ComboCount; ++i) {
        const ComboRow &row = Combos[size_t(i)];
        if (!tiedToSomething(row))
            continue;
        // Starting from 0x00 checks that bits get set; starting from 0xFF checks that they get
        // cleared.
        for (const uint8_t start : {uint8_t(0x00), uint8_t(0xFF)}) {
            for (int p = 0; p < lengthOf(row); ++p) {
                image[row.address] = start;
                StoreCombo(i, p, image);
                const uint8_t stored = image[row.address];
                EXPECT_EQ(LoadCombo(i, image), p) << "cboPc(" << i << ") position " << p;
                EXPECT_EQ(image[row.address], stored) << "cboPc(" << i << ") loading a stored byte rewrites it";
                if (row.rule == ComboRule::Bit || row.rule == ComboRule::TwoBitMode) {
                    const int width = row.rule == ComboRule::Bit ? 1 : 2;
                    // A Bit row owns one bit and a TwoBitMode row owns two; with bit 2, the masks
                    // are 0x04 and 0x0C.
                    const uint8_t own = uint8_t(((1 << width) - 1) << row.bit);
                    EXPECT_EQ(stored & ~own & 0xFF, start & ~own & 0xFF) << "cboPc(" << i << ") other bits";
                }
            }
        }
    }
}

TEST_F(SettingsMap, NoSelectionOrAPositionPastTheListStoresNothing)
{
    for (int i = 0; i < ComboCount; ++i) {
        const ComboRow &row = Combos[size_t(i)];
        if (!tiedToSomething(row))
            continue;
        // 0x5C marks the byte. Position -1 (no selection) and the list length (one past the end)
        // must both leave it.
        image[row.address] = 0x5C;
        StoreCombo(i, -1, image);
        StoreCombo(i, lengthOf(row), image);
        EXPECT_EQ(image[row.address], 0x5C) << "cboPc(" << i << ")";
    }
}

TEST_F(SettingsMap, EveryTickRoundTripsAndKeepsTheOtherBits)
{
    for (int i = 0; i < CheckCount; ++i) {
        const CheckRow &row = Checks[size_t(i)];
        if (row.rule == CheckRule::None)
            continue;
        for (const uint8_t start : {uint8_t(0x00), uint8_t(0xFF)}) {
            for (const bool ticked : {false, true}) {
                image[row.address] = start;
                StoreCheck(i, ticked, image);
                const uint8_t stored = image[row.address];
                EXPECT_EQ(LoadCheck(i, image), ticked) << "chkPc(" << i << ")";
                EXPECT_EQ(image[row.address], stored) << "chkPc(" << i << ")";
                if (row.rule == CheckRule::Bit) {
                    // Bit rows may change only their own bit. Other rows, except AllCtdcs, must
                    // store exactly 1 or 0.
                    EXPECT_EQ(stored & ~(1 << row.bit) & 0xFF, start & ~(1 << row.bit) & 0xFF) << "chkPc(" << i << ")";
                } else if (row.rule != CheckRule::AllCtdcs) {
                    EXPECT_EQ(stored, ticked ? 1 : 0) << "chkPc(" << i << ")";
                }
            }
        }
    }
}

TEST_F(SettingsMap, RowsTiedToNothingLoadAndStoreNothing)
{
    image.fill(0x5C);
    const MemoryImage before = image;
    // With every byte at 0x5C, neither loading nor storing these rows may change the image.
    for (const int i : {0, 1, 2, 3, 17, 19, 48, 58, 60, 63, 64, 67}) {
        EXPECT_EQ(LoadCombo(i, image), -1);
        StoreCombo(i, 0, image);
    }
    for (const int i : {0, 1, 10, 14, 16, 19, 25, 36, 41}) {
        EXPECT_FALSE(LoadCheck(i, image));
        StoreCheck(i, true, image);
    }
    EXPECT_EQ(image, before);
}

// The decodings that are not plain positions: byte in, position shown, byte left after loading.
TEST_F(SettingsMap, MappedRowsLoadAsSpecified)
{
    // A position of -1 means nothing is shown. Rows 18 and 62 share 0xEC4D: byte 100 shows nothing
    // in row 18 but position 100 in row 62, and loading row 18 with 129 rewrites the byte to 0.
    const struct {
        int index;
        uint16_t address;
        uint8_t byte;
        int position;
        uint8_t after;
    } cases[] = {
        {4, 0xEC0C, 21, 2, 2},          {4, 0xEC0C, 20, 20, 20},         {6, 0xEC16, 1, 1, 2},
        {6, 0xEC16, 3, 0, 0},           {6, 0xEC16, 0, 0, 0},            {11, 0xEC92, 0x01, 1, 0x01},
        {11, 0xEC92, 0x02, 0, 0x02},    {11, 0xEC92, 0x03, 1, 0x03},     {11, 0xEC92, 0xFC, 2, 0xFC},
        {12, 0xEC92, 0x04, 1, 0x04},    {12, 0xEC92, 0x08, 0, 0x08},     {12, 0xEC92, 0x03, 2, 0x03},
        {33, 0xEC5D, 7, 1, 1},          {39, 0xEC5E, 0, 0, 0},           {52, 0xE146, 0x2A, 5, 0x2A},
        {52, 0xE146, 0x23, 6, 0x23},    {52, 0xE146, 0x41, 1, 0x41},     {52, 0xE146, 0x45, 0, 0},
        {53, 0xE149, 1, 1, 1},          {53, 0xE149, 2, 0, 0},           {76, 0xECA5, 1, 0, 1},
        {76, 0xECA5, 2, 2, 2},          {76, 0xECA5, 0, 1, 0},           {76, 0xECA5, 7, 1, 7},
        {59, 0xEC9F, 10, 10, 10},       {59, 0xEC9F, 11, 10, 10},        {28, 0xEC9A, 0x08, 1, 0x08},
        {38, 0xE711, 0xFB, 0, 0xFB},    {18, 0xEC4D, 16, 16, 16},        {18, 0xEC4D, 100, -1, 100},
        {62, 0xEC4D, 100, 100, 100},    {18, 0xEC4D, 129, 0, 0},         {20, 0xEC14, 3, -1, 3},
        {24, 0xEC48, 0xFF, -1, 0xFF},   {34, 0xE712, 255, 255, 255},
    };
    for (const auto &c : cases) {
        image[c.address] = c.byte;
        EXPECT_EQ(LoadCombo(c.index, image), c.position) << "cboPc(" << c.index << ") byte " << int(c.byte);
        EXPECT_EQ(image[c.address], c.after) << "cboPc(" << c.index << ") byte " << int(c.byte);
    }
}

TEST_F(SettingsMap, MappedRowsStoreAsSpecified)
{
    const struct {
        int index;
        uint16_t address;
        int position;
        uint8_t byte;
    } cases[] = {
        {6, 0xEC16, 1, 2},   {6, 0xEC16, 0, 0},   {33, 0xEC5D, 1, 1}, {52, 0xE146, 5, 0x2A}, {52, 0xE146, 0, 0},
        {53, 0xE149, 1, 1},  {76, 0xECA5, 0, 1},  {76, 0xECA5, 1, 0}, {76, 0xECA5, 2, 2},    {11, 0xEC92, 0, 2},
        {11, 0xEC92, 1, 1},  {11, 0xEC92, 2, 0},  {12, 0xEC92, 0, 8}, {12, 0xEC92, 1, 4},    {28, 0xEC9A, 1, 8},
    };
    for (const auto &c : cases) {
        // Each store starts from a zero byte, so bit rows show only what they set; for example,
        // row 12 at position 0 sets 0x08.
        image[c.address] = 0;
        StoreCombo(c.index, c.position, image);
        EXPECT_EQ(image[c.address], c.byte) << "cboPc(" << c.index << ") position " << c.position;
    }
}

TEST_F(SettingsMap, VolumeListsStoreTheSequenceTableByte)
{
    for (const auto &[index, address] : {std::pair{57, 0xE602}, std::pair{75, 0xEC98}}) {
        // Positions 0, 10, 117 and 255 must store VolumeSeqTbl[p] and load back as p.
        for (const int p : {0, 10, 117, 255}) {
            StoreCombo(index, p, image);
            EXPECT_EQ(image[size_t(address)], modChMem::VolumeSeqTbl[size_t(p)]);
            EXPECT_EQ(LoadCombo(index, image), p);
        }
    }
}

TEST_F(SettingsMap, CheckBoxBytesAreNormalisedOrKeptByRow)
{
    // Row 3 rewrites a ticked byte to 1, while rows 29 and 32 keep it as found.
    image[0xEC0B] = 0x05;
    EXPECT_TRUE(LoadCheck(3, image));
    EXPECT_EQ(image[0xEC0B], 1);
    image[0xEC2C] = 0x05;
    EXPECT_TRUE(LoadCheck(29, image));
    EXPECT_EQ(image[0xEC2C], 5);
    image[0xEC5B] = 0x07;
    EXPECT_TRUE(LoadCheck(32, image)) << "double work keeps its byte";
    EXPECT_EQ(image[0xEC5B], 7);
    // 0xEC29 is shown by both ANI boxes: the first rewrites it, the second finds 1.
    image[0xEC29] = 9;
    EXPECT_TRUE(LoadCheck(8, image));
    EXPECT_TRUE(LoadCheck(30, image));
    EXPECT_EQ(image[0xEC29], 1);
}

TEST_F(SettingsMap, SupportAllCtdcsRewritesTheCountByte)
{
    // The flag byte 0xE72C means ticked when it holds 0x99. Loading also sets the count byte
    // 0xE72B to 5 when ticked and to 15 when not, and storing unticked writes 0xAA.
    image[0xE72C] = 0x00;
    image[0xE72B] = 0x77;
    EXPECT_FALSE(LoadCheck(37, image));
    EXPECT_EQ(image[0xE72B], 15);
    EXPECT_EQ(image[0xE72C], 0x00) << "the flag itself is not rewritten";
    image[0xE72C] = 0x99;
    EXPECT_TRUE(LoadCheck(37, image));
    EXPECT_EQ(image[0xE72B], 5);
    StoreCheck(37, false, image);
    EXPECT_EQ(image[0xE72C], 0xAA);
    EXPECT_EQ(image[0xE72B], 15);
    StoreCheck(37, true, image);
    EXPECT_EQ(image[0xE72C], 0x99);
    EXPECT_EQ(image[0xE72B], 5);
}

TEST_F(SettingsMap, SideKeysAboveTheirListBecomeTheFirstItem)
{
    for (const SideKeyRow &row : SideKeys) {
        // items − 1 is the last entry and stays. A byte equal to items is past the list and is
        // rewritten to 0.
        image[row.address] = uint8_t(row.items - 1);
        EXPECT_EQ(LoadSideKey(row, image), row.items - 1);
        image[row.address] = row.items;
        EXPECT_EQ(LoadSideKey(row, image), 0);
        EXPECT_EQ(image[row.address], 0);
    }
}

// The load orders name every row tied to something exactly once.
TEST_F(SettingsMap, LoadOrdersCoverEveryTiedRowOnce)
{
    // Counting how often each index appears catches both a missing row (0) and a repeated one (2).
    std::array<int, ComboCount> combos{};
    for (const int16_t i : ComboLoadOrder)
        ++combos[size_t(i)];
    for (int i = 0; i < ComboCount; ++i)
        EXPECT_EQ(combos[size_t(i)], tiedToSomething(Combos[size_t(i)]) ? 1 : 0) << "cboPc(" << i << ")";
    std::array<int, CheckCount> checks{};
    for (const int16_t i : CheckLoadOrder)
        ++checks[size_t(i)];
    for (int i = 0; i < CheckCount; ++i)
        EXPECT_EQ(checks[size_t(i)], Checks[size_t(i)].rule != CheckRule::None ? 1 : 0) << "chkPc(" << i << ")";
}

// A new file's settings load as they are: the defaults are valid values of their rows.
TEST_F(SettingsMap, DefaultSettingsLoadUnchanged)
{
    // The image is filled with 0xFF before the defaults are written. Loading every row in load
    // order, plus the side keys, must then leave every byte as written.
    image.fill(0xFF);
    WriteDefaultSettings(image);
    const MemoryImage written = image;
    for (const int16_t i : ComboLoadOrder)
        EXPECT_NE(LoadCombo(i, image), -1) << "cboPc(" << i << ")";
    for (const int16_t i : CheckLoadOrder)
        LoadCheck(i, image);
    for (const SideKeyRow &row : SideKeys)
        LoadSideKey(row, image);
    EXPECT_EQ(image, written);
    EXPECT_EQ(image[0xE721], 170);
    EXPECT_EQ(image[0xE72A], 80);
    EXPECT_EQ(image[0xEC0C], 2);
    EXPECT_EQ(image[0xEC9A], 0) << "a bit byte holds 0";
}
