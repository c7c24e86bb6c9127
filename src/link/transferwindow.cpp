/*
 * Keeps the list of registered transfer views and one broadcast view that passes each TransferView
 * call on to them, plus the page-box helpers and the engineering window's button handlers.
 * Transfers call transferView(), which returns the broadcast object; it copies the list before
 * each call and checks each view is still registered before calling it, so a handler may register
 * or unregister views. The page helpers change frmMainState.chkFlashPage, then tell every view
 * through transferWindowChanged.
 */
#include "link/transferwindow.h"

#include "link/transfers.h"

#include <algorithm>

namespace modCommun {
namespace {

// Registration order is call order, and each pointer appears at most once because
// registerTransferView checks before adding.
std::vector<TransferView *> registeredViews;

// Passes each call on to the registered views. A view's handler may unregister views (its window
// unloading) or register new ones: the call goes to the views registered when it began that are
// still registered when their turn comes.
class BroadcastView : public TransferView {
public:
    void transferWindowChanged() override { forEach([](TransferView &v) { v.transferWindowChanged(); }); }
    void MarkGridCells(int16_t mode, int16_t grid, int32_t start, int32_t count) override
    {
        forEach([&](TransferView &v) { v.MarkGridCells(mode, grid, start, count); });
    }
    void scrollFlashGridTo(int32_t row) override { forEach([&](TransferView &v) { v.scrollFlashGridTo(row); }); }
    void ramImageToGrid(RamMemory memory, int32_t first, int32_t last) override
    {
        forEach([&](TransferView &v) { v.ramImageToGrid(memory, first, last); });
    }
    void ramGridSnapshot(RamMemory memory) override { forEach([&](TransferView &v) { v.ramGridSnapshot(memory); }); }
    void autoWriteTimerRearmed() override { forEach([](TransferView &v) { v.autoWriteTimerRearmed(); }); }
    void setSoftVersionText(const QString &text) override
    {
        forEach([&](TransferView &v) { v.setSoftVersionText(text); });
    }
    void setProgramTimeText(const QString &text) override
    {
        forEach([&](TransferView &v) { v.setProgramTimeText(text); });
    }
    void firmwareChosen(int32_t model, int32_t versionColumn) override
    {
        forEach([&](TransferView &v) { v.firmwareChosen(model, versionColumn); });
    }

private:
    template <typename Call>
    static void forEach(const Call &call)
    {
        // The copy fixes which views this call can reach: one registered during the loop is not in
        // it. The find skips one unregistered meanwhile: with A and B registered, if A's handler
        // unregisters B, B is not called.
        const std::vector<TransferView *> views = registeredViews;
        for (TransferView *view : views)
            if (std::find(registeredViews.begin(), registeredViews.end(), view) != registeredViews.end())
                call(*view);
    }
};

BroadcastView broadcastView;

} // namespace

TransferView &transferView() { return broadcastView; }

void registerTransferView(TransferView *view)
{
    // A null or already registered pointer is ignored, so a view registered twice still hears each
    // call once.
    if (view && std::find(registeredViews.begin(), registeredViews.end(), view) == registeredViews.end())
        registeredViews.push_back(view);
}

void unregisterTransferView(TransferView *view)
{
    // A pointer that was never registered leaves the list unchanged.
    std::erase(registeredViews, view);
}

void ClearPageBoxes()
{
    for (PageBox &box : frmMainState.chkFlashPage)
        box.ticked = false;
    transferView().transferWindowChanged();
}

void TickPages(std::span<const int32_t> pages)
{
    // Pages outside 0..63 are skipped: {3, 64, -1} ticks only box 3.
    for (int32_t p : pages)
        if (p >= 0 && p < PageBoxCount)
            frmMainState.chkFlashPage[static_cast<std::size_t>(p)].ticked = true;
    transferView().transferWindowChanged();
}

std::vector<int32_t> TickedPages()
{
    std::vector<int32_t> pages;
    // Pages come out in ascending order.
    for (int32_t p = 0; p < PageBoxCount; ++p)
        if (frmMainState.chkFlashPage[static_cast<std::size_t>(p)].ticked)
            pages.push_back(p);
    return pages;
}

void cmdWriteFlash_Click() { ComWriteFlash(); }
void cmdReadFlash_Click() { ComReadFlash(); }
void cmdWrInRam_Click() { ComWriteInRam(); }
void cmdRdInRam_Click() { ComReadInRam(); }
void cmdWrExtRam_Click() { ComWriteExtRam(); }
void cmdRdExtRam_Click() { ComReadExtRam(); }

} // namespace modCommun
