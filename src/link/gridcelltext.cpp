/*
 * Converts between bytes and grid cell text, and builds a cell's hint by turning its hex text into
 * binary, a bit list and decimal, then appending the note with its marker characters replaced.
 */
#include "link/gridcelltext.h"

#include "platform/hexdigits.h"

#include <algorithm>
#include <limits>

namespace modMemoryGrid {

QString ByteCellText(uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint8_t> CellTextByte(const QString &text)
{
    int32_t value = 0;
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        const int digit = HexDigitValue(c);
        if (digit < 0)
            break;
        value = value * 16 + digit;
        // Anything longer only grows: no byte, however many digits follow.
        if (value > 0xFF)
            return std::nullopt;
    }
    // Blanks are skipped even between digits, so "1 F" gives 0x1F; the early return keeps the
    // value at most 0xFF here.
    return static_cast<uint8_t>(value);
}

QString H_To_B(const QString &text)
{
    QString bits;
    bits.reserve(text.size() * 4);
    for (QChar c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            continue;
        for (int bit = 3; bit >= 0; --bit)
            bits.append((digit >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return bits;
}

int32_t B_To_D(const QString &text)
{
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (QChar c : text) {
        const int digit = c.unicode() >= '0' && c.unicode() <= '9' ? c.unicode() - '0' : 0;
        // Clamping at every step keeps 2 * value + digit inside int64: "11" gives 3, and any run
        // of ones too long for 32 bits stays at 2147483647.
        value = std::min(top, 2 * value + digit);
    }
    return static_cast<int32_t>(value);
}

QString B_To_BitShow(const QString &text)
{
    const qsizetype n = text.size();
    QString shown;
    for (qsizetype i = 0; i < n; ++i) {
        // Prepending while i counts up from bit 0 puts the highest bit first: for "101", i = 0
        // gives "B0:1 ", then i = 1 gives "B1:0 B0:1 ". The extra blanks land between B4 and B3.
        shown.prepend(QStringLiteral("B%1:%2 ").arg(i).arg(text[n - 1 - i]));
        if (i == 3)
            shown.prepend(QStringLiteral("  "));
    }
    return shown;
}

QString CellHintText(int32_t address, const QString &cellText, const QString &note)
{
    const QString bin = H_To_B(cellText);
    QString hint = QStringLiteral("0x") + QString::number(address, 16).toUpper() + QStringLiteral(" 二进制:") + bin
                   + QStringLiteral("  ") + B_To_BitShow(bin) + QStringLiteral("  十进制") + QString::number(B_To_D(bin))
                   + QStringLiteral("  \r\n");
    for (QChar c : note.trimmed()) {
        if (c == QChar(0x2593)) // ▓
            hint += QStringLiteral("\r\n");
        else if (c == QChar(0x25A0)) // ■
            hint += QStringLiteral("  ");
        else
            hint += c;
    }
    return hint;
}

} // namespace modMemoryGrid
