/*
 * Shared helpers for the page and RAM transfers. Exchange runs one script through ConvComCode and
 * ProtocolCom. OpeningScript builds the link-then-mode request that starts a transfer. Percent and
 * ProgressText build progress texts, ReleasePort ends a session, and OutcomeText picks the closing
 * result text.
 */
#include "link/transfersupport.h"

#include "link/linkui.h"
#include "link/transfers.h"
#include "link/transferwindow.h"

#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace modCommun::transfer {

bool Exchange(const QString &script)
{
    // Success is read from ComErr after ProtocolCom; a script that exchanged no bytes also counts
    // as a failure.
    ConvComCode(script);
    ProtocolCom();
    return ComErr == 0;
}

QString OpeningScript(const QString &modeCode)
{
    return TxHead[CmdLink] + RxHead[CmdLink] + TxHead[CmdMode] + modeCode + RxHead[CmdMode];
}

int16_t Percent(int32_t done, int32_t total)
{
    // A zero or negative total gives 0, and the clamp caps an overrun at 100: 9 done of 8 gives
    // 112.5, which is shown as 100.
    if (total <= 0)
        return 0;
    // The default rounding mode sends halves to the even neighbour: 12.5 gives 12, 37.5 gives 38.
    const double exact = 100.0 * done / total;
    const double rounded = std::nearbyint(exact);
    return static_cast<int16_t>(std::clamp(rounded, 0.0, 100.0));
}

QString ProgressText(int entry, int16_t percent)
{
    return linkUi().faceText(entry) + QString::number(percent) + QStringLiteral(" %");
}

void ReleasePort()
{
    DelayNms(1);
    platform::Sleep(1);
    // CloseCom refuses when it is reached from a handler that runs inside a transfer's wait, so
    // the port then stays open.
    CloseCom();
}

void RearmAutoWriteTimer()
{
    TransferWindowState &w = frmMainState;
    if (!w.tmrAutoWrEnabled)
        return;
    // A text that is no number leaves the interval the timer had.
    bool isNumber = false;
    const int interval = w.txtWrInterval.trimmed().toInt(&isNumber);
    if (isNumber && interval > 0)
        w.tmrAutoWrInterval = interval;
    transferView().autoWriteTimerRearmed();
}

} // namespace modCommun::transfer

namespace modCommun {

QString OutcomeText(OperationKind kind, bool succeeded)
{
    switch (kind) {
    case OperationKind::Read:
        return linkUi().faceText(succeeded ? 165 : 166);
    case OperationKind::Write:
        return linkUi().faceText(succeeded ? 169 : 173);
    case OperationKind::Exchange:
        break;
    }
    // An Exchange uses the script run's own texts 77 and 78, the same ones ComProcSeq shows when
    // it ends.
    return linkUi().faceText(succeeded ? 77 : 78);
}

} // namespace modCommun
