#pragma once
// What the page and RAM transfers read and set on the engineering memory window: its 64 page
// boxes, start buttons, stop box, grid switches, auto-write timer, write count and RAM address
// lists. The link core holds this state so that the transfers and the Read and Write sequences
// run without any window; the window, when it exists, shows the state, writes the user's changes
// into it, and hears through TransferView about every change a transfer makes.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace modCommun {

inline constexpr int PageBoxCount = 64;

// Background of a page box: as designed, or the colour a transfer gave it (red, green, blue):
// blue (0, 0, 255) and red (255, 0, 0) in a write, yellow (255, 255, 0) and magenta
// (255, 0, 255) in a read.
enum class PageBoxColour { Plain, Blue, Red, Yellow, Magenta };

struct PageBox {
    bool ticked = false;
    bool enabled = true;
    PageBoxColour colour = PageBoxColour::Plain;
};

// The selected positions of a first-address and a last-address list (counted from 0); nothing
// while a list has no selection. Internal RAM lists start at address 0x30, external at 0.
struct AddressRange {
    std::optional<int32_t> first;
    std::optional<int32_t> last;
};

// Positions the address lists offer once filled.
inline constexpr int32_t InRamListSize = 0x100 - 0x30;
inline constexpr int32_t ExtRamListSize = 0xB00;

enum class RamMemory { Internal, External };

// Both lists of a range have a selection, the first at or below the last, inside the memory.
bool RamRangeChosen(const AddressRange &lists, RamMemory memory);

struct TransferWindowState {
    std::array<PageBox, PageBoxCount> chkFlashPage{};
    bool cmdWriteFlashEnabled = true;
    bool cmdReadFlashEnabled = true;
    bool cmdReadFlashBold = true;
    // "Stop Com": shown from a write's third failure; ticking it ends the write at its next one.
    bool chkStopComVisible = false;
    bool chkStopComTicked = false;
    // Grid feedback of the flash transfers, and the colour switches of the three grids
    // (check-box values, 1 = ticked).
    bool chkSoftShowGrid = false;
    int16_t chkGridFlashColor = 0;
    int16_t chkGridInRamColor = 0;
    int16_t chkGridExtRamColor = 0;
    // The auto-write timer and its interval text (ms).
    bool tmrAutoWrEnabled = false;
    int32_t tmrAutoWrInterval = 0;
    QString txtWrInterval = QStringLiteral("1500");
    // txtWrRightCnt: write transfers that ended without error.
    int32_t txtWrRightCnt = 0;
    // The RAM address lists and buttons.
    AddressRange wrInRam;
    AddressRange rdInRam;
    AddressRange wrExtRam;
    AddressRange rdExtRam;
    bool cmdWrInRamEnabled = true;
    bool cmdRdInRamEnabled = true;
    bool cmdWrExtRamEnabled = true;
    bool cmdRdExtRamEnabled = true;
};

// The engineering memory window's controls, as the transfers see them.
inline TransferWindowState frmMainState;

// The three memory grids, by the numbers MarkGridCells takes.
enum GridNumber : int16_t { FlashGrid = 1, InRamGrid = 2, ExtRamGrid = 3 };
inline constexpr int16_t MarkClear = 2;

// What the transfers and sequences show beyond the status texts (LinkUi). Every window that
// shows some of it registers its own view while it is loaded; each call reaches all of them.
class TransferView {
public:
    virtual ~TransferView() = default;
    // frmMainState changed (page boxes, buttons, stop box, count): show it again.
    virtual void transferWindowChanged() {}
    // Marks (mode 1), clears (mode 2) or leaves (any other mode) the grid's cell colours.
    virtual void MarkGridCells(int16_t mode, int16_t grid, int32_t start, int32_t count)
    {
        (void)mode, (void)grid, (void)start, (void)count;
    }
    virtual void scrollFlashGridTo(int32_t row) { (void)row; }
    // A RAM image range changed; and the grid's edit snapshot is to be retaken.
    virtual void ramImageToGrid(RamMemory memory, int32_t first, int32_t last) { (void)memory, (void)first, (void)last; }
    virtual void ramGridSnapshot(RamMemory memory) { (void)memory; }
    // The auto-write timer is to restart with frmMainState.tmrAutoWrInterval.
    virtual void autoWriteTimerRearmed() {}
    // The channel window's "Soft Version" and "Program Time" boxes.
    virtual void setSoftVersionText(const QString &text) { (void)text; }
    virtual void setProgramTimeText(const QString &text) { (void)text; }
    // The Write's firmware check chose this model and version column of the catalogue: the
    // firmware window shows it as its selection.
    virtual void firmwareChosen(int32_t model, int32_t versionColumn) { (void)model, (void)versionColumn; }
};

// The view the transfers call: it passes each call on to every registered view, in the order
// they registered; with none registered a call does nothing. A view registered or unregistered
// while a call is being passed on takes effect at once: a view that has gone hears no more of it,
// a new one hears from the next call.
TransferView &transferView();
// Registers a view (once, however often it is registered). The caller keeps ownership and
// unregisters it before destroying it.
void registerTransferView(TransferView *view);
void unregisterTransferView(TransferView *view);

// Unticks all 64 page boxes.
void ClearPageBoxes();
// Ticks each listed page (0..63); other boxes keep their state.
void TickPages(std::span<const int32_t> pages);
std::vector<int32_t> TickedPages();

// The engineering window's buttons: each runs its transfer and nothing else.
void cmdWriteFlash_Click();
void cmdReadFlash_Click();
void cmdWrInRam_Click();
void cmdRdInRam_Click();
void cmdWrExtRam_Click();
void cmdRdExtRam_Click();

} // namespace modCommun
