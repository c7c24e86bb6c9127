/*
 * Decodes each channel's 16-byte record and name slot from the memory image into ChInfo, ToneTxt,
 * NameBuf and BandHidden, and encodes them back. The Ic* functions read one part of a record and
 * the Ci* functions write the same part; each does nothing for a channel number with no ImageMap
 * entry. IicDatToChInfo and ChInfoToIicDat run them for rows 1..HandledRowCount(). The option bits
 * of record bytes 12-15 are described once in OptionFields and both directions work from that
 * table. A record decoded as outside the band windows stays untouched on encode until its row gets
 * a frequency again.
 */
#include "model/channeltable.h"

#include "model/chmemview.h"
#include "model/frequency.h"
#include "model/radiochars.h"
#include "model/tonewords.h"
#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modChMem {

namespace {

enum class FieldKind : uint8_t {
    Flag,   // one bit, written 1 only for exactly 1
    Choice, // written only for 1..maxValue, else 0; a read above maxValue counts as 0
    Count,  // written capped at maxValue (the cap is kept in the table); below 0 written as 0
};

// One bit field: width bits starting at bit shift of record byte `byte`, held in table column
// `column`; maxValue bounds or caps the value according to kind.
struct OptionField {
    int column;
    int byte; // record byte 12..15
    int shift;
    int width;
    FieldKind kind;
    int maxValue;
};

// Option bit fields of record bytes 12-15 and the table columns that hold them.
constexpr std::array<OptionField, 13> OptionFields{{
    {18, 12, 7, 1, FieldKind::Flag, 1},
    {9, 12, 6, 1, FieldKind::Flag, 1},   // VOX
    {6, 12, 5, 1, FieldKind::Flag, 1},   // wide / narrow
    {5, 12, 4, 1, FieldKind::Flag, 1},   // power
    {7, 12, 2, 1, FieldKind::Flag, 1},   // scan
    {8, 12, 0, 2, FieldKind::Choice, 2}, // busy-channel lockout; pattern 3 means off
    {17, 13, 6, 2, FieldKind::Choice, 3},
    {10, 13, 5, 1, FieldKind::Flag, 1},
    {14, 13, 0, 4, FieldKind::Count, 15},
    {12, 14, 6, 2, FieldKind::Choice, 3}, // PTT ID
    {16, 14, 0, 5, FieldKind::Count, 31},
    {13, 15, 6, 2, FieldKind::Choice, 3},
    {15, 15, 0, 5, FieldKind::Count, 31},
}};

// Bits of bytes 12-15 that belong to no field and survive an encode (byte 12 keeps none).
constexpr std::array<uint8_t, 4> KeptBits{0x00, 0x10, 0x20, 0x20};

// Every per-channel codec below checks this first, so a channel number with no record entry is
// ignored.
bool isChannel(int ch)
{
    return ImageMap::ChRecord.hasEntry(ch);
}

uint32_t recordAddr(int ch)
{
    return static_cast<uint32_t>(ImageMap::ChRecord.entry(ch));
}

uint32_t nameAddr(int ch)
{
    return static_cast<uint32_t>(ImageMap::ChName.entry(ch));
}

// Both ends of each window are inclusive; a frequency in either window counts.
bool inBandWindow(int32_t f)
{
    return (f >= FreWinALow && f <= FreWinATop) || (f >= FreWinBLow && f <= FreWinBTop);
}

// Frequencies become -1, the tone columns 0, and columns 5 up to HandledColCount take their layout
// defaults; columns beyond that count keep what they held.
void decodeEmptyRow(int ch)
{
    ChInfo[ch][RxColumn] = -1;
    ChInfo[ch][TxColumn] = -1;
    ChInfo[ch][DecodeColumn] = 0;
    ChInfo[ch][EncodeColumn] = 0;
    for (int col = 5; col <= HandledColCount(); ++col)
        ChInfo[ch][col] = ColDefault(col);
    // An empty slot must not keep the previous file's tones and name: the next encode would
    // write them into the slot.
    ToneTxt[ch] = {};
    std::fill(NameBuf[ch].begin(), NameBuf[ch].begin() + 6, NoCharCode);
}

// A -1 writes four 0xFF bytes; otherwise the value goes in as BCD, and `procedure` names the error
// shown when it does not fit (nullptr shows none).
void encodeFrequency(int ch, int column, uint32_t address, MemoryImage &image, const char *procedure)
{
    const int32_t value = ChInfo[ch][column];
    if (value == -1) {
        std::fill_n(image.begin() + address, 4, 0xFF);
        return;
    }
    // A value eight BCD digits cannot hold leaves the bytes as they were.
    if (!WriteBcdFrequency(image, address, value) && procedure)
        modShowErr::ShowErr(QString::fromLatin1(procedure));
}

void encodeTone(int ch, int which, MemoryImage &image, const char *procedure)
{
    // Tone text with no 16-bit word shows an error and leaves the two image bytes as they were.
    const auto word = QtDqtCharToIic(ToneTxt[ch][which]);
    if (!word) {
        modShowErr::ShowErr(QString::fromLatin1(procedure));
        return;
    }
    // The decode tone sits at record bytes 8-9 and the encode tone at 10-11, low byte first: e.g.
    // word 0x1234 stores 0x34 then 0x12.
    const uint32_t address = recordAddr(ch) + 8 + 2 * which;
    image[address] = static_cast<uint8_t>(*word & 0xFF);
    image[address + 1] = static_cast<uint8_t>(*word >> 8);
}

} // namespace

