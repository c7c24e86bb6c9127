// The engineering window's three memory grids: what they show, their edits, their hints, their
// marks and the flash-change highlight.
#include "link/windows/frmmain.h"

#include "factory/adjustdisplay.h"
#include "link/flashchange.h"
#include "link/gridcelltext.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/windows/memorygrid.h"
#include "model/memoryimage.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// Narrow cells of two centred digits (the grid has its columns once bound to its image), and a
// width that shows all 16 columns without room to spare.
void SizeCells(FlexGrid *grid)
{
    grid->setEditable(1);
    // Column 0 gets 300 twips and each byte column 420, so column 0 is narrower than the byte
    // columns.
    grid->setColWidthTwips(0, 300);
    for (int c = 1; c <= modMemoryGrid::BytesPerRow; ++c) {
        grid->setColWidthTwips(c, 420);
        grid->setColAlignment(c, Qt::AlignCenter);
    }
    // Row height is also 300 twips, converted to pixels for this grid's screen.
    grid->verticalHeader()->setDefaultSectionSize(twipsToPixels(grid, 300));
    // The width adds the row header, a frame on each side and the vertical scroll bar to the sum
    // of all column widths. A further 300 twips is added before it becomes the minimum.
    int width = grid->verticalHeader()->width() + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    grid->setMinimumWidth(width + twipsToPixels(grid, 300));
}

} // namespace

void frmMain::buildGrids()
{
    sstabData = new QTabWidget(this);
    vsfgGridFlash = new FlexGrid(sstabData);
    vsfgGridInRam = new FlexGrid(sstabData);
    vsfgGridExtRam = new FlexGrid(sstabData);
    // Each MemoryGrid binds one grid to an image and an inclusive address range. Flash runs from 0
    // to ImageMap::LastAddress, internal RAM from InRamFirstAddress to its size minus one, and
    // external RAM from 0 to its size minus one.
    flash_ = std::make_unique<MemoryGrid>(vsfgGridFlash, IicDat, 0, ImageMap::LastAddress);
    inRam_ = std::make_unique<MemoryGrid>(vsfgGridInRam, modCommun::InRamDat, modCommun::InRamFirstAddress,
                                          int32_t(modCommun::InRamDat.size()) - 1);
    extRam_ = std::make_unique<MemoryGrid>(vsfgGridExtRam, modCommun::ExtRamDat, 0, int32_t(modCommun::ExtRamDat.size()) - 1);
    // Sizing comes after each MemoryGrid is bound, because binding gives the grid its columns and
    // the sizing loops read columnCount().
    for (FlexGrid *grid : {vsfgGridFlash, vsfgGridInRam, vsfgGridExtRam})
        SizeCells(grid);
    sstabData->addTab(vsfgGridFlash, QStringLiteral("Flash"));
    sstabData->addTab(vsfgGridInRam, QStringLiteral("In RAM"));
    sstabData->addTab(vsfgGridExtRam, QStringLiteral("Ext Ram"));

    // Pairing each grid with its MemoryGrid lets one loop attach the same before-edit rule to all
    // three.
    const std::pair<FlexGrid *, MemoryGrid *> grids[] = {
        {vsfgGridFlash, flash_.get()}, {vsfgGridInRam, inRam_.get()}, {vsfgGridExtRam, extRam_.get()}};
    for (const auto &[grid, memory] : grids) {
        grid->onBeforeEdit = [this, memory](int row, int col, bool &cancel) {
            // The edit starts from what the image holds now.
            memory->refresh();
            // An edit is refused while a transfer runs or when the MemoryGrid reports the cell as
            // not editable.
            cancel = !editAllowed() || !memory->editable(row, col);
        };
    }
    // Each grid has its own after-edit handler, since only flash edits go on to RangeHook and
    // ShowAdjDat.
    vsfgGridFlash->onAfterEdit = [this](int row, int col) { vsfgGridFlash_AfterEdit(row, col); };
    vsfgGridInRam->onAfterEdit = [this](int row, int col) { vsfgGridInRam_AfterEdit(row, col); };
    vsfgGridExtRam->onAfterEdit = [this](int row, int col) { vsfgGridExtRam_AfterEdit(row, col); };
    // Moving the pointer shows the hint of the cell beneath it.
    vsfgGridFlash->onMouseMove = [this] { GridFlashCellTipHint(vsfgGridFlash->MouseRow(), vsfgGridFlash->MouseCol()); };
    vsfgGridInRam->onMouseMove = [this] { GridInRamCellTipHint(vsfgGridInRam->MouseRow(), vsfgGridInRam->MouseCol()); };
    vsfgGridExtRam->onMouseMove = [this] { GridExtRamCellTipHint(vsfgGridExtRam->MouseRow(), vsfgGridExtRam->MouseCol()); };
}

