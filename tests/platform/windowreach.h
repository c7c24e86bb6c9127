#pragma once
// Whether a user can reach a control of a window on a small screen: choose the tab pages that
// hold it, scroll the areas around it, and then see it whole (or, when it is larger than the area
// it scrolls in, filling that area), with no other control over it.
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace windowreach {

// Screen areas a maximised window's client area gets: the screen less a task bar and a title bar.
inline constexpr QSize LaptopClientArea(1366, 768 - 40 - 30);
inline constexpr QSize WideClientArea(1920, 1080 - 40 - 30);

// The widget's rectangle in its window's coordinates.
inline QRect inWindow(const QWidget *widget)
{
    return {widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()};
}

// The part of the widget that its ancestors leave in view, in its window's coordinates.
inline QRect visiblePart(const QWidget *widget)
{
    QRect part = inWindow(widget);
    for (const QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        part = part.intersected(inWindow(w));
    return part.intersected(widget->window()->rect());
}

// Chooses the tab pages that hold the control, then scrolls every area around it, innermost first.
inline void bringIntoView(QWidget *control)
{
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
    QApplication::processEvents();
    // The whole control, not only its caret or current cell as ensureWidgetVisible would.
    for (QWidget *w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            const QRect place(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            area->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1, place.height() / 2 + 1);
        }
    QApplication::processEvents();
}

// True when the control shows whole, or, in a direction where it is larger than the scroll area
// that holds it, fills what that area shows.
inline bool showsWhole(const QWidget *control)
{
    const QRect whole = inWindow(control);
    const QRect part = visiblePart(control);
    if (part == whole)
        return true;
    const QWidget *viewport = nullptr;
    for (const QWidget *w = control->parentWidget(); w && !w->isWindow() && !viewport; w = w->parentWidget())
        if (auto *area = qobject_cast<const QScrollArea *>(w->parentWidget()); area && area->viewport() == w)
            viewport = w;
    if (!viewport)
        return false;
    const QRect room = visiblePart(viewport);
    const bool across = part.width() == whole.width() || (whole.width() > room.width() && part.width() == room.width());
    const bool down = part.height() == whole.height() || (whole.height() > room.height() && part.height() == room.height());
    return across && down;
}

// The scroll areas that hold the control, between it and its window.
inline int scrollAreasAround(const QWidget *control)
{
    int areas = 0;
    for (const QWidget *w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        areas += qobject_cast<const QScrollArea *>(w) != nullptr;
    return areas;
}

// True when a text box shows its whole text: taking the caret from the text's start to its end
// scrolls nothing, so the caret travels the text's full width (to a pixel).
inline bool showsTextWhole(QLineEdit *box)
{
    const auto caretAt = [box](int position) {
        box->setCursorPosition(position);
        // The box scrolls its text when it paints.
        box->grab();
        return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const int start = caretAt(0);
    const int end = caretAt(int(box->text().size()));
    return end - start >= box->fontMetrics().horizontalAdvance(box->text()) - 1;
}

// A list grid shows all its columns side by side, none cut at the right edge.
inline bool showsAllColumns(const QAbstractItemView *grid, const QHeaderView *header)
{
    return header->length() <= grid->viewport()->width();
}

inline bool related(const QWidget *a, const QWidget *b)
{
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// The visible ones of `others` that lie over the control's visible part.
inline std::vector<const QWidget *> covering(const QWidget *control, const std::vector<QWidget *> &others)
{
    std::vector<const QWidget *> found;
    const QRect part = visiblePart(control);
    for (const QWidget *other : others)
        if (other->isVisible() && !related(control, other) && visiblePart(other).intersects(part))
            found.push_back(other);
    return found;
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QString describe(const QWidget *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char(' ') + widget->objectName();
    const QVariant caption = widget->property("text");
    if (caption.isValid() && !caption.toString().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(caption.toString());
    const QVariant title = widget->property("title");
    if (title.isValid() && !title.toString().isEmpty())
        text += QStringLiteral(" [%1]").arg(title.toString());
    return text;
}

// Brings the control into view and expects it there, whole, with none of `others` over it.
inline void expectReachable(QWidget *control, const QString &name, const std::vector<QWidget *> &others)
{
    bringIntoView(control);
    EXPECT_TRUE(control->isVisible()) << name.toStdString();
    EXPECT_TRUE(showsWhole(control)) << name.toStdString() << " is cut off: " << rectText(visiblePart(control)).toStdString()
                                     << " of " << rectText(inWindow(control)).toStdString();
    for (const QWidget *over : covering(control, others))
        ADD_FAILURE() << name.toStdString() << " lies under " << describe(over).toStdString();
}

} // namespace windowreach
