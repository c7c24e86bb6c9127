#pragma once
// Connects the link core to the windows: the link's status texts, progress, stop box, port
// changes, refusal notice and face texts reach the communication dialog, the port chooser and
// the main window's status bar.
#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace modLinkWindows {

// The main window's status-bar panel statusCom ("COM" and the port number). The main window
// installs it; until then port changes are shown only in the chooser.
inline std::function<void(const QString &text)> ShowStatusCom;
// The engineering window's port button caption ("端口 n"); installed by that window.
inline std::function<void(const QString &caption)> ShowEngineeringPortCaption;
// The engineering window's status label; installed by that window.
inline std::function<void(const QString &text)> ShowTransferWindowStatus;
// The owner of windows the link opens by itself (the port chooser, the refusal notice); the
// active window when empty or when it gives nullptr.
inline std::function<QWidget *()> LinkWindowOwner;
// The clock the communication dialog's Write stamps the image with; the system clock when empty
// (tests fix the time).
inline std::function<QDateTime()> CommunStampClock;

// Installs the windows' side of the link (setLinkUi), the Qt event pump for the link's waits
// (platform::setEventPump) and the communication dialog for the channel window's repeated
// read/write test. The application calls it once, after its QApplication exists and before the
// first transfer.
void installLinkWindows();
// Removes them again (shutdown, tests).
void uninstallLinkWindows();

} // namespace modLinkWindows
