#pragma once
// The channel grid at the font it is shown in: each column holds every text it can show whole.
// The layout's widths were designed for another font; a width too small for this one is raised
// when the grid is built. The layout itself, and the settings file, stay as they are.
class FlexGrid;
class QComboBox;

namespace modChMem {

// Widens every column of the grid that is narrower than one of its texts needs, the tone
// columns also to what the tone editor floating over them needs to show a tone, and the option
// columns to what the pick list their cells open needs to show an item. The grid then
// asks for the width of all its columns, so that it shows them side by side.
void FitChannelColumns(FlexGrid &grid, const QComboBox &toneEditor);

} // namespace modChMem
