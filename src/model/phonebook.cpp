/*
 * Fills the phone-book grid header and moves CALL IDs between the image and the grid.
 * PhoneBookCallIdText decodes entry k's 16 code bytes, StorePhoneBookCallId cleans an edited cell
 * and encodes it back, and PhoneBookCallIdShow puts the decoded text into row k.
 */
#include "model/phonebook.h"

#include "model/chmemview.h"
#include "model/codetexts.h"

#include <algorithm>

namespace modPhoneBook {

void SetPhoneBookHead()
{
    gridheads::FillHeadTable(PhoneBookHead, {{
                                                {u"序号|CALL ID|名称", {600, 2300, 1250}},
                                                {u"序號|CALL ID|名稱", {600, 2300, 1200}},
                                                {u"No.|CALL ID|Name", {600, 2300, 1200}},
                                            }});
}

} // namespace modPhoneBook

namespace modChMem {
namespace {

QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only ASCII spaces are trimmed, at both ends; tabs and other blanks stay.
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString PhoneBookCallIdText(int k, const MemoryImage &image)
{
    if (!ImageMap::PhoneBookCallId.hasEntry(k))
        return {};
    return AsciiToTxt(CodeFieldBytes(image.data() + ImageMap::PhoneBookCallId.entry(k), 16));
}

QString StorePhoneBookCallId(int k, const QString &cellText, MemoryImage &image)
{
    // The 17 padding spaces make the text at least 16 characters long before cleaning, and
    // trimming removes them again from the returned text.
    const QString cleaned = trimSpaces(DelInvalidChar(cellText + QString(17, QLatin1Char(' ')), 0));
    // For a k outside 1..25 the cleaned text is still returned, but nothing is written.
    if (!ImageMap::PhoneBookCallId.hasEntry(k))
        return cleaned;
    const AsciiCode code = TextToAscii(cleaned);
    std::copy(code.begin(), code.end(), image.begin() + ImageMap::PhoneBookCallId.entry(k));
    return cleaned;
}

void PhoneBookCallIdShow(int16_t k)
{
    chMemView().setPhoneBookCellText(k, modPhoneBook::CallIdColumn, PhoneBookCallIdText(k));
}

} // namespace modChMem
