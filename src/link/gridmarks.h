#pragma once
// The marks of the memory grids: after a page or RAM transfer, or a HEX load, the text of the
// cells it moved takes one colour per group of four columns; before the next one every mark of
// the grid goes. This is what MarkGridCells means for a grid of `cellCount` bytes; the window
// applies it to its cells.
#include <array>
#include <cstddef>
#include <cstdint>

namespace modMemoryGrid {

struct Rgb {
    int red;
    int green;
    int blue;
    friend constexpr bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb UnmarkedText{0, 0, 0};
// What a changed flash byte shows until the next change is found.
inline constexpr Rgb ChangedText{255, 0, 0};

// The colour of a marked byte by its column group (offset mod 16, four columns a group).
inline constexpr std::array<Rgb, 4> MarkColours{{
    {255, 0, 0},
    {245, 50, 210},
    {0, 0, 255},
    {245, 115, 10},
}};

constexpr Rgb MarkColourOf(int32_t offset) { return MarkColours[static_cast<std::size_t>((offset % 16) / 4)]; }

// MarkGridCells' modes: 1 marks, 2 clears, anything else (an unticked colour box) does nothing.
inline constexpr int16_t MarkMode = 1;
inline constexpr int16_t ClearMode = 2;

struct MarkPlan {
    enum class Action { Nothing, Clear, Mark } action = Action::Nothing;
    // Marking: the bytes first..last (none when last < first), and the row to scroll to (column
    // 1 of the last marked byte's row; row 0 when nothing was marked).
    int32_t first = 0;
    int32_t last = -1;
    int32_t scrollRow = 0;
};

// What MarkGridCells(mode, start, count) does to a grid holding bytes 0..cellCount-1. Bytes
// outside the grid are never marked.
MarkPlan PlanMarks(int16_t mode, int32_t start, int32_t count, int32_t cellCount);

} // namespace modMemoryGrid
