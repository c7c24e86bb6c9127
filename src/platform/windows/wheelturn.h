#pragma once
// A turn of the mouse wheel: notches that follow each other no more than about one and a half
// seconds apart while the pointer stays where it was on the screen (within a few pixels), as a
// browser ends a wheel gesture. Time alone cannot tell a slow scroller, reading as he goes, from
// one who has stopped on a control to turn it; the pointer he moves onto the control can. What
// moves under a still pointer does not end a turn: the page may carry a list there, the pointer
// stays. Moving the pointer, a longer pause, another window coming under the still pointer or
// the hiding of what the turn went to begins a new turn, which goes to what is under the pointer.
// A turn keeps going to what took its first notch, as a browser latches a wheel gesture to one
// scroll target:
// - a turn that starts over the value control holding the focus steps that control (see
//   wheelfocus.h);
// - any other turn goes to the page or window around the pointer, passing over every value
//   control, a focused one too, and over tab strips: the page it scrolls carries a focused list
//   under the pointer, and the notches after must go on scrolling, never step the list;
// - what the turn went to keeps every notch of it: at either end of a list or of a page the
//   extra notches do nothing, they never fall through to another control or scroll area.
// A tab strip never takes the wheel: a page is chosen by a click or the keyboard only, and in a
// window that scrolls the wheel over the strip scrolls the window.
//
// The time between notches is taken from the events' own time stamps (milliseconds, as the
// window system delivers them), and where the pointer stood from the notches' own screen
// positions, so a turn is told from the next one however busy the program is; no pointer move
// needs watching between notches.

class QCoreApplication;

// Sends every wheel notch of the application through the turn rule above. Installed once, by the
// application's set-up (applicationsetup.h); a second call changes nothing.
void latchWheelTurns(QCoreApplication &app);

// Notches further apart than this begin a new turn.
inline constexpr unsigned WheelTurnGapMs = 1500;

// A notch whose pointer stands further than this from the one before, across or down, begins a new
// turn. A hand resting on a mouse or on a touch pad while it scrolls shifts the pointer by a pixel
// or two; a move onto another control is a great deal more.
inline constexpr int WheelTurnSlackPx = 4;
