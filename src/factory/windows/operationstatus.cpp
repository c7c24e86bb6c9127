#include "factory/windows/operationstatus.h"

#include "platform/windows/elidedlabel.h"
#include "platform/windows/wheelfocus.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

void GiveStatusRoom(ElidedLabel *label, const QStringList &texts)
{
    // Whole pixels: a width rounded down would elide the widest text.
    const QFontMetricsF metrics(label->font());
    qreal widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    label->setFixedWidth(static_cast<int>(std::ceil(widest)));
}
