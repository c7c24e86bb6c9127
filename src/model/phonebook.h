#pragma once
// The phone book: 25 entries of a CALL ID (a code text of 16 bytes at 0xE150) and a name (six
// radio-character codes in an 8-byte slot at 0xE2F0, radiochars.h), shown in the phone-book grid,
// row k for entry k, column 1 the CALL ID and column 2 the name.
#include "model/gridheads.h"
#include "model/memoryimage.h"

#include <QString>
#include <cstdint>

namespace modPhoneBook {

inline constexpr int PhoneBookRows = ImageMap::PhoneBookCallId.count();
inline constexpr int CallIdColumn = 1;
inline constexpr int NameColumn = 2;

// Captions and widths of the grid per language; SetPhoneBookHead fills it.
inline gridheads::HeadTable PhoneBookHead;
void SetPhoneBookHead();

} // namespace modPhoneBook

namespace modChMem {

// The text of CALL ID k (1..25): its code bytes shown as the code boxes show them; empty for
// another k.
QString PhoneBookCallIdText(int k, const MemoryImage &image = IicDat);
// Stores an edited CALL ID cell of entry k: the text cleaned to the code set and trimmed, its
// first 16 characters as code bytes, 0xFF after them. Returns the cleaned text, which the cell
// shows before the redisplay.
QString StorePhoneBookCallId(int k, const QString &cellText, MemoryImage &image = IicDat);
// Writes CALL ID k into its cell (row k, column 1) of the phone-book grid.
void PhoneBookCallIdShow(int16_t k);

} // namespace modChMem
