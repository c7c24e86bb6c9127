#pragma once
// Radio frequencies: 32-bit values in 10 Hz units, stored in the image as four bytes of packed
// BCD (least significant digit pair at the lowest address), snapped to 250 Hz. Also the band
// limits: the four band boxes of the channel window, the band-limit region of the image, the
// [Setting] FreBandFre0..3 keys and the eight band windows derived from them.
#include "model/memoryimage.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace modChMem {

// Band windows, set together by FreBandSol. A frequency lies in a window when Low <= F <= Top
// (Top is 2.5 kHz below the band's upper limit); the editor clamps with Min and Max.
inline int32_t FreWinALow = 0;
inline int32_t FreWinATop = 0;
inline int32_t FreWinAMin = 0;
inline int32_t FreWinAMax = 0;
inline int32_t FreWinBLow = 0;
inline int32_t FreWinBTop = 0;
inline int32_t FreWinBMin = 0;
inline int32_t FreWinBMax = 0;

// -1 while ShowFreRange rewrites the band controls; the band-choice handler returns at once then.
inline int16_t ShowFreRangeBusy = 0;

// Largest value eight BCD digits hold.
inline constexpr int32_t MaxBcdFrequency = 99'999'999;

// Bytes of a digit text, one per character pair from the left, each byte's hex digits being the
// pair ("14612500" gives 14 61 25 00). A last single character gives one byte of that digit.
// Empty (and logged) when a character is not a hexadecimal digit or the text has more than eight
// characters.
std::optional<std::array<uint8_t, 4>> SeparateFreChar(const QString &digits);

// The value of the four packed-BCD bytes at address (byte +3 holds the first two digits), or
// nothing when a nibble is not a decimal digit (an erased field FF FF FF FF among them).
std::optional<int32_t> ReadBcdFrequency(const MemoryImage &image, uint32_t address);

// Stores value as eight zero-padded BCD digits at address. Refused (the bytes stay as they were)
// for a value below 0 or above MaxBcdFrequency.
bool WriteBcdFrequency(MemoryImage &image, uint32_t address, int32_t value);

// Snaps a frequency to 250 Hz: value / 25 rounded to the nearest integer, halves to even, times
// 25. A text that is not a number is logged and gives 0, as does a result beyond 32 bits.
int32_t ModifyTxRxFre(const QString &text);
int32_t ModifyTxRxFre(double value);

// MHz with three integer and five decimal digits: 460000 gives "004.60000".
QString FormatBandMHz(int32_t value);
// Shortest decimal MHz text of a frequency cell: 43612500 gives "436.125", 40000000 "400".
QString FrequencyCellText(int32_t value);

// Band limits from the image into the band boxes; band A is first forced to 4.6-4.7 MHz.
void ShowFreRange(MemoryImage &image = IicDat);
// Orders and snaps the limits of the band boxes, stores them into the image, sets the band
// windows, writes [Setting] FreBandFre0..3 and sets the channel window's caption.
void FreBandSol(int16_t box, MemoryImage &image = IicDat);

} // namespace modChMem
