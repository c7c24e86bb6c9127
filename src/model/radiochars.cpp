/*
 * Converts between text and the radio's character codes, where a code is an index into
 * RadioCharTbl as GetValidCharTbl builds it from RadioCharSet. That table must be filled before
 * use: while it is empty every character is dropped and no code decodes. Channel names, phone-book
 * names and the two six-character power-on messages pass through RadioTextToCodes and
 * RadioCodesToText. Phone-book and power-on texts are raised with RadioUpper first.
 */
#include "model/radiochars.h"

#include "model/channeltable.h"
#include "model/chmemview.h"
#include "model/phonebook.h"
#include "shell/errorlog.h"

#include <algorithm>

namespace modChMem {

namespace {

// Codes longer than the code buffers are cut at their end and reported.
void encodeInto(std::array<int16_t, 31> &buffer, const QString &text, int16_t length, const char *procedure)
{
    // A length of 40 with the 31-entry buffer encodes 31 characters and then logs; a negative
    // length encodes nothing, and buffer entries past the copied codes keep their earlier values.
    const int fitting = std::clamp<int>(length, 0, static_cast<int>(buffer.size()));
    const std::vector<uint8_t> codes = RadioTextToCodes(text, fitting);
    std::copy(codes.begin(), codes.end(), buffer.begin());
    if (length > fitting)
        modShowErr::ShowErr(QString::fromLatin1(procedure));
}

constexpr int PowerOnMsgBoxA = 8;
constexpr int PowerOnMsgBoxB = 9;

// Six codes as the power-on boxes read them, a space for every byte that is no character.
QString powerOnMsgDecoded(const MemoryImage &image, uint32_t address)
{
    QString text;
    for (int i = 0; i < 6; ++i) {
        const uint8_t code = image[address + i];
        // A code at or past the table's size reads as a space.
        text += code < RadioCharTbl.size() ? RadioCharTbl.at(code) : QStringLiteral(" ");
    }
    return text;
}

} // namespace

QStringList BuildRadioCharTbl()
{
    QStringList table;
    for (int code = 0; code < RadioCharCount; ++code)
        table << QString(QChar::fromLatin1(RadioCharSet[code]));
    return table;
}

void GetValidCharTbl()
{
    RadioCharTbl = BuildRadioCharTbl();
}

QString RadioUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

std::vector<uint8_t> RadioTextToCodes(const QString &text, int length)
{
    // Each slot starts as NoCharCode, and dropped characters still use up a position, so codes
    // pack to the front. For example, "A~B" with '~' not in the table and length 4 gives A, B,
    // space, NoCharCode. An empty text gives all NoCharCode.
    std::vector<uint8_t> codes(static_cast<size_t>(std::max(length, 0)), NoCharCode);
    if (text.isEmpty())
        return codes;
    // Short texts are filled with spaces, so 0xFF only marks dropped characters.
    const QString extended = text + QString(13, QLatin1Char(' '));
    size_t next = 0;
    for (int i = 0; i < length && i < extended.size(); ++i) {
        const auto code = RadioCharTbl.indexOf(QString(extended.at(i)));
        if (code >= 0)
            codes[next++] = static_cast<uint8_t>(code);
    }
    return codes;
}

QString RadioCodesToText(const uint8_t *codes, int count)
{
    QString text;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (codes[i] < RadioCharTbl.size()) {
            text += RadioCharTbl.at(codes[i]);
            found = true;
        } else {
            text += QLatin1Char(' ');
        }
    }
    // When no code decodes, an empty string is returned rather than spaces, so such a name shows
    // as an empty cell.
    return found ? text : QString();
}

void ChNameCharSol(const QString &text, int16_t length)
{
    encodeInto(ChNameCode, text, length, "modChMem->ChNameCharSol");
}

