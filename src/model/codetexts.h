#pragma once
// DTMF-style code texts: the digits, A-D, "*" and "#" and the space, one ASCII byte a character
// (0xFF after the text). On screen "*" is written E and "#" F. The three conversions return
// their results; the callers copy as many bytes as their field holds.
#include <QString>
#include <array>
#include <cstdint>

namespace modChMem {

// Code bytes of one text: 16 positions, 255 where no character is.
using AsciiCode = std::array<uint8_t, 16>;

// The text with the characters outside the class dropped or normalised, in their order.
// Class 0 keeps digits and spaces, upper-cases a-d, turns "*", e, E into E and "#", f, F into F;
// class 1 keeps digits and A-C; class 2 digits only; any other class gives the empty text.
QString DelInvalidChar(const QString &text, int16_t cls);

// The bytes of the first 16 characters (a text of more characters is logged and cut): 0x30-0x39
// a digit, 0x41-0x44 A-D in either case, 0x2A E, e or "*", 0x23 F, f or "#", 0x20 a space, 255
// any other character; 255 after the text.
AsciiCode TextToAscii(const QString &text);

// The text of 16 code bytes: 0x30-0x39 digits, 0x41-0x44 A-D, 0x2A or 0x45 E, 0x23 or 0x46 F,
// 0x20 a space; every other byte (255 included) adds nothing and does not end the text.
QString AsciiToTxt(const AsciiCode &code);

// The text of a code field of `length` bytes (up to 16) at address in the image.
AsciiCode CodeFieldBytes(const uint8_t *field, int length);

} // namespace modChMem
