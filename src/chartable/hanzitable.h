#pragma once
// The display-character table through which the radio stores wide texts (the messages and the
// read/write codes) as 16-bit character codes, each the index of its character in the table:
//   0-127      ASCII, with the control characters, the double quote and DEL as a space;
//   128-999    empty;
//   1000-21901 the CJK unified ideographs U+4E00 to U+9FA5 in code-point order.
// In memory a code is two bytes, low byte first.
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace modGbkHanZi {

inline constexpr int32_t HanZiTableSize = 21902;
// The code of a character that has no entry; it decodes to nothing, as every code above 21901.
inline constexpr uint16_t NoEntryCode = 21902;

// The table, read by index 0 to 21901. InitHanZiTable fills it once at start-up; all entries
// are empty before that, and nothing changes it after.
extern const std::array<QString, HanZiTableSize> &GbkHanZiTbl;

// Fills the table by calling the nine fillers in order.
void InitHanZiTable();
void FillHanZiTablePart1();
void FillHanZiTablePart2();
void FillHanZiTablePart3();
void FillHanZiTablePart4();
void FillHanZiTablePart5();
void FillHanZiTablePart6();
void FillHanZiTablePart7();
void FillHanZiTablePart8();
void FillHanZiTablePart9();

// The code of one character: the lowest index whose entry equals it exactly (the space is 0),
// or NoEntryCode when no entry does. Each half of a surrogate pair has no entry.
uint16_t codeOfCharacter(QChar character);
// The entry of a code: its character, a space, or nothing (an empty entry or a code above 21901).
QString characterOfCode(uint16_t code);
// Decodes codes stored two bytes each, low byte first; a last odd byte is no code and is ignored.
// Nothing is trimmed and no code ends the text.
QString textOfCodeBytes(std::span<const uint8_t> bytes);

} // namespace modGbkHanZi