int HandledRowCount()
{
    // Clamped so a layout count from the settings file never indexes past the image's channels; a
    // negative count gives 0 rows, and no loop runs.
    return std::clamp<int>(ChRowCount, 0, RadioChannels);
}

int HandledColCount()
{
    return std::clamp<int>(ChColCount, 0, MaxChannelColumns);
}

QString ColDefText(int col, int entry)
{
    // Column 0 and anything past ColDef's bounds give an empty text instead of an out-of-range
    // index.
    if (col < 1 || col >= static_cast<int>(ColDef.size()) || entry < 0 || entry >= static_cast<int>(ColDef[0].size()))
        return {};
    return ColDef[col][entry];
}

int32_t ColDefault(int col)
{
    bool ok = false;
    // Parses entry 2 as a number and rounds it to the nearest integer, e.g. "2.6" gives 3. Text
    // that is not a finite number, or one outside the int16 range such as 40000, gives 0.
    const double value = ColDefText(col, 2).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        return 0;
    return static_cast<int32_t>(rounded);
}

uint32_t ColourNumberOf(const QString &text, uint32_t fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Accepts only finite values from 0 to 0xFFFFFF; a fractional value is truncated, e.g. 255.9
    // gives 255.
    if (!ok || !std::isfinite(value) || value < 0 || value > 0xFFFFFF)
        return fallback;
    return static_cast<uint32_t>(value);
}

uint32_t DefaultCellColour()
{
    return ColourNumberOf(DefColorText, FallbackCellColour);
}

void IicDatToChInfo(MemoryImage &image)
{
    for (int ch = 1; ch <= HandledRowCount(); ++ch) {
        const uint32_t base = recordAddr(ch);
        bool valid = false;
        // Reset on each row so no earlier flag survives; only a record read as out of band sets it
        // again.
        BandHidden[ch] = false;
        // Byte 3 must lie in 0x11..0x99 for the record to be read at all; outside that the row is
        // empty and not marked hidden.
        if (image[base + 3] >= 0x11 && image[base + 3] <= 0x99) {
            const auto rx = ReadBcdFrequency(image, base);
            if (!rx)
                modShowErr::ShowErr(QStringLiteral("modChMem->IicDatToChInfo"));
            // An unreadable frequency shows an error and gives an empty row that is not hidden; a
            // readable one outside both windows gives a hidden row.
            valid = rx && inBandWindow(*rx);
            BandHidden[ch] = rx && !valid;
        }
        if (!valid) {
            decodeEmptyRow(ch);
            continue;
        }
        // IcChParaSol also changes byte 12 of the image itself, so decoding writes to the image.
        IcChParaSol(ch, image);
        IcRxFreSol(ch, image);
        IcTxFreSol(ch, image);
        IcCtdcsDecSol(ch, image);
        IcCtdcsEncSol(ch, image);
    }
}

