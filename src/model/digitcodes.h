#pragma once
// Digit codes: the power-on code (settings box 10) and the full-reset code (box 11), six digits
// each, stored as the digits' values with 0xFF after the last one.
#include "model/memoryimage.h"

#include <QString>
#include <array>
#include <cstdint>

namespace modChMem {

// The six bytes of a typed code: the digits among its first six characters, packed to the
// front; 0xFF after them. Characters after the sixth are never looked at.
std::array<uint8_t, 6> DigitCodeBytes(const QString &text);

// What each box shows of its six bytes: the power-on code passes over a byte above 9 and reads
// on; the full-reset code ends at the first byte above 9.
QString PowerOnCodeText(const MemoryImage &image = IicDat);
QString FullResetCodeText(const MemoryImage &image = IicDat);

// Box to image, and image to box, through the channel window.
void PowerOnCodeToSave();
void ShowPowerOnCode();
void FullResetCodeToSave();
void ShowFullResetCode();

} // namespace modChMem
