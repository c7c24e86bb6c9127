#pragma once
// A turn of the mouse wheel: notches that follow each other within about half a second. A turn
// keeps going to what took its first notch, wherever the pointer comes to stand while it lasts,
// as a browser latches a wheel gesture to one scroll target:
// - a turn that starts over the value control holding the focus steps that control (see
//   wheelfocus.h), even if the pointer leaves it;
// - any other turn goes to the page or window around the pointer, passing over every value
//   control, a focused one too, and over tab strips: the page it scrolls carries a focused list
//   under the pointer, and the notches after must go on scrolling, never step the list;
// - what the turn went to keeps every notch of it: at either end of a list or of a page the
//   extra notches do nothing, they never fall through to another control or scroll area.
// A tab strip never takes the wheel: a page is chosen by a click or the keyboard only, and in a
// window that scrolls the wheel over the strip scrolls the window.
//
// The time between notches is taken from the events' own time stamps (milliseconds, as the
// window system delivers them), so a turn is told from the next one however busy the program is.

// Sends every wheel notch of the application through the turn rule above. Installed once; the
// controls that take or pass the wheel (value controls, scrolling windows) call it.
void latchWheelTurns();

// Notches further apart than this begin a new turn.
inline constexpr unsigned WheelTurnGapMs = 500;
