#pragma once
// Controls that keep their place when another is shown, hidden or given a new text: a user aims
// at a button where it was, so nothing may move it while a window works.
class QLabel;
class QWidget;

// A control that code shows and hides keeps its room while hidden, so that showing it moves
// nothing around it.
void keepRoomWhenHidden(QWidget *control);

// The height a one-line label needs for any text it may show: the glyphs of a Chinese text come
// from a fallback font taller than the window's, so the taller of a Latin and a Chinese line sets
// it. The label's text is left as it was.
int anyTextHeight(QLabel *label);