void ChNameCharShow(int16_t ch)
{
    // A row beyond MaxChannelRows is logged as an error; rows past the grid's layout are skipped
    // silently.
    if (ch < 1 || ch > MaxChannelRows) {
        modShowErr::ShowErr(QStringLiteral("modChMem->ChNameCharShow"));
        return;
    }
    // The grid has no row beyond the layout's rows and no name column in a narrow layout.
    if (ch > HandledRowCount() || NameColumn > HandledColCount())
        return;
    chMemView().setGridCellText(ch, NameColumn, RadioCodesToText(NameBuf[ch].data(), 6));
}

void PhoneBookCharToSave(const QString &text, int16_t length)
{
    encodeInto(PhoneNameCode, RadioUpper(text), length, "modChMem->PhoneBookCharToSave");
}

QString PhoneBookNameText(int k, const MemoryImage &image)
{
    if (!ImageMap::PhoneBookName.hasEntry(k))
        return {};
    return RadioCodesToText(image.data() + ImageMap::PhoneBookName.entry(k), 6);
}

void StorePhoneBookName(int k, const QString &cellText, MemoryImage &image)
{
    if (!ImageMap::PhoneBookName.hasEntry(k))
        return;
    // An emptied cell is stored as six spaces, not as an empty name.
    const std::vector<uint8_t> codes = RadioTextToCodes(RadioUpper(cellText + QString(17, QLatin1Char(' '))), 6);
    std::copy(codes.begin(), codes.end(), image.begin() + ImageMap::PhoneBookName.entry(k));
}

void PhoneBookNameShow(int16_t k)
{
    chMemView().setPhoneBookCellText(k, modPhoneBook::NameColumn, PhoneBookNameText(k));
}

void PowerOnMsgToSave(const QString &textA, const QString &textB, MemoryImage &image)
{
    const std::vector<uint8_t> a = RadioTextToCodes(RadioUpper(textA), 6);
    const std::vector<uint8_t> b = RadioTextToCodes(RadioUpper(textB), 6);
    std::copy(a.begin(), a.end(), image.begin() + ImageMap::PowerOnMsgA.first);
    // Each message takes six bytes at its own address, and the byte 0xE6D6 between them is left
    // untouched.
    std::copy(b.begin(), b.end(), image.begin() + ImageMap::PowerOnMsgB.first);
}

std::pair<QString, QString> PowerOnMsgTexts(const MemoryImage &image)
{
    // Undecodable bytes become spaces here before WithoutTrailingSpaces runs, whereas
    // RadioCodesToText would give an empty text for six of them.
    return {WithoutTrailingSpaces(powerOnMsgDecoded(image, ImageMap::PowerOnMsgA.first)),
            WithoutTrailingSpaces(powerOnMsgDecoded(image, ImageMap::PowerOnMsgB.first))};
}

void PowerOnMsgToSave()
{
    // Any exception while reading the view is logged with its text instead of reaching the caller.
    try {
        const ChMemView &view = chMemView();
        PowerOnMsgToSave(view.settingsText(PowerOnMsgBoxA), view.settingsText(PowerOnMsgBoxB));
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("modChMem->PowerOnMsgToSave"), modShowErr::CurrentExceptionText());
    }
}

void ShowPowerOnMsg(ShowMode mode)
{
    ChMemView &view = chMemView();
    // Each box gets what ShownText makes of the decoded message and the box's current text under
    // mode; box B's caret then moves to its end.
    view.setSettingsText(PowerOnMsgBoxA, ShownText(powerOnMsgDecoded(IicDat, ImageMap::PowerOnMsgA.first),
                                                   view.settingsText(PowerOnMsgBoxA), mode));
    view.setSettingsText(PowerOnMsgBoxB, ShownText(powerOnMsgDecoded(IicDat, ImageMap::PowerOnMsgB.first),
                                                   view.settingsText(PowerOnMsgBoxB), mode));
    view.putSettingsCaretAtEnd(PowerOnMsgBoxB);
}

} // namespace modChMem
