#include "editor/textfit.h"

#include "model/codetexts.h"
#include "platform/windows/textbox.h"

#include <algorithm>

namespace textfit {

QString CodeTextCharacters()
{
    QString typed;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        typed += QChar(c);
    QString shown;
    for (const QChar c : modChMem::DelInvalidChar(typed, 0))
        if (!shown.contains(c))
            shown += c;
    return shown;
}

void FitCodeBox(TextBox &box, int length)
{
    const QString characters = CodeTextCharacters();
    box.fitCharacters(length, characters);
    // The box counts whole pixels a character; what a run of them takes beyond that is added.
    const QFontMetrics metrics = box.fontMetrics();
    int character = 0;
    int run = 0;
    for (const QChar c : characters) {
        character = std::max(character, metrics.horizontalAdvance(c));
        run = std::max(run, metrics.horizontalAdvance(QString(length, c)));
    }
    if (const int shortfall = run - length * character; shortfall > 0) {
        box.setMinimumWidth(box.minimumWidth() + shortfall);
        box.setMaximumWidth(std::max(box.maximumWidth(), box.minimumWidth()));
    }
}

} // namespace textfit