void IcChParaSol(int16_t ch, MemoryImage &image)
{
    if (!isChannel(ch))
        return;
    const uint32_t base = recordAddr(ch);
    for (const OptionField &field : OptionFields) {
        // Extracts width bits at shift: e.g. byte 12 = 0xC3 gives 3 for the lockout field (shift
        // 0, width 2), which as a Choice above maxValue 2 is stored as 0.
        int value = (image[base + field.byte] >> field.shift) & ((1 << field.width) - 1);
        if (field.kind == FieldKind::Choice && value > field.maxValue)
            value = 0;
        ChInfo[ch][field.column] = value;
    }
    // Bit 3 belongs to no field, and the lockout pattern 3 means off: both are cleared.
    uint8_t &byte12 = image[base + 12];
    byte12 &= 0xF7;
    if ((byte12 & 0x03) == 0x03)
        byte12 &= 0xFC;
    // The six name codes are copied as they are; NameBuf positions 6-8 are not touched.
    std::copy_n(image.begin() + nameAddr(ch), 6, NameBuf[ch].begin());
}

void IcRxFreSol(int16_t ch, const MemoryImage &image)
{
    if (!isChannel(ch))
        return;
    ChInfo[ch][RxColumn] = ReadBcdFrequency(image, recordAddr(ch)).value_or(-1);
}

void IcTxFreSol(int16_t ch, const MemoryImage &image)
{
    if (!isChannel(ch))
        return;
    const uint32_t base = recordAddr(ch);
    const uint8_t top = image[base + 7];
    // A top byte of 0 or above 0x99 gives no transmit frequency (-1) without an error; any other
    // unreadable value shows an error and also gives -1.
    if (top == 0x00 || top > 0x99) {
        ChInfo[ch][TxColumn] = -1;
        return;
    }
    const auto tx = ReadBcdFrequency(image, base + 4);
    if (!tx)
        modShowErr::ShowErr(QStringLiteral("modChMem->IcTxFreSol"));
    ChInfo[ch][TxColumn] = tx.value_or(-1);
}

void IcCtdcsDecSol(int16_t ch, const MemoryImage &image)
{
    if (!isChannel(ch))
        return;
    // Bytes 9 and 8 are passed in that order; encodeTone writes the word back low byte at 8, high
    // byte at 9.
    ToneTxt[ch][0] = QtDqtIicToChar(image[recordAddr(ch) + 9], image[recordAddr(ch) + 8]);
}

void IcCtdcsEncSol(int16_t ch, const MemoryImage &image)
{
    if (!isChannel(ch))
        return;
    ToneTxt[ch][1] = QtDqtIicToChar(image[recordAddr(ch) + 11], image[recordAddr(ch) + 10]);
}

void ChInfoToIicDat(MemoryImage &image)
{
    for (int ch = 1; ch <= HandledRowCount(); ++ch) {
        // A hidden record is skipped while its row still has no receive frequency; once the row
        // gets one, the mark is dropped and the whole record is written from the row.
        if (BandHidden[ch]) {
            if (ChInfo[ch][RxColumn] == -1)
                continue;
            BandHidden[ch] = false;
        }
        CiChParaSol(ch, image);
        CiRxFreSol(ch, image);
        CiTxFreSol(ch, image);
        CiCtdcsDecSol(ch, image);
        CiCtdcsEncSol(ch, image);
    }
}

