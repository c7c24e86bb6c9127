#pragma once
// A radio operation started from a window shows its outcome in that window's status label: the
// label is emptied when the operation starts, so an earlier success never stands for a later
// failure, and it shows the operation's own success or failure text (by ComErr) when it ends,
// whatever the operation itself showed on the way or left unsaid (a port that never opened).
#include "link/commun.h"
#include "link/transfers.h"

#include <QLabel>
#include <QPointer>

template <typename Operation>
void RunShowingOutcome(QLabel *label, modCommun::OperationKind kind, Operation operation)
{
    const QPointer<QLabel> status(label);
    status->clear();
    operation();
    if (status)
        status->setText(modCommun::OutcomeText(kind, modCommun::ComErr == 0));
}
