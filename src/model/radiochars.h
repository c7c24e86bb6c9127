#pragma once
// The radio's own 45-character set for short texts (channel names, phone-book names, power-on
// messages): one byte per character, its position in the set. Bytes 45-255 stand for no
// character; encoders write 0xFF where no character goes.
#include "model/memoryimage.h"
#include "model/textshow.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace modChMem {

// The set in code order: digits 0-9, A-Z, space, + = % / [ ] - _.
inline constexpr char RadioCharSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +=%/[]-_";
inline constexpr int RadioCharCount = sizeof(RadioCharSet) - 1;
inline constexpr uint8_t RadioSpaceCode = 36;
inline constexpr uint8_t NoCharCode = 0xFF;

// The set as one-character texts, position = code. Ready from the start; GetValidCharTbl
// rebuilds it.
QStringList BuildRadioCharTbl();
inline QStringList RadioCharTbl = BuildRadioCharTbl();
void GetValidCharTbl();

// Code buffers of one channel name and one phone-book name, as the editor's name handlers read
// them (positions 0-5, and 0-6 of the phone-book name: position 6 is never written and stays 0).
inline std::array<int16_t, 31> ChNameCode{};
inline std::array<int16_t, 31> PhoneNameCode{};

// Upper case as the encoders need it: a-z become A-Z, every other character stays.
QString RadioUpper(const QString &text);

// Codes of the first `length` characters of text (filled with spaces); characters outside the
// set are dropped and the codes packed to the front, 0xFF filling the positions left over. An
// empty text gives 0xFF everywhere. Case is kept: lower-case letters are not in the set.
std::vector<uint8_t> RadioTextToCodes(const QString &text, int length);

// Display text of codes: each code 0-44 its character, every other byte a space; the empty
// text when no byte is a character.
QString RadioCodesToText(const uint8_t *codes, int count);

// Encodes text into ChNameCode positions 0..length-1 (a length above 31 is logged and cut).
void ChNameCharSol(const QString &text, int16_t length);
// Writes the display text of NameBuf(ch, 0..5) into the name cell (ch, 11) of the channel grid.
void ChNameCharShow(int16_t ch);

// Upper-cases text and encodes it into PhoneNameCode positions 0..length-1.
void PhoneBookCharToSave(const QString &text, int16_t length);
// Phone-book name slots: 25 entries of 8 bytes, the name in bytes 0-5.
inline constexpr int PhoneBookEntries = ImageMap::PhoneBookName.count();
// Display text of phone-book entry k (1..25); empty for another k.
QString PhoneBookNameText(int k, const MemoryImage &image = IicDat);
// Stores an edited name cell of entry k (1..25): bytes 0-5 the codes of the upper-cased text
// filled with spaces; bytes 6 and 7 of the slot are not the editor's and stay as they are.
void StorePhoneBookName(int k, const QString &cellText, MemoryImage &image = IicDat);
// Writes the display text of entry k into the name cell (row k, column 2) of the phone-book grid.
void PhoneBookNameShow(int16_t k);

// Power-on messages A (box 8) and B (box 9), six codes each.
// Stores both messages, upper-cased; the bytes between and after them are not touched.
void PowerOnMsgToSave(const QString &textA, const QString &textB, MemoryImage &image = IicDat);
// The texts the two message boxes show: the characters of the six bytes, trailing spaces removed.
std::pair<QString, QString> PowerOnMsgTexts(const MemoryImage &image = IicDat);
// The same through the channel window: both boxes into the image, and back into both boxes,
// the caret of box B then at the end of its text.
void PowerOnMsgToSave();
void ShowPowerOnMsg(ShowMode mode = ShowMode::Refresh);

} // namespace modChMem
