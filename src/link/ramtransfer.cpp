// Internal and external RAM ranges between the radio and the RAM images, with the memory
// frames: command 5 reads, command 6 writes.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "link/transfersupport.h"
#include "link/transportstate.h"
#include "link/transferwindow.h"

#include "shell/errorlog.h"

#include <span>
#include <vector>

namespace modCommun {
namespace {

using namespace transfer;

enum class Direction { Read, Write };

// What sets one of the four procedures apart from the others.
struct RamTransferKind {
    const char *name;
    RamMemory memory;
    Direction direction;
    AddressRange TransferWindowState::*range;
    bool TransferWindowState::*button;
    int16_t TransferWindowState::*colourBox;
};

constexpr RamTransferKind WriteInRam{"ComWriteInRam", RamMemory::Internal, Direction::Write, &TransferWindowState::wrInRam,
                                     &TransferWindowState::cmdWrInRamEnabled, &TransferWindowState::chkGridInRamColor};
constexpr RamTransferKind ReadInRam{"ComReadInRam", RamMemory::Internal, Direction::Read, &TransferWindowState::rdInRam,
                                    &TransferWindowState::cmdRdInRamEnabled, &TransferWindowState::chkGridInRamColor};
constexpr RamTransferKind WriteExtRam{"ComWriteExtRam", RamMemory::External, Direction::Write, &TransferWindowState::wrExtRam,
                                      &TransferWindowState::cmdWrExtRamEnabled, &TransferWindowState::chkGridExtRamColor};
constexpr RamTransferKind ReadExtRam{"ComReadExtRam", RamMemory::External, Direction::Read, &TransferWindowState::rdExtRam,
                                     &TransferWindowState::cmdRdExtRamEnabled, &TransferWindowState::chkGridExtRamColor};

struct Range {
    int32_t first;
    int32_t count;
};

// The range of the chosen list positions; nothing when a list has no selection or the choice
// does not lie inside the memory.
std::optional<Range> ChosenRange(const RamTransferKind &kind)
{
    const AddressRange &lists = frmMainState.*kind.range;
    if (!RamRangeChosen(lists, kind.memory))
        return std::nullopt;
    const int32_t base = kind.memory == RamMemory::Internal ? InRamFirstAddress : 0;
    return Range{base + *lists.first, *lists.last - *lists.first + 1};
}

std::span<uint8_t> Image(RamMemory memory)
{
    if (memory == RamMemory::Internal)
        return InRamDat;
    return ExtRamDat;
}

QString SubCode(RamMemory memory) { return memory == RamMemory::Internal ? QStringLiteral("37") : QStringLiteral("85"); }

// An address or a length of a frame (both lie within the 2,816 bytes of external RAM).
QString Word(int32_t v) { return WordToHex(static_cast<uint16_t>(v)); }

QString WriteFrameScript(RamMemory memory, const Range &frame)
{
    const std::span<const uint8_t> data = Image(memory).subspan(static_cast<std::size_t>(frame.first), static_cast<std::size_t>(frame.count));
    return TxHead[CmdWrMem] + SubCode(memory) + Word(frame.first) + Word(frame.count) + BytesToHex(data) + WordToHex(SumRuleB(data))
           + RxHead[CmdWrMem] + QStringLiteral("EN");
}

// The reply is taken up to its data, ComDat(1..count); whatever the radio sends after them is
// flushed before the next request.
QString ReadFrameScript(RamMemory memory, const Range &frame)
{
    return MemoryReadBlock(SubCode(memory), Word(frame.first), Word(frame.count), frame.count) + QStringLiteral("EN");
}

// The opening exchanges, then every frame of the range; a read keeps its bytes in `received`
// until the whole range has arrived.
bool Attempt(const RamTransferKind &kind, const Range &range, std::vector<uint8_t> &received)
{
    const int progressEntry = kind.direction == Direction::Read ? 126 : 125;
    if (!Exchange(OpeningScript(ModeCodeA) + QStringLiteral("EN")))
        return false;
    ShowComStatus(ProgressText(progressEntry, 50));
    const int32_t frames = (range.count + MaxRamFrameBytes - 1) / MaxRamFrameBytes;
    for (int32_t i = 0; i < frames; ++i) {
        const int32_t offset = i * MaxRamFrameBytes;
        const Range frame{range.first + offset, std::min(MaxRamFrameBytes, range.count - offset)};
        if (kind.direction == Direction::Write) {
            if (!Exchange(WriteFrameScript(kind.memory, frame)))
                return false;
        } else {
            if (!Exchange(ReadFrameScript(kind.memory, frame)))
                return false;
            std::copy_n(&ComDat[1], frame.count, received.begin() + offset);
        }
        if (i + 1 < frames)
            ShowComStatus(ProgressText(progressEntry, Percent(frames + i + 1, 2 * frames)));
    }
    return true;
}

void RunRamTransfer(const RamTransferKind &kind)
{
    const QString procedure = QStringLiteral("modCommun->") + QLatin1String(kind.name);
    const RadioOperation operation(procedure);
    if (operation.refused())
        return;
    // Checked before the port opens: a transfer of no range, or of one outside the memory, is no
    // transfer at all.
    const std::optional<Range> range = ChosenRange(kind);
    if (!range) {
        ComErr = -1;
        modShowErr::ShowErr(procedure, QStringLiteral("no valid address range is chosen"));
        return;
    }
    OpenCom();
    if (ComOpenErr == -1) {
        ComErr = -1;
        return;
    }
    TransferWindowState &w = frmMainState;
    TransferView &view = transferView();
    TransferGuard guard;
    ScopeExit restoreControls([&] {
        ComErr = -1;
        w.chkStopComTicked = false;
        w.chkStopComVisible = false;
        w.*kind.button = true;
        view.transferWindowChanged();
    });

    const int16_t grid = kind.memory == RamMemory::Internal ? InRamGrid : ExtRamGrid;
    ComFailCount = 0;
    w.chkStopComVisible = false;
    w.*kind.button = false;
    view.transferWindowChanged();
    view.MarkGridCells(MarkClear, grid, 0, 0);
    ShowComStatus(linkUi().faceText(174));

    std::vector<uint8_t> received(static_cast<std::size_t>(range->count));
    int16_t result = -1;
    for (;;) {
        if (Attempt(kind, *range, received)) {
            result = 0;
            break;
        }
        // A device that went away fails the transfer at once: no attempt goes to a dead line.
        if (transport::deviceGone() || ++ComFailCount >= 8)
            break;
    }
    if (result == 0) {
        if (kind.direction == Direction::Read) {
            std::copy(received.begin(), received.end(), Image(kind.memory).begin() + range->first);
            view.ramImageToGrid(kind.memory, range->first, range->first + range->count - 1);
        }
        ShowComStatus(ProgressText(kind.direction == Direction::Read ? 126 : 125, 100));
        view.MarkGridCells(w.*kind.colourBox, grid, range->first, range->count);
    }

    w.chkStopComTicked = false;
    w.chkStopComVisible = false;
    view.transferWindowChanged();
    ReleasePort();
    ComErr = result;
    if (kind.direction == Direction::Read)
        ShowComStatus(linkUi().faceText(result == 0 ? 165 : 166));
    else
        ShowComStatus(linkUi().faceText(result == 0 ? 169 : 173));
    w.*kind.button = true;
    restoreControls.dismiss();
    view.transferWindowChanged();
    if (result == 0 && kind.direction == Direction::Read)
        view.ramGridSnapshot(kind.memory);
    ComErr = result;
}

} // namespace

bool RamRangeChosen(const AddressRange &lists, RamMemory memory)
{
    const int32_t listSize = memory == RamMemory::Internal ? InRamListSize : ExtRamListSize;
    return lists.first && lists.last && *lists.first >= 0 && *lists.first <= *lists.last && *lists.last < listSize;
}

void ComWriteInRam() { RunRamTransfer(WriteInRam); }
void ComReadInRam() { RunRamTransfer(ReadInRam); }
void ComWriteExtRam() { RunRamTransfer(WriteExtRam); }
void ComReadExtRam() { RunRamTransfer(ReadExtRam); }

} // namespace modCommun
