/*
 * Gives the link core a Qt-side LinkUi and hooks for the main and engineering windows. Each
 * callback writes into the communication dialog or the port chooser only when that window is
 * already loaded; otherwise it uses the std::function hooks those windows install, which may be
 * empty. installLinkWindows hands the core the single static WindowsLinkUi, the Qt event pump and
 * the read/write test hooks, and uninstallLinkWindows clears them in reverse order. The transfer
 * window's stop box and flash buttons live in modCommun::frmMainState, and every change to them is
 * followed by transferWindowChanged.
 */
#include "link/windows/linkwindows.h"

#include "editor/frmchmem.h"
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/transferwindow.h"
#include "link/windows/frmcommun.h"
#include "link/windows/frmtoolcom.h"
#include "platform/clock.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/userprompts.h"
#include "shell/facetext.h"

#include <QApplication>
#include <QPointer>

namespace modLinkWindows {
namespace {

// Asks the installed owner hook first and falls back to the active window when the hook is empty
// or returns nullptr; the result can still be nullptr when no window is active.
QWidget *ownerWindow()
{
    if (LinkWindowOwner)
        if (QWidget *owner = LinkWindowOwner())
            return owner;
    return QApplication::activeWindow();
}

// Formats the port as "COM" followed by the number, e.g. 3 gives "COM3"; with no status-bar hook
// installed nothing is shown.
void showStatusCom(int port)
{
    if (ShowStatusCom)
        ShowStatusCom(QStringLiteral("COM%1").arg(port));
}

// The dialog when it is loaded; the link never creates it just to write into it.
frmCommun *loadedDialog()
{
    return CommunWindowLoaded() ? &CommunWindow() : nullptr;
}

// Every callback copes with windows that are not open: the dialog and the chooser are looked up on
// each call and skipped when not loaded, and each hook is tested before use.
class WindowsLinkUi : public modCommun::LinkUi {
public:
    void setCommunStatus(const QString &text) override
    {
        if (frmCommun *dialog = loadedDialog())
            dialog->setStatusText(text);
    }
    void setTransferWindowStatus(const QString &text) override
    {
        if (ShowTransferWindowStatus)
            ShowTransferWindowStatus(text);
    }
    void setCommunStopBoxVisible(bool visible) override
    {
        if (frmCommun *dialog = loadedDialog())
            dialog->chkStopCom->setVisible(visible);
    }
    bool communStopBoxTicked() override
    {
        frmCommun *dialog = loadedDialog();
        // With no loaded dialog the stop box counts as unticked; only the value 1 counts as
        // ticked.
        return dialog && dialog->chkStopCom->Value() == 1;
    }
    void hideTransferWindowStopBox(bool untick) override
    {
        // The box is always hidden, but the tick is cleared only when asked, so a tick can stay in
        // the state while the box is hidden.
        modCommun::frmMainState.chkStopComVisible = false;
        if (untick)
            modCommun::frmMainState.chkStopComTicked = false;
        modCommun::transferView().transferWindowChanged();
    }
    void scriptRunStarted() override
    {
        // While a script runs, write-flash is disabled and read-flash loses its bold;
        // scriptRunEnded restores only the write button's enabled state, not the bold.
        modCommun::frmMainState.cmdReadFlashBold = false;
        modCommun::frmMainState.cmdWriteFlashEnabled = false;
        modCommun::transferView().transferWindowChanged();
    }
    void scriptRunEnded() override
    {
        modCommun::frmMainState.cmdWriteFlashEnabled = true;
        modCommun::transferView().transferWindowChanged();
    }
    void portSwitched(int port) override
    {
        showStatusCom(port);
        if (ToolComWindowLoaded())
            ToolComWindow().tickPort(port);
    }
    void portProbed(int port, bool present) override
    {
        if (ToolComWindowLoaded())
            ToolComWindow().showProbe(port, present);
    }
    // Same effect as portSwitched: the status bar and the chooser's tick both follow the port.
    void portSelected(int port) override
    {
        showStatusCom(port);
        if (ToolComWindowLoaded())
            ToolComWindow().tickPort(port);
    }
    void showPortChooser() override { frmToolCom::ShowChooser(ownerWindow()); }
    void showRefusal(const QString &text, const QString &title) override
    {
        userPrompts().showInformation(ownerWindow(), text, title);
    }
    QString faceText(int n) override
    {
        // Any n outside 0..FaceTextCount-1, e.g. -1, yields an empty text instead of an index into
        // FaceText.
        return n >= 0 && n < modSoftFace::FaceTextCount ? modSoftFace::FaceText[size_t(n)] : QString();
    }
};

// The single LinkUi instance. It lives for the whole program, so the pointer handed to setLinkUi
// stays valid until uninstallLinkWindows clears it.
WindowsLinkUi windowsUi;

// The channel window's repeated read/write test: the dialog modeless, its button pressed as an
// Enter key press would; the transfer runs inside that press. A dialog that only stays open to
// show a failure runs no transfer: the test goes on in it, and never waits for the user.
RdWrTestDialog testDialog()
{
    // The first hook reports an open test dialog only while it is loaded, visible and holds no
    // failure. The second opens it in Read or Write mode and presses the matching button.
    return {
        [] { return CommunWindowLoaded() && CommunWindow().isVisible() && !CommunWindow().holdsFailure(); },
        [](bool write) {
            // Returns at once while a transfer runs, so a press never starts a transfer on top of
            // the running one.
            if (modCommun::TransferRunning())
                return;
            frmCommun &dialog = frmCommun::OpenInMode(write ? frmCommun::Mode::Write : frmCommun::Mode::Read);
            // Set non-modal before it is shown, so the other windows keep taking input while the
            // test repeats.
            dialog.setWindowModality(Qt::NonModal);
            dialog.show();
            if (write)
                dialog.cmdWrite_Click();
            else
                dialog.cmdRead_Click();
        },
    };
}

} // namespace

void installLinkWindows()
{
    modCommun::setLinkUi(&windowsUi);
    // From here on the link's waits process Qt events through this pump.
    platform::setEventPump(platform::pumpQtEvents);
    setRdWrTestDialog(testDialog());
}

void uninstallLinkWindows()
{
    // Reverse order of installLinkWindows: the test hook goes first and the LinkUi last.
    setRdWrTestDialog({});
    platform::setEventPump(nullptr);
    modCommun::setLinkUi(nullptr);
}

} // namespace modLinkWindows
