// Every settings control of the channel window against tables written out by hand from the
// settings' definitions: the byte and bits each control edits, the bound and default of the
// load, the byte each choice stores, and every item of each list. The program's own settings
// map and lists are not read here, so a wrong or swapped row or item in them shows as a failure.
#include "chmemwindowfixture.h"

#include "chartable/hanzitable.h"
#include "model/imagedifference.h"
#include "model/volumeseqexpected.h"
#include "model/volumetable.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/listbox.h"
#include "platform/windows/textbox.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// How a stored byte shows in its list.
enum class Shown : uint8_t {
    Position,     // the byte is the position; a byte past the list names no item (-1)
    NonZeroIsOne, // 0 shows position 0; any other byte position 1, rewritten as position 1's byte
    Listed,       // a position's byte shows that position; any other position 0, rewritten as its byte
    MenuSort,     // a position's byte shows that position; any other position 1, left as it is
    LowBitFirst,  // of the two bits: the low one set shows 1, else the high one 0, else 2
    VolumeTable,  // the position the volume table holds the byte at
};

struct ListRow {
    int index;
    uint16_t address;
    uint8_t bits; // the bits of the byte the list owns
    Shown shown;
    int bound; // a byte above it loads as the default; -1: no bound
    uint8_t defaultByte;
    std::vector<uint8_t> stores; // the byte (in its bits) each position stores; empty: the position
};

// prefix + n + suffix for n = from, from + step, ... up to to.
QStringList Counting(int from, int to, int step = 1, const QString &prefix = {}, const QString &suffix = {})
{
    QStringList items;
    for (int n = from; n <= to; n += step)
        items << prefix + QString::number(n) + suffix;
    return items;
}

// Side-key hold times: 0.00s to 7.50s in steps of five hundredths, always two decimals.
QStringList HoldTimes()
{
    QStringList items;
    for (int hundredths = 0; hundredths <= 750; hundredths += 5)
        items << QStringLiteral("%1.%2s").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return items;
}

