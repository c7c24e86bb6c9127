#include "link/transferwindow.h"

#include "link/transfers.h"

namespace modCommun {
namespace {
TransferView headlessView;
TransferView *currentView = &headlessView;
} // namespace

TransferView &transferView() { return *currentView; }

void setTransferView(TransferView *view) { currentView = view ? view : &headlessView; }

void ClearPageBoxes()
{
    for (PageBox &box : frmMainState.chkFlashPage)
        box.ticked = false;
    transferView().transferWindowChanged();
}

void TickPages(std::span<const int32_t> pages)
{
    for (int32_t p : pages)
        if (p >= 0 && p < PageBoxCount)
            frmMainState.chkFlashPage[static_cast<std::size_t>(p)].ticked = true;
    transferView().transferWindowChanged();
}

std::vector<int32_t> TickedPages()
{
    std::vector<int32_t> pages;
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
