#pragma once
// The value of one hexadecimal digit, either letter case; -1 for any other character.
#include <QChar>

constexpr int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

inline int HexDigitValue(QChar c) { return HexDigitValue(c.unicode()); }
