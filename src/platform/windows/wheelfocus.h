#pragma once
// The mouse wheel over a value control (a list, a value bar, a list box, a grid's pick list).
// Such a control steps with the wheel only while it holds the keyboard focus, which the user
// gives it by a click or Tab; over any other value control the wheel goes on to the page or
// window around it, which scrolls. Scrolling past a control must never change what it shows,
// and through its handler the image (or, with live adjust, the radio). The wheel never gives
// such a control the focus. Where a whole turn of the wheel goes: wheelturn.h.
class QWidget;

// Makes `control` take the wheel only while it holds the focus. A control that scrolls its own
// items (a list box) is covered over its items too; its own scroll bars keep the wheel.
void takeWheelOnlyWithFocus(QWidget *control);

// The value control whose wheel `widget` handles (the control itself, or a list box's items);
// nullptr for any other widget.
QWidget *wheelValueControl(const QWidget *widget);

// Whether the value control takes the wheel now: it holds the focus.
bool takesWheel(const QWidget *control);

// Disables `control`. Qt hands the focus of a control it disables to the next one in the Tab
// order, and with it the wheel: the window takes the focus instead, so that a notch meant for
// the page while an operation runs changes no value the user never picked.
void disableKeepingFocus(QWidget *control);
