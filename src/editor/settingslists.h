#pragma once
// The value lists of the settings pages: the items of each cboPc list, of the VOX comparator
// lists and of the side-key lists, built from the user-interface text table. Numbers use a point
// whatever the locale.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace settingslists {

// The items of cboPc(index) as the list set-up fills it; empty for a list it leaves empty
// (those tied to nothing, and 57 and 75, which the window is created with).
QStringList OptListItems(int index);

// "0" to "255": the lists created with the window (cboPc(57), (75), the VOX comparator lists)
// and the volume window's level lists.
QStringList ByteValueItems();

// The side-key functions: 8 for a short press, 9 for a long one.
QStringList SideKeyItems(int count);

// The tool tip of a VOX comparator level: its voltage in whole millivolts and "mv".
QString VoxLevelToolTip(uint8_t level);

} // namespace settingslists
