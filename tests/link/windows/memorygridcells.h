#pragma once
// The cell of an image address in an engineering-window grid, as a test reads it.
#include "link/gridcelltext.h"
#include "platform/windows/flexgrid.h"

namespace gridcells {

inline QString text(FlexGrid &grid, int32_t address)
{
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(address);
    return grid.TextMatrix(cell.row, cell.col);
}

inline uint32_t colour(FlexGrid &grid, int32_t address)
{
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(address);
    return grid.CellForeColor(cell.row, cell.col);
}

} // namespace gridcells
