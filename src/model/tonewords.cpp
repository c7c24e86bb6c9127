/*
 * Converts between a channel's 16-bit tone word and the text of the tone lists: CTCSS values in
 * 0.1 Hz, DCS codes as D, three octal digits and N or I, and anything else as the none text.
 * QtDqtCharToIic parses the reverse way and, on a text it cannot read, logs through ShowErr and
 * returns no word.
 */
#include "model/tonewords.h"

#include "model/ctdcslist.h"
#include "shell/errorlog.h"

namespace modChMem {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isOctalDigit(QChar c)
{
    return c >= u'0' && c <= u'7';
}

int digit(QChar c)
{
    return c.unicode() - u'0';
}

QString dcsText(uint16_t code, QChar polarity)
{
    return QLatin1Char('D') + QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0')) + polarity;
}

std::optional<uint16_t> refuse()
{
    modShowErr::ShowErr(QStringLiteral("modChMem->QtDqtCharToIic"));
    return std::nullopt;
}

} // namespace

QString QtDqtIicToChar(uint8_t high, uint8_t low)
{
    const uint16_t word = static_cast<uint16_t>(high << 8 | low);
    // Words 600..2650 are CTCSS tenths, so 670 shows "67.0"; in the DCS ranges, word 0x2813 holds
    // code 19 and shows "D023N".
    if (word >= 600 && word <= 2650)
        return QString::number(word / 10) + QLatin1Char('.') + QString::number(word % 10);
    if (word >= 0x2800 && word <= 0x29FF)
        return dcsText(word - 0x2800, u'N');
    if (word >= 0xA800 && word <= 0xA9FF)
        return dcsText(word - 0xA800, u'I');
    return modCtdcs::CtdcsNoneText;
}

std::optional<uint16_t> QtDqtCharToIic(const QString &text)
{
    if (text.size() > 5)
        return refuse();
    if (text.isEmpty() || text == modCtdcs::CtdcsNoneText)
        return ToneOffWord;

    // Positions past the end read as a null QChar, which is neither a digit nor a point.
    auto at = [&text](int i) { return i < text.size() ? text.at(i) : QChar(); };
    const QChar c0 = at(0), c1 = at(1), c2 = at(2), c3 = at(3), c4 = at(4);

    if (c2 != u'.' && c3 != u'.') {
        // DCS: the first character (normally "D") is not examined. Digits 8 and 9 are refused:
        // they would store a word that reads back as another code.
        if (text.size() < 4 || !isOctalDigit(c1) || !isOctalDigit(c2) || !isOctalDigit(c3))
            return refuse();
        const uint16_t code = static_cast<uint16_t>(digit(c1) * 64 + digit(c2) * 8 + digit(c3));
        // "D023N" gives 2*8+3 = 19 and 0x2813; any last character other than N, even a missing
        // one, takes the 0xA800 base.
        return static_cast<uint16_t>((c4 == u'N' ? 0x2800 : 0xA800) + code);
    }

    // CTCSS in 0.1 Hz, with the point third ("67.0") or fourth ("254.1").
    if (!isDigit(c0))
        return refuse();
    int tenths = 0;
    // A non-digit at position 3 means the point is fourth: "254.1" gives 2000+500+40+1 = 2541.
    if (!isDigit(c3)) {
        tenths = digit(c0) * 1000;
        if (isDigit(c1))
            tenths += digit(c1) * 100;
        if (isDigit(c2))
            tenths += digit(c2) * 10;
        if (isDigit(c4))
            tenths += digit(c4);
    } else {
        // Point third: "67.0" gives 600+0+70 = 670.
        tenths = digit(c0) * 100 + digit(c3);
        if (isDigit(c1))
            tenths += digit(c1) * 10;
    }
    return static_cast<uint16_t>(tenths);
}

} // namespace modChMem
