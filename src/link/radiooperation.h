#pragma once
// One radio operation at a time. A Read or Write sequence, a script run, a page or RAM transfer,
// a remote operation, an identification or a key press holds one mark from its start to its
// end, gaps between its transfers included.
//
// How a nested call is told from a new one: waits pump window events, and every pumped region
// (DelayNms, a notice the link shows modally) raises a depth counter while it runs. The mark
// remembers the depth its holder took it at. A starter called at that same depth is the holder
// calling its own steps (the Write's identification, its re-read of page 58, its script runs)
// and goes ahead; a starter called deeper runs inside a handler that a wait of the holder
// pumped, and is refused before it changes anything.
//
// A refused starter leaves every shared value as the running operation has it, ComErr included:
// the outcome there belongs to the operation that holds the mark. The refusal goes to the error
// log under the refused procedure's name; callers ask TransferRunning() before they start.
#include <QString>

#include <functional>

namespace modCommun {

// True while a radio operation holds the mark, a transfer holds the port, or a port is being
// opened. Windows ask it before they start an operation, change the image or close.
bool TransferRunning();

// Holds the mark for the operation that creates it, for as long as it lives. Test it right after
// construction and return at once when it is refused. The mark is released however the holder
// leaves, an exception included.
class RadioOperation {
public:
    // `procedure` names the starter in the error log ("modCommun->ComWriteFlash").
    explicit RadioOperation(const QString &procedure);
    ~RadioOperation();
    RadioOperation(const RadioOperation &) = delete;
    RadioOperation &operator=(const RadioOperation &) = delete;

    bool refused() const { return refused_; }

private:
    bool owner_ = false;
    bool refused_ = false;
};

// Told each time the mark is taken and each time it is let go, TransferRunning() already
// changed: a window that disables what the busy rule refuses follows every operation through
// it, whoever started that operation. The call runs inside the starter or the ending holder, so
// it must only show state (enable or disable controls), never start an operation or pump
// events. It stops when the watch is destroyed.
class BusyMarkWatch {
public:
    explicit BusyMarkWatch(std::function<void()> changed);
    ~BusyMarkWatch();
    BusyMarkWatch(const BusyMarkWatch &) = delete;
    BusyMarkWatch &operator=(const BusyMarkWatch &) = delete;

private:
    friend void NotifyBusyMarkWatches();
    std::function<void()> changed_;
};

// A region in which window events are pumped; handlers run inside it are not the holder.
class PumpedRegion {
public:
    PumpedRegion();
    ~PumpedRegion();
    PumpedRegion(const PumpedRegion &) = delete;
    PumpedRegion &operator=(const PumpedRegion &) = delete;
};

// Pumped regions under way.
int PumpDepth();

} // namespace modCommun
