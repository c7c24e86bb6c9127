// The interface lock: a toggle that keeps the user's edits in the channel window from taking
// effect, shown by the two lock items' check marks and a blinking status panel, and kept in the
// settings file across restarts.
#include "shell/windows/mdifrmmain.h"

#include "editor/frmchmem.h"
#include "platform/windows/flexgrid.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QAction>
#include <QGroupBox>
#include <QTimer>

using modSoftFace::FaceText;

namespace {

const QString Locked = QStringLiteral("ShowLock");
const QString Unlocked = QStringLiteral("ShowNo");

} // namespace

void mdifrmMain::LockFaceOperate(int16_t bLock)
{
    try {
        const bool lock = bLock == -1;
        ChLockState = lock ? Locked : Unlocked;
        setPanelText(1, FaceText[lock ? 116 : 94]);
        if (lock)
            tmrChLockBlink->start();
        else
            tmrChLockBlink->stop();
        if (!ChMemWindowLoaded())
            return;
        frmChMem &chMem = ChMemWindow();
        // Locked, the selection takes the grid's own background and so disappears.
        chMem.vsfgGridCh->setBackColorSel(uint32_t(lock ? GridChBackColor : GridChColorSave));
        // Every settings frame and the spare frame; the model frame stays usable.
        for (QGroupBox *frame : chMem.fraSysSet)
            frame->setEnabled(!lock);
        chMem.fraNoVisiable->setEnabled(!lock);
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->LockFaceOperate"));
    }
}

void mdifrmMain::setLockTicks(bool ticked)
{
    menuItem(QStringLiteral("mnuChLock"))->setChecked(ticked);
    menuItem(QStringLiteral("mnuLockFace"))->setChecked(ticked);
}

void mdifrmMain::toggleLock(QAction *item)
{
    // A checkable item has already flipped its mark when its handler runs: a mark now set means
    // it was clear, and the interface locks.
    const bool lock = item->isChecked();
    setLockTicks(lock);
    LockFaceOperate(lock ? -1 : 0);
    modMain::WriteIni(SettingsKeys::ChannelLock, ChLockState);
}

void mdifrmMain::mnuLockFace_Click()
{
    try {
        toggleLock(menuItem(QStringLiteral("mnuLockFace")));
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->mnuLockFace_Click"));
    }
}

void mdifrmMain::mnuChLock_Click()
{
    try {
        toggleLock(menuItem(QStringLiteral("mnuChLock")));
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->mnuChLock_Click"));
    }
}

void mdifrmMain::tmrChLock_Timer()
{
    if (menuItem(QStringLiteral("mnuChLock"))->isChecked() && panelText(1) == FaceText[94]) {
        setPanelText(1, FaceText[116]);
        tmrChLockBlink->start();
    }
}

void mdifrmMain::tmrChLockBlink_Timer()
{
    if (!menuItem(QStringLiteral("mnuChLock"))->isChecked())
        return;
    ChLockBlinkStep = ChLockBlinkStep == 0 ? 1 : 0;
    const QString shown = panelText(1);
    if (shown == FaceText[116] || shown == FaceText[94] || shown.isEmpty())
        setPanelText(1, FaceText[ChLockBlinkStep == 0 ? 94 : 116]);
}
