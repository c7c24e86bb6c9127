#pragma once
// A radio operation started from a window shows its outcome in that window's status label: the
// label is emptied when the operation starts, so an earlier success never stands for a later
// failure, and it shows the operation's own success or failure text (by ComErr) when it ends,
// whatever the operation itself showed on the way or left unsaid (a port that never opened).
// The engineering window's status label, where the link shows its texts, is kept the same way.
//
// The controls that start an operation follow the link's busy mark: while any operation runs,
// whoever started it, the busy rule would refuse their click, so they show disabled rather than
// take a click that nothing answers. A start refused all the same (called from code, or in a
// race) says so where the operation's outcome would show, so no earlier outcome stands for it.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/transfers.h"

#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

// Enables `control`, or disables it with the focus handed to its window, so that a wheel notch
// meant for the page changes no value meanwhile.
void ShowStartControl(QWidget *control, bool enabled);

// What a start of `kind` refused because another radio operation runs shows in its window's
// status label: "Communication failed: radio busy" for a key press.
QString BusyRefusalText(modCommun::OperationKind kind);

// The label is set through its own class's setter, so a label that shows its text its own way
// (an elided one keeps the whole text as its tool tip) gets every text through it.
template <typename Label, typename Operation>
void RunShowingOutcome(Label *label, modCommun::OperationKind kind, Operation operation)
{
    const QPointer<Label> status(label);
    status->setText(QString());
    modCommun::linkUi().setTransferWindowStatus(QString());
    operation();
    const QString outcome = modCommun::OutcomeText(kind, modCommun::ComErr == 0);
    if (status)
        status->setText(outcome);
    modCommun::linkUi().setTransferWindowStatus(outcome);
}
