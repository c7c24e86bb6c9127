/*
 * Registers the four link windows in the window table by name. Each entry gives an accessor that
 * creates the window on demand, a show routine, a showing mode, an ownership, a query for whether
 * the window is loaded, and an unload function. Callers elsewhere can therefore open, test and
 * close these windows by name without including their headers.
 */
#include "link/windows/linkwindowentries.h"

#include "link/windows/frmcommun.h"
#include "link/windows/frmmain.h"
#include "link/windows/frmpartfill.h"
#include "link/windows/frmtoolcom.h"
#include "platform/windows/windowtable.h"

namespace modLinkWindows {

using windowTable::Ownership;
using windowTable::Showing;

// The frmCommun entry has no show routine of its own, so the caller picks how to show it.
void registerLinkWindows()
{
    // The dialog opens in a mode of its caller's choosing (frmCommun::ShowModal, OpenInMode).
    windowTable::Register(QStringLiteral("frmCommun"),
                          {[] { return static_cast<QWidget *>(&CommunWindow()); }, nullptr, Showing::Modal,
                           Ownership::Caller, &CommunWindowLoaded, &UnloadCommunWindow});
    // Showing goes through ShowChooser, which runs the chooser modally over the owner and unloads
    // it only after its loop has ended.
    windowTable::Register(QStringLiteral("frmToolCom"),
                          {[] { return static_cast<QWidget *>(&ToolComWindow()); },
                           [](QWidget *owner) { frmToolCom::ShowChooser(owner); }, Showing::Modal, Ownership::Caller,
                           &ToolComWindowLoaded, &UnloadToolComWindow});
    // The engineering window and its fill dialog show modeless, without an owner.
    auto showModeless = [](QWidget *window) {
        // Raising and activating brings a window that is already open to the front instead of
        // leaving it behind others.
        window->show();
        window->raise();
        window->activateWindow();
    };
    // The owner argument is ignored, so the window has no parent and stays open on its own.
    windowTable::Register(QStringLiteral("frmMain"),
                          {[] { return static_cast<QWidget *>(&EngineeringWindow()); },
                           [showModeless](QWidget *) { showModeless(&EngineeringWindow()); }, Showing::Modeless,
                           Ownership::None, &EngineeringWindowLoaded, &UnloadEngineeringWindow});
    windowTable::Register(QStringLiteral("frmPartFill"),
                          {[] { return static_cast<QWidget *>(&PartFillWindow()); },
                           [showModeless](QWidget *) { showModeless(&PartFillWindow()); }, Showing::Modeless,
                           Ownership::None, &PartFillWindowLoaded, &UnloadPartFillWindow});
}

} // namespace modLinkWindows
