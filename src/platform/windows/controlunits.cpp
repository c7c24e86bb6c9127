/*
 * Converts twips to rounded pixels at the widget's vertical logical DPI, or at 96 when there is no
 * widget.
 */
#include "platform/windows/controlunits.h"

#include <QWidget>
#include <cmath>

int twipsToPixels(const QWidget *widget, int twips)
{
    const int dpi = widget ? widget->logicalDpiY() : 96;
    return int(std::lround(double(twips) * dpi / 1440.0));
}
