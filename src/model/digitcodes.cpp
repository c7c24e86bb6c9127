/*
 * Moves the power-on and full-reset codes between settings boxes 10 and 11 and their six-byte
 * fields in IicDat. The ToSave functions pack the text of a box with DigitCodeBytes and copy the
 * six bytes into its field. The Show functions render the field back into the box.
 */
#include "model/digitcodes.h"

#include "model/chmemview.h"

#include <algorithm>

namespace modChMem {
namespace {

constexpr int PowerOnCodeBox = 10;
constexpr int FullResetCodeBox = 11;

void storeBox(int box, const ImageMap::ImageRegion &field)
{
    // With no window registered settingsText is empty, so the field becomes six 0xFF bytes.
    const std::array<uint8_t, 6> bytes = DigitCodeBytes(chMemView().settingsText(box));
    std::copy(bytes.begin(), bytes.end(), IicDat.begin() + field.first);
}

} // namespace

std::array<uint8_t, 6> DigitCodeBytes(const QString &text)
{
    std::array<uint8_t, 6> bytes;
    bytes.fill(0xFF);
    size_t next = 0;
    // Characters past the text count as spaces, which are no digits.
    for (qsizetype i = 0; i < qsizetype(bytes.size()) && i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A non-digit takes no position: "1a2 3" packs to 1, 2, 3 and then three 0xFF.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            bytes[next++] = uint8_t(c.unicode() - u'0');
    }
    return bytes;
}

QString PowerOnCodeText(const MemoryImage &image)
{
    QString text;
    for (int i = 0; i < ImageMap::PowerOnCode.size; ++i) {
        const uint8_t byte = image[size_t(ImageMap::PowerOnCode.first + i)];
        // The bytes 1, 0xFF, 2 read as "12" here but as "1" in FullResetCodeText below.
        if (byte <= 9)
            text += QChar(u'0' + byte);
    }
    return text;
}

QString FullResetCodeText(const MemoryImage &image)
{
    QString text;
    for (int i = 0; i < ImageMap::FullResetCode.size; ++i) {
        const uint8_t byte = image[size_t(ImageMap::FullResetCode.first + i)];
        if (byte > 9)
            break;
        text += QChar(u'0' + byte);
    }
    return text;
}

void PowerOnCodeToSave()
{
    storeBox(PowerOnCodeBox, ImageMap::PowerOnCode);
}

void ShowPowerOnCode()
{
    chMemView().setSettingsText(PowerOnCodeBox, PowerOnCodeText());
}

void FullResetCodeToSave()
{
    storeBox(FullResetCodeBox, ImageMap::FullResetCode);
}

void ShowFullResetCode()
{
    chMemView().setSettingsText(FullResetCodeBox, FullResetCodeText());
}

} // namespace modChMem
