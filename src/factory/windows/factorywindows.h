#pragma once
// The factory windows' entries in the window table.

// Registers every factory window in the window table; the shell calls it at start-up.
void registerFactoryWindows();
