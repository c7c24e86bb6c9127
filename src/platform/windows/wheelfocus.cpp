#include "platform/windows/wheelfocus.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace {

// Passes the wheel over an unfocused control on to the widgets around it: an ignored event goes
// on to the parent, up to the scroll area that holds the page.
class WheelOnlyWithFocus : public QObject {
public:
    explicit WheelOnlyWithFocus(QWidget *control) : QObject(control), control_(control) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || control_->hasFocus())
            return false;
        event->ignore();
        return true;
    }

private:
    QWidget *control_;
};

} // namespace

void takeWheelOnlyWithFocus(QWidget *control)
{
    // Qt's default for lists lets the wheel give the focus, and a bar takes none at all, so a bar
    // could never be stepped: a click or Tab gives it, the wheel does not.
    control->setFocusPolicy(Qt::StrongFocus);
    auto *filter = new WheelOnlyWithFocus(control);
    control->installEventFilter(filter);
    // A list box gets the wheel over its items through its viewport first.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        area->viewport()->installEventFilter(filter);
}

void disableKeepingFocus(QWidget *control)
{
    if (control->hasFocus())
        control->window()->setFocus(Qt::OtherFocusReason);
    control->setEnabled(false);
}
