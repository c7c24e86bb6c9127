#pragma once
// The factory adjust fields: where each control of the adjust and more-adjust windows keeps its
// value in the memory image (pages 58, 59 and 62), how a chosen position is stored there, and
// which position the display shows for the bytes found there. The windows hold the controls and
// call these; every store changes the field's own bits and nothing else (the few exceptions are
// noted at their entries).
#include "model/memoryimage.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace modAdjust {

// Bits of the image that a field owns: `width` bits from bit `shift` of one byte, or of the
// little-endian word at `address` when `word` is set.
struct BitField {
    int32_t address = 0;
    uint8_t shift = 0;
    uint8_t width = 8;
    bool word = false;

    constexpr uint32_t mask() const { return ((1u << width) - 1u) << shift; }
};

// How a field is stored and shown, beyond plain bits.
enum class FieldKind : uint8_t {
    Bits,           // the position is the value of the bits
    RxVoiceGain,    // the byte holds position + 128
    PgaGain,        // 5 bits split: bit 4 in 0xE81B bit 7, bits 3-0 in 0xE81C bits 7-4
    SqlThresholdHi, // bits 13-7 of the word; the store rewrites the whole high byte (bits 15-14 become 0)
    SwitchWord,     // a check box: ticked writes one word, clear another; ticked shows only that word
    BandFlag,       // "VHF段" / "UHF段": 255 for the band the range normally belongs to, else 150
    HighSpeed,      // a check box: ticked stores 0, clear 150
};

// One byte and the bits of it a field may change.
struct ByteMask {
    int32_t address = -1;
    uint8_t mask = 0;
};

struct AdjField {
    std::string_view control; // control name, as the windows name it
    int16_t index;            // element of a control array, -1 for a single control
    FieldKind kind;
    BitField bits;            // Bits, RxVoiceGain, SqlThresholdHi, BandFlag, HighSpeed: the storage
    int16_t positions;        // list entries, or 2 for a check box (0 clear, 1 ticked), bar maximum + 1
    uint16_t ticked = 0;      // SwitchWord: the word of a ticked box
    uint16_t clear = 0;       // SwitchWord: the word of a clear box
    bool normalBandIsUhf = false; // BandFlag: the range normally belongs to UHF

    // The bytes and bits a store may change.
    std::array<ByteMask, 2> touches() const;
};

// Stores a position (list position, check-box value or bar value) into the field. A position
// outside 0..positions-1 writes nothing and returns false.
bool StoreField(const AdjField &field, int position, MemoryImage &image = IicDat);
// The position the display shows for the image's bytes; -1 when the bytes name no position of
// the control (a power output of 8 to 15, for example).
int ShowField(const AdjField &field, const MemoryImage &image = IicDat);

// Every field of the two adjust windows.
std::span<const AdjField> AdjFieldTable();
// The field of a control (index -1 for a single control). Every name the windows use is in the
// table; an unknown name is a programming error and ends the program.
const AdjField &AdjFieldOf(std::string_view control, int index = -1);

// The power-level lists: position i of list i is the byte 0xF800 + i; each store also refreshes
// the table's sum (RefreshPwrAdjSum).
inline constexpr int PwrAdjListCount = 51;
void StorePwrAdj(int list, int position, MemoryImage &image = IicDat);

// The menu-order grid: row r (from 1) is the byte 0xEA7F + r. The grid's combo index 1 or more
// stores index - 1; 0 (the empty place) or -1 (nothing chosen) stores 255.
inline constexpr int MenuGridRows = 40; // data rows 1-40: 0xEA80-0xEAA7
int32_t MenuMapAddress(int row);
void StoreMenuChoice(int row, int comboIndex, MemoryImage &image = IicDat);

// The two default buttons: register 34H = 0x2986, register 65H wide 0x248A and narrow 0x2494.
void StoreReg34HDefault(MemoryImage &image = IicDat);
void StoreReg65HDefault(MemoryImage &image = IicDat);

} // namespace modAdjust
