#pragma once
// The link's windows in the window table.

namespace modLinkWindows {
// Registers the communication dialog and the port chooser; the shell calls it at start-up.
void registerLinkWindows();
} // namespace modLinkWindows
