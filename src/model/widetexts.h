#pragma once
// Wide texts: the two messages, the read/write code kept in the radio and the new read/write
// code, each character a 16-bit index into the display-character table, low byte first.
// Stores pad the text with spaces (code 0), so every character position is written; a blank
// read/write code is 0xFF instead. Shows skip codes above 21901 and remove trailing spaces.
#include "model/memoryimage.h"
#include "model/textshow.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace modChMem {

inline constexpr int MessageChars = 16;
inline constexpr int RdWrCodeChars = 6;

// The one wide-text encoder: the codes of the first `count` characters of the text padded with
// spaces, two bytes each, low byte first. A character without a table entry codes as 21902.
std::vector<uint8_t> WideTextBytes(const QString &text, int count);
// The decoded text of a field, trailing spaces kept: codes above 21901 add nothing.
QString WideTextOf(const uint8_t *field, int chars);

// Message n (1 or 2, settings boxes 2 and 3): all 32 bytes of its field.
void MessageToSave(int n, const QString &text, MemoryImage &image = IicDat);
QString MessageText(int n, const MemoryImage &image = IicDat);
// Shows both messages in txtPc(2) and txtPc(3), in that order.
void MessageTextShow(ShowMode mode = ShowMode::Refresh);

// The read/write code at 0xE780: 12 bytes for a text, 14 bytes of 0xFF for a blank one (bytes
// 0xE78C-0xE78D are written only then).
void RdWrCodeToSave(const QString &text, MemoryImage &image = IicDat);
QString RdWrCodeText(const MemoryImage &image = IicDat);
void ShowRdWrCode(ShowMode mode = ShowMode::Refresh);

// The new read/write code, bytes 0-11 of its buffer (all 16 bytes 0xFF when blank). It never
// reaches the image.
void NewRdWrCodeToSave(const QString &text, std::array<uint8_t, 16> &buffer);
QString NewRdWrCodeText(const std::array<uint8_t, 16> &buffer);
void ShowNewRdWrCode(ShowMode mode = ShowMode::Refresh);

} // namespace modChMem