void frmMain::refreshGrids()
{
    flash_->refresh();
    inRam_->refresh();
    extRam_->refresh();
}

// This is checked both before and after an edit, because a transfer can start while a cell is
// being typed in.
bool frmMain::editAllowed() const
{
    return !modCommun::TransferRunning();
}

void frmMain::vsfgGridFlash_AfterEdit(int32_t row, int32_t col)
{
    if (!editAllowed()) {
        // The cell is redrawn from the image over a one-address range, which drops the typed text
        // without storing it.
        flash_->imageToGrid(modMemoryGrid::AddressOfCell(row, col), modMemoryGrid::AddressOfCell(row, col));
        return;
    }
    // storeEdit yields the address only when it stored a byte, and RangeHook then covers just that
    // one address. ShowAdjDat runs whether or not anything was stored.
    if (const std::optional<int32_t> stored = flash_->storeEdit(row, col))
        RangeHook(*stored, *stored);
    ShowAdjDat();
}

void frmMain::vsfgGridInRam_AfterEdit(int32_t row, int32_t col)
{
    if (!editAllowed()) {
        inRam_->imageToGrid(modMemoryGrid::AddressOfCell(row, col), modMemoryGrid::AddressOfCell(row, col));
        return;
    }
    inRam_->storeEdit(row, col);
}

void frmMain::vsfgGridExtRam_AfterEdit(int32_t row, int32_t col)
{
    if (!editAllowed()) {
        extRam_->imageToGrid(modMemoryGrid::AddressOfCell(row, col), modMemoryGrid::AddressOfCell(row, col));
        return;
    }
    extRam_->storeEdit(row, col);
}

// When a cell has no hint, the tooltip and the address note both keep their previous text.
void frmMain::showHint(MemoryGrid &grid, int32_t row, int32_t col)
{
    const std::optional<QString> hint = grid.hintAt(row, col);
    if (!hint)
        return;
    grid.grid()->setToolTip(*hint);
    txtAddrNote->setText(*hint);
}

void frmMain::GridFlashCellTipHint(int32_t row, int32_t col) { showHint(*flash_, row, col); }
void frmMain::GridInRamCellTipHint(int32_t row, int32_t col) { showHint(*inRam_, row, col); }
void frmMain::GridExtRamCellTipHint(int32_t row, int32_t col) { showHint(*extRam_, row, col); }

void frmMain::InRamImageToGrid(int32_t first, int32_t last) { inRam_->imageToGrid(first, last); }
void frmMain::ExtRamImageToGrid(int32_t first, int32_t last) { extRam_->imageToGrid(first, last); }

// Numbers other than the three grid constants give nullptr, and MarkGridCells then does nothing.
MemoryGrid *frmMain::gridNumbered(int16_t grid)
{
    switch (grid) {
    case modCommun::FlashGrid:
        return flash_.get();
    case modCommun::InRamGrid:
        return inRam_.get();
    case modCommun::ExtRamGrid:
        return extRam_.get();
    default:
        return nullptr;
    }
}

void frmMain::MarkGridCells(int16_t mode, int16_t grid, int32_t start, int32_t count)
{
    if (MemoryGrid *memory = gridNumbered(grid)) {
        // The marked cells show what was just moved.
        memory->refresh();
        memory->markCells(mode, start, count);
    }
}

// TakeFlashChanges empties the pending list, so each change is shown once. With nothing pending,
// nothing happens.
void frmMain::ShowFlashChange()
{
    const std::vector<int32_t> changed = modMemoryGrid::TakeFlashChanges();
    if (changed.empty())
        return;
    // The hooked range runs from the start of the first changed address's window to the end of the
    // last one's.
    RangeHook(modMemoryGrid::ChangeWindow(changed.front()).first, modMemoryGrid::ChangeWindow(changed.back()).second);
    flash_->showChanged(changed);
    const modMemoryGrid::GridCell last = modMemoryGrid::CellOfAddress(changed.back());
    // The hint shown is that of the last changed cell.
    GridFlashCellTipHint(last.row, last.col);
}
