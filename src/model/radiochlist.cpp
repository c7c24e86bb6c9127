/*
 * Converts the FM broadcast list between its BCD entries and the MHz texts of the FM grid.
 * RadioChText decodes one entry and cuts it to 100 kHz, RadioChShow writes each row through the
 * channel view, and StoreRadioCh encodes an edited cell back in 10 Hz units.
 */
#include "model/radiochlist.h"

#include "model/chmemview.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace modRadioCh {
namespace {

constexpr int LowestTenth = 870;  // 87.0 MHz in 100 kHz units
constexpr int HighestTenth = 1080; // 108.0 MHz

// The eight digits of an entry, most significant first; -1 when a nibble is not a digit.
int64_t bcdValue(const uint8_t *entry)
{
    int64_t value = 0;
    // Byte 3 holds the most significant pair, so the loop runs down from it: bytes 00 00 75 08
    // give 8, 875, 87500, 8750000 (87.5 MHz in 10 Hz units). An erased byte FF fails the nibble
    // test.
    for (int i = 3; i >= 0; --i) {
        const int high = entry[i] >> 4;
        const int low = entry[i] & 0x0F;
        if (high > 9 || low > 9)
            return -1;
        value = value * 100 + high * 10 + low;
    }
    return value;
}

QString tenthsText(int tenths)
{
    // The whole MHz are padded to two digits: 875 gives "87.5", 1080 gives "108.0".
    return QStringLiteral("%1.%2").arg(tenths / 10, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}

} // namespace

void SetRadioChHead()
{
    gridheads::FillHeadTable(RadioChHead, {{
                                              {u"序号|频率(MHz)", {600, 1200}},
                                              {u"序號|頻率(MHz)", {600, 1200}},
                                              {u"No.|Freq.(MHz)", {600, 1200}},
                                          }});
}

QStringList RadioChEditItems()
{
    QStringList items{QStringLiteral(" ")};
    // 870 to 1080 inclusive: 211 frequencies after the space item.
    for (int tenths = LowestTenth; tenths <= HighestTenth; ++tenths)
        items << tenthsText(tenths);
    return items;
}

QString RadioChText(int k, const MemoryImage &image)
{
    if (!ImageMap::RadioChList.hasEntry(k))
        return QStringLiteral(" ");
    const int64_t value = bcdValue(image.data() + ImageMap::RadioChList.entry(k));
    // 10 Hz units divided by 10000 give 100 kHz steps, dropping the rest: 8755000 gives 875.
    const int64_t tenths = value < 0 ? -1 : value / 10000;
    if (tenths < LowestTenth || tenths > HighestTenth)
        return QStringLiteral(" ");
    return tenthsText(int(tenths));
}

void RadioChShow()
{
    for (int k = 1; k <= RadioChRows; ++k)
        chMemView().setRadioChCellText(k, RadioChText(k));
}

bool StoreRadioCh(int k, const QString &cellText, MemoryImage &image)
{
    if (!ImageMap::RadioChList.hasEntry(k))
        return false;
    uint8_t *entry = image.data() + ImageMap::RadioChList.entry(k);
    if (cellText.isEmpty() || cellText == QLatin1String(" ")) {
        std::fill_n(entry, 4, uint8_t(0xFF));
        return true;
    }
    bool numeric = false;
    // The C locale reads the point as the decimal separator whatever the system locale is.
    const double mhz = QLocale::c().toDouble(cellText.trimmed(), &numeric);
    const double units = mhz * 100000.0;
    if (!numeric || !std::isfinite(units) || units < 0 || units > 99999999.0)
        return false;
    // "00000000": the value rounded to whole 10 Hz units, two decimal digits a byte.
    int64_t value = std::llround(units);
    // Least significant pair first: 87.5 gives 8750000 and bytes 00 00 75 08, the layout bcdValue
    // reads back.
    for (int i = 0; i < 4; ++i) {
        const int pair = int(value % 100);
        entry[i] = uint8_t((pair / 10) << 4 | pair % 10);
        value /= 100;
    }
    return true;
}

} // namespace modRadioCh