// Every item of every list cboPc(0..77), in order, as the English texts read; the lists that
// hold nothing are absent. Named choices are spelt out; numbered ones are the series they count.
const std::map<int, QStringList> &ExpectedLists()
{
    static const std::map<int, QStringList> lists = [] {
        const QStringList off{"Off"};
        const std::vector<std::pair<std::vector<int>, QStringList>> groups{
            {{4}, off + Counting(30, 600, 30, {}, "s")},
            {{5}, off + Counting(1, 10, 1, {}, "s")},
            {{6}, {"Off", "English"}},
            {{7}, off + Counting(1, 5, 1, "Tone-")},
            {{8}, Counting(0, 9)},
            {{9},
             {"Manual", "Auto 5", "Auto 10", "Auto 20", "Auto 30", "Auto+Save 5", "Auto+Save 10", "Auto+Save 20",
              "Auto+Save 30"}},
            {{10}, off + Counting(1, 30, 1, {}, "s")},
            {{11, 12}, {"CH", "Frequency", "CH+Frequency"}},
            {{13},
             {"1--Off", "2--120 Degree", "3--180 Degree", "4--240 Degree", "5--Freqency", "6--120 + Freq",
              "7--180 + Freq", "8--240 + Freq"}},
            {{14}, off + Counting(1, 24, 1, {}, "Hour")},
            {{15}, Counting(1, 10)},
            {{16}, {"0.5s", "1.0s", "1.5s", "2.0s", "2.5s", "3.0s"}},
            {{18}, QStringList{"None"} + Counting(1, 16)},
            {{20}, {"TO", "CO", "SE"}},
            {{21, 22}, off + Counting(1, 25, 1, {}, "s")},
            {{23}, off + Counting(1, 10, 1, "1 - ")},
            {{24}, {"Off", "Tone 1", "Tone 2"}},
            {{25, 68}, off + Counting(1, 250, 1, {}, "s")},
            {{26, 27, 77}, HoldTimes()},
            {{28}, {"VFO", "CH"}},
            {{29}, Counting(1, 32)},
            {{30}, Counting(1, 16)},
            {{31}, Counting(1, 25)},
            {{32}, {"Off", "Voltage", "Power On Message"}},
            {{33}, {"Local", "Local And Distance"}},
            {{34, 35}, QStringList{"Continue"} + Counting(1, 255, 1, {}, "s")},
            {{36}, off + Counting(1, 255, 1, {}, "s")},
            {{37}, off + Counting(1, 255)},
            {{38}, {"No", "Yes"}},
            {{39}, {"Fixed CH", "Select CH"}},
            {{40, 66, 70}, off + Counting(1, 128, 1, "A Grp  ")},
            {{41}, {"Off", "On", "Auto 2", "Auto 5", "Auto 10", "Auto 15", "Auto 20", "Auto 25"}},
            {{42, 43, 44}, {"Off", "Color1", "Color2", "Color3"}},
            {{45}, Counting(0, 5000, 20)},
            {{46, 47}, Counting(30, 2500, 10)},
            {{49}, off + Counting(1, 250, 1, {}, "s")},
            {{50, 52}, {"Off", "A", "B", "C", "D", "E", "F"}},
            {{51}, QStringList{"Off", "Continuous"} + Counting(20, 2500, 10, "Glint", "s")},
            {{53}, {"Tx Inhibit", "Tx/Rx Inhibit"}},
            {{54, 74}, Counting(0, 250, 1, {}, "s")},
            {{55}, off + Counting(20, 5000, 20)},
            {{56, 65, 69}, off + Counting(1, 199)},
            {{57, 75}, Counting(0, 255)},
            {{59}, off + Counting(1, 10)},
            {{61}, QStringList{"None"} + Counting(1, 128, 1, "A  ")},
            {{62}, QStringList{"None"} + Counting(1, 128, 1, "B  ")},
            {{71}, {"Edit Ch", "Busy Ch", "A Group Ch", "B Group Ch", "Auto Select"}},
            {{72},
             {"2.50K", "5.00K", "6.25K", "10.0K", "12.5K", "15.0K", "20.0K", "25.0K", "30.0K", "50.0K", "100.0K"}},
            {{73}, {"Off", "On"}},
            {{76}, {"Simple", "Normal", "Advanced"}},
        };
        std::map<int, QStringList> byIndex;
        for (const auto &[indices, items] : groups)
            for (const int index : indices)
                byIndex[index] = items;
        return byIndex;
    }();
    return lists;
}

const QStringList &ExpectedItems(int index)
{
    static const QStringList none;
    const auto it = ExpectedLists().find(index);
    return it == ExpectedLists().end() ? none : it->second;
}

int Items(const ListRow &row)
{
    return int(ExpectedItems(row.index).size());
}

// The side-key functions; a short press offers the first eight.
const QStringList LongPressKeys{"1--Off",
                                "2--Scan",
                                "3--Vox",
                                "4--Monitor",
                                "5--Adjust Power Level",
                                "6--Emergency Alarm ",
                                "7--Squelch Off",
                                "8--Battery Volume",
                                "9--Squelch Off Momentary"};

const std::vector<uint8_t> VolumeBytes(ExpectedVolumeSeq.begin(), ExpectedVolumeSeq.end());

