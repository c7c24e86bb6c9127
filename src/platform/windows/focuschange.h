#pragma once
// Which focus changes the controls report to their got- and lost-focus handlers.
#include <QFocusEvent>

// True for a focus change from one control to another. A popup opening over a control, or
// another window becoming active, moves no focus between controls: the handlers ignore it.
inline bool focusMovesBetweenControls(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}
