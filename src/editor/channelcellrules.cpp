#include "editor/channelcellrules.h"

#include "model/frequency.h"

#include <QRegularExpression>
#include <algorithm>

namespace modChMem {

bool IsNumericText(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

int32_t ReadFrequencyText(const QString &text)
{
    static constexpr int32_t Weights[9] = {10'000'000, 1'000'000, 100'000, 0, 10'000, 1'000, 100, 10, 1};
    int32_t value = 0;
    // A longer text keeps its first nine characters: the extra digits lie below 10 Hz.
    const qsizetype length = std::min<qsizetype>(text.size(), 9);
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            value += Weights[i] * (c.unicode() - u'0');
    }
    return value;
}

int32_t HoldInBandWindows(int32_t value)
{
    int32_t v = std::clamp(value, MinCellFrequency, MaxCellFrequency);
    if ((v >= FreWinALow && v <= FreWinATop) || (v >= FreWinBLow && v <= FreWinBTop))
        return v;
    if (v <= FreWinAMax) {
        if (v >= FreWinATop)
            return FreWinATop;
        if (v < FreWinAMin)
            return FreWinALow;
        return v;
    }
    // The last 2.5 kHz below the band's upper edge lie outside the window too: they would be
    // taken and then dropped as no channel at the next decode.
    if (v > FreWinBTop)
        return FreWinBTop;
    if (v < FreWinBMin)
        return FreWinBLow;
    return v;
}

int32_t GridFrequencyValue(const QString &text)
{
    return HoldInBandWindows(ModifyTxRxFre(double(ReadFrequencyText(text))));
}

namespace {

bool isDigit(const QString &c)
{
    return c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('9');
}

bool isOctalDigit(const QString &c)
{
    return c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('7');
}

int digit(const QString &c)
{
    return isDigit(c) ? c[0].unicode() - u'0' : 0;
}

ToneEntry dcsEntry(const QString &d1, const QString &d2, const QString &d3, const QString &suffix)
{
    if (!isOctalDigit(d1) || !isOctalDigit(d2) || !isOctalDigit(d3))
        return {ToneEntry::Invalid, {}};
    const bool inverted = suffix == QLatin1String("I") || suffix == QLatin1String("i");
    return {ToneEntry::Valid, QLatin1Char('D') + d1 + d2 + d3 + (inverted ? QLatin1Char('I') : QLatin1Char('N'))};
}

} // namespace

ToneEntry ParseToneEntry(const QString &typed)
{
    if (typed.size() > 5)
        return {ToneEntry::Unreadable, {}};
    QString ch[6]; // ch[1]..ch[5], empty beyond the text
    for (qsizetype i = 0; i < typed.size(); ++i)
        ch[i + 1] = typed.at(i);
    const QString point = QStringLiteral(".");

    if (ch[3] != point && ch[4] != point) {
        if (ch[1] == QLatin1String("D"))
            return dcsEntry(ch[2], ch[3], ch[4], ch[5]);
        return dcsEntry(ch[1], ch[2], ch[3], ch[4]);
    }

    if (!isDigit(ch[1]))
        return {ToneEntry::Unreadable, {}};
    int tenths = 0;
    if (ch[4].isEmpty() || isDigit(ch[4]))
        tenths = digit(ch[1]) * 100 + digit(ch[2]) * 10 + digit(ch[4]);
    else
        tenths = digit(ch[1]) * 1000 + digit(ch[2]) * 100 + digit(ch[3]) * 10 + digit(ch[5]);
    if (tenths >= 600 && tenths <= 2650)
        return {ToneEntry::Valid, QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10)};
    // Out of range: the first three characters may still be a normal DCS code.
    return dcsEntry(ch[1], ch[2], ch[3], QString());
}

} // namespace modChMem