// The lists cboPc(i), in index order. 0xEC4D is shown by cboPc(18) (channels 1-16) and
// cboPc(62) (1-128); both keep 1-128, so a channel above 16 chosen in the second is not lost at
// the next load.
const std::vector<ListRow> &ListRows()
{
    using enum Shown;
    static const std::vector<ListRow> rows{
        {4, 0xEC0C, 0xFF, Position, 20, 2, {}},
        {5, 0xEC43, 0xFF, Position, 10, 0, {}},
        {6, 0xEC16, 0xFF, NonZeroIsOne, 2, 0, {0, 2}},
        {7, 0xEC42, 0xFF, Position, 5, 0, {}},
        {8, 0xEC05, 0xFF, Position, 9, 5, {}},
        {9, 0xEC15, 0xFF, Position, 8, 0, {}},
        {10, 0xEC58, 0xFF, Position, 30, 10, {}},
        {11, 0xEC92, 0x03, LowBitFirst, -1, 0, {0x02, 0x01, 0x00}},
        {12, 0xEC92, 0x0C, LowBitFirst, -1, 0, {0x08, 0x04, 0x00}},
        {13, 0xEC41, 0xFF, Position, 7, 4, {}},
        {14, 0xEC23, 0xFF, Position, 24, 0, {}},
        {15, 0xEC03, 0xFF, Position, 9, 4, {}},
        {16, 0xEC46, 0xFF, Position, 5, 2, {}},
        {18, 0xEC4D, 0xFF, Position, 128, 0, {}},
        {20, 0xEC14, 0xFF, Position, -1, 0, {}},
        {21, 0xEC4E, 0xFF, Position, 25, 3, {}},
        {22, 0xEC1D, 0xFF, Position, 25, 3, {}},
        {23, 0xEC13, 0xFF, Position, 10, 0, {}},
        {24, 0xEC48, 0xFF, Position, -1, 0, {}},
        {25, 0xEC49, 0xFF, Position, 250, 30, {}},
        {26, 0xEC9B, 0xFF, Position, 150, 150, {}},
        {27, 0xEC9C, 0xFF, Position, 150, 150, {}},
        {28, 0xEC9A, 0x08, Listed, -1, 0, {0x00, 0x08}},
        {29, 0xEC44, 0xFF, Position, 31, 17, {}},
        {30, 0xEC45, 0xFF, Position, 15, 15, {}},
        {31, 0xEC93, 0xFF, Position, 24, 0, {}},
        {32, 0xEC17, 0xFF, Position, 2, 0, {}},
        {33, 0xEC5D, 0xFF, NonZeroIsOne, -1, 0, {0, 1}},
        {34, 0xE712, 0xFF, Position, -1, 0, {}},
        {35, 0xE713, 0xFF, Position, -1, 0, {}},
        {36, 0xE714, 0xFF, Position, -1, 0, {}},
        {37, 0xE715, 0xFF, Position, -1, 0, {}},
        {38, 0xE711, 0x04, Listed, -1, 0, {0x00, 0x04}},
        {39, 0xEC5E, 0xFF, NonZeroIsOne, -1, 0, {0, 1}},
        {40, 0xEC5C, 0xFF, Position, 128, 0, {}},
        {41, 0xEC07, 0xFF, Position, 7, 4, {}},
        {42, 0xEC08, 0xFF, Position, 3, 1, {}},
        {43, 0xEC09, 0xFF, Position, 3, 0, {}},
        {44, 0xEC0A, 0xFF, Position, 3, 0, {}},
        {45, 0xEC2D, 0xFF, Position, 250, 40, {}},
        {46, 0xEC2E, 0xFF, Position, 247, 247, {}},
        {47, 0xEC2F, 0xFF, Position, 247, 247, {}},
        {49, 0xEC37, 0xFF, Position, 250, 250, {}},
        {50, 0xEC38, 0xFF, Position, 6, 0, {}},
        {51, 0xEC39, 0xFF, Position, 250, 0, {}},
        {52, 0xE146, 0xFF, Listed, -1, 0, {0x00, 0x41, 0x42, 0x43, 0x44, 0x2A, 0x23}},
        {53, 0xE149, 0xFF, Listed, -1, 0, {0, 1}},
        {54, 0xEC3E, 0xFF, Position, 250, 250, {}},
        {55, 0xEC5F, 0xFF, Position, 250, 250, {}},
        {56, 0xEC5A, 0xFF, Position, 199, 0, {}},
        {57, 0xE602, 0xFF, VolumeTable, -1, 0, VolumeBytes},
        {59, 0xEC9F, 0xFF, Position, 10, 10, {}},
        {61, 0xEC4C, 0xFF, Position, 128, 0, {}},
        {62, 0xEC4D, 0xFF, Position, 128, 0, {}},
        {65, 0xEC35, 0xFF, Position, 199, 0, {}},
        {66, 0xEC34, 0xFF, Position, 128, 0, {}},
        {68, 0xEC31, 0xFF, Position, 250, 10, {}},
        {69, 0xEC33, 0xFF, Position, 199, 0, {}},
        {70, 0xEC32, 0xFF, Position, 128, 0, {}},
        {71, 0xEC01, 0xFF, Position, 4, 4, {}},
        {72, 0xEC21, 0xFF, Position, 10, 7, {}},
        {73, 0xEC55, 0xFF, Position, 1, 0, {}},
        {74, 0xEC56, 0xFF, Position, 250, 30, {}},
        {75, 0xEC98, 0xFF, VolumeTable, -1, 0, VolumeBytes},
        {76, 0xECA5, 0xFF, MenuSort, -1, 0, {1, 0, 2}},
        {77, 0xECA9, 0xFF, Position, 150, 150, {}},
    };
    return rows;
}

