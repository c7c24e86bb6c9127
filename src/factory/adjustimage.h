#pragma once
// What the adjust display does to the image besides showing it: the repairs it makes before a
// value is shown, and the text it shows for a menu-order byte.
#include "model/memoryimage.h"

#include <QString>

namespace modAdjust {

// Before the display shows the image: the high-speed byte 0xE890 becomes 150, a receive voice
// gain below 0x80 becomes 142, and each RF-chip power output above 15 becomes 15.
void RepairAdjImage(MemoryImage &image = IicDat);
// The name the menu-order grid shows in row r (1-based) for its byte; a byte that names no entry
// of the menu-name table shows entry 0 and becomes 255.
QString MenuRowName(int row, MemoryImage &image = IicDat);

// Reads [Config] Tm into TmFlag: -1 for 1, 0 otherwise. A value that is not a number counts as 0
// and is logged.
void ReadTmFlag();

} // namespace modAdjust
