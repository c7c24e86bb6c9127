#pragma once
// How the factory windows give their status labels room: each label has a room of its own, as
// wide as the longest text the window puts there, so no text that shows or clears moves a
// control. Their start controls and busy refusals: link/windows/operationoutcome.h.
#include <QStringList>

class ElidedLabel;

// Fixes the label's width to the widest of `texts` in its font, so each shows whole on one line,
// and its height to that of any one-line text.
void GiveStatusRoom(ElidedLabel *label, const QStringList &texts);
