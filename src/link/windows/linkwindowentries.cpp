#include "link/windows/linkwindowentries.h"

#include "link/windows/frmcommun.h"
#include "link/windows/frmtoolcom.h"
#include "platform/windows/windowtable.h"

namespace modLinkWindows {

using windowTable::Ownership;
using windowTable::Showing;

void registerLinkWindows()
{
    // The dialog opens in a mode of its caller's choosing (frmCommun::ShowModal, OpenInMode).
    windowTable::Register(QStringLiteral("frmCommun"),
                          {[] { return static_cast<QWidget *>(&CommunWindow()); }, nullptr, Showing::Modal,
                           Ownership::Caller, &CommunWindowLoaded, &UnloadCommunWindow});
    windowTable::Register(QStringLiteral("frmToolCom"),
                          {[] { return static_cast<QWidget *>(&ToolComWindow()); },
                           [](QWidget *owner) { frmToolCom::ShowChooser(owner); }, Showing::Modal, Ownership::Caller,
                           &ToolComWindowLoaded, &UnloadToolComWindow});
}

} // namespace modLinkWindows
