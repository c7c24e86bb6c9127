#pragma once
// A window whose design is larger than the screen it is shown on scrolls instead of cutting its
// controls off: everything it holds moves, unchanged and in the same places relative to each
// other, into a content widget inside a scroll area that fills the window. Scroll bars appear,
// in either direction, only while the window is smaller than what its content needs; where
// everything fits the window looks and behaves as before.
#include <QScrollArea>

class ScrollingWindowArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollingWindowArea(QWidget *parent = nullptr);

    // The size the content asks for: nothing scrolls at this size.
    QSize sizeHint() const override;
    // Small, so that the window can be made smaller than its content and scroll.
    QSize minimumSizeHint() const override;
};

// Moves the window's layout and child widgets into a new content widget inside a scroll area
// that fills the window, and returns the content widget. Child widgets placed outside the layout
// keep their positions in the content; the content's minimum size then has to cover them.
QWidget *makeWindowScroll(QWidget *window);

// The scroll area makeWindowScroll put into the window; nullptr for any other window.
ScrollingWindowArea *windowScrollArea(const QWidget *window);

// Resizes a scrolling top-level window to the size its content asks for, but no larger than the
// area its screen leaves for a window (less its title bar and borders). With growOnly the window
// never becomes smaller than it is.
void fitWindowToContent(QWidget *window, bool growOnly = false);
