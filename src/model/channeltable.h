#pragma once
// The channel table: the radio's 256 channel records (16 bytes each) and name slots (8 bytes
// each) decoded into rows the channel grid edits, and encoded back. Row ch of the tables is
// channel ch and grid row ch; table column c is grid column c.
#include "model/memoryimage.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

namespace modChMem {

// Channel ch's record and name slot are entry ch of these regions.
inline constexpr uint32_t ChRecordAddr = ImageMap::ChRecord.first;
inline constexpr uint32_t ChNameAddr = ImageMap::ChName.first;
inline constexpr int RadioChannels = ImageMap::ChRecord.count();
inline constexpr int MaxChannelRows = 260;
inline constexpr int MaxChannelColumns = 20;

// Fixed grid columns, whatever the layout's identifiers say.
inline constexpr int RxColumn = 1;
inline constexpr int TxColumn = 2;
inline constexpr int DecodeColumn = 3;
inline constexpr int EncodeColumn = 4;
inline constexpr int NameColumn = 11;

// ChInfo(ch, col), ch 1..260, col 0..20 (row 0 unused). Column 0 is the edit mark, 1 and 2 the
// receive and transmit frequency in 10 Hz units (-1 none), 3 and 4 hold no data (the tone texts
// are in ToneTxt), 5-10 and 12-18 the option fields of the record, 11 the name column (codes in
// NameBuf), 19 and 20 no record field.
inline std::array<std::array<int32_t, MaxChannelColumns + 1>, MaxChannelRows + 1> ChInfo{};
// ToneTxt(ch, 0) decode and (ch, 1) encode tone text.
inline std::array<std::array<QString, 2>, MaxChannelRows + 1> ToneTxt{};
// NameBuf(ch, 0..5): the name's six radio character codes (positions 6-8 unused). Start-up
// empties every name, so they start as 0xFF.
inline std::array<std::array<uint8_t, 9>, MaxChannelRows + 1> NameBuf = [] {
    std::array<std::array<uint8_t, 9>, MaxChannelRows + 1> names{};
    for (auto &row : names)
        std::fill(row.begin(), row.begin() + 6, 0xFF);
    return names;
}();

// BandHidden(ch): the record of row ch holds a channel outside both band windows, so the row
// shows empty. While the row stays empty the encoder leaves that record and its name as they
// are: a band narrowed by a typing slip must not erase the channels it hides, and widening it
// again shows them. A row that takes a frequency owns its record again.
inline std::array<bool, MaxChannelRows + 1> BandHidden{};

// Channel-grid layout, filled from the settings file by the channel window's ReadChInfo:
// rows and columns handled, and ColDef(c, r) of grid column c (1..200), entry r (0..49):
// 0 identifier, 1 number of option values, 2 default value, 3 + v the text of value v.
inline int16_t ChRowCount = 16;
inline int16_t ChColCount = 9;
inline std::array<std::array<QString, 50>, 201> ColDef{};

// The rows and columns the codecs handle: the layout's counts held to what the image and the
// table have (1..256 channels, columns up to 20).
int HandledRowCount();
int HandledColCount();

// ColDef(col, entry), empty outside the table.
QString ColDefText(int col, int entry);
// The default option value of a column, ColDef(col, 2) as a 16-bit number; 0 when it is none.
int32_t ColDefault(int col);

// A colour text of the settings (a decimal colour number, 0x00BBGGRR) as a number; the fallback
// when it is none.
uint32_t ColourNumberOf(const QString &text, uint32_t fallback);

// Background of the cells of a deleted channel: DefColorText as a colour number, or white when
// it is none (before start-up, or when the settings file holds something else).
inline constexpr uint32_t FallbackCellColour = 0xFFFFFF;
uint32_t DefaultCellColour();

// Decodes channels 1..HandledRowCount() of the image into the tables. A record counts when its
// receive frequency is readable and lies in band window A or B; any other gives an empty row,
// marked in BandHidden when it is a channel the band windows leave out.
void IicDatToChInfo(MemoryImage &image = IicDat);
void IcChParaSol(int16_t ch, MemoryImage &image = IicDat);
void IcRxFreSol(int16_t ch, const MemoryImage &image = IicDat);
void IcTxFreSol(int16_t ch, const MemoryImage &image = IicDat);
void IcCtdcsDecSol(int16_t ch, const MemoryImage &image = IicDat);
void IcCtdcsEncSol(int16_t ch, const MemoryImage &image = IicDat);

// Encodes rows 1..HandledRowCount() into the image, empty rows included, except the empty rows
// whose record the band hides.
void ChInfoToIicDat(MemoryImage &image = IicDat);
void CiChParaSol(int16_t ch, MemoryImage &image = IicDat);
void CiRxFreSol(int16_t ch, MemoryImage &image = IicDat);
void CiTxFreSol(int16_t ch, MemoryImage &image = IicDat);
void CiCtdcsDecSol(int16_t ch, MemoryImage &image = IicDat);
void CiCtdcsEncSol(int16_t ch, MemoryImage &image = IicDat);

// Empties channel ch (1..256) in the tables, the image and the grid, and hides the tone editor.
void DelOneChannel(int16_t ch, MemoryImage &image = IicDat);
// Deletes channels 1-128 (first) and/or 129-256 (second). Always returns 0.
int32_t InitChTable(bool first, bool second, MemoryImage &image = IicDat);

// The image-to-display refresh: band limits, band windows, channel table and grid, settings.
void ShowAllChMem();

} // namespace modChMem
