#pragma once
// The link's windows in the window table.

namespace modLinkWindows {
// Registers the communication dialog, the port chooser, the engineering window and the range
// fill dialog; the shell calls it at start-up.
void registerLinkWindows();
} // namespace modLinkWindows
