/*
 * Applies the row tables of settingsmap.h to the memory image: the load functions repair a
 * control's byte in place and return what the control shows, and the store functions write the
 * control's choice back by the same rule. Rows are looked up by control index through comboRow and
 * checkRow, so an index outside the arrays has no effect. Bit rules share a byte with other rows
 * and change only their own bits through putBit. WriteDefaultSettings fills a new image from the
 * same tables.
 */
#include "model/settingsmap.h"

#include "model/volumetable.h"

#include <algorithm>

namespace settingsmap {
namespace {

// The stun group code characters A, B, C, D, * and # of positions 1-6.
constexpr std::array<uint8_t, 6> StunGroupBytes{0x41, 0x42, 0x43, 0x44, 0x2A, 0x23};

uint8_t bitMask(uint8_t bit)
{
    return uint8_t(1u << bit);
}

bool bitSet(const MemoryImage &image, uint16_t address, uint8_t bit)
{
    return (image[address] & bitMask(bit)) != 0;
}

void putBit(MemoryImage &image, uint16_t address, uint8_t bit, bool set)
{
    image[address] = set ? uint8_t(image[address] | bitMask(bit)) : uint8_t(image[address] & ~bitMask(bit));
}

// The length of the list a row's position must lie in; the volume and alarm lists hold every
// byte value.
int listLength(const ComboRow &row)
{
    return row.items == 0 ? 256 : row.items;
}

} // namespace

const ComboRow *comboRow(int index)
{
    return index >= 0 && index < ComboCount ? &Combos[size_t(index)] : nullptr;
}

const CheckRow *checkRow(int index)
{
    return index >= 0 && index < CheckCount ? &Checks[size_t(index)] : nullptr;
}

int LoadCombo(int index, MemoryImage &image)
{
    const ComboRow *row = comboRow(index);
    if (!row || row->rule == ComboRule::None)
        return -1;
    // A reference into the image: each repair below writes the image itself. The bound test runs
    // before the rule, so row 4 (bound 20, default 2) turns a byte 25 into 2 and shows position 2.
    uint8_t &byte = image[row->address];
    if (byte > row->bound)
        byte = row->defaultByte;
    int position = -1;
    switch (row->rule) {
    case ComboRule::None:
        return -1;
    case ComboRule::Position:
        position = byte;
        break;
    case ComboRule::VoiceAnnunciation:
        position = byte != 0 ? 1 : 0;
        if (byte != 0)
            byte = 2;
        break;
    case ComboRule::NonZeroIsOne:
        position = byte != 0 ? 1 : 0;
        if (byte != 0)
            byte = 1;
        break;
    case ComboRule::TwoBitMode:
        // Row 11 (bit 0): bit 0 set shows 1 whatever bit 1 holds; only bit 1 set shows 0; both
        // clear shows 2.
        position = bitSet(image, row->address, row->bit) ? 1 : bitSet(image, row->address, uint8_t(row->bit + 1)) ? 0 : 2;
        break;
    case ComboRule::Bit:
        position = bitSet(image, row->address, row->bit) ? 1 : 0;
        break;
    case ComboRule::StunGroupCode: {
        const auto *found = std::find(StunGroupBytes.begin(), StunGroupBytes.end(), byte);
        if (found == StunGroupBytes.end()) {
            byte = 0;
            position = 0;
        } else {
            position = int(found - StunGroupBytes.begin()) + 1;
        }
        break;
    }
    case ComboRule::StunType:
        if (byte != 1)
            byte = 0;
        position = byte;
        break;
    case ComboRule::Volume:
        position = modChMem::VolumeDatFindSeq(byte);
        break;
    case ComboRule::MenuSort:
        position = byte == 1 ? 0 : byte == 2 ? 2 : 1;
        break;
    }
    // A byte within the bound can still lie past the list: row 18 keeps a byte 20, since its bound
    // of 128 serves the shared cboPc(62), but returns -1 because its list holds 17 items.
    return position < listLength(*row) ? position : -1;
}

void StoreCombo(int index, int position, MemoryImage &image)
{
    const ComboRow *row = comboRow(index);
    // The range test uses the same list length as the load, so a Volume row accepts positions
    // 0..255.
    if (!row || position < 0 || position >= listLength(*row))
        return;
    uint8_t &byte = image[row->address];
    switch (row->rule) {
    case ComboRule::None:
        return;
    case ComboRule::Position:
        byte = uint8_t(position);
        return;
    case ComboRule::VoiceAnnunciation:
        byte = position == 1 ? 2 : 0;
        return;
    case ComboRule::NonZeroIsOne:
    case ComboRule::StunType:
        byte = position == 1 ? 1 : 0;
        return;
    case ComboRule::TwoBitMode:
        // Position 1 sets the low bit and clears the high one, 0 does the reverse, 2 clears both,
        // matching the load's decoding.
        putBit(image, row->address, row->bit, position == 1);
        putBit(image, row->address, uint8_t(row->bit + 1), position == 0);
        return;
    case ComboRule::Bit:
        putBit(image, row->address, row->bit, position == 1);
        return;
    case ComboRule::StunGroupCode:
        byte = position == 0 ? 0 : StunGroupBytes[size_t(position - 1)];
        return;
    case ComboRule::Volume:
        byte = modChMem::VolumeSeqTbl[size_t(position)];
        return;
    case ComboRule::MenuSort:
        // The inverse of the load's mapping: position 0 stores 1, 2 stores 2, 1 stores 0.
        byte = position == 0 ? 1 : position == 2 ? 2 : 0;
        return;
    }
}

bool LoadCheck(int index, MemoryImage &image)
{
    const CheckRow *row = checkRow(index);
    if (!row)
        return false;
    switch (row->rule) {
    case CheckRule::None:
        return false;
    case CheckRule::FlagNormalised:
        if (image[row->address] != 0)
            image[row->address] = 1;
        return image[row->address] != 0;
    case CheckRule::FlagKept:
        return image[row->address] != 0;
    case CheckRule::Bit:
        return bitSet(image, row->address, row->bit);
    case CheckRule::AllCtdcs: {
        // Only 0x99 ticks the box; the count byte is rewritten on every load to match the flag,
        // while the flag itself is left as read.
        const bool ticked = image[AllCtdcsFlag] == 0x99;
        image[AllCtdcsCount] = ticked ? 5 : 15;
        return ticked;
    }
    }
    return false;
}

void StoreCheck(int index, bool ticked, MemoryImage &image)
{
    const CheckRow *row = checkRow(index);
    if (!row)
        return;
    switch (row->rule) {
    case CheckRule::None:
        return;
    case CheckRule::FlagNormalised:
    case CheckRule::FlagKept:
        // FlagKept differs from FlagNormalised only on load: both store 1 or 0.
        image[row->address] = ticked ? 1 : 0;
        return;
    case CheckRule::Bit:
        putBit(image, row->address, row->bit, ticked);
        return;
    case CheckRule::AllCtdcs:
        image[AllCtdcsFlag] = ticked ? 0x99 : 0xAA;
        image[AllCtdcsCount] = ticked ? 5 : 15;
        return;
    }
}

int LoadSideKey(const SideKeyRow &row, MemoryImage &image)
{
    uint8_t &byte = image[row.address];
    // Bytes 0..items-1 stay: with 8 items, a byte of 8 or above becomes 0.
    if (byte > row.items - 1)
        byte = 0;
    return byte;
}

void WriteDefaultSettings(MemoryImage &image)
{
    // Bit rows share their byte with others; a new file holds the whole byte at its default.
    for (const ComboRow &row : Combos)
        if (row.rule != ComboRule::None)
            image[row.address] = row.defaultByte;
    // Check rows run after the combo rows, so a byte shared by both, such as 0xEC9A, ends at 0; a
    // Bit check row clears its whole byte.
    for (const CheckRow &row : Checks) {
        if (row.rule == CheckRule::AllCtdcs)
            StoreCheck(int(&row - Checks.data()), false, image);
        else if (row.rule != CheckRule::None)
            image[row.address] = 0;
    }
    for (const SideKeyRow &row : SideKeys)
        image[row.address] = 0;
    // The ten levels go into the VoxCmpDat range, starting at its first byte.
    std::copy(VoxCmpDefaults.begin(), VoxCmpDefaults.end(), image.begin() + ImageMap::VoxCmpDat.first);
}

} // namespace settingsmap
