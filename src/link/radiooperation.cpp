#include "link/radiooperation.h"

#include "link/commun.h"
#include "link/transportstate.h"

#include "shell/errorlog.h"

namespace modCommun {
namespace {

bool markHeld = false;
int holderDepth = 0;
int pumpDepth = 0;

} // namespace

bool TransferRunning()
{
    return markHeld || TransferBusy == -1 || CommunBusy == -1 || LinkSessionActive();
}

RadioOperation::RadioOperation(const QString &procedure)
{
    if (!markHeld) {
        markHeld = true;
        holderDepth = pumpDepth;
        owner_ = true;
        // A device that went away during an earlier operation may be back: this one opens the
        // port as usual.
        transport::forgetGoneDevice();
        return;
    }
    if (pumpDepth == holderDepth)
        return;
    refused_ = true;
    modShowErr::ShowErr(procedure, QStringLiteral("refused: another radio operation is running"));
}

RadioOperation::~RadioOperation()
{
    if (owner_)
        markHeld = false;
}

PumpedRegion::PumpedRegion() { ++pumpDepth; }

PumpedRegion::~PumpedRegion() { --pumpDepth; }

int PumpDepth() { return pumpDepth; }

} // namespace modCommun
