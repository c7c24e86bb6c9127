/*
 * Sizes controls and grid columns from measured text. CodeTextCharacters passes every printable
 * ASCII character through the code cleaner and keeps each result once; FilledShapes spreads a '#'
 * shape over such characters; FitCodeBox hands the set to the box's own fitting; WidenColumnFor
 * measures through the grid's style, and AllColumnsWidth adds up the finished widths.
 */
#include "editor/textfit.h"

#include "model/codetexts.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace textfit {

QString CodeTextCharacters()
{
    QString typed;
    // Space to tilde: the cleaner drops some characters and rewrites others, so its output is
    // deduplicated below.
    for (char16_t c = 0x20; c < 0x7F; ++c)
        typed += QChar(c);
    QString shown;
    for (const QChar c : modChMem::DelInvalidChar(typed, 0))
        if (!shown.contains(c))
            shown += c;
    return shown;
}

QStringList FilledShapes(const QString &shape, const QString &characters)
{
    QStringList texts;
    for (const QChar c : characters)
        texts << QString(shape).replace(QLatin1Char('#'), c);
    return texts;
}

void FitCodeBox(TextBox &box, int length)
{
    box.fitCharacters(length, CodeTextCharacters());
}

void WidenColumnFor(FlexGrid &grid, int col, const QStringList &texts)
{
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.fontMetrics = QFontMetrics(grid.font());
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignCenter;
    option.textElideMode = grid.textElideMode();
    const int line = grid.showGrid() ? 1 : 0;
    int needed = 0;
    for (const QString &text : texts) {
        option.text = grid.formattedText(col, text);
        const QSize cell = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &grid);
        needed = std::max(needed, cell.width());
    }
    // Columns before FixedCols have no section and stay as they are; the one pixel of line counts
    // only when grid lines show.
    const int section = col - grid.FixedCols();
    if (section >= 0 && grid.columnWidth(section) < needed + line)
        grid.setColumnWidth(section, needed + line);
}

int AllColumnsWidth(const FlexGrid &grid)
{
    const QHeaderView &rowCaptions = *grid.verticalHeader();
    int width = std::max(rowCaptions.minimumWidth(), rowCaptions.sizeHint().width()) +
                grid.verticalScrollBar()->sizeHint().width() + 2 * grid.frameWidth();
    for (int section = 0; section < grid.columnCount(); ++section)
        width += grid.columnWidth(section);
    return width;
}

} // namespace textfit
