/*
 * Binds a FlexGrid to a byte image. The grid has one extra row and column, which editable
 * excludes, and CellOfAddress and AddressOfCell map each address to one of the BytesPerRow data
 * cells. shown_ records what each cell displays (-1 until first written). imageToGrid writes a
 * span whatever it shows, while refresh writes only the cells whose shown byte differs from the
 * image. storeEdit rewrites the edited cell from the image, and marking and hints only colour or
 * read cells and move the current cell, never while an edit is open.
 */
#include "link/windows/memorygrid.h"

#include "link/gridcelltext.h"
#include "link/gridmarks.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"

#include <algorithm>

using namespace modMemoryGrid;

namespace {

// Packs the colour through rgbNumber, the same form CellForeColor returns, so the two can be
// compared directly.
constexpr uint32_t ColourNumber(const Rgb &c) { return rgbNumber(c.red, c.green, c.blue); }

} // namespace

MemoryGrid::MemoryGrid(FlexGrid *grid, std::span<uint8_t> image, int32_t first, int32_t last)
    : grid_(grid), image_(image), first_(first), last_(last), shown_(image.size(), -1)
{
    // Rounds up so a partial last row still gets a row: e.g. 65,536 bytes at 16 a row give 4,096
    // rows, and 20 bytes give 2.
    const auto rows = static_cast<int32_t>((image.size() + BytesPerRow - 1) / BytesPerRow);
    grid_->setCols(BytesPerRow + 1);
    grid_->setRows(rows + 1);
}

void MemoryGrid::imageToGrid(int32_t first, int32_t last)
{
    // Clamps the request to first_..last_; a request wholly outside it, e.g. 0..15 for a range
    // starting at 16, writes nothing.
    const int32_t from = std::max(first, first_);
    const int32_t to = std::min(last, last_);
    if (from > to)
        return;
    // Records each byte written in shown_, so a later refresh sees these cells as current.
    grid_->changeInBulk([&] {
        for (int32_t a = from; a <= to; ++a) {
            const GridCell cell = CellOfAddress(a);
            const uint8_t byte = image_[static_cast<std::size_t>(a)];
            grid_->setTextMatrix(cell.row, cell.col, ByteCellText(byte));
            shown_[static_cast<std::size_t>(a)] = byte;
        }
    });
}

void MemoryGrid::refresh()
{
    auto differs = [&](int32_t a) { return shown_[static_cast<std::size_t>(a)] != image_[static_cast<std::size_t>(a)]; };
    int32_t a = first_;
    // Finds the first differing address before entering changeInBulk, so a refresh with nothing to
    // do never opens one; the loop below resumes from that address.
    while (a <= last_ && !differs(a))
        ++a;
    if (a > last_)
        return;
    grid_->changeInBulk([&] {
        for (; a <= last_; ++a) {
            if (!differs(a))
                continue;
            const GridCell cell = CellOfAddress(a);
            const uint8_t byte = image_[static_cast<std::size_t>(a)];
            grid_->setTextMatrix(cell.row, cell.col, ByteCellText(byte));
            shown_[static_cast<std::size_t>(a)] = byte;
        }
    });
}

bool MemoryGrid::editable(int32_t row, int32_t col) const
{
    // Row 0 and column 0 are rejected first; a data cell whose address lies outside first_..last_
    // is not editable either.
    return col >= 1 && col <= BytesPerRow && row >= 1 && inRange(AddressOfCell(row, col));
}

std::optional<int32_t> MemoryGrid::storeEdit(int32_t row, int32_t col)
{
    if (!editable(row, col))
        return std::nullopt;
    const int32_t address = AddressOfCell(row, col);
    // When CellTextByte gives no byte, the image is left unchanged.
    const std::optional<uint8_t> byte = CellTextByte(grid_->TextMatrix(row, col));
    if (byte)
        image_[static_cast<std::size_t>(address)] = *byte;
    // The cell shows the image's byte again, as two upper-case digits, whatever was typed.
    imageToGrid(address, address);
    // The address is returned whenever a byte was stored, even one equal to the old value.
    if (!byte)
        return std::nullopt;
    return address;
}

void MemoryGrid::setCurrentUnlessEditing(int32_t row, int32_t col)
{
    // An open edit belongs to its cell: moving the current cell would commit it elsewhere.
    if (!grid_->isEditing())
        grid_->setCurrentCell(row, col);
}

void MemoryGrid::clearMarks()
{
    // Compares each cell before setting it, so cells already in the unmarked colour are not
    // touched; the loops cover every non-fixed cell, including those outside the range.
    const uint32_t black = ColourNumber(UnmarkedText);
    grid_->changeInBulk([&] {
        for (int32_t r = grid_->FixedRows(); r < grid_->Rows(); ++r)
            for (int32_t c = grid_->FixedCols(); c < grid_->Cols(); ++c)
                if (grid_->CellForeColor(r, c) != black)
                    grid_->setCellForeColor(r, c, black);
    });
}

void MemoryGrid::markCells(int16_t mode, int32_t start, int32_t count)
{
    // PlanMarks decides from mode, start, count and the image size whether to mark, clear or do
    // nothing, and gives the address span and the row to scroll to.
    const MarkPlan plan = PlanMarks(mode, start, count, static_cast<int32_t>(image_.size()));
    switch (plan.action) {
    case MarkPlan::Action::Nothing:
        return;
    case MarkPlan::Action::Clear:
        clearMarks();
        return;
    case MarkPlan::Action::Mark:
        break;
    }
    // A plan with last below first colours nothing and moves no current cell, but still scrolls to
    // scrollRow.
    if (plan.last >= plan.first) {
        grid_->changeInBulk([&] {
            for (int32_t a = plan.first; a <= plan.last; ++a) {
                const GridCell cell = CellOfAddress(a);
                grid_->setCellForeColor(cell.row, cell.col, ColourNumber(MarkColourOf(a)));
            }
        });
        const GridCell last = CellOfAddress(plan.last);
        setCurrentUnlessEditing(last.row, last.col);
    }
    grid_->ShowCell(plan.scrollRow, 1);
}

void MemoryGrid::showChanged(const std::vector<int32_t> &addresses)
{
    if (addresses.empty())
        return;
    // Earlier marks are cleared first, so only this batch shows as changed. The last address in
    // the vector becomes current, not the highest.
    clearMarks();
    grid_->changeInBulk([&] {
        for (int32_t a : addresses) {
            const GridCell cell = CellOfAddress(a);
            grid_->setCellForeColor(cell.row, cell.col, ColourNumber(ChangedText));
        }
    });
    const GridCell last = CellOfAddress(addresses.back());
    setCurrentUnlessEditing(last.row, last.col);
    grid_->ShowCell(last.row, last.col);
}

std::optional<QString> MemoryGrid::hintAt(int32_t row, int32_t col)
{
    // Captions and positions outside the grid are rejected before anything else, so only data
    // cells can become current.
    if (col < grid_->FixedCols() || row < grid_->FixedRows() || row >= grid_->Rows() || col >= grid_->Cols())
        return std::nullopt;
    // The current cell follows this cell even when no hint results, e.g. for an empty cell.
    setCurrentUnlessEditing(row, col);
    const QString text = grid_->TextMatrix(row, col);
    if (text.isEmpty())
        return std::nullopt;
    const int32_t address = AddressOfCell(row, col);
    // An address outside first_..last_ gives no hint even if its cell holds text.
    if (!inRange(address))
        return std::nullopt;
    return CellHintText(address, text);
}
