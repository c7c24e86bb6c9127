// The command buttons of the settings pages: restore the default settings, delete channel
// groups, default VOX levels, and the windows they open.
#include "editor/frmchmem.h"

#include "link/radiooperation.h"
#include "model/channeltable.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/windowtable.h"
#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <functional>

namespace {

std::function<void()> &restoreDefaultsHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setRestoreDefaultsHook(std::function<void()> hook)
{
    restoreDefaultsHook() = std::move(hook);
}

void frmChMem::cmdPc_Click(int index)
{
    if (OptLoading == -1 || modCommun::TransferRunning())
        return;
    try {
        switch (index) {
        case 0:
            // The defaults file replaces the image's data pages without a question.
            if (restoreDefaultsHook())
                restoreDefaultsHook()();
            break;
        case 1:
            modChMem::InitChTable(chkDelChA->Value() == 1, chkDelChB->Value() == 1);
            break;
        case 2: {
            const bool resetting = resettingVox_;
            resettingVox_ = true;
            for (int i = 1; i <= 10; ++i)
                cboVoxCmpDat[size_t(i)]->setListIndex(settingsmap::VoxCmpDefaults[size_t(i - 1)]);
            resettingVox_ = resetting;
            break;
        }
        case 3:
            windowTable::Open(QStringLiteral("frmSetVolume"), this);
            break;
        case 4:
            // The factory gate: the access-code dialog, then the adjust window for the base code.
            windowTable::Open(QStringLiteral("frmInputCode"), nullptr);
            if (InputCodeText == BaseAccessCode)
                windowTable::Open(QStringLiteral("frmAdjMode"), this);
            break;
        case 5:
            windowTable::Open(QStringLiteral("frmAutoInput"), this);
            break;
        default:
            break;
        }
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmChMem->cmdPc_Click"));
    }
}
