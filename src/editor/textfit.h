#pragma once
// Controls of the channel window wide enough to show whole, in their own font, every text they
// can hold. Character widths are fractional, so a run of characters is measured whole: sixteen
// "D" can be wider than sixteen rounded "D".
#include <QString>

class TextBox;

namespace textfit {

// The characters a code text shows: what the cleaning of a typed code keeps, as it writes them
// (digits, A-F, the space).
QString CodeTextCharacters();

// Makes a code box as wide as a full field of `length` characters of its widest character needs.
void FitCodeBox(TextBox &box, int length);

} // namespace textfit
