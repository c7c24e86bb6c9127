#pragma once
// How a show procedure puts a decoded text back into the box it came from. A refresh shows the
// text without its trailing spaces. While the user types, the store runs on every keystroke and
// the show right after it: trimming then would swallow a typed space before the next character
// arrives, so "AB C" could never be typed in order. The spaces are stored as spaces either way.
#include <QString>

namespace modChMem {

enum class ShowMode {
    Refresh,     // the decoded text, trailing spaces removed
    WhileTyping, // also the trailing spaces the box holds, as far as they were stored as spaces
};

// The text without its trailing spaces (U+0020 only).
QString WithoutTrailingSpaces(const QString &text);

// The text a box shows: `decoded` is the stored field read back in full (trailing spaces
// included); `boxText` is what the box holds now.
QString ShownText(const QString &decoded, const QString &boxText, ShowMode mode);

} // namespace modChMem
