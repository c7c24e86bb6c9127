#pragma once
// The mouse wheel as the user turns it over a window: one notch at a time, or notches in a timed
// sequence (a turn), delivered as the platform delivers it (to the widget under the pointer, as a spontaneous event, so the
// application's own focus handling runs and an ignored notch goes on to the parents), and a sweep
// over every value control of a window, each brought into view first. Clicks are delivered the
// same way, so that they give the focus as a user's click does.
#include "model/imagedifference.h"
#include "model/memoryimage.h"
#include "platform/windows/combolist.h"
#include "platform/windows/hscrollbar.h"
#include "platform/windows/listbox.h"
#include "platform/windows/scrollingwindow.h"
#include "platform/windows/wheelturn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wheelinput {

// Where the user points at a control: the middle of what shows of it.
inline QPoint pointerOn(QWidget *control)
{
    const QRect shown = control->visibleRegion().boundingRect();
    return shown.isEmpty() ? control->rect().center() : shown.center();
}

// Shows the window at `size` as the active window, so that its controls can hold the focus.
inline void showActive(QWidget &window, const QSize &size)
{
    window.show();
    window.resize(size);
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

// The widget under the pointer when it stands on `control`.
inline QWidget *widgetUnderPointer(QWidget *control)
{
    QWidget *window = control->window();
    QWidget *under = window->childAt(control->mapTo(window, pointerOn(control)));
    return under ? under : window;
}

inline bool isOrHolds(const QWidget *outer, const QWidget *inner)
{
    return inner && (inner == outer || outer->isAncestorOf(inner));
}

// The time stamps of the notches the helpers send, in milliseconds, as the window system stamps
// them. A turn is notches no more than WheelTurnGapMs apart with the pointer where it was.
inline quint64 &wheelClock()
{
    static quint64 now = 1'000'000;
    return now;
}

// A pause long enough to end the turn before it.
inline void pauseWheel() { wheelClock() += 10 * WheelTurnGapMs; }

// One notch at the window point `at` of `window`, `afterMs` after the notch before: up (away from
// the user) for a positive count, down for a negative one.
inline void notchAt(QWidget *window, const QPoint &at, int notches, quint64 afterMs)
{
    wheelClock() += afterMs;
    QWidget *under = window->childAt(at);
    if (!under)
        under = window;
    const QPointF local = under->mapFrom(window, QPointF(at));
    QWheelEvent event(local, under->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(wheelClock());
    // As the platform delivers it: sendEvent would take the spontaneous mark off again.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(under, &event);
    QApplication::processEvents();
}

// A turn of its own, one notch with the pointer on `control`, after a pause.
inline void turnWheel(QWidget *control, int notches)
{
    pauseWheel();
    QWidget *window = control->window();
    notchAt(window, control->mapTo(window, pointerOn(control)), notches, 0);
}

// Whether the user pointing at `under` points at blank page: at no control that takes input, up
// to the scroll area of a scrolling window.
inline bool blankPage(QWidget *under)
{
    for (QWidget *w = under; w && !qobject_cast<ScrollingWindowArea *>(w); w = w->parentWidget())
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QLineEdit *>(w) ||
            qobject_cast<QAbstractButton *>(w) || qobject_cast<QTabBar *>(w) || qobject_cast<QAbstractScrollArea *>(w))
            return false;
    return true;
}

// A press and release where the user clicks, with the application's focus handling.
inline void clickAsUser(QWidget *widget, const QPoint &at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(widget, &event);
    }
    QApplication::processEvents();
}

// The middle of a bar's handle: a click there moves nothing.
inline QPoint handleCentre(QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
}

// The scroll areas around a control, innermost first.
inline std::vector<QScrollArea *> scrollAreasAround(QWidget *control)
{
    std::vector<QScrollArea *> areas;
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w))
            areas.push_back(area);
    return areas;
}

// Chooses the tab pages that hold the control and scrolls every scroll area around it to it.
inline void bringIntoView(QWidget *control)
{
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        if (auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(w);
    }
    QApplication::processEvents();
    for (QScrollArea *area : scrollAreasAround(control))
        area->ensureWidgetVisible(control);
    QApplication::processEvents();
}

