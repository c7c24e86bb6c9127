/*
 * Builds the adjust fields' storage table once, then stores and shows control positions through
 * it. BuildTable lists each control with its BitField and FieldKind. StoreField writes a position
 * according to the field's kind, and ShowField turns the image's bytes back into a position; both
 * act only on the image passed in. AdjFieldOf looks a field up in the static table, and touches
 * reports which bits a store may change. The power, menu-order and register-default helpers write
 * their fixed addresses directly.
 */
#include "factory/adjustfields.h"

#include <cstdlib>
#include <vector>

namespace modAdjust {
namespace {

// A one-byte field; with the default shift and width it owns the whole byte.
constexpr BitField Byte(int32_t address, uint8_t shift = 0, uint8_t width = 8) { return {address, shift, width, false}; }
// A field inside the little-endian word at address and address + 1.
constexpr BitField Word(int32_t address, uint8_t shift, uint8_t width) { return {address, shift, width, true}; }

// A plain Bits field. The positions value is the number of values the control offers, for example
// 4 for a two-bit field.
constexpr AdjField Bits(std::string_view control, int16_t index, BitField bits, int16_t positions)
{
    return {control, index, FieldKind::Bits, bits, positions};
}

// Deviation: per band and bandwidth an even byte (bar 0) and bits 4-0 of the odd byte (bar 1);
// bits 7-5 of the odd byte belong to the list cboCdVoiSub beside bar 1.
constexpr std::array<std::string_view, 6> DeviationBars{"hscWideDev134174", "hscNarrowDev134174", "hscWideDev200260",
                                                        "hscNarrowDev200260", "hscWideDev400520", "hscNarrowDev400520"};

// AdjFieldOf returns the first entry that matches a control and index, so the order of entries
// here decides any lookup.
std::vector<AdjField> BuildTable()
{
    using namespace ImageMap;
    std::vector<AdjField> t;
    // The adjust window's options.
    t.push_back(Bits("cboCryFre", -1, Byte(CrystalSet, 6, 2), 4));
    t.push_back(Bits("chkRadioFre", -1, Byte(CrystalSet, 1, 1), 2));
    // The high-speed box is stored by kind: ticked writes 0 and clear writes 150.
    t.push_back({"chkBpsHlPara", -1, FieldKind::HighSpeed, Byte(BpsHlPara.first), 2});
    for (int16_t i = 0; i < 3; ++i) {
        // Range 0 normally belongs to VHF and ranges 1 and 2 to UHF, so normalBandIsUhf is true
        // for index 1 and index 2.
        AdjField band{"cboFreBand", i, FieldKind::BandFlag, Byte(FreBandFlag.entry(i)), 2};
        band.normalBandIsUhf = i != 0;
        t.push_back(band);
    }
    t.push_back(Bits("cboCompanName", -1, Byte(CompanNameIdx.first), 3));

    // Squelch tables.
    for (int16_t i = 0; i < SqlWideTbl.count(); ++i) {
        // Both squelch tables are walked with the wide table's count, pairing the wide entry and
        // the narrow entry of each index.
        t.push_back(Bits("cboSqlWide", i, Byte(SqlWideTbl.entry(i)), 256));
        t.push_back(Bits("cboSqlNarrow", i, Byte(SqlNarrowTbl.entry(i)), 256));
    }
    // Deviation bars and their selector lists.
    for (int16_t k = 0; k < 6; ++k) {
        // Each of the six bar pairs takes two bytes. For k = 2, bar 0 is the byte DevPara.first +
        // 4 and bar 1 is at DevPara.first + 5.
        const int32_t base = DevPara.first + 2 * k;
        t.push_back(Bits(DeviationBars[static_cast<size_t>(k)], 0, Byte(base), 256));
        // Bar 1 and cboCdVoiSub split the odd byte without overlap: bits 4-0 give 32 positions and
        // bits 7-5 give 8.
        t.push_back(Bits(DeviationBars[static_cast<size_t>(k)], 1, Byte(base + 1, 0, 5), 32));
        t.push_back(Bits("cboCdVoiSub", k, Byte(base + 1, 5, 3), 8));
    }
    // Receive response and gains.
    t.push_back(Bits("cboRxResp42L", -1, Byte(RxResp42H43H.first), 256));
    t.push_back(Bits("cboRxResp42H", -1, Byte(RxResp42H43H.first + 1), 256));
    t.push_back(Bits("cboRxResp43L", -1, Byte(RxResp42H43H.first + 2), 256));
    t.push_back(Bits("cboRxResp43H", -1, Byte(RxResp42H43H.first + 3), 256));
    // RfGains.first bits 6-0 hold the transmit voice gain and bit 7 holds the PGA gain's bit 4.
    // The next byte has the 44H gain in bits 3-0 and the PGA gain's low bits in bits 7-4.
    t.push_back(Bits("cboVoiceGainTx41H", -1, Byte(RfGains.first, 0, 7), 128));
    t.push_back(Bits("cboGainTx44H", -1, Byte(RfGains.first + 1, 0, 4), 16));
    t.push_back({"cboPgaGain0AH", -1, FieldKind::PgaGain, Byte(RfGains.first), 32});
    // Stored as position + 128, so its 128 positions map to bytes 128-255.
    t.push_back({"cboVoiceGainRx41H", -1, FieldKind::RxVoiceGain, Byte(RxVoiceGain.first), 128});
    // Switch words, registers 34H and 65H, soft mute.
    AdjField mindBase{"chkOffMindBaseCry", -1, FieldKind::SwitchWord, Word(SwitchWordA.first, 0, 16), 2};
    // Ticking this box writes the word 0x0000, and clearing it writes 0x2A28.
    mindBase.ticked = 0x0000;
    mindBase.clear = 0x2A28;
    t.push_back(mindBase);
    AdjField afc{"chkOffAfcFunc", -1, FieldKind::SwitchWord, Word(SwitchWordB.first, 0, 16), 2};
    afc.ticked = 0x7320;
    afc.clear = 0x5320;
    t.push_back(afc);
    // The six register 34H fields cover bits 15, 14, 13, 12-10, 9-5 and 4-0, which is the whole
    // word.
    t.push_back(Bits("chkReg34_Interval_Dr", -1, Word(Reg34H.first, 15, 1), 2));
    t.push_back(Bits("chkReg34_Tone_Step_Dr", -1, Word(Reg34H.first, 14, 1), 2));
    t.push_back(Bits("chkReg34_Limit_Sel", -1, Word(Reg34H.first, 13, 1), 2));
    t.push_back(Bits("cboReg34_Over_Th_Sel", -1, Word(Reg34H.first, 10, 3), 8));
    t.push_back(Bits("cboReg34_Dig_Gain", -1, Word(Reg34H.first, 5, 5), 32));
    t.push_back(Bits("cboReg34_Agc_Thd", -1, Word(Reg34H.first, 0, 5), 32));
    // Reg65H entry 0 is the wide word and entry 1 the narrow word. The weak level is bits 14-12
    // and the strong level bits 11-9.
    t.push_back(Bits("cboReg65H_Weak_Wide", -1, Word(Reg65H.entry(0), 12, 3), 8));
    t.push_back(Bits("cboReg65H_Strong_Wide", -1, Word(Reg65H.entry(0), 9, 3), 8));
    t.push_back(Bits("cboReg65H_Weak_Narr", -1, Word(Reg65H.entry(1), 12, 3), 8));
    t.push_back(Bits("cboReg65H_Strong_Narr", -1, Word(Reg65H.entry(1), 9, 3), 8));
    // The soft-mute byte splits into bit 3 for the switch, bits 7-4 for the time and bits 2-0 for
    // the gain.
    t.push_back(Bits("chkSoftMute", -1, Byte(SoftMute.first, 3, 1), 2));
    t.push_back(Bits("cboMuteTime", -1, Byte(SoftMute.first, 4, 4), 16));
    t.push_back(Bits("cboSoftMuteGain", -1, Byte(SoftMute.first, 0, 3), 8));
    // Squelch parameters: register 5AH counts, threshold pairs, calculation switches.
    for (int16_t k = 0; k < 5; ++k)
        t.push_back(Bits("cboReg5A", k, Word(Reg5A.first, static_cast<uint8_t>(3 * k), 3), 8));
    // The five 3-bit 5AH counts above fill bits 0-14, with k = 4 at bits 14-12. Each threshold
    // word holds a pair: for i = 3 the word is SqlThreshold.first + 2, with the even entry in bits
    // 6-0 and the odd one in bits 13-7.
    for (int16_t i = 0; i < SqlThreshold.size; ++i) {
        const int32_t word = SqlThreshold.first + 2 * (i / 2);
        if (i % 2 == 0)
            t.push_back(Bits("cboSqlThreshold", i, Word(word, 0, 7), 128));
        else
            t.push_back({"cboSqlThreshold", i, FieldKind::SqlThresholdHi, Word(word, 7, 7), 128});
    }
    // Calculation switch n is bit n of the single SqlCaclFlag byte.
    for (int16_t n = 0; n < 8; ++n)
        t.push_back(Bits("chkEnableSqlCacl", n, Byte(SqlCaclFlag.first, static_cast<uint8_t>(n), 1), 2));
    // Battery points, RF-chip power output, delays.
    for (int16_t i = 0; i < BatVoltPara.count(); ++i)
        t.push_back(Bits("cboBatVoltPara", i, Byte(BatVoltPara.entry(i)), 256));
    // Each output owns its whole byte but offers only positions 0-7, so ShowField returns -1 for
    // any larger byte.
    for (int16_t i = 0; i < PwrOutput.count(); ++i)
        t.push_back(Bits("cboRda1846SPwrOutput", i, Byte(PwrOutput.entry(i)), 8));
    for (int16_t i = 0; i < TimeTone.size; ++i)
        t.push_back(Bits("cboTimeTone", i, Byte(TimeTone.first + i), 256));
    return t;
}

// Reads the byte, or the little-endian word, then masks and shifts down. For example, a width-3,
// shift-10 field of the word 0x2986 reads 2.
uint32_t ReadBits(const BitField &b, const MemoryImage &image)
{
    const auto at = static_cast<size_t>(b.address);
    uint32_t v = image[at];
    if (b.word)
        v |= uint32_t(image[at + 1]) << 8;
    return (v & b.mask()) >> b.shift;
}

// A read-modify-write: bits outside the mask are kept, and value bits beyond the width are dropped
// by the mask.
void WriteBits(const BitField &b, uint32_t value, MemoryImage &image)
{
    const auto at = static_cast<size_t>(b.address);
    uint32_t v = image[at];
    if (b.word)
        v |= uint32_t(image[at + 1]) << 8;
    v = (v & ~b.mask()) | ((value << b.shift) & b.mask());
    image[at] = static_cast<uint8_t>(v & 0xFF);
    if (b.word)
        image[at + 1] = static_cast<uint8_t>(v >> 8);
}

// BandOwn is the byte for the range's normal band and BandOther (150) the byte for the other band.
// High-speed off is also stored as 150.
constexpr uint8_t BandOwn = 255;
constexpr uint8_t BandOther = 150;
constexpr uint8_t HighSpeedOff = 150;

} // namespace

// The second entry keeps address -1 and mask 0 when a store changes only one byte.
std::array<ByteMask, 2> AdjField::touches() const
{
    switch (kind) {
    case FieldKind::PgaGain:
        // The PGA gain always touches the same two bits groups, fixed at RfGains, whatever its
        // bits field says.
        return {{{ImageMap::RfGains.first, 0x80}, {ImageMap::RfGains.first + 1, 0xF0}}};
    case FieldKind::SqlThresholdHi:
        // Changes bit 7 of the low byte and all of the high byte.
        return {{{bits.address, 0x80}, {bits.address + 1, 0xFF}}};
    case FieldKind::SwitchWord:
        return {{{bits.address, 0xFF}, {bits.address + 1, 0xFF}}};
    case FieldKind::RxVoiceGain:
    case FieldKind::BandFlag:
    case FieldKind::HighSpeed:
        return {{{bits.address, 0xFF}, {}}};
    case FieldKind::Bits:
        break;
    }
    const uint32_t m = bits.mask();
    if (!bits.word)
        return {{{bits.address, static_cast<uint8_t>(m)}, {}}};
    return {{{bits.address, static_cast<uint8_t>(m & 0xFF)}, {bits.address + 1, static_cast<uint8_t>(m >> 8)}}};
}

// Every kind first rejects positions outside 0..positions-1, so nothing below sees a negative or
// oversized value.
bool StoreField(const AdjField &field, int position, MemoryImage &image)
{
    if (position < 0 || position >= field.positions)
        return false;
    const auto p = static_cast<uint32_t>(position);
    const auto at = static_cast<size_t>(field.bits.address);
    switch (field.kind) {
    case FieldKind::Bits:
        WriteBits(field.bits, p, image);
        break;
    case FieldKind::RxVoiceGain:
        // For example, position 14 stores byte 142.
        image[at] = static_cast<uint8_t>(p + 128);
        break;
    case FieldKind::PgaGain: {
        const auto hiAt = static_cast<size_t>(ImageMap::RfGains.first);
        // Position 21 (0b10101) sets bit 7 of the first byte and stores 5 in the high nibble of
        // the next byte. The voice gain and 44H bits beside them are kept.
        image[hiAt] = static_cast<uint8_t>((image[hiAt] & 0x7F) | ((p & 0x10) << 3));
        image[hiAt + 1] = static_cast<uint8_t>((image[hiAt + 1] & 0x0F) | ((p & 0x0F) << 4));
        break;
    }
    case FieldKind::SqlThresholdHi:
        // The high byte is rewritten whole: bits 15-14 of the word become 0.
        image[at + 1] = static_cast<uint8_t>(p >> 1);
        // Position 100 puts 50 in the high byte and 0 in bit 7 of the low byte.
        image[at] = static_cast<uint8_t>((image[at] & 0x7F) | ((p & 1) << 7));
        break;
    case FieldKind::SwitchWord: {
        // The whole word is replaced, so any other bits in it are lost.
        const uint16_t w = p == 1 ? field.ticked : field.clear;
        image[at] = static_cast<uint8_t>(w & 0xFF);
        image[at + 1] = static_cast<uint8_t>(w >> 8);
        break;
    }
    case FieldKind::BandFlag: {
        const bool uhf = p == 1;
        // For range 0, position 0 (VHF) stores 255 and position 1 stores 150. For ranges 1 and 2
        // it is the other way round.
        image[at] = uhf == field.normalBandIsUhf ? BandOwn : BandOther;
        break;
    }
    case FieldKind::HighSpeed:
        image[at] = p == 1 ? 0 : HighSpeedOff;
        break;
    }
    return true;
}

int ShowField(const AdjField &field, const MemoryImage &image)
{
    const uint8_t byte = image[static_cast<size_t>(field.bits.address)];
    switch (field.kind) {
    case FieldKind::Bits:
    case FieldKind::SqlThresholdHi: {
        const auto v = static_cast<int>(ReadBits(field.bits, image));
        // A SqlThresholdHi field offers all 128 values of its 7 bits, so only a Bits field
        // narrower than its bits can show -1 here.
        return v < field.positions ? v : -1;
    }
    case FieldKind::RxVoiceGain:
        return byte >= 128 ? byte - 128 : -1;
    case FieldKind::PgaGain: {
        const auto at = static_cast<size_t>(ImageMap::RfGains.first);
        // Reverses the PGA store: 16 times bit 7 of the first byte plus the next byte's high
        // nibble.
        return 16 * (image[at] >> 7) + (image[at + 1] >> 4);
    }
    case FieldKind::SwitchWord:
        // Only the exact ticked word shows as ticked; the clear word or any other word shows as
        // clear.
        return (byte | (image[static_cast<size_t>(field.bits.address) + 1] << 8)) == field.ticked ? 1 : 0;
    case FieldKind::BandFlag:
        // 150 marks the other band; any other byte counts as the range's own band.
        return (byte == BandOther) == field.normalBandIsUhf ? 0 : 1;
    case FieldKind::HighSpeed:
        return byte == 0 ? 1 : 0;
    }
    return -1;
}

// Built on the first call and kept for the program's lifetime, so the returned span stays valid.
std::span<const AdjField> AdjFieldTable()
{
    static const std::vector<AdjField> table = BuildTable();
    return table;
}

// A linear search over the table; a name or index that is not found aborts instead of returning.
const AdjField &AdjFieldOf(std::string_view control, int index)
{
    for (const AdjField &f : AdjFieldTable())
        if (f.control == control && f.index == index)
            return f;
    std::abort();
}

void StorePwrAdj(int list, int position, MemoryImage &image)
{
    // A list or position out of range is ignored, and the sum is not refreshed either.
    if (list < 0 || list >= PwrAdjListCount || position < 0 || position > 255)
        return;
    image[static_cast<size_t>(ImageMap::PwrAdjTbl.entry(list))] = static_cast<uint8_t>(position);
    RefreshPwrAdjSum(image);
}

int32_t MenuMapAddress(int row)
{
    // Row 1 maps to MenuMapRow1. No range check is made here; StoreMenuChoice and MenuRowName
    // check the row first.
    return ImageMap::MenuMapRow1 + row - 1;
}

void StoreMenuChoice(int row, int comboIndex, MemoryImage &image)
{
    if (row < 1 || row > MenuGridRows)
        return;
    // Combo index 1 stores 0, and index 0 or -1 stores 0xFF.
    image[static_cast<size_t>(MenuMapAddress(row))] = comboIndex >= 1 ? static_cast<uint8_t>(comboIndex - 1) : 0xFF;
}

void StoreReg34HDefault(MemoryImage &image)
{
    // The low byte is written first: 0x86 then 0x29 makes the little-endian word 0x2986.
    image[static_cast<size_t>(ImageMap::Reg34H.first)] = 0x86;
    image[static_cast<size_t>(ImageMap::Reg34H.first + 1)] = 0x29;
}

void StoreReg65HDefault(MemoryImage &image)
{
    // Two little-endian words: 0x248A for wide and 0x2494 for narrow.
    constexpr std::array<uint8_t, 4> Default{0x8A, 0x24, 0x94, 0x24};
    for (size_t i = 0; i < Default.size(); ++i)
        image[static_cast<size_t>(ImageMap::Reg65H.first) + i] = Default[i];
}

} // namespace modAdjust
