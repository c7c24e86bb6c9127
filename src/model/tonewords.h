#pragma once
// Tone words: the 16-bit CTCSS/DCS setting of a channel's decode or encode tone, stored low byte
// first, and its text forms ("67.0", "D023N", "D023I", or the OFF text of the tone lists).
#include <QString>
#include <cstdint>
#include <optional>

namespace modChMem {

// Tone word of the OFF text (and of an empty text).
inline constexpr uint16_t ToneOffWord = 0xFFFF;

// Text of the word high * 256 + low: 600..2650 a CTCSS tone in 0.1 Hz, 0x2800..0x29FF a normal
// and 0xA800..0xA9FF an inverted DCS code, anything else the OFF text CtdcsNoneText.
QString QtDqtIicToChar(uint8_t high, uint8_t low);

// Word of a tone text, or nothing (logged) when the text is no tone: more than five
// characters, a DCS form whose code is not three octal digits, a CTCSS form without a leading
// digit. The OFF text and the empty text give ToneOffWord. CTCSS values are not range-checked.
std::optional<uint16_t> QtDqtCharToIic(const QString &text);

} // namespace modChMem
