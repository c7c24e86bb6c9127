#include "link/radiooperation.h"

#include "link/commun.h"
#include "link/transportstate.h"

#include "shell/errorlog.h"

#include <algorithm>
#include <vector>

namespace modCommun {
namespace {

bool markHeld = false;
int holderDepth = 0;
int pumpDepth = 0;

// Never destroyed: a window that holds a watch may outlive the other statics at exit.
std::vector<BusyMarkWatch *> &watches()
{
    static auto *list = new std::vector<BusyMarkWatch *>;
    return *list;
}

} // namespace

void NotifyBusyMarkWatches()
{
    // A watch may be destroyed by another's call: each is called only while still registered.
    const std::vector<BusyMarkWatch *> snapshot = watches();
    for (BusyMarkWatch *watch : snapshot) {
        if (std::find(watches().begin(), watches().end(), watch) == watches().end())
            continue;
        try {
            watch->changed_();
        } catch (...) {
            modShowErr::ShowErr(QStringLiteral("modCommun->BusyMarkWatch"), modShowErr::CurrentExceptionText());
        }
    }
}

BusyMarkWatch::BusyMarkWatch(std::function<void()> changed) : changed_(std::move(changed))
{
    watches().push_back(this);
}

BusyMarkWatch::~BusyMarkWatch()
{
    auto &list = watches();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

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
        NotifyBusyMarkWatches();
        return;
    }
    if (pumpDepth == holderDepth)
        return;
    refused_ = true;
    modShowErr::ShowErr(procedure, QStringLiteral("refused: another radio operation is running"));
}

RadioOperation::~RadioOperation()
{
    if (!owner_)
        return;
    markHeld = false;
    NotifyBusyMarkWatches();
}

PumpedRegion::PumpedRegion() { ++pumpDepth; }

PumpedRegion::~PumpedRegion() { --pumpDepth; }

int PumpDepth() { return pumpDepth; }

} // namespace modCommun