// How a check box's byte shows and is stored.
enum class Ticks : uint8_t {
    Normalised, // a byte other than 0 ticks and is rewritten 1; stores 0 or 1
    Kept,       // a byte other than 0 ticks and stays; stores 0 or 1
    Bit,        // its bit ticks; stores only its bit
    AllCtdcs,   // 0x99 ticks; rewrites the byte below as 5 or 15; stores 0x99 / 5 or 0xAA / 15
    Nothing,    // tied to no byte
};

struct CheckRow {
    int index;
    uint16_t address;
    Ticks ticks;
    uint8_t bit = 0;
};

const std::vector<CheckRow> &CheckRows()
{
    using enum Ticks;
    static const std::vector<CheckRow> rows{
        {2, 0xEC1B, Normalised},  {3, 0xEC0B, Normalised},  {4, 0xEC0E, Normalised},  {5, 0xEC9A, Bit, 5},
        {6, 0xEC9A, Bit, 1},      {7, 0xEC9A, Bit, 0},      {8, 0xEC29, Normalised},  {9, 0xEC47, Normalised},
        {10, 0, Nothing},         {11, 0xEC9A, Bit, 6},     {12, 0xEC9A, Bit, 7},     {13, 0xEC50, Normalised},
        {14, 0, Nothing},         {15, 0xEC4B, Normalised}, {16, 0, Nothing},         {17, 0xEC59, Normalised},
        {18, 0xEC4A, Normalised}, {19, 0, Nothing},         {20, 0xEC9A, Bit, 4},     {21, 0xEC9D, Bit, 0},
        {22, 0xEC9D, Bit, 1},     {23, 0xEC9D, Bit, 2},     {24, 0xEC0F, Normalised}, {25, 0, Nothing},
        {26, 0xEC2B, Normalised}, {27, 0xEC3A, Normalised}, {28, 0xEC3D, Normalised}, {29, 0xEC2C, Kept},
        {30, 0xEC29, Kept},       {31, 0xEC3F, Kept},       {32, 0xEC5B, Kept},       {33, 0xEC9D, Bit, 5},
        {34, 0xEC60, Kept},       {35, 0xECA2, Bit, 4},     {36, 0, Nothing},         {37, 0xE72C, AllCtdcs},
        {38, 0xECA2, Bit, 5},     {39, 0xECA3, Bit, 0},     {40, 0xECA3, Bit, 1},     {41, 0, Nothing},
        {42, 0xECA3, Bit, 3},     {43, 0xEC9A, Bit, 2},
    };
    return rows;
}
constexpr uint16_t AllCtdcsCountByte = 0xE72B;

