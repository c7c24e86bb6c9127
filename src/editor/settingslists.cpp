/*
 * Builds the item lists of the settings pages from FaceText entries and computed numbers.
 * OptListItems finds a list by searching the named tables first, then the numbered tables, then
 * the hold-time indices, then the two special indices 9 and 41. The first table that holds the
 * index supplies its list. An index found nowhere gets an empty list. Every number is formatted
 * with QString::number, so it uses a point whatever the locale.
 */
#include "editor/settingslists.h"

#include "shell/facetext.h"

#include <cmath>
#include <initializer_list>

using modSoftFace::FaceText;

namespace settingslists {
namespace {

QString face(int n)
{
    return FaceText[size_t(n)];
}

// A list of named choices: the texts of these FaceText entries in order.
struct NamedList {
    // The cboPc indices that share this list; each item is the text of one entry of faces, in
    // order.
    std::initializer_list<int16_t> indices;
    std::initializer_list<int16_t> faces;
};

// A numbered list: the named items first, then for p = first..last the text
// prefix + (mul * p + add) + suffix, where prefix is FaceText prefixFace (if any) followed by
// prefixText, and suffix FaceText suffixFace (if any).
struct NumberedList {
    std::initializer_list<int16_t> indices;
    std::initializer_list<int16_t> heads;
    // Inclusive bounds of p; first is 0 for lists whose first number stands for byte 0.
    int16_t first;
    int16_t last;
    int16_t mul = 1;
    int16_t add = 0;
    int16_t prefixFace = -1;
    const char *prefixText = "";
    int16_t suffixFace = -1;
};

const NamedList NamedLists[] = {
    {{6}, {263, 265}},
    {{11, 12}, {713, 714, 715}},
    {{13}, {285, 286, 287, 288, 289, 290, 291, 292}},
    {{16}, {296, 297, 298, 299, 300, 301}},
    {{20}, {720, 721, 722}},
    {{24}, {353, 347, 348}},
    {{28}, {723, 724}},
    {{32}, {725, 726, 727}},
    {{33}, {331, 332}},
    {{38}, {730, 731}},
    {{39}, {732, 733}},
    {{42, 43, 44}, {740, 737, 738, 739}},
    {{50, 52}, {313, 314, 315, 316, 317, 318, 319}},
    {{53}, {323, 324}},
    {{71}, {437, 438, 439, 440, 441}},
    {{72}, {269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279}},
    {{73}, {734, 735}},
    {{76}, {282, 283, 284}},
};

// Example: the first row gives FaceText 260, then p = 1..20 times 30 with suffix 261, that is 30
// to 600, 21 items in all. {46, 47} gives 10 * p + 30 for p = 0..247, that is 30 to 2500.
const NumberedList NumberedLists[] = {
    {{4}, {260}, 1, 20, 30, 0, -1, "", 261},
    {{5}, {262}, 1, 10, 1, 0, -1, "", 261},
    {{7}, {266}, 1, 5, 1, 0, 267},
    {{8}, {}, 0, 9},
    {{10}, {260}, 1, 30, 1, 0, -1, "", 261},
    {{14}, {716}, 1, 24, 1, 0, -1, "", 717},
    {{15}, {}, 0, 9, 1, 1},
    {{18}, {304}, 1, 16},
    {{21, 22}, {313}, 1, 25, 1, 0, -1, "", 312},
    {{23}, {293}, 1, 10, 1, 0, -1, "1 - "},
    {{25, 68}, {293}, 1, 250, 1, 0, -1, "", 294},
    {{29}, {}, 0, 31, 1, 1},
    {{30}, {}, 0, 15, 1, 1},
    {{31}, {}, 0, 24, 1, 1},
    {{34, 35}, {728}, 1, 255, 1, 0, -1, "", 729},
    {{36}, {725}, 1, 255, 1, 0, -1, "", 729},
    {{37}, {725}, 1, 255},
    {{40, 66, 70}, {320}, 1, 128, 1, 0, 718, " "},
    {{45}, {}, 0, 250, 20},
    {{46, 47}, {}, 0, 247, 10, 30},
    {{49}, {295}, 1, 250, 1, 0, -1, "", 294},
    {{51}, {320, 366}, 2, 250, 10, 0, 321, "", 322},
    {{54, 74}, {}, 0, 250, 1, 0, -1, "", 294},
    {{55}, {295}, 1, 250, 20},
    {{56, 65, 69}, {320}, 1, 199, 1, 0, 719},
    {{59}, {740}, 1, 10},
    {{61}, {741}, 1, 128, 1, 0, -1, "A  "},
    {{62}, {741}, 1, 128, 1, 0, -1, "B  "},
};

// Side-key hold times 0.00 s to 7.50 s in steps of 0.05 s.
constexpr std::initializer_list<int16_t> HoldTimeLists{26, 27, 77};

bool names(std::initializer_list<int16_t> indices, int index)
{
    for (const int16_t i : indices)
        if (i == index)
            return true;
    return false;
}

QStringList numbered(const NumberedList &list)
{
    QStringList items;
    for (const int16_t n : list.heads)
        items << face(n);
    // Prefix and suffix are built once and shared by every numbered item.
    const QString prefix = (list.prefixFace >= 0 ? face(list.prefixFace) : QString()) + QLatin1String(list.prefixText);
    const QString suffix = list.suffixFace >= 0 ? face(list.suffixFace) : QString();
    for (int p = list.first; p <= list.last; ++p)
        items << prefix + QString::number(list.mul * p + list.add) + suffix;
    return items;
}

QStringList keyLockModes()
{
    // Nine items: the first one named, then 711 and 712 each with 5, 10, 20 and 30 seconds.
    QStringList items{face(710)};
    for (const int n : {711, 712})
        for (const int seconds : {5, 10, 20, 30})
            items << face(n) + QLatin1Char(' ') + QString::number(seconds);
    return items;
}

// Off, On, then Auto 2 and Auto 5 to 25 in steps of 5.
QStringList ledModes()
{
    // Three named items; the loop adds p = 3..7 as 5 * (p - 2), that is 5 to 25, eight items in
    // all.
    QStringList items{face(734), face(735), face(736) + QStringLiteral(" 2")};
    for (int p = 3; p <= 7; ++p)
        items << face(736) + QLatin1Char(' ') + QString::number(5 * (p - 2));
    return items;
}

QStringList holdTimes()
{
    QStringList items;
    for (int p = 0; p <= 150; ++p)
        items << QString::number(p * 50 / 1000.0, 'f', 2) + face(395);
    return items;
}

} // namespace

QStringList OptListItems(int index)
{
    for (const NamedList &list : NamedLists)
        if (names(list.indices, index)) {
            QStringList items;
            for (const int16_t n : list.faces)
                items << face(n);
            return items;
        }
    for (const NumberedList &list : NumberedLists)
        if (names(list.indices, index))
            return numbered(list);
    if (names(HoldTimeLists, index))
        return holdTimes();
    if (index == 9)
        return keyLockModes();
    if (index == 41)
        return ledModes();
    return {};
}

QStringList ByteValueItems()
{
    QStringList items;
    // 256 items whose positions equal their values, so a list index can be stored as the byte
    // directly.
    for (int p = 0; p <= 255; ++p)
        items << QString::number(p);
    return items;
}

QStringList SideKeyItems(int count)
{
    QStringList items;
    for (int j = 0; j < count; ++j)
        items << face(811 + j);
    return items;
}

QString VoxLevelToolTip(uint8_t level)
{
    // Scales 0-255 onto 0-3300 mV and rounds: level 128 gives 1656.47, shown as "1656mv"; 255
    // gives "3300mv".
    return QString::number(std::lround(level / 255.0 * 3300.0)) + QStringLiteral("mv");
}

} // namespace settingslists
