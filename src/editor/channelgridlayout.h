#pragma once
// The channel-grid layout: the [ChInfo] section of the settings file gives the grid's row and
// column counts, row height, captions, column widths and, per column, its identifier (or the
// in-cell list of an option column), option count, default and option texts. Keys count from a
// base per language: 1000, 3000, 5000. Nothing writes the section.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace modChMem {

// Filled by ReadChInfo beside ChRowCount, ChColCount and ColDef (model/channeltable.h).
inline int16_t ChRowHeight = 0;                 // twips, every row
inline QString ChFormatString;                  // captions of row 0, "|"-separated
inline std::array<int16_t, 51> ChColWidth{};    // twips, columns 0..ChColCount

// Defaults of a missing key, and the limits a layout is held to.
inline constexpr int16_t DefaultChRowCount = 16;
inline constexpr int16_t DefaultChRowHeight = 240;
inline constexpr int16_t DefaultChColCount = 9;
inline constexpr int16_t DefaultChColWidth = 1000;
inline const QString DefaultChFormatString = QStringLiteral("0|0|0|0|0|0|0|0|0|0");
inline constexpr int MaxChRowCount = 256; // channel slots of the radio
inline constexpr int MaxChColCount = 20;  // columns of the channel table
inline constexpr int ColDefEntries = 50;

// Base of the layout keys for CurLanguage; a value outside 1..3 is first set to 3.
int ChInfoKeyBase();

// Reads the layout of the settings file IniFilePath. A count, height or width that is no
// 16-bit number, or a row height of 0, takes its default; the row count is held to 1..256 and
// the column count to 1..20. A column whose definitions do not end within 50 entries ends the
// reading; the columns after it stay without definitions. Each of these is logged with the
// file's path.
// A file that gives no usable layout (no column count, a column count that is no whole number
// from 1 to 20 of at most 4 characters, or a column without its end mark) yields to the shipped
// settings (modMain::ShippedSettings) when one of their copies gives one: the whole layout is
// read from that copy, the log says so once with the file's path, and nothing is written to
// the file.
void ReadChInfo();

// Identifiers with a fixed meaning; any other identifier of a column is its in-cell list.
bool IsFixedColumnId(const QString &id);

// The items of an option column's in-cell list, in value order 0, 1, 2...: the list text
// split at "|", an item "#n;text" giving its text. Empty for the fixed kinds.
QStringList OptionListItems(int col);

// The text of value v of option column col; empty when the layout has none.
QString OptionText(int col, int32_t value);

} // namespace modChMem
