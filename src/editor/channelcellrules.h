#pragma once
// The rules by which a typed channel cell becomes a value: frequency texts read by character
// position and held inside the band windows, and typed tone texts turned into the canonical
// tone texts the memory model encodes. The channel grid and the automatic fill share them.
#include <QString>
#include <cstdint>

namespace modChMem {

// The platform's numeric-text test: blanks around an optional sign, digits with at most one
// point, and an optional exponent. The empty text is no number.
bool IsNumericText(const QString &text);

// A frequency cell read as "###.#####" MHz by character position, in 10 Hz units: positions 1-3
// count 10,000,000, 1,000,000 and 100,000, position 4 is skipped, positions 5-9 count 10,000 down
// to 1; a character that is no digit counts nothing. Only the first nine characters are read.
int32_t ReadFrequencyText(const QString &text);

// Lowest and highest frequency a channel cell takes (100 and 999 MHz).
inline constexpr int32_t MinCellFrequency = 10'000'000;
inline constexpr int32_t MaxCellFrequency = 99'900'000;

// A snapped frequency limited to 100-999 MHz and held inside a band window: a value outside
// both windows moves to the nearer edge of its side's window (the upper edge being Top).
int32_t HoldInBandWindows(int32_t value);

// The whole chain of a frequency cell: read by position, snapped to 250 Hz, limited and held.
int32_t GridFrequencyValue(const QString &text);

// A typed tone. Unreadable texts (more than five characters, a CTCSS form whose first character
// is no digit) are not committed at all; invalid ones become the OFF text.
struct ToneEntry {
    enum Kind { Unreadable, Valid, Invalid } kind;
    QString text; // the canonical text of a valid entry
};
ToneEntry ParseToneEntry(const QString &typed);

} // namespace modChMem
