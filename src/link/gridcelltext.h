#pragma once
// Cell texts of the engineering window's hexadecimal memory grids: a byte as it is shown, the
// byte a typed cell text stands for, the cell of an address, and the hint shown for the cell
// under the pointer with its three text conversions.
#include <QString>
#include <cstdint>
#include <optional>

namespace modMemoryGrid {

// Bytes per grid row; row 0 and column 0 are the blank fixed captions.
inline constexpr int32_t BytesPerRow = 16;

struct GridCell {
    int32_t row;
    int32_t col;
};

constexpr GridCell CellOfAddress(int32_t address) { return {address / BytesPerRow + 1, address % BytesPerRow + 1}; }
constexpr int32_t AddressOfCell(int32_t row, int32_t col) { return (row - 1) * BytesPerRow + col - 1; }

// The byte as two upper-case hexadecimal digits ("0F", "A5").
QString ByteCellText(uint8_t value);

// The byte a typed cell text stands for: blanks are ignored, reading stops at the first character
// that is no hexadecimal digit, and a text without leading digits stands for 0 ("G", "": 0;
// "1G": 1). A value above 0xFF stands for no byte: the image keeps the one it has.
std::optional<uint8_t> CellTextByte(const QString &text);

// Four binary digits for each hexadecimal digit of the text, in order; other characters are
// skipped ("1z" gives "0001").
QString H_To_B(const QString &text);
// The binary text's value: each character doubles what came before and adds its digit value (a
// character that is no digit adds 0). Values beyond the 32-bit range stay at its top.
int32_t B_To_D(const QString &text);
// The bits of a binary text from the highest to bit 0, as "B2:1 B1:0 B0:1 "; the lower nibble
// is set off by two more blanks.
QString B_To_BitShow(const QString &text);

// The hint of the cell of `address` showing `cellText`: the address, the value in binary, as a
// list of bits and in decimal, a line end, then the address note (trimmed; "▓" starts a new line
// and "■" stands for two blanks).
QString CellHintText(int32_t address, const QString &cellText, const QString &note = QString());

} // namespace modMemoryGrid
