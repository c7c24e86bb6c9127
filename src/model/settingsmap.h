#pragma once
// The settings map: which image byte or bit each settings control of the channel window edits,
// how a stored byte is shown (bound, default, decoding) and how a choice is stored. One row per
// index of the control arrays cboPc(0..77) and chkPc(0..43); an index tied to nothing has the
// rule None. The loading order, the side-key lists, the code boxes and the VOX comparator
// defaults are tables here too, so the window and the template generator share them.
#include "model/memoryimage.h"

#include <array>
#include <cstdint>

namespace settingsmap {

// How a list's byte is shown and stored.
enum class ComboRule : uint8_t {
    None,              // tied to nothing: not loaded, stores nothing
    Position,          // the byte is the list position
    VoiceAnnunciation, // position 1 stores 2, any other 0; a byte other than 0 shows 1 (rewritten 2)
    NonZeroIsOne,      // position 1 stores 1, any other 0; a byte other than 0 shows 1 (rewritten 1)
    TwoBitMode,        // two bits from `bit`: low bit set shows 1, else high bit set 0, else 2
    Bit,               // one bit: set shows position 1
    StunGroupCode,     // positions 1-6 are the code characters A B C D * #; anything else 0
    StunType,          // 1 shows position 1; anything else position 0, rewritten 0
    Volume,            // the volume sequence table's byte of the position
    MenuSort,          // 1 shows 0, 2 shows 2, anything else 1; position 0 stores 1, 1 stores 0
};

// How a check box's byte is shown and stored.
enum class CheckRule : uint8_t {
    None,           // tied to nothing
    FlagNormalised, // a byte other than 0 ticks the box and is rewritten 1
    FlagKept,       // a byte other than 0 ticks the box and stays as it is
    Bit,            // one bit of a shared byte
    AllCtdcs,       // the pair 0xE72C / 0xE72B: 0x99 / 5 ticked, 0xAA / 15 clear
};

// 255 as a bound: every byte is valid.
inline constexpr uint8_t NoBound = 0xFF;

struct ComboRow {
    ComboRule rule;
    uint16_t address;
    uint8_t bound;       // a byte above it is replaced by defaultByte before it is shown
    uint8_t defaultByte; // also the byte a new data file holds
    uint8_t items;       // the list's length; a position at or beyond it names no item
    uint8_t bit = 0;     // Bit: its number; TwoBitMode: the lower bit of the field
};

struct CheckRow {
    CheckRule rule;
    uint16_t address;
    uint8_t bit = 0;
};

inline constexpr int ComboCount = 78;
inline constexpr int CheckCount = 44;

inline constexpr std::array<ComboRow, ComboCount> Combos = [] {
    using enum ComboRule;
    return std::array<ComboRow, ComboCount>{{
    /* 0 */ {None, 0, 0, 0, 0},
    /* 1 */ {None, 0, 0, 0, 0},
    /* 2 */ {None, 0, 0, 0, 0},
    /* 3 */ {None, 0, 0, 0, 0},
    /* 4 */ {Position, 0xEC0C, 20, 2, 21},
    /* 5 */ {Position, 0xEC43, 10, 0, 11},
    /* 6 */ {VoiceAnnunciation, 0xEC16, 2, 0, 2},
    /* 7 */ {Position, 0xEC42, 5, 0, 6},
    /* 8 */ {Position, 0xEC05, 9, 5, 10},
    /* 9 */ {Position, 0xEC15, 8, 0, 9},
    /* 10 */ {Position, 0xEC58, 30, 10, 31},
    /* 11 */ {TwoBitMode, 0xEC92, NoBound, 0, 3, 0},
    /* 12 */ {TwoBitMode, 0xEC92, NoBound, 0, 3, 2},
    /* 13 */ {Position, 0xEC41, 7, 4, 8},
    /* 14 */ {Position, 0xEC23, 24, 0, 25},
    /* 15 */ {Position, 0xEC03, 9, 4, 10},
    /* 16 */ {Position, 0xEC46, 5, 2, 6},
    /* 17 */ {None, 0, 0, 0, 0},
    // 0xEC4D is also cboPc(62)'s, which offers channels up to 128: the shared byte keeps that
    // bound, and this list shows no item for a channel above its 16.
    /* 18 */ {Position, 0xEC4D, 128, 0, 17},
    /* 19 */ {None, 0, 0, 0, 0},
    /* 20 */ {Position, 0xEC14, NoBound, 0, 3},
    /* 21 */ {Position, 0xEC4E, 25, 3, 26},
    /* 22 */ {Position, 0xEC1D, 25, 3, 26},
    /* 23 */ {Position, 0xEC13, 10, 0, 11},
    /* 24 */ {Position, 0xEC48, NoBound, 0, 3},
    /* 25 */ {Position, 0xEC49, 250, 30, 251},
    /* 26 */ {Position, 0xEC9B, 150, 150, 151},
    /* 27 */ {Position, 0xEC9C, 150, 150, 151},
    /* 28 */ {Bit, 0xEC9A, NoBound, 0, 2, 3},
    /* 29 */ {Position, 0xEC44, 31, 17, 32},
    /* 30 */ {Position, 0xEC45, 15, 15, 16},
    /* 31 */ {Position, 0xEC93, 24, 0, 25},
    /* 32 */ {Position, 0xEC17, 2, 0, 3},
    /* 33 */ {NonZeroIsOne, 0xEC5D, NoBound, 0, 2},
    /* 34 */ {Position, 0xE712, NoBound, 0, 0},
    /* 35 */ {Position, 0xE713, NoBound, 0, 0},
    /* 36 */ {Position, 0xE714, NoBound, 0, 0},
    /* 37 */ {Position, 0xE715, NoBound, 0, 0},
    /* 38 */ {Bit, 0xE711, NoBound, 0, 2, 2},
    /* 39 */ {NonZeroIsOne, 0xEC5E, NoBound, 0, 2},
    /* 40 */ {Position, 0xEC5C, 128, 0, 129},
    /* 41 */ {Position, 0xEC07, 7, 4, 8},
    /* 42 */ {Position, 0xEC08, 3, 1, 4},
    /* 43 */ {Position, 0xEC09, 3, 0, 4},
    /* 44 */ {Position, 0xEC0A, 3, 0, 4},
    /* 45 */ {Position, 0xEC2D, 250, 40, 251},
    /* 46 */ {Position, 0xEC2E, 247, 247, 248},
    /* 47 */ {Position, 0xEC2F, 247, 247, 248},
    /* 48 */ {None, 0, 0, 0, 0},
    /* 49 */ {Position, 0xEC37, 250, 250, 251},
    /* 50 */ {Position, 0xEC38, 6, 0, 7},
    /* 51 */ {Position, 0xEC39, 250, 0, 251},
    /* 52 */ {StunGroupCode, 0xE146, NoBound, 0, 7},
    /* 53 */ {StunType, 0xE149, NoBound, 0, 2},
    /* 54 */ {Position, 0xEC3E, 250, 250, 251},
    /* 55 */ {Position, 0xEC5F, 250, 250, 251},
    /* 56 */ {Position, 0xEC5A, 199, 0, 200},
    /* 57 */ {Volume, 0xE602, NoBound, 0, 0},
    /* 58 */ {None, 0, 0, 0, 0},
    /* 59 */ {Position, 0xEC9F, 10, 10, 11},
    /* 60 */ {None, 0, 0, 0, 0},
    /* 61 */ {Position, 0xEC4C, 128, 0, 129},
    /* 62 */ {Position, 0xEC4D, 128, 0, 129},
    /* 63 */ {None, 0, 0, 0, 0},
    /* 64 */ {None, 0, 0, 0, 0},
    /* 65 */ {Position, 0xEC35, 199, 0, 200},
    /* 66 */ {Position, 0xEC34, 128, 0, 129},
    /* 67 */ {None, 0, 0, 0, 0},
    /* 68 */ {Position, 0xEC31, 250, 10, 251},
    /* 69 */ {Position, 0xEC33, 199, 0, 200},
    /* 70 */ {Position, 0xEC32, 128, 0, 129},
    /* 71 */ {Position, 0xEC01, 4, 4, 5},
    /* 72 */ {Position, 0xEC21, 10, 7, 11},
    /* 73 */ {Position, 0xEC55, 1, 0, 2},
    /* 74 */ {Position, 0xEC56, 250, 30, 251},
    /* 75 */ {Volume, 0xEC98, NoBound, 0, 0},
    /* 76 */ {MenuSort, 0xECA5, NoBound, 0, 3},
    /* 77 */ {Position, 0xECA9, 150, 150, 151},
    }};
}();

inline constexpr std::array<CheckRow, CheckCount> Checks = [] {
    using enum CheckRule;
    return std::array<CheckRow, CheckCount>{{
    /* 0 */ {CheckRule::None, 0},
    /* 1 */ {CheckRule::None, 0},
    /* 2 */ {FlagNormalised, 0xEC1B},
    /* 3 */ {FlagNormalised, 0xEC0B},
    /* 4 */ {FlagNormalised, 0xEC0E},
    /* 5 */ {CheckRule::Bit, 0xEC9A, 5},
    /* 6 */ {CheckRule::Bit, 0xEC9A, 1},
    /* 7 */ {CheckRule::Bit, 0xEC9A, 0},
    /* 8 */ {FlagNormalised, 0xEC29},
    /* 9 */ {FlagNormalised, 0xEC47},
    /* 10 */ {CheckRule::None, 0},
    /* 11 */ {CheckRule::Bit, 0xEC9A, 6},
    /* 12 */ {CheckRule::Bit, 0xEC9A, 7},
    /* 13 */ {FlagNormalised, 0xEC50},
    /* 14 */ {CheckRule::None, 0},
    /* 15 */ {FlagNormalised, 0xEC4B},
    /* 16 */ {CheckRule::None, 0},
    /* 17 */ {FlagNormalised, 0xEC59},
    /* 18 */ {FlagNormalised, 0xEC4A},
    /* 19 */ {CheckRule::None, 0},
    /* 20 */ {CheckRule::Bit, 0xEC9A, 4},
    /* 21 */ {CheckRule::Bit, 0xEC9D, 0},
    /* 22 */ {CheckRule::Bit, 0xEC9D, 1},
    /* 23 */ {CheckRule::Bit, 0xEC9D, 2},
    /* 24 */ {FlagNormalised, 0xEC0F},
    /* 25 */ {CheckRule::None, 0},
    /* 26 */ {FlagNormalised, 0xEC2B},
    /* 27 */ {FlagNormalised, 0xEC3A},
    /* 28 */ {FlagNormalised, 0xEC3D},
    /* 29 */ {FlagKept, 0xEC2C},
    /* 30 */ {FlagKept, 0xEC29},
    /* 31 */ {FlagKept, 0xEC3F},
    /* 32 */ {FlagKept, 0xEC5B},
    /* 33 */ {CheckRule::Bit, 0xEC9D, 5},
    /* 34 */ {FlagKept, 0xEC60},
    /* 35 */ {CheckRule::Bit, 0xECA2, 4},
    /* 36 */ {CheckRule::None, 0},
    /* 37 */ {AllCtdcs, 0xE72C},
    /* 38 */ {CheckRule::Bit, 0xECA2, 5},
    /* 39 */ {CheckRule::Bit, 0xECA3, 0},
    /* 40 */ {CheckRule::Bit, 0xECA3, 1},
    /* 41 */ {CheckRule::None, 0},
    /* 42 */ {CheckRule::Bit, 0xECA3, 3},
    /* 43 */ {CheckRule::Bit, 0xEC9A, 2},
    }};
}();

// "Support All CTCSS/DCS": the flag byte and the byte that follows it.
inline constexpr uint16_t AllCtdcsFlag = 0xE72C;
inline constexpr uint16_t AllCtdcsCount = 0xE72B;

// The order in which the settings load shows the lists and the boxes. cboPc(36) is enabled
// right after 36 has been loaded, before 37.
inline constexpr std::array<int16_t, 66> ComboLoadOrder{
    4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 59, 61, 62, 23, 24,
    25, 26, 27, 77, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 56, 70, 69, 68, 66,
    65, 71, 72, 75, 76, 73, 74, 41, 42, 43, 44, 45, 46, 47, 49, 50, 51, 52, 53, 54, 55, 57};
inline constexpr std::array<int16_t, 35> CheckLoadOrder{2,  3,  4,  5,  43, 39, 40, 42, 6,  7,  33, 34,
                                                         35, 37, 38, 8,  9,  11, 12, 13, 15, 17, 18, 20,
                                                         21, 22, 23, 24, 26, 29, 30, 31, 32, 27, 28};

// The four bytes the list set-up bounds while it fills their lists: cboPc(45), (46), (47), (50).
inline constexpr std::array<int16_t, 4> ListSetUpClamps{45, 46, 47, 50};

// Side-key lists in the order the settings load fills them.
enum class SideKey : uint8_t { Sk3Short, Sk3Long, Sk1Short, Sk1Long, Sk2Short, Sk2Long };
struct SideKeyRow {
    SideKey key;
    uint16_t address;
    uint8_t items; // 8 for a short press, 9 for a long one; the byte's bound is items - 1
};
inline constexpr std::array<SideKeyRow, 6> SideKeys{{
    {SideKey::Sk3Short, 0xEC62, 8},
    {SideKey::Sk3Long, 0xEC63, 9},
    {SideKey::Sk1Short, 0xEC24, 8},
    {SideKey::Sk1Long, 0xEC25, 9},
    {SideKey::Sk2Short, 0xEC26, 8},
    {SideKey::Sk2Long, 0xEC27, 9},
}};

// Code boxes txtPc(4..7): DTMF-style code texts of one byte a character.
struct CodeBoxRow {
    int16_t box;
    uint16_t address;
    uint8_t length;
};
inline constexpr std::array<CodeBoxRow, 4> CodeBoxes{{
    {4, 0xE100, 16},
    {5, 0xE110, 16},
    {6, 0xE120, 10},
    {7, 0xE130, 10},
}};
// The stun code enables "Stun Type" from this many characters on.
inline constexpr int StunTypeCodeLength = 3;

// VOX comparator levels 1-10 (0xE721-0xE72A) as the "Default" button sets them.
inline constexpr std::array<uint8_t, 10> VoxCmpDefaults{170, 160, 150, 140, 130, 120, 110, 100, 90, 80};

// The row of an index; nullptr outside the array.
const ComboRow *comboRow(int index);
const CheckRow *checkRow(int index);

// Load: repairs the byte as the row says (a byte above the bound takes the default; the mapped
// rules rewrite theirs) and returns the position to show, -1 when the byte names no item of the
// list. A row tied to nothing returns -1 and touches nothing.
int LoadCombo(int index, MemoryImage &image = IicDat);
// Store: writes the position by the row's rule; a bit rule changes only its bits. A position of
// -1 (no selection) or one the list does not hold stores nothing.
void StoreCombo(int index, int position, MemoryImage &image = IicDat);

// Load and store of a check box: ticked or not, with the repairs of its row.
bool LoadCheck(int index, MemoryImage &image = IicDat);
void StoreCheck(int index, bool ticked, MemoryImage &image = IicDat);

// A side-key list: a byte above the bound becomes 0; the position to show.
int LoadSideKey(const SideKeyRow &row, MemoryImage &image = IicDat);

// Writes the byte a new data file holds for every mapped setting: each row's default, the
// side keys 0, the VOX comparator defaults, "Support All CTCSS/DCS" clear.
void WriteDefaultSettings(MemoryImage &image);

} // namespace settingsmap
