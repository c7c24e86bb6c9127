/*
 * Converts between typed code texts and 16-byte code fields through two private maps: codeByte
 * gives the byte of a typed character, and shownChar gives the character a byte shows. The two
 * maps are not each other's inverse. "*" and "#" become 0x2A and 0x23 but read back as E and F,
 * and a byte outside the set reads back as nothing.
 */
#include "model/codetexts.h"

#include "shell/errorlog.h"

#include <algorithm>

namespace modChMem {
namespace {

// The code byte of a typed character; 255 for a character outside the set.
uint8_t codeByte(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return uint8_t(u);
    if (u >= u'A' && u <= u'D')
        return uint8_t(u);
    // Lower-case a-d map to the upper-case bytes, so "b" gives 0x42.
    if (u >= u'a' && u <= u'd')
        return uint8_t(u - u'a' + u'A');
    if (u == u'E' || u == u'e' || u == u'*')
        return 0x2A;
    if (u == u'F' || u == u'f' || u == u'#')
        return 0x23;
    if (u == u' ')
        return 0x20;
    return 0xFF;
}

// The character a code byte shows; a null character for none.
QChar shownChar(uint8_t byte)
{
    if ((byte >= 0x30 && byte <= 0x39) || (byte >= 0x41 && byte <= 0x44) || byte == 0x20)
        return QChar(byte);
    // The symbol byte and the letter byte both show as E (and below, both show as F), so 0x2A and
    // 0x45 read back alike.
    if (byte == 0x2A || byte == 0x45)
        return QLatin1Char('E');
    if (byte == 0x23 || byte == 0x46)
        return QLatin1Char('F');
    return QChar();
}

} // namespace

QString DelInvalidChar(const QString &text, int16_t cls)
{
    QString result;
    for (const QChar c : text) {
        const uint8_t byte = codeByte(c);
        if (byte == 0xFF)
            continue;
        const QChar shown = shownChar(byte);
        // Example: "1a*# x" gives "1AEF " in class 0, "1A" in class 1 and "1" in class 2; the x is
        // dropped before any class sees it.
        switch (cls) {
        case 0:
            result += shown;
            break;
        case 1:
            if ((byte >= 0x30 && byte <= 0x39) || (byte >= 0x41 && byte <= 0x43))
                result += shown;
            break;
        case 2:
            if (byte >= 0x30 && byte <= 0x39)
                result += shown;
            break;
        default:
            // An unknown class empties the result at its first kept character, and a text with no
            // kept character returns the empty result below, so the answer is empty either way.
            return QString();
        }
    }
    return result;
}

AsciiCode TextToAscii(const QString &text)
{
    AsciiCode code;
    code.fill(0xFF);
    const int count = std::min<int>(int(text.size()), int(code.size()));
    for (int i = 0; i < count; ++i)
        code[size_t(i)] = codeByte(text[i]);
    if (text.size() > qsizetype(code.size()))
        modShowErr::ShowErr(QStringLiteral("modChMem->TextToAscii"),
                            QStringLiteral("a code text of %1 characters; the first 16 are kept").arg(text.size()));
    return code;
}

QString AsciiToTxt(const AsciiCode &code)
{
    QString text;
    for (const uint8_t byte : code) {
        const QChar shown = shownChar(byte);
        if (!shown.isNull())
            text += shown;
    }
    return text;
}

AsciiCode CodeFieldBytes(const uint8_t *field, int length)
{
    AsciiCode code;
    code.fill(0xFF);
    // A negative length copies nothing and a length above 16 copies 16; positions not copied stay
    // 0xFF.
    std::copy_n(field, std::clamp(length, 0, int(code.size())), code.begin());
    return code;
}

} // namespace modChMem
