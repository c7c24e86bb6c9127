/*
 * Start controls are enabled, or disabled while keeping the focus, and the failure text of a start
 * refused as busy is built here.
 */
#include "link/windows/operationoutcome.h"

#include "platform/windows/wheelfocus.h"

#include <QWidget>

void ShowStartControl(QWidget *control, bool enabled)
{
    if (enabled)
        control->setEnabled(true);
    else
        disableKeepingFocus(control);
}

QString BusyRefusalText(modCommun::OperationKind kind)
{
    return modCommun::OutcomeText(kind, false) + QStringLiteral(": radio busy");
}
