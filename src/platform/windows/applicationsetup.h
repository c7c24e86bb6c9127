#pragma once
// What the application sets up once, before its first window: the rules that hold for every
// window rather than for one control. The program's main and the tests' application both call
// it, so a window behaves alike whatever was built before it in the same process.
class QApplication;

// Sends every wheel notch of the application through the turn rule (wheelturn.h).
void setUpApplication(QApplication &app);
