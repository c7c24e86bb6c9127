#include "platform/windows/hscrollbar.h"

HScrollBar::HScrollBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    setSingleStep(1);
    setPageStep(1);
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (onChange)
            onChange();
    });
}
