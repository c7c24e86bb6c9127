#include "factory/windows/operationstatus.h"

#include "platform/windows/elidedlabel.h"
#include "platform/windows/steadylayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

void GiveStatusRoom(ElidedLabel *label, const QStringList &texts)
{
    // Whole pixels: a width rounded down would elide the widest text.
    const QFontMetricsF metrics(label->font());
    qreal widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    label->setFixedWidth(static_cast<int>(std::ceil(widest)));
    // Nor does a Chinese text, drawn from a taller fallback font, make it taller than an empty one.
    label->setFixedHeight(anyTextHeight(label));
}
