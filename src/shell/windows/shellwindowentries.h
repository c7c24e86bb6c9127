#pragma once
// The shell's windows in the window table, and the registration of every windows library.

// Registers the About box, the error-list window and the splash window.
void registerShellWindows();
// Registers the windows of every windows library (editor, link, factory, shell) and makes the
// error log the table's report. The start-up runs it before any window shows; running it again
// changes nothing.
void registerProgramWindows();
