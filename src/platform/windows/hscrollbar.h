#pragma once
// A horizontal bar with a whole-number value between Min and Max. Its change handler runs when
// the value changes, by the user or by code, and never for a write of the value it already
// holds. A click or Tab gives it the focus; the mouse wheel steps it only while it holds the
// focus (see wheelfocus.h).
#include <QScrollBar>
#include <functional>

class HScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HScrollBar(QWidget *parent = nullptr);

    int Value() const { return value(); }
    // A value outside Min..Max is held to the nearer end.
    void setValue(int value) { QScrollBar::setValue(value); }
    void setRange(int min, int max) { QScrollBar::setRange(min, max); }

    std::function<void()> onChange;
};
