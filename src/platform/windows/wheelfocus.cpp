#include "platform/windows/wheelfocus.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace {

// The name of the filter below, by which a value control is known.
const QString WheelFilterName = QStringLiteral("wheelOnlyWithFocus");

// Passes the wheel over an unfocused control on to the widgets around it: an ignored event goes
// on to the parent, up to the scroll area that holds the page.
class WheelOnlyWithFocus : public QObject {
public:
    explicit WheelOnlyWithFocus(QWidget *control) : QObject(control), control_(control)
    {
        setObjectName(WheelFilterName);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || takesWheel(control_))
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

QWidget *wheelValueControl(const QWidget *widget)
{
    const auto isValueControl = [](const QWidget *w) {
        return w && w->findChild<QObject *>(WheelFilterName, Qt::FindDirectChildrenOnly);
    };
    if (isValueControl(widget))
        return const_cast<QWidget *>(widget);
    auto *area = widget ? qobject_cast<QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget && isValueControl(area) ? area : nullptr;
}

bool takesWheel(const QWidget *control)
{
    return control->hasFocus();
}

void disableKeepingFocus(QWidget *control)
{
    if (control->hasFocus())
        control->window()->setFocus(Qt::OtherFocusReason);
    control->setEnabled(false);
}
