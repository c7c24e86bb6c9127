/*
 * Removes trailing spaces for display and, while typing, puts back as many as both the box and the
 * decoded field end with.
 */
#include "model/textshow.h"

#include <algorithm>

namespace modChMem {
namespace {

qsizetype trailingSpaces(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' '))
        ++n;
    return n;
}

} // namespace

QString WithoutTrailingSpaces(const QString &text)
{
    return text.left(text.size() - trailingSpaces(text));
}

QString ShownText(const QString &decoded, const QString &boxText, ShowMode mode)
{
    const QString trimmed = WithoutTrailingSpaces(decoded);
    if (mode == ShowMode::Refresh)
        return trimmed;
    // Decoded "AB  " and box "AB " keep min(1, 2) = 1 space: "AB ".
    const qsizetype kept = std::min(trailingSpaces(boxText), trailingSpaces(decoded));
    return trimmed + QString(kept, QLatin1Char(' '));
}

} // namespace modChMem
