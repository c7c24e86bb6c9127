#pragma once
// The factory windows as the rest of the program reaches them: their registration, the adjust
// display they install for the data-file reader, and the way they open windows of other
// subsystems (by name, through the window table).
#include <QString>

class QWidget;

namespace adjwindows {

// Registers the factory windows and installs the adjust display (ShowAdjDat's handler).
void registerFactoryWindows();
// The adjust display: repairs the image, then shows it in both adjust windows, loading them
// hidden when needed.
void RunAdjDisplay();

// Opens a window by its name (modeless, brought forward when open).
void OpenWindowByName(const QString &name);
// The window of that name when it is loaded, else nullptr.
QWidget *OpenedWindow(const QString &name);

} // namespace adjwindows
