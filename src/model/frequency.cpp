/*
 * Moves the four band limits between the image, the band boxes and the settings file. A frequency
 * is an integer, MHz times 100,000, stored as four packed-BCD bytes with the lowest digit pair at
 * the lowest address. ShowFreRange reads the limits into the boxes and selects the band list
 * entry. FreBandSol reads the boxes, snaps them to multiples of 25 and settles a crossed pair,
 * then writes the limits to the image, the FreWin globals and the settings file.
 */
#include "model/frequency.h"

#include "model/chmemview.h"
#include "shell/errorlog.h"
#include "shell/settingsfile.h"

#include <cmath>
#include <limits>

namespace modChMem {

namespace {

// Texts the band boxes fall back to when the limits cannot be read or stored.
constexpr std::array<const char *, 4> FallbackBandTexts{"55.00000", "55.10000", "400.00000", "520.00000"};

// Band limit k (A low, A high, B low, B high) in the band-limit region.
uint32_t bandLimitAddr(int k)
{
    return static_cast<uint32_t>(ImageMap::FreBand.entry(k));
}

// Band A is a placeholder band no real channel uses: 4.6 and 4.7 MHz.
constexpr std::array<uint8_t, 8> BandAPlaceholder{0x00, 0x00, 0x46, 0x00, 0x00, 0x00, 0x47, 0x00};

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::optional<int32_t> toInt32(double x)
{
    // A value that is not finite, or that lies outside int32 after rounding, gives nothing, so no
    // oversized value reaches the cast.
    if (!std::isfinite(x))
        return std::nullopt;
    const double r = roundHalfEven(x);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<double> toNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A band box's text as a frequency: MHz times 100,000, rounded.
std::optional<int32_t> bandBoxValue(int box)
{
    const auto mhz = toNumber(chMemView().freBandText(box));
    if (!mhz)
        return std::nullopt;
    return toInt32(*mhz * 100000.0);
}

void showFallbackBandTexts()
{
    for (int k = 0; k < 4; ++k)
        chMemView().setFreBandText(k, QString::fromLatin1(FallbackBandTexts[k]));
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

} // namespace

std::optional<std::array<uint8_t, 4>> SeparateFreChar(const QString &digits)
{
    if (digits.size() > 8) {
        modShowErr::ShowErr(QStringLiteral("modChMem->SeparateFreChar"));
        return std::nullopt;
    }
    std::array<uint8_t, 4> bytes{};
    // Pairs are taken from the left and each pair is read as hex, so decimal digits come out as
    // packed BCD: "13600000" gives 0x13, 0x60, 0x00, 0x00, and "123" gives 0x12, 0x03, 0, 0.
    for (qsizetype k = 0; 2 * k < digits.size(); ++k) {
        const QString pair = digits.mid(2 * k, 2);
        for (QChar c : pair) {
            if (!isHexDigit(c)) {
                modShowErr::ShowErr(QStringLiteral("modChMem->SeparateFreChar"));
                return std::nullopt;
            }
        }
        bytes[k] = static_cast<uint8_t>(pair.toUInt(nullptr, 16));
    }
    return bytes;
}

std::optional<int32_t> ReadBcdFrequency(const MemoryImage &image, uint32_t address)
{
    if (address > image.size() - 4)
        return std::nullopt;
    int32_t value = 0;
    // The highest address holds the top digit pair: the bytes 00 00 60 13 read as 13, then 1360,
    // then 136000 and finally 13,600,000.
    for (int i = 3; i >= 0; --i) {
        const uint8_t byte = image[address + i];
        const int high = byte >> 4;
        const int low = byte & 0x0F;
        // A nibble above 9 is no BCD digit, so the whole value is refused.
        if (high > 9 || low > 9)
            return std::nullopt;
        value = value * 100 + high * 10 + low;
    }
    return value;
}

bool WriteBcdFrequency(MemoryImage &image, uint32_t address, int32_t value)
{
    if (value < 0 || value > MaxBcdFrequency || address > image.size() - 4)
        return false;
    // Padded to eight decimal digits, so 4,600,000 becomes "04600000" and is stored as 00 00 60
    // 04.
    const auto bytes = SeparateFreChar(QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0')));
    if (!bytes)
        return false;
    // The first digit pair goes to the highest address.
    for (int k = 0; k < 4; ++k)
        image[address + 3 - k] = (*bytes)[k];
    return true;
}

int32_t ModifyTxRxFre(const QString &text)
{
    const auto value = toNumber(text);
    if (!value) {
        modShowErr::ShowErr(QStringLiteral("modChMem->ModifyTxRxFre:"));
        return 0;
    }
    return ModifyTxRxFre(*value);
}

int32_t ModifyTxRxFre(double value)
{
    // Snaps to the nearest multiple of 25, with ties going to an even quotient: 13,600,012 gives
    // 13,600,000, 37.5 gives 50 and 12.5 gives 0.
    const auto snapped = toInt32(roundHalfEven(value / 25.0) * 25.0);
    if (!snapped) {
        modShowErr::ShowErr(QStringLiteral("modChMem->ModifyTxRxFre:"));
        return 0;
    }
    return *snapped;
}

QString FormatBandMHz(int32_t value)
{
    // Nine characters with five decimals, and the sign goes outside the padding: 460,000 gives
    // "004.60000" and -460,000 gives "-004.60000".
    const double mhz = std::abs(static_cast<double>(value)) / 100000.0;
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::asprintf("%09.5f", mhz);
}

QString FrequencyCellText(int32_t value)
{
    // Widened to 64 bits so the magnitude of the smallest int32 fits. Trailing zeros are dropped:
    // 13,612,500 gives "136.125" and 13,600,000 gives "136".
    const int64_t magnitude = std::abs(static_cast<int64_t>(value));
    QString text = QString::number(magnitude / 100000);
    QString decimals = QStringLiteral("%1").arg(magnitude % 100000, 5, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!decimals.isEmpty())
        text += QLatin1Char('.') + decimals;
    return value < 0 ? QLatin1Char('-') + text : text;
}

void ShowFreRange(MemoryImage &image)
{
    // Held at -1 while the boxes and the list are set, so cboFrequency_Click returns at once when
    // setFrequencyListIndex runs it; both exits set it back to 0.
    ShowFreRangeBusy = -1;
    // Band A is overwritten with the placeholder before the read, so it always shows 004.60000 to
    // 004.70000 whatever the image held.
    std::copy(BandAPlaceholder.begin(), BandAPlaceholder.end(), image.begin() + bandLimitAddr(0));
    for (int i = 0; i < 4; ++i) {
        const auto value = ReadBcdFrequency(image, bandLimitAddr(i));
        if (!value) {
            // One unreadable limit replaces all four boxes with the fallback texts, including the
            // boxes already set.
            showFallbackBandTexts();
            ShowFreRangeBusy = 0;
            modShowErr::ShowErr(QStringLiteral("modChMem->ShowFreRange"));
            return;
        }
        chMemView().setFreBandText(i, FormatBandMHz(*value));
    }
    // Only band B showing exactly 136.00000 to 174.00000 selects list entry 0; anything else
    // selects entry 1.
    const bool vhf = chMemView().freBandText(2) == QLatin1String("136.00000")
                     && chMemView().freBandText(3) == QLatin1String("174.00000");
    chMemView().setFrequencyListIndex(vhf ? 0 : 1);
    ShowFreRangeBusy = 0;
}

void FreBandSol(int16_t box, MemoryImage &image)
{
    ChMemView &view = chMemView();
    auto fail = [] {
        showFallbackBandTexts();
        modShowErr::ShowErr(QStringLiteral("modChMem->FreBandSol"));
    };

    std::array<int32_t, 4> limit{};
    for (int k = 0; k < 4; ++k) {
        const auto value = bandBoxValue(k);
        if (!value)
            return fail();
        // First pass: each box is parsed, snapped to a multiple of 25 and written back, which runs
        // the change handler of any box whose text changed.
        limit[k] = ModifyTxRxFre(static_cast<double>(*value));
        view.setFreBandText(k, FormatBandMHz(limit[k]));
    }

    // The box just edited gives way: a low limit above its high limit follows the high one,
    // and the other way round.
    switch (box) {
    case 0:
        if (limit[1] < limit[0])
            view.setFreBandText(0, FormatBandMHz(limit[1]));
        break;
    case 1:
        if (limit[1] < limit[0])
            view.setFreBandText(1, FormatBandMHz(limit[0]));
        break;
    case 2:
        if (limit[3] < limit[2])
            view.setFreBandText(2, FormatBandMHz(limit[3]));
        break;
    // Box 3, and any other box number, is handled as the high limit of band B.
    default:
        if (limit[3] < limit[2])
            view.setFreBandText(3, FormatBandMHz(limit[2]));
        break;
    }

    // The boxes are read again because the switch and the change handlers may have changed their
    // texts; writing each value back normalises it.
    for (int k = 0; k < 4; ++k) {
        const auto value = bandBoxValue(k);
        if (!value)
            return fail();
        view.setFreBandText(k, FormatBandMHz(*value));
    }
    for (int k = 0; k < 4; ++k) {
        const auto value = bandBoxValue(k);
        // A limit that eight BCD digits cannot hold is refused like a text that is no number.
        if (!value || *value < 0 || *value > MaxBcdFrequency)
            return fail();
        limit[k] = *value;
    }

    for (int k = 0; k < 4; ++k)
        WriteBcdFrequency(image, bandLimitAddr(k), limit[k]);

    // A high limit of 17,400,000 gives a Top of 17,399,750, while Low and Min both take the low
    // limit.
    FreWinALow = limit[0];
    FreWinATop = limit[1] - 250;
    FreWinAMin = limit[0];
    FreWinAMax = limit[1];
    FreWinBLow = limit[2];
    FreWinBTop = limit[3] - 250;
    FreWinBMin = limit[2];
    FreWinBMax = limit[3];

    // The box texts are stored, not the numbers, with one settings key for each limit.
    for (int k = 0; k < 4; ++k)
        ApiRet = modMain::WriteIni(SettingsKeys::FreBandFre[k], view.freBandText(k));

    // The caption takes the current text of the band list; this function leaves the selection as
    // it was.
    view.setChMemCaption(view.frequencyListText());
}

} // namespace modChMem
