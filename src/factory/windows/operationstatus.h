#pragma once
// How the factory windows show their radio operations.
// - The controls that start one follow the link's busy mark: while any operation runs, whoever
//   started it, the busy rule would refuse their click, so they show disabled rather than take a
//   click that only the error log answers.
// - A start refused all the same (called from code, or in a race) says so where the operation's
//   outcome would show, so no earlier outcome stands for it.
// - The status label has a room of its own, as wide as the longest text the window puts there:
//   no text that shows or clears moves a control.
#include "link/transfers.h"

#include <QString>
#include <QStringList>

class ElidedLabel;
class QWidget;

// Enables `control`, or disables it with the focus handed to its window, so that a wheel notch
// meant for the page changes no value meanwhile.
void ShowStartControl(QWidget *control, bool enabled);

// What a start of `kind` refused because another radio operation runs shows in its window's
// status label: "Communication failed: radio busy" for a key press.
QString BusyRefusalText(modCommun::OperationKind kind);

// Fixes the label's width to the widest of `texts` in its font, so each shows whole on one line.
void GiveStatusRoom(ElidedLabel *label, const QStringList &texts);
