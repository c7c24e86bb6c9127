/*
 * Reads the range-fill dialog's value and address texts, clips a range to the chosen image and
 * writes the byte over it, and proposes address texts when the image changes. A fill takes the
 * numbers from FillAddress and FillValue, clips them with RangeInImage against ImageLastAddress,
 * then stores the value with FillBytes; ChooseImage stands apart and only suggests texts and a
 * grid tab.
 */
#include "link/rangefill.h"

#include "link/gridcelltext.h"
#include "platform/hexdigits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modPartFill {

std::optional<uint8_t> FillValue(const QString &text, std::optional<ValueReading> reading)
{
    if (!reading)
        return std::nullopt;
    int64_t value = 0;
    switch (*reading) {
    case ValueReading::Hex:
        // Hex text is turned into binary digits first, then read as binary, so both bases share
        // one reader.
        value = modMemoryGrid::B_To_D(modMemoryGrid::H_To_B(text));
        break;
    case ValueReading::Binary:
        value = modMemoryGrid::B_To_D(text);
        break;
    case ValueReading::Decimal: {
        bool isNumber = false;
        const double number = text.trimmed().toDouble(&isNumber);
        if (!isNumber || !std::isfinite(number))
            return std::nullopt;
        // The default rounding mode sends halves to the even neighbour.
        const double rounded = std::nearbyint(number);
        // Checked after rounding: -0.4 rounds to -0 and passes as 0, while -0.6 rounds to -1 and
        // is refused.
        if (rounded < 0)
            return std::nullopt;
        // Capped before the cast: 1000.7 rounds to 1001 and stores 255.
        value = rounded > 255 ? 255 : static_cast<int64_t>(rounded);
        break;
    }
    }
    // Caps the hex and binary results; a decimal value already lies within 0..255 here.
    return static_cast<uint8_t>(std::min<int64_t>(value, 255));
}

std::optional<int32_t> FillAddress(const QString &text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    for (QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // Capping at each step keeps the int64 from growing: "FFFFFFFFF" ends at 2147483647.
        value = std::min<int64_t>(value * 16 + digit, std::numeric_limits<int32_t>::max());
    }
    return static_cast<int32_t>(value);
}

QString FillAddressText(int32_t address)
{
    // Width 4 pads with zeros and longer values keep every digit: 0x5 gives "0005", 0x1C800 gives
    // "1C800".
    return QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
}

std::optional<FillRange> RangeInImage(FillImage image, int32_t first, int32_t last)
{
    // With internal RAM, 0x80..0x1234 gives 0x80..0xFF, and 0x100..0x200 gives nothing because the
    // start passes the end.
    const int32_t end = std::min(last, ImageLastAddress(image));
    const int32_t start = std::max(first, 0);
    if (start > end)
        return std::nullopt;
    return FillRange{start, end};
}

void FillBytes(std::span<uint8_t> image, const FillRange &range, uint8_t value)
{
    const auto first = static_cast<std::size_t>(range.first);
    // Also clipped to the span itself, so a range taken from a larger image cannot run past this
    // buffer.
    const auto last = std::min(static_cast<std::size_t>(range.last), image.size() - 1);
    if (first > last)
        return;
    std::fill(image.begin() + static_cast<std::ptrdiff_t>(first), image.begin() + static_cast<std::ptrdiff_t>(last) + 1, value);
}

ImageChoice ChooseImage(FillImage image, int32_t start, int32_t end)
{
    // The grid tab is the image's enum value: 0 flash, 1 internal RAM, 2 external RAM.
    ImageChoice choice{std::nullopt, std::nullopt, static_cast<int>(image)};
    switch (image) {
    case FillImage::InRam:
        // Internal RAM texts outside 0x30..0xFF are replaced, although RangeInImage accepts 0 to
        // 0xFF.
        if (start < 0x30 || start > 0xFF)
            choice.startText = QStringLiteral("30");
        if (end < 0x30 || end > 0xFF)
            choice.endText = QStringLiteral("FF");
        break;
    case FillImage::ExtRam:
        // Only the upper bound is checked: a start of 0x200 stays, one of 0xB00 becomes "000".
        if (start > 0xAFF)
            choice.startText = QStringLiteral("000");
        if (end > 0xAFF)
            choice.endText = QStringLiteral("AFF");
        break;
    case FillImage::Flash:
        break;
    }
    return choice;
}

} // namespace modPartFill