// The vertical positions of the scroll areas around a control.
inline std::vector<int> scrollPositions(QWidget *control)
{
    std::vector<int> positions;
    for (QScrollArea *area : scrollAreasAround(control))
        positions.push_back(area->verticalScrollBar()->value());
    return positions;
}

inline bool canScroll(QWidget *control)
{
    for (QScrollArea *area : scrollAreasAround(control))
        if (area->verticalScrollBar()->maximum() > 0)
            return true;
    return false;
}

// What a value control shows, as text for comparisons and failure messages.
inline QString shownValue(QWidget *control)
{
    if (auto *list = qobject_cast<ComboList *>(control))
        return QString::number(list->ListIndex()) + QLatin1Char(' ') + list->Text();
    if (auto *bar = qobject_cast<HScrollBar *>(control))
        return QString::number(bar->Value());
    if (auto *box = qobject_cast<ListBox *>(control))
        return QString::number(box->ListIndex());
    return {};
}

// Every list, value bar and list box of the window.
inline std::vector<QWidget *> valueControls(QWidget *window)
{
    std::vector<QWidget *> controls;
    for (ComboList *list : window->findChildren<ComboList *>())
        controls.push_back(list);
    for (HScrollBar *bar : window->findChildren<HScrollBar *>())
        controls.push_back(bar);
    for (ListBox *box : window->findChildren<ListBox *>())
        controls.push_back(box);
    return controls;
}

// A button beside the control to hold the keyboard focus while the wheel turns over the control.
inline QWidget *focusHolderBeside(QWidget *control)
{
    for (QAbstractButton *button : control->window()->findChildren<QAbstractButton *>())
        if (button->isVisible() && button->isEnabled() && !isOrHolds(control, button))
            return button;
    return nullptr;
}

inline bool contains(const std::vector<QWidget *> &controls, const QWidget *control)
{
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// Names a control in a failure message: its kind, its frame and where it stands in its window.
inline std::string describe(QWidget *control)
{
    QString frame;
    for (QWidget *w = control->parentWidget(); w && frame.isEmpty(); w = w->parentWidget())
        if (auto *box = qobject_cast<QGroupBox *>(w))
            frame = box->title();
    const QPoint at = control->mapTo(control->window(), QPoint());
    return QStringLiteral("%1 in \"%2\" at %3,%4")
        .arg(QString::fromLatin1(control->metaObject()->className()), frame)
        .arg(at.x())
        .arg(at.y())
        .toStdString();
}

// Turns the wheel one notch down and one up over every value control of the window that can be
// brought into view, while a button beside it holds the focus. Expects of each that the image,
// what the control shows and the focus stay as they were, and that the page or window around it
// scrolls when it can. Returns the controls the wheel turned over.
inline std::vector<QWidget *> turnWheelOverUnfocusedValueControls(QWidget *window)
{
    std::vector<QWidget *> turned;
    for (QWidget *control : valueControls(window)) {
        bringIntoView(control);
        // Hidden by design, as the tone editor is until a tone cell is edited.
        if (!control->isVisible())
            continue;
        const std::string name = describe(control);
        QWidget *holder = focusHolderBeside(control);
        if (!holder) {
            ADD_FAILURE() << "no button to hold the focus beside " << name;
            continue;
        }
        holder->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), holder) << "the focus holder beside " << name;
        EXPECT_TRUE(isOrHolds(control, widgetUnderPointer(control))) << name << " is covered";
        const MemoryImage before = IicDat;
        const QString shown = shownValue(control);
        bool scrolled = false;
        for (const int notches : {-1, 1}) {
            bringIntoView(control);
            const std::vector<int> positions = scrollPositions(control);
            turnWheel(control, notches);
            scrolled = scrolled || scrollPositions(control) != positions;
            EXPECT_EQ(FirstDifference(IicDat, before), "") << "wheel " << notches << " over " << name;
            EXPECT_EQ(shownValue(control), shown) << "wheel " << notches << " over " << name;
            EXPECT_EQ(QApplication::focusWidget(), holder) << "wheel " << notches << " over " << name;
        }
        if (canScroll(control)) {
            EXPECT_TRUE(scrolled) << "the page around " << name << " did not scroll";
        }
        turned.push_back(control);
    }
    return turned;
}

} // namespace wheelinput