struct SideKeyRow {
    ListBox *frmChMem::*list;
    const char *name;
    uint16_t address;
    int items; // the first items of LongPressKeys; a byte past them loads as 0
};

const std::vector<SideKeyRow> SideKeyRows{
    {&frmChMem::listSk1Short, "listSk1Short", 0xEC24, 8}, {&frmChMem::listSk1Long, "listSk1Long", 0xEC25, 9},
    {&frmChMem::listSk2Short, "listSk2Short", 0xEC26, 8}, {&frmChMem::listSk2Long, "listSk2Long", 0xEC27, 9},
    {&frmChMem::listSk3Short, "listSk3Short", 0xEC62, 8}, {&frmChMem::listSk3Long, "listSk3Long", 0xEC63, 9},
};

// VOX comparator level i (1-10) is the byte 0xE720 + i, its list 256 items "0" to "255".
constexpr uint16_t VoxLevel0 = 0xE720;

// The text boxes txtPc(2..11) and the autodial boxes txtAutoMem(0..15): a field of the image
// each, and the bytes typing "1" stores at the field's start. The two power-on messages are
// stored together, so either box may rewrite the other's field.
struct TextRow {
    bool autodial;
    int index;
    uint16_t address;
    int length;
    std::vector<uint8_t> one;
    uint16_t alsoAddress = 0;
    int alsoLength = 0;

    std::string name() const { return (autodial ? "txtAutoMem(" : "txtPc(") + std::to_string(index) + ")"; }
    TextBox &box(frmChMem &w) const { return autodial ? *w.txtAutoMem[size_t(index)] : *w.txtPc[size_t(index)]; }
};

const std::vector<TextRow> &TextRows()
{
    static const std::vector<TextRow> rows = [] {
        std::vector<TextRow> r{
            {false, 2, 0xE610, 32, {0x31, 0x00}},
            {false, 3, 0xE630, 32, {0x31, 0x00}},
            {false, 4, 0xE100, 16, {0x31, 0xFF}},
            {false, 5, 0xE110, 16, {0x31, 0xFF}},
            {false, 6, 0xE120, 10, {0x31, 0xFF}},
            {false, 7, 0xE130, 10, {0x31, 0xFF}},
            {false, 8, 0xE6D0, 6, {0x01}, 0xE6D7, 6},
            {false, 9, 0xE6D7, 6, {0x01}, 0xE6D0, 6},
            {false, 10, 0xE6E0, 6, {0x01, 0xFF}},
            {false, 11, 0xE717, 6, {0x01, 0xFF}},
        };
        for (int j = 0; j < 16; ++j)
            r.push_back({true, j, uint16_t(0xE000 + 16 * j), 16, {0x31, 0xFF}});
        return r;
    }();
    return rows;
}

std::string Pc(int index)
{
    return "cboPc(" + std::to_string(index) + ")";
}

QStringList ItemsOf(const ComboList &list)
{
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.itemText(i);
    return items;
}

QStringList ItemsOf(const ListBox &list)
{
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.item(i)->text();
    return items;
}

// "" when a list shows exactly the expected items; else its count or its first wrong item.
std::string ItemDifference(const QStringList &shown, const QStringList &expected)
{
    if (shown.size() != expected.size())
        return std::to_string(shown.size()) + " items, expected " + std::to_string(expected.size());
    for (qsizetype p = 0; p < shown.size(); ++p)
        if (shown[p] != expected[p])
            return "position " + std::to_string(p) + " shows \"" + shown[p].toStdString() + "\", expected \"" +
                   expected[p].toStdString() + "\"";
    return {};
}

uint8_t StoredByte(const ListRow &row, int position)
{
    return row.stores.empty() ? uint8_t(position) : row.stores[size_t(position)];
}