void CiChParaSol(int16_t ch, MemoryImage &image)
{
    if (!isChannel(ch))
        return;
    const uint32_t base = recordAddr(ch);
    std::array<uint8_t, 4> bytes{};
    // Starts from only the KeptBits of bytes 12-15, so every field is rebuilt from the table and
    // all other old bits are cleared.
    for (int i = 0; i < 4; ++i)
        bytes[i] = image[base + 12 + i] & KeptBits[i];
    for (const OptionField &field : OptionFields) {
        int32_t &cell = ChInfo[ch][field.column];
        int value = 0;
        switch (field.kind) {
        case FieldKind::Flag:
            value = cell == 1 ? 1 : 0;
            break;
        case FieldKind::Choice:
            // A Choice value outside 1..maxValue writes 0, e.g. 4 in a field with maxValue 3.
            value = cell >= 1 && cell <= field.maxValue ? cell : 0;
            break;
        case FieldKind::Count:
            // The cap is written back to the table too, e.g. 40 in a 4-bit field becomes 15 in
            // both; a negative cell writes 0 but stays negative in the table.
            if (cell >= field.maxValue)
                cell = field.maxValue;
            value = std::max(cell, 0);
            break;
        }
        // Fields and KeptBits occupy disjoint bits of each byte, and every value is held within
        // its width, so OR-ing builds each byte.
        bytes[field.byte - 12] |= static_cast<uint8_t>(value << field.shift);
    }
    std::copy(bytes.begin(), bytes.end(), image.begin() + base + 12);
    // All six name codes are written whatever the row shows; bytes 6-7 of the 8-byte slot are left
    // alone.
    std::copy_n(NameBuf[ch].begin(), 6, image.begin() + nameAddr(ch));
}

void CiRxFreSol(int16_t ch, MemoryImage &image)
{
    // No procedure name is passed, so a receive frequency that does not fit leaves its bytes
    // unchanged without an error.
    if (isChannel(ch))
        encodeFrequency(ch, RxColumn, recordAddr(ch), image, nullptr);
}

void CiTxFreSol(int16_t ch, MemoryImage &image)
{
    if (isChannel(ch))
        encodeFrequency(ch, TxColumn, recordAddr(ch) + 4, image, "modChMem->CiTxFreSol");
}

void CiCtdcsDecSol(int16_t ch, MemoryImage &image)
{
    if (isChannel(ch))
        encodeTone(ch, 0, image, "modChMem->CiCtdcsDecSol");
}

void CiCtdcsEncSol(int16_t ch, MemoryImage &image)
{
    if (isChannel(ch))
        encodeTone(ch, 1, image, "modChMem->CiCtdcsEncSol");
}

void DelOneChannel(int16_t ch, MemoryImage &image)
{
    // A number with no record entry shows an error and changes nothing.
    if (!isChannel(ch)) {
        modShowErr::ShowErr(QStringLiteral("modChMem->DelOneChannel"));
        return;
    }
    ChInfo[ch][0] = 1;
    // The option columns keep their values; only the frequencies, tones and name are emptied, and
    // the edit mark is set.
    ChInfo[ch][RxColumn] = -1;
    ChInfo[ch][TxColumn] = -1;
    BandHidden[ch] = false;
    // A deleted channel's tones and name must not come back into its slot with the next encode.
    ToneTxt[ch] = {};
    std::fill(NameBuf[ch].begin(), NameBuf[ch].begin() + 6, NoCharCode);
    // The whole 16-byte record and the full 8-byte name slot become 0xFF, wider than the six name
    // codes the encoder writes.
    std::fill_n(image.begin() + recordAddr(ch), 16, 0xFF);
    std::fill_n(image.begin() + nameAddr(ch), 8, 0xFF);

    ChMemView &view = chMemView();
    // Only rows the grid handles are blanked; a channel beyond HandledRowCount changes in the
    // tables and the image only.
    if (ch <= HandledRowCount()) {
        const uint32_t colour = DefaultCellColour();
        for (int col = 1; col <= HandledColCount(); ++col) {
            view.setGridCellText(ch, col, QString());
            view.setGridCellBackColor(ch, col, colour);
        }
    }
    view.hideToneEditor();
}

int32_t InitChTable(bool first, bool second, MemoryImage &image)
{
    // Each channel goes through DelOneChannel, so each one also clears its grid row and hides the
    // tone editor again.
    if (first)
        for (int16_t ch = 1; ch <= 128; ++ch)
            DelOneChannel(ch, image);
    if (second)
        for (int16_t ch = 129; ch <= RadioChannels; ++ch)
            DelOneChannel(ch, image);
    return 0;
}

void ShowAllChMem()
{
    ShowFreRange();
    // Both calls: the band windows must be set before the records are tested against them.
    FreBandSol(2);
    FreBandSol(3);
    // Decodes the default image IicDat, after the band windows are set.
    IicDatToChInfo();
    // The grid is painted only after the tables hold the new records.
    chMemView().paintChannelGrid();
    chMemView().InitOpt();
}

} // namespace modChMem
