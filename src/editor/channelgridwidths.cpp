#include "editor/channelgridwidths.h"

#include "editor/channelgridlayout.h"
#include "editor/textfit.h"
#include "model/channeltable.h"
#include "model/ctdcslist.h"
#include "model/radiochars.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace modChMem {

namespace {

const QString Digits = QStringLiteral("0123456789");
const QString OctalDigits = QStringLiteral("01234567");

// Every text a cell of grid column col can show, or, where a column shows numbers, the widest
// text of each of its shapes: frequencies "###.#####", tones (the tone lists, "###.#", "D###N",
// "D###I"), six-character names, and the option texts of the layout elsewhere.
QStringList channelColumnTexts(int col)
{
    using textfit::FilledShapes;
    switch (col) {
    case RxColumn:
    case TxColumn:
        return FilledShapes(QStringLiteral("###.#####"), Digits);
    case DecodeColumn:
    case EncodeColumn:
        // The lists, and any tone word the image may hold.
        return modCtdcs::CtdcsComboList() + FilledShapes(QStringLiteral("###.#"), Digits) +
               FilledShapes(QStringLiteral("D###N"), OctalDigits) + FilledShapes(QStringLiteral("D###I"), OctalDigits);
    case NameColumn:
        return FilledShapes(QStringLiteral("######"), QString::fromLatin1(RadioCharSet));
    default:
        break;
    }
    QStringList texts = OptionListItems(col);
    for (int value = 0; value <= ColDefEntries - 4; ++value)
        if (const QString text = OptionText(col, value); !text.isEmpty())
            texts << text;
    return texts;
}

// The width at which a list over a cell shows the widest of the texts whole: its arrow and
// frame, and inside the field either the label's margin (a pixel a side) or, for the editable
// tone editor, its line's inner margins (2 a side) and caret.
int listWidth(const QComboBox &list, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    constexpr int ProbeWidth = 1000;
    option.rect = QRect(0, 0, ProbeWidth, list.sizeHint().height());
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    const int inside = list.isEditable() ? 2 * 2 + 1 : 2 * 1;
    return ProbeWidth - field.width() + widest + inside;
}

} // namespace

void FitChannelColumns(FlexGrid &grid, const QComboBox &toneEditor)
{
    // Stands in for the pick list an option cell opens: the same kind of list, in the grid's font.
    ComboList pickList(grid.viewport());
    pickList.hide();
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        const QStringList texts = channelColumnTexts(col);
        textfit::WidenColumnFor(grid, col, texts);
        const int section = col - grid.FixedCols();
        const QComboBox *over = col == DecodeColumn || col == EncodeColumn ? &toneEditor
                                : IsFixedColumnId(ColDefText(col, 0))     ? nullptr
                                                                          : &pickList;
        // The pick list fills the cell, which leaves a pixel of the column to the grid line.
        const int gridLine = over == &pickList ? 1 : 0;
        if (over)
            grid.setColumnWidth(section, std::max(grid.columnWidth(section), listWidth(*over, texts) + gridLine));
    }
    grid.setMinimumWidth(textfit::AllColumnsWidth(grid));
}

} // namespace modChMem