// What loading `byte` shows in the list, with the byte as the load leaves it.
int ExpectedShown(const ListRow &row, uint8_t &byte)
{
    if (row.bound >= 0 && byte > row.bound)
        byte = row.defaultByte;
    const uint8_t own = byte & row.bits;
    const auto found = std::find(row.stores.begin(), row.stores.end(), own);
    const int listed = found == row.stores.end() ? -1 : int(found - row.stores.begin());
    switch (row.shown) {
    case Shown::Position:
        return byte < Items(row) ? byte : -1;
    case Shown::NonZeroIsOne:
        if (byte == 0)
            return 0;
        byte = row.stores[1];
        return 1;
    case Shown::Listed:
        if (listed >= 0)
            return listed;
        byte = uint8_t((byte & ~row.bits) | row.stores[0]);
        return 0;
    case Shown::MenuSort:
        return listed >= 0 ? listed : 1;
    case Shown::LowBitFirst: {
        const uint8_t low = row.bits & uint8_t(-row.bits);
        return (own & low) ? 1 : (own & ~low) ? 0 : 2;
    }
    case Shown::VolumeTable:
        return listed;
    }
    return -2;
}

// Whether loading `byte` ticks the box, with the bytes as the load leaves them.
bool ExpectedTicked(const CheckRow &row, MemoryImage &image)
{
    uint8_t &byte = image[row.address];
    switch (row.ticks) {
    case Ticks::Normalised:
        if (byte != 0)
            byte = 1;
        return byte != 0;
    case Ticks::Kept:
        return byte != 0;
    case Ticks::Bit:
        return (byte >> row.bit) & 1;
    case Ticks::AllCtdcs:
        image[AllCtdcsCountByte] = byte == 0x99 ? 5 : 15;
        return byte == 0x99;
    case Ticks::Nothing:
        return false;
    }
    return false;
}

class SettingsControls : public ChannelWindow {
protected:
    ComboList &list(int i) { return *window().cboPc[size_t(i)]; }
    CheckBox &box(int i) { return *window().chkPc[size_t(i)]; }

    void load()
    {
        window().InitOpt();
        QApplication::processEvents();
    }

    // Every byte a settings control is tied to, set to a value that differs from byte to byte
    // and from round to round: over the rounds 0-255 each byte takes every value once.
    static void fillSettingsBytes(MemoryImage &image, int round)
    {
        const auto put = [&](uint16_t address) { image[address] = uint8_t(round + address * 41); };
        for (const ListRow &row : ListRows())
            put(row.address);
        for (const CheckRow &row : CheckRows())
            if (row.ticks != Ticks::Nothing)
                put(row.address);
        for (const SideKeyRow &row : SideKeyRows)
            put(row.address);
        for (uint16_t level = 1; level <= 10; ++level)
            put(uint16_t(VoxLevel0 + level));
    }
};

// ---- Value lists ------------------------------------------------------------------------------

// Every list cboPc(0..77), side-key list and VOX level list holds exactly its items in order,
// also after the lists are set up a second time.
TEST_F(SettingsControls, EveryListHoldsEachOfItsItemsInOrder)
{
    const QStringList voxLevels = Counting(0, 255);
    for (const int setUp : {1, 2}) {
        if (setUp == 2)
            window().SetOptList();
        load();
        for (int i = 0; i < int(window().cboPc.size()); ++i) {
            const std::string difference = ItemDifference(ItemsOf(list(i)), ExpectedItems(i));
            EXPECT_TRUE(difference.empty()) << Pc(i) << " after set-up " << setUp << ": " << difference;
        }
        for (const SideKeyRow &row : SideKeyRows) {
            const std::string difference =
                ItemDifference(ItemsOf(*(window().*row.list)), LongPressKeys.mid(0, row.items));
            EXPECT_TRUE(difference.empty()) << row.name << " after set-up " << setUp << ": " << difference;
        }
        for (int level = 1; level <= 10; ++level) {
            const std::string difference = ItemDifference(ItemsOf(*window().cboVoxCmpDat[size_t(level)]), voxLevels);
            EXPECT_TRUE(difference.empty())
                << "cboVoxCmpDat(" << level << ") after set-up " << setUp << ": " << difference;
        }
    }
}

