#pragma once
// The tone vocabulary of the channel editor: the OFF entry, 50 CTCSS tones and 105 DCS codes in
// normal and in inverted polarity, as the tone-word codec writes and reads them.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace modCtdcs {

// CTCSS tones in 0.1 Hz, in list order.
inline constexpr std::array<uint16_t, 50> CtcssTenths{
    670,  693,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035, 1072, 1109, 1148,
    1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1598, 1622, 1655, 1679, 1713, 1738, 1773, 1799,
    1835, 1862, 1899, 1928, 1966, 1995, 2035, 2065, 2107, 2181, 2257, 2291, 2336, 2418, 2503, 2541};

// DCS codes in list order. Octal literals on purpose: the codes are octal numbers.
inline constexpr std::array<uint16_t, 105> DcsCodes{
    023, 025, 026, 031, 032, 036, 043, 047, 051, 053, 054, 065, 071, 072, 073, 074, 114, 115, 116, 122, 125,
    131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243, 244, 245, 246,
    251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365,
    371, 411, 412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526,
    532, 546, 565, 606, 612, 624, 627, 631, 632, 645, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

// The OFF text of the running language; empty until GenCtdcsList has run.
inline QString CtdcsNoneText;

// Texts of the three lists, built by GetCtdcsArray: "67.0" ..., "D023N" ..., "D023I" ....
inline QStringList CtcssTexts;
inline QStringList DcsNormalTexts;
inline QStringList DcsInvertedTexts;

// Builds the three lists.
void GetCtdcsArray();

// The 261 entries of the tone selectors: the OFF text, the CTCSS tones, the normal and then the
// inverted DCS codes.
QStringList CtdcsComboList();

// Sets the OFF text by CurLanguage (a value outside 1..3 is first set to 3), builds the lists and
// refills both tone selectors of the channel window.
void GenCtdcsList();

} // namespace modCtdcs
