#include "platform/windows/scrollingwindow.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Room for a title bar and borders before the window has a frame to measure.
constexpr QSize AssumedDecoration(16, 40);
// The smallest a scrolling window may be made by its user.
constexpr QSize SmallestWindow(200, 150);

QSize contentSize(const QWidget *content)
{
    if (!content)
        return {};
    return content->sizeHint().expandedTo(content->minimumSizeHint()).expandedTo(content->minimumSize());
}

} // namespace

ScrollingWindowArea::ScrollingWindowArea(QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("windowScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

QSize ScrollingWindowArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return contentSize(widget()) + QSize(frame, frame);
}

QSize ScrollingWindowArea::minimumSizeHint() const
{
    return contentSize(widget()).boundedTo(SmallestWindow);
}

QWidget *makeWindowScroll(QWidget *window)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("windowScrollContent"));
    // The layout first, with the controls it holds (Qt takes a layout over from the widget that
    // holds it): a layout left behind would drop every control that leaves its widget.
    if (QLayout *layout = window->layout())
        content->setLayout(layout);
    // Then the controls placed outside the layout, at their places. A new parent keeps a control
    // hidden by code hidden, and shows the others with itself.
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        const QRect place = child->geometry();
        child->setParent(content);
        child->setGeometry(place);
    }

    auto *area = new ScrollingWindowArea(window);
    area->setWidget(content);
    auto *fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    return content;
}

ScrollingWindowArea *windowScrollArea(const QWidget *window)
{
    return window->findChild<ScrollingWindowArea *>(QStringLiteral("windowScrollArea"), Qt::FindDirectChildrenOnly);
}

void fitWindowToContent(QWidget *window, bool growOnly)
{
    ScrollingWindowArea *area = windowScrollArea(window);
    if (!area)
        return;
    if (QLayout *layout = area->widget() ? area->widget()->layout() : nullptr)
        layout->activate();
    QSize wanted = area->sizeHint();
    if (growOnly)
        wanted = wanted.expandedTo(window->size());
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QSize decoration = window->isVisible() ? window->frameGeometry().size() - window->size()
                                                     : AssumedDecoration;
        wanted = wanted.boundedTo(screen->availableGeometry().size() - decoration);
    }
    window->resize(wanted);
}
