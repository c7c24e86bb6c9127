#pragma once
// The factory windows' entries in the window table, and the adjust display they install for the
// data-file reader.

// Registers every factory window in the window table and installs the adjust display as
// ShowAdjDat's handler; the shell calls it at start-up.
void registerFactoryWindows();

// The adjust display: repairs the image, then shows it in both adjust windows, loading them
// hidden when needed.
void RunAdjDisplay();