// ---- Loading ----------------------------------------------------------------------------------

// Over 256 loads every tied byte takes every value: each control shows what its row says, the
// bytes above a bound and the mapped bytes are rewritten as their rows say, and no other byte of
// the image changes.
TEST_F(SettingsControls, EveryStoredByteShowsItsPositionAndIsRepairedByItsRow)
{
    auto expected = std::make_unique<MemoryImage>();
    for (int round = 0; round < 256; ++round) {
        IicDat.fill(0);
        fillSettingsBytes(IicDat, round);
        *expected = IicDat;
        std::vector<int> shown;
        for (const ListRow &row : ListRows())
            shown.push_back(ExpectedShown(row, (*expected)[row.address]));
        std::vector<bool> ticked;
        for (const CheckRow &row : CheckRows())
            ticked.push_back(ExpectedTicked(row, *expected));
        for (const SideKeyRow &row : SideKeyRows)
            if ((*expected)[row.address] >= row.items)
                (*expected)[row.address] = 0;

        load();
        for (size_t i = 0; i < ListRows().size(); ++i) {
            const ListRow &row = ListRows()[i];
            ASSERT_EQ(list(row.index).ListIndex(), shown[i])
                << Pc(row.index) << " byte " << int(IicDat[row.address]) << " in round " << round;
        }
        for (size_t i = 0; i < CheckRows().size(); ++i) {
            const CheckRow &row = CheckRows()[i];
            if (row.ticks != Ticks::Nothing) {
                ASSERT_EQ(box(row.index).Value(), ticked[i] ? 1 : 0) << "chkPc(" << row.index << ") round " << round;
            }
        }
        for (const SideKeyRow &row : SideKeyRows)
            ASSERT_EQ((window().*row.list)->ListIndex(), (*expected)[row.address]) << row.name << " round " << round;
        for (int level = 1; level <= 10; ++level)
            ASSERT_EQ(window().cboVoxCmpDat[size_t(level)]->ListIndex(), IicDat[VoxLevel0 + level]);
        const std::string difference = FirstDifference(IicDat, *expected);
        ASSERT_TRUE(difference.empty()) << difference << " after the load of round " << round;
    }
}

// A text's bytes show in its box, whatever the other fields hold.
TEST_F(SettingsControls, EveryTextFieldShowsInItsOwnBox)
{
    for (const TextRow &shownRow : TextRows()) {
        IicDat.fill(0);
        for (const TextRow &row : TextRows())
            std::fill_n(IicDat.begin() + row.address, row.length, uint8_t(0xFF));
        std::copy(shownRow.one.begin(), shownRow.one.end(), IicDat.begin() + shownRow.address);
        load();
        for (const TextRow &row : TextRows())
            EXPECT_EQ(row.box(window()).text(), &row == &shownRow ? QStringLiteral("1") : QString())
                << row.name() << " with the text in " << shownRow.name();
    }
}

// ---- Storing ----------------------------------------------------------------------------------

// Every position of every list stores its row's byte in the row's bits and changes no other bit
// of the image (digit duration also sets digit interval, as its row says).
TEST_F(SettingsControls, EveryPickStoresItsByteAndTouchesNoOther)
{
    fillSettingsBytes(IicDat, 77);
    load();
    auto expected = std::make_unique<MemoryImage>();
    for (const ListRow &row : ListRows()) {
        for (int p = 0; p < Items(row); ++p) {
            *expected = IicDat;
            uint8_t &byte = (*expected)[row.address];
            byte = uint8_t((byte & ~row.bits) | StoredByte(row, p));
            if (row.index == 46)
                (*expected)[0xEC2F] = uint8_t(p);
            list(row.index).setListIndex(p);
            const std::string difference = FirstDifference(IicDat, *expected);
            ASSERT_TRUE(difference.empty()) << Pc(row.index) << " position " << p << ": " << difference;
        }
    }
}

