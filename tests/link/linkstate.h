#pragma once
// The link's shared flags and values as a fresh program has them, so every test starts from the
// same state whatever the test before it left.
#include "link/commun.h"
#include "link/transfers.h"
#include "link/transferwindow.h"

namespace linktest {

inline void resetLinkState()
{
    using namespace modCommun;
    StopComFlag = 0;
    TransferBusy = 0;
    CommunBusy = 0;
    ComFailCount = 0;
    ComPercent = 0;
    UserModeFlag = 0;
    ComErr = 0;
    AutoUpdateFlag = 0;
    SoftIdMatchFlag = 0;
    BlankRadioFlag = 0;
    Page58ReRead = 0;
    CurComPort = 1;
    ComPortState.fill(0);
    ComDat.fill(0);
    frmMainState = {};
}

} // namespace linktest
