/*
 * Turns a MarkGridCells request into a plan: clear, do nothing for an unknown mode, or mark a byte
 * range clamped to the grid and scroll to the row of its last byte.
 */
#include "link/gridmarks.h"

#include "link/gridcelltext.h"

#include <algorithm>

namespace modMemoryGrid {

MarkPlan PlanMarks(int16_t mode, int32_t start, int32_t count, int32_t cellCount)
{
    MarkPlan plan;
    if (mode == ClearMode) {
        plan.action = MarkPlan::Action::Clear;
        return plan;
    }
    if (mode != MarkMode)
        return plan;
    plan.action = MarkPlan::Action::Mark;
    if (count <= 0 || cellCount <= 0)
        return plan;
    // 64-bit so a count near the 32-bit top cannot wrap.
    const int64_t end = static_cast<int64_t>(start) + count - 1;
    plan.first = std::max(start, 0);
    plan.last = static_cast<int32_t>(std::min<int64_t>(end, cellCount - 1));
    // Start 0x20, count 16: last is 0x2F, row 3.
    if (plan.last >= plan.first)
        plan.scrollRow = CellOfAddress(plan.last).row;
    return plan;
}

} // namespace modMemoryGrid
