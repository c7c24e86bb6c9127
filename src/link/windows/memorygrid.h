#pragma once
// One hexadecimal memory grid of the engineering window bound to its image: 16 bytes a row, the
// cells of the grid's range showing the image's bytes at all times. The grid remembers what each
// cell shows, so a refresh rewrites only the cells whose byte changed (a flash grid has 65,536);
// an edit stores the edited cell's byte and nothing else.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class FlexGrid;

class MemoryGrid {
public:
    // `first`..`last`: the addresses the grid shows and edits; the grid has rows for every
    // address of the image, and cells outside the range stay empty.
    MemoryGrid(FlexGrid *grid, std::span<uint8_t> image, int32_t first, int32_t last);

    FlexGrid *grid() const { return grid_; }
    bool inRange(int32_t address) const { return address >= first_ && address <= last_; }

    // Rewrites the cells of first..last (kept inside the range) from the image.
    void imageToGrid(int32_t first, int32_t last);
    // Rewrites every cell whose byte differs from what it shows.
    void refresh();

    // The user committed `row`, `col`: stores the byte its text stands for (a text above 0xFF
    // stores nothing) and shows the image's byte again. The address stored, if any.
    std::optional<int32_t> storeEdit(int32_t row, int32_t col);
    // Whether the cell may be edited: only cells of the range.
    bool editable(int32_t row, int32_t col) const;

    // MarkGridCells on this grid: mode 1 marks start..start+count-1, 2 clears, others nothing.
    void markCells(int16_t mode, int32_t start, int32_t count);
    // Black text in every cell.
    void clearMarks();
    // Red text on the changed addresses (after clearing every mark); the last one becomes the
    // current cell, scrolled into view.
    void showChanged(const std::vector<int32_t> &addresses);

    // The hint of the cell at row, col, which becomes the current cell unless one is being
    // edited; nothing for a caption, an empty cell or one outside the range.
    std::optional<QString> hintAt(int32_t row, int32_t col);

private:
    void setCurrentUnlessEditing(int32_t row, int32_t col);

    FlexGrid *grid_;
    std::span<uint8_t> image_;
    int32_t first_;
    int32_t last_;
    // The byte each cell shows; -1 while it shows nothing.
    std::vector<int16_t> shown_;
};
