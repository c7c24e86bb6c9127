#pragma once
// Controls and grid columns of the channel window wide enough to show whole, in their own font,
// every text they can hold. Character widths are fractional, so a run of characters is measured
// whole: sixteen "D" can be wider than sixteen rounded "D".
#include <QString>
#include <QStringList>

class FlexGrid;
class TextBox;

namespace textfit {

// The characters a code text shows: what the cleaning of a typed code keeps, as it writes them
// (digits, A-F, the space).
QString CodeTextCharacters();

// A shape with every place ("#") filled with one character, for each of `characters`: of the
// texts of that shape, the widest is one of these.
QStringList FilledShapes(const QString &shape, const QString &characters);

// Makes a code box as wide as a full field of `length` characters of its widest character needs.
void FitCodeBox(TextBox &box, int length);

// Raises column col of the grid to the width at which each of `texts` shows whole in a cell, as
// the grid paints cells (the column's display format, text margins, grid line); never narrows it.
void WidenColumnFor(FlexGrid &grid, int col, const QStringList &texts);

// The width at which the grid shows all its columns side by side: row captions, columns,
// vertical scroll bar and frame.
int AllColumnsWidth(const FlexGrid &grid);

} // namespace textfit
