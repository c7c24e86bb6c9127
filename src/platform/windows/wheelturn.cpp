#include "platform/windows/wheelturn.h"

#include "platform/windows/wheelfocus.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace {

// Hands a copy of the notch to `widget`, with the pointer at `at` in its coordinates. A copy sent
// this way goes to that widget alone (Qt passes an ignored notch on to the parents only for the
// window system's own events), so the turn decides where an ignored notch goes next.
// True when the widget took the notch.
bool deliver(QWidget *widget, const QPointF &at, const QWheelEvent &notch)
{
    QWheelEvent copy(at, notch.globalPosition(), notch.pixelDelta(), notch.angleDelta(), notch.buttons(),
                     notch.modifiers(), notch.phase(), notch.inverted(), notch.source(), notch.pointingDevice());
    copy.setTimestamp(notch.timestamp());
    // As Qt delivers a notch: accepted, and ignored by every handler that does not take it.
    copy.accept();
    const bool handled = QCoreApplication::sendEvent(widget, &copy);
    return handled && copy.isAccepted();
}

// Hands the notch to `from` and on to its parents up to `to`, as Qt passes an ignored notch on,
// until one takes it; true when one did.
bool deliverAlong(QWidget *from, QWidget *to, const QWheelEvent &notch)
{
    for (QPointer<QWidget> w = from; w; w = w->parentWidget()) {
        if (deliver(w, w->mapFromGlobal(notch.globalPosition()), notch))
            return true;
        if (!w || w == to || w->isWindow())
            return false;
    }
    return false;
}

class WheelTurns : public QObject {
public:
    explicit WheelTurns(QObject *parent) : QObject(parent) {}

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // The window system's notch reaches the widget under the pointer first, marked as its own;
        // what Qt or a widget passes on afterwards is not.
        if (event->type() != QEvent::Wheel || !event->spontaneous() || !receiver->isWidgetType())
            return false;
        // An open pop-up (a list's items) has the wheel to itself, as Qt gives it.
        if (QApplication::activePopupWidget())
            return false;
        auto *notch = static_cast<QWheelEvent *>(event);
        auto *under = static_cast<QWidget *>(receiver);

        const quint64 at = notch->timestamp();
        const QPointF pointer = notch->globalPosition();
        const bool goesOn = started_ && at >= lastNotch_ && at - lastNotch_ <= WheelTurnGapMs &&
                            pointerStill(pointer) && window_ == under->window() && (!latched_ || targetShown());
        started_ = true;
        lastNotch_ = at;
        lastPointer_ = pointer;
        if (!goesOn) {
            window_ = under->window();
            latched_ = false;
            // The focused value control the notch reaches from under the pointer keeps the turn.
            // It is known before the notch is handed on: a handler that waits processes events,
            // and with them the next notch.
            if (QWidget *control = focusedValueControlAbove(under)) {
                entry_ = under;
                last_ = control;
                latched_ = true;
            }
        }
        if (latched_) {
            // Held in locals: the next notch may come in while this one is being handled.
            const QPointer<QWidget> entry = entry_, last = last_;
            if (entry && last)
                deliverAlong(entry, last, *notch);
        } else if (QWidget *page = pageTaking(under, *notch)) {
            entry_ = last_ = page;
            latched_ = true;
        }
        // Whatever the target did with it, the notch ends here.
        notch->accept();
        return true;
    }

private:
    // Measured from the notch before rather than from the turn's first, so that a pointer
    // drifting a pixel at a time keeps a turn going: a turn that goes on keeps to what the user
    // started it on, one ended too early may step a focused list the page carried under the
    // pointer.
    bool pointerStill(const QPointF &pointer) const
    {
        return std::abs(pointer.x() - lastPointer_.x()) <= WheelTurnSlackPx &&
               std::abs(pointer.y() - lastPointer_.y()) <= WheelTurnSlackPx;
    }

    bool targetShown() const { return entry_ && last_ && entry_->isVisible(); }

    // The value control holding the focus that a notch passed on from under the pointer would
    // reach first; nullptr when it would reach another value control or none.
    static QWidget *focusedValueControlAbove(QWidget *under)
    {
        for (QWidget *w = under; w; w = w->parentWidget()) {
            if (QWidget *control = wheelValueControl(w))
                return takesWheel(control) ? control : nullptr;
            if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
                break;
        }
        return nullptr;
    }

    // Offers the notch to the widgets from under the pointer outwards, as Qt passes an ignored
    // notch on, leaving out value controls and tab strips; returns the one that took it.
    static QWidget *pageTaking(QWidget *under, const QWheelEvent &notch)
    {
        for (QPointer<QWidget> w = under; w; w = w->parentWidget()) {
            if (!wheelValueControl(w) && !qobject_cast<QTabBar *>(w.data())) {
                if (deliver(w, w->mapFromGlobal(notch.globalPosition()), notch))
                    return w;
                if (!w)
                    return nullptr;
            }
            if (w->isWindow() || w->testAttribute(Qt::WA_NoMousePropagation))
                break;
        }
        return nullptr;
    }

    bool started_ = false;
    quint64 lastNotch_ = 0;
    QPointF lastPointer_;
    QPointer<QWidget> window_;
    // What the current turn goes to: notches are handed to entry_ and on up to last_. Until some
    // widget takes a notch of a turn that started on the page, every notch of it is offered to
    // the page under the pointer.
    bool latched_ = false;
    QPointer<QWidget> entry_;
    QPointer<QWidget> last_;
};

} // namespace

void latchWheelTurns(QCoreApplication &app)
{
    // Goes with the application that owns it.
    static QPointer<WheelTurns> turns;
    if (turns && turns->parent() == &app)
        return;
    turns = new WheelTurns(&app);
    app.installEventFilter(turns);
}
