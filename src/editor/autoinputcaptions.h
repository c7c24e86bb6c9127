#pragma once
// The captions of the automatic fill window, which the window carries itself in the three
// interface languages, and its busy text.
#include <QString>
#include <cstdint>
#include <span>

namespace modAutoInput {

enum class CaptionTarget { Window, Label, Frame, Button, Check, Option, BusyText };

struct AutoInputCaption {
    CaptionTarget target;
    int first; // control indexes first..last carry the caption (0 for the window and busy text)
    int last;
    const char *english;     // CurLanguage 3
    const char *traditional; // CurLanguage 2
    const char *simplified;  // CurLanguage 1
};

std::span<const AutoInputCaption> AutoInputCaptions();

// The caption's text in a language; empty for a language other than 1, 2 and 3, which leaves the
// captions as they are.
QString CaptionText(const AutoInputCaption &caption, int16_t language);

} // namespace modAutoInput
