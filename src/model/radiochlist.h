#pragma once
// The 25 FM broadcast channels at 0xE650: four bytes each, the frequency in 10 Hz units as eight
// BCD digits, least significant pair first; FF FF FF FF an empty entry. The FM grid shows entry
// k in row k as MHz with one decimal, picked from a list of 87.0 to 108.0.
#include "model/gridheads.h"
#include "model/memoryimage.h"

#include <QString>
#include <QStringList>

namespace modRadioCh {

inline constexpr int RadioChRows = ImageMap::RadioChList.count();

// Captions and widths of the FM grid per language; SetRadioChHead fills it.
inline gridheads::HeadTable RadioChHead;
void SetRadioChHead();

// The pick list of the frequency column: a single space, then 87.0 to 108.0 in steps of 0.1.
QStringList RadioChEditItems();

// The text row k (1..25) shows: the frequency truncated to 100 kHz ("87.5" for 87.55 MHz), or a
// single space for an entry that is erased, not BCD, or outside 87.0-108.0 MHz.
QString RadioChText(int k, const MemoryImage &image = IicDat);
// Writes rows 1..25 of the FM grid from the image; changes nothing in it.
void RadioChShow();

// Stores the text of row k into its entry: "" or " " erases it (FF FF FF FF), a number of MHz
// is stored in 10 Hz units. A text that is no frequency of the list's range leaves the entry as
// it was; returns false then.
bool StoreRadioCh(int k, const QString &cellText, MemoryImage &image = IicDat);

} // namespace modRadioCh
