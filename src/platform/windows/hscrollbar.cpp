/*
 * Sets up the bar and relays each value change to onChange.
 */
#include "platform/windows/hscrollbar.h"

#include "platform/windows/wheelfocus.h"

HScrollBar::HScrollBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    setSingleStep(1);
    // A click on the track steps by one, as the arrows do.
    setPageStep(1);
    takeWheelOnlyWithFocus(this);
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (onChange)
            onChange();
    });
}
