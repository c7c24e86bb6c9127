#pragma once
// The two-tone list at 0xE400: 32 entries of 8 bytes (tone A low/high in 0.1 Hz, time A in
// 0.1 s, tone B, time B, interval, mark 0x5A for an entry in use), shown in the two-tone grid,
// row r for entry r, cells 1-5: tone A, time A, tone B, time B, interval.
#include "model/gridheads.h"
#include "model/memoryimage.h"

#include <QString>
#include <QStringList>
#include <array>

namespace modTwoTone {

inline constexpr int TwoToneRows = ImageMap::TwoToneList.count();
inline constexpr uint8_t InUseMark = 0x5A;

// Captions and widths of the grid per language; InitTwoToneHead fills it.
inline gridheads::HeadTable TwoToneHead;
void InitTwoToneHead();

// Pick lists: times 0.3 to 9.7, then 10.0; intervals 0.0 to 1.9, then 2.0.
QStringList TwoToneTimeItems();
QStringList TwoToneIntervalItems();

// The texts of cells 1-5 of one row.
using TwoToneCells = std::array<QString, 5>;

// The cells of entry r as a load shows them. An entry without the mark shows empty cells; a tone
// outside 288.5-3106.0 Hz shows empty with its time. A shown time above 10.0 s is repaired to
// 1.0 s and an interval above 2.0 s to 0.5 s in the image first.
TwoToneCells TwoToneRowLoad(int r, MemoryImage &image = IicDat);

// Stores the cells of entry r, completing them as the user's edit needs: a tone that is no
// number becomes 1500.0, one below 350 Hz 350 and one above 3000 Hz 3000; a tone without a time
// gets 0.3 s, two tones without an interval 0.3 s; a time or interval without its tones is
// emptied. The cells are updated to what was stored.
void TwoToneRowStore(int r, TwoToneCells &cells, MemoryImage &image = IicDat);

} // namespace modTwoTone