TEST_F(SettingsControls, EveryTickStoresItsBitOrByteAndTouchesNoOther)
{
    fillSettingsBytes(IicDat, 91);
    load();
    auto expected = std::make_unique<MemoryImage>();
    for (const CheckRow &row : CheckRows()) {
        CheckBox &check = box(row.index);
        // Away from what the load showed and back, so that every change runs the store.
        const int start = check.Value();
        for (const int value : {1 - start, start, 1 - start}) {
            *expected = IicDat;
            uint8_t &byte = (*expected)[row.address];
            switch (row.ticks) {
            case Ticks::Normalised:
            case Ticks::Kept:
                byte = uint8_t(value);
                break;
            case Ticks::Bit:
                byte = uint8_t(value ? byte | (1 << row.bit) : byte & ~(1 << row.bit));
                break;
            case Ticks::AllCtdcs:
                byte = value ? 0x99 : 0xAA;
                (*expected)[AllCtdcsCountByte] = value ? 5 : 15;
                break;
            case Ticks::Nothing:
                break;
            }
            check.setValue(value);
            const std::string difference = FirstDifference(IicDat, *expected);
            ASSERT_TRUE(difference.empty()) << "chkPc(" << row.index << ") at " << value << ": " << difference;
        }
    }
}

// Side keys and VOX levels store their position in their own byte. Level 1 at 0 and level 10 at
// 255 put all ten levels back to their defaults instead (a test of its own covers that).
TEST_F(SettingsControls, SideKeysAndVoxLevelsStoreTheirPositionAndTouchNoOtherByte)
{
    fillSettingsBytes(IicDat, 5);
    std::fill_n(IicDat.begin() + VoxLevel0 + 1, 10, uint8_t(100));
    load();
    auto expected = std::make_unique<MemoryImage>();
    const auto pick = [&](const std::string &name, uint16_t address, int position, const std::function<void()> &choose) {
        *expected = IicDat;
        (*expected)[address] = uint8_t(position);
        choose();
        const std::string difference = FirstDifference(IicDat, *expected);
        ASSERT_TRUE(difference.empty()) << name << " position " << position << ": " << difference;
    };
    for (const SideKeyRow &row : SideKeyRows)
        for (int p = 0; p < row.items && !HasFatalFailure(); ++p)
            pick(row.name, row.address, p, [&] { (window().*row.list)->setListIndex(p); });
    for (int level = 1; level <= 10; ++level)
        for (int p = 1; p < 255 && !HasFatalFailure(); ++p)
            pick("cboVoxCmpDat(" + std::to_string(level) + ")", uint16_t(VoxLevel0 + level), p,
                 [&] { window().cboVoxCmpDat[size_t(level)]->setListIndex(p); });
}

// Typing into a text box stores the text in its own field and changes nothing outside it.
TEST_F(SettingsControls, EveryTextBoxStoresIntoItsOwnFieldOnly)
{
    for (const TextRow &row : TextRows()) {
        IicDat.fill(0x5C);
        for (const TextRow &other : TextRows())
            std::fill_n(IicDat.begin() + other.address, other.length, uint8_t(0xFF));
        load();
        const auto before = std::make_unique<MemoryImage>(IicDat);
        row.box(window()).setText(QStringLiteral("1"));
        QApplication::processEvents();
        EXPECT_TRUE(std::equal(row.one.begin(), row.one.end(), IicDat.begin() + row.address)) << row.name();
        for (size_t a = 0; a < IicDat.size(); ++a) {
            const bool inField = (a >= row.address && a < size_t(row.address + row.length)) ||
                                 (a >= row.alsoAddress && a < size_t(row.alsoAddress + row.alsoLength));
            if (!inField && IicDat[a] != (*before)[a]) {
                ADD_FAILURE() << row.name() << " changed 0x" << std::hex << a;
                break;
            }
        }
    }
}

} // namespace
