#include "chartable/hanzitable.h"

namespace modGbkHanZi {
namespace {

std::array<QString, HanZiTableSize> table;

// Encoding is specified as a search of the table from index 0 for the first equal entry. Every
// entry holds at most one UTF-16 code unit, so the search's answer for each of the 65,536 code
// units is computed from the table, lowest index first, and looked up after that. Every change
// of the table marks the answers stale, so they always match a search of the table as it is.
std::array<uint16_t, 0x10000> firstIndexOf{};
bool lookupStale = true;

constexpr int32_t FirstIdeographIndex = 1000;
constexpr char16_t FirstIdeograph = 0x4E00;

QString asciiEntry(int32_t index)
{
    const bool blank = index < 0x20 || index == '"' || index == 0x7F;
    return QString(QChar(blank ? u' ' : char16_t(index)));
}

void fillIdeographs(int32_t firstIndex, int32_t lastIndex)
{
    lookupStale = true;
    for (int32_t index = firstIndex; index <= lastIndex; ++index)
        table[size_t(index)] = QString(QChar(char16_t(FirstIdeograph + (index - FirstIdeographIndex))));
}

void buildLookup()
{
    firstIndexOf.fill(NoEntryCode);
    for (int32_t index = HanZiTableSize - 1; index >= 0; --index) {
        const QString &entry = table[size_t(index)];
        if (entry.size() == 1)
            firstIndexOf[entry[0].unicode()] = uint16_t(index);
    }
    lookupStale = false;
}

} // namespace

const std::array<QString, HanZiTableSize> &GbkHanZiTbl = table;

void InitHanZiTable()
{
    FillHanZiTablePart1();
    FillHanZiTablePart2();
    FillHanZiTablePart3();
    FillHanZiTablePart4();
    FillHanZiTablePart5();
    FillHanZiTablePart6();
    FillHanZiTablePart7();
    FillHanZiTablePart8();
    FillHanZiTablePart9();
}

void FillHanZiTablePart1()
{
    lookupStale = true;
    for (int32_t index = 0; index <= 127; ++index)
        table[size_t(index)] = asciiEntry(index);
    fillIdeographs(1000, 3371);
}

void FillHanZiTablePart2() { fillIdeographs(3372, 5871); }
void FillHanZiTablePart3() { fillIdeographs(5872, 8371); }
void FillHanZiTablePart4() { fillIdeographs(8372, 10871); }
void FillHanZiTablePart5() { fillIdeographs(10872, 13371); }
void FillHanZiTablePart6() { fillIdeographs(13372, 15871); }
void FillHanZiTablePart7() { fillIdeographs(15872, 18371); }
void FillHanZiTablePart8() { fillIdeographs(18372, 20871); }
void FillHanZiTablePart9() { fillIdeographs(20872, 21901); }

uint16_t codeOfCharacter(QChar character)
{
    if (lookupStale)
        buildLookup();
    return firstIndexOf[character.unicode()];
}

QString characterOfCode(uint16_t code)
{
    return code < HanZiTableSize ? table[code] : QString();
}

QString textOfCodeBytes(std::span<const uint8_t> bytes)
{
    QString text;
    for (size_t pos = 0; pos + 1 < bytes.size(); pos += 2)
        text += characterOfCode(uint16_t(bytes[pos] | (bytes[pos + 1] << 8)));
    return text;
}

} // namespace modGbkHanZi
