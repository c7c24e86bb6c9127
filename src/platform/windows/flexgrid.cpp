/*
 * Builds a grid on top of QTableWidget that is addressed in grid coordinates. Rows below
 * FixedRowCount and columns below FixedColCount map onto Qt's header items, the corner onto
 * cornerText_, and data cells onto table items offset by the fixed counts. Per-column format, data
 * type, alignment and pick-list settings live in vectors indexed by grid column and sized by
 * setCols. FlexGridDelegate formats the displayed numbers and creates in-cell editors. A commit
 * goes from the delegate to editCommitted, and closeEditor reports it through onAfterEdit once the
 * editor is gone. Mouse, header and scroll events become the handler callbacks and the
 * mouseRow_/mouseCol_ position.
 */
#include "platform/windows/flexgrid.h"

#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

// Creates the in-cell editors: a pick list while the grid offers one, free text otherwise. A
// commit goes to the grid, which reports it once the editor has closed.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    // The grid is the delegate's QObject parent, so the delegate is destroyed with the grid.
    explicit FlexGridDelegate(FlexGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // createEditor is const, but the lambda below emits the delegate's signals, which needs a
        // non-const pointer.
        auto *self = const_cast<FlexGridDelegate *>(this);
        QWidget *editor = nullptr;
        // An editor-wide comboList_ takes precedence over the column's list. The column list is
        // indexed by grid column, hence FixedColCount is added to the model column. Items are
        // separated by '|'.
        const QString list = !grid_->comboList_.isEmpty() ? grid_->comboList_
                                                          : grid_->ColComboList(index.column() + grid_->FixedColCount);
        if (!list.isEmpty()) {
            // The windows' own list, so that the wheel treats a pick list as it treats every list.
            auto *box = new ::ComboList(parent);
            // setItems fills the list without running onClick and leaves no item selected;
            // setEditorData then selects the cell's text.
            box->setItems(list.split(QLatin1Char('|')));
            // Choosing an item is the commit, as in a drop-down cell.
            QObject::connect(box, &QComboBox::activated, self, [self, box](int) {
                // Emitting commitData and then closeEditor runs setModelData and
                // FlexGrid::closeEditor right away, without waiting for the editor to lose focus.
                emit self->commitData(box);
                emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
            });
            editor = box;
        } else {
            editor = new QLineEdit(parent);
        }
        // The grid records the editor as openEditor_ and filters its events; finishOpenEdit and
        // the double-click handling depend on both.
        grid_->editorCreated(editor);
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        // A text that is not in the list gives index -1, so no item is shown as selected.
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
        else if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A pick list with nothing chosen commits nothing: the cell keeps its text and
            // closeEditor runs no after-edit handler. The model argument is unused, because the
            // grid writes the item itself.
            if (box->currentIndex() >= 0)
                grid_->editCommitted(index, box->currentText(), box->currentIndex());
        } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            // Free text reports list index -1, which comboIndex_ then holds while onAfterEdit
            // runs.
            grid_->editCommitted(index, line->text(), -1);
        }
    }

protected:
    // Only the painted text changes; the stored text stays as entered. A column alignment equal to
    // Qt::Alignment() counts as unset and leaves the item's own alignment in place.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int col = index.column() + grid_->FixedColCount;
        option->text = grid_->formattedText(col, option->text);
        if (col >= 0 && col < int(grid_->colAlignments_.size()) && grid_->colAlignments_[col] != Qt::Alignment())
            option->displayAlignment = grid_->colAlignments_[col];
    }

private:
    FlexGrid *grid_;
};

FlexGrid::FlexGrid(QWidget *parent) : QTableWidget(parent), delegate_(new FlexGridDelegate(this))
{
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing stays off until setEditable allows it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks neither select nor highlight a row or column; eventFilter handles presses on
    // the header viewports instead.
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    // The corner button between the headers is taken as the table's first QAbstractButton child.
    // eventFilter replaces its painting so that it shows cornerText_.
    corner_ = findChild<QAbstractButton *>();
    if (corner_)
        corner_->installEventFilter(this);
    // Tracking delivers mouse moves with no button pressed, so mouseRow_/mouseCol_ and onMouseMove
    // stay current while the mouse hovers.
    viewport()->setMouseTracking(true);
    // Both scroll bars report to scrolled(), which calls onAfterScroll only when the top row or
    // left column actually changed.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    applyPalette();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const { return rowCount() + FixedRowCount; }
int FlexGrid::Cols() const { return columnCount() + FixedColCount; }

// Only data rows are Qt rows, and their count never drops below 0; for example, one fixed row and
// setRows(5) give 4 Qt rows. Each new row gets an empty header item, because cellItem creates
// items only for data cells, and without these items text set on a fixed column would be lost.
void FlexGrid::setRows(int rows)
{
    const int oldCount = rowCount();
    setRowCount(std::max(0, rows - FixedRowCount));
    for (int r = oldCount; r < rowCount(); ++r)
        setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
}

// The per-column vectors are sized by the full grid column count, fixed columns included. For
// example, setCols(4) with one fixed column gives 3 Qt columns and vectors of 4. Shrinking drops
// the settings of removed columns; growing adds empty ones.
void FlexGrid::setCols(int cols)
{
    const int oldCount = columnCount();
    setColumnCount(std::max(0, cols - FixedColCount));
    for (int c = oldCount; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    colFormats_.resize(size_t(std::max(cols, 0)));
    colDataTypes_.resize(size_t(std::max(cols, 0)));
    colAlignments_.resize(size_t(std::max(cols, 0)));
    colComboLists_.resize(size_t(std::max(cols, 0)));
}

bool FlexGrid::isDataCell(int row, int col) const
{
    return row >= FixedRowCount && row < Rows() && col >= FixedColCount && col < Cols();
}

// Creates the item on demand only for a data cell. A header cell relies on the item made by
// setRows or setCols, and the corner or an out-of-range cell gives nullptr.
QTableWidgetItem *FlexGrid::cellItem(int row, int col)
{
    QTableWidgetItem *cell = cellItemIfAny(row, col);
    if (!cell && isDataCell(row, col)) {
        cell = new QTableWidgetItem;
        setItem(row - FixedRowCount, col - FixedColCount, cell);
    }
    return cell;
}

// Any fixed row maps to the horizontal header item of its column, and any fixed column to the
// vertical header item of its row. The corner has no item.
QTableWidgetItem *FlexGrid::cellItemIfAny(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Rows() || col >= Cols())
        return nullptr;
    if (row < FixedRowCount && col < FixedColCount)
        return nullptr;
    if (row < FixedRowCount)
        return horizontalHeaderItem(col - FixedColCount);
    if (col < FixedColCount)
        return verticalHeaderItem(row - FixedRowCount);
    return item(row - FixedRowCount, col - FixedColCount);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (row >= 0 && col >= 0 && row < FixedRowCount && col < FixedColCount)
        return cornerText_;
    const QTableWidgetItem *cell = cellItemIfAny(row, col);
    return cell ? cell->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (row >= 0 && col >= 0 && row < FixedRowCount && col < FixedColCount) {
        cornerText_ = text;
        // The corner is painted by eventFilter, so it must be repainted by hand to show the new
        // text.
        if (corner_)
            corner_->update();
        return;
    }
    if (QTableWidgetItem *cell = cellItem(row, col))
        cell->setText(text);
}

// The fields between '|' give the column count and the row-0 captions. Leading '<', '>' and '^'
// characters are stripped from each caption and used for nothing else. For example, "<Name|>Size"
// gives two columns captioned Name and Size.
void FlexGrid::setFormatString(const QString &format)
{
    const QStringList fields = format.split(QLatin1Char('|'));
    setCols(int(fields.size()));
    for (int c = 0; c < int(fields.size()); ++c) {
        QString caption = fields[c];
        while (!caption.isEmpty() && QStringLiteral("<>^").contains(caption.front()))
            caption.remove(0, 1);
        setTextMatrix(0, c, caption);
    }
}

// A cell without its own foreground brush reports the grid's ForeColorNumber.
uint32_t FlexGrid::CellForeColor(int row, int col) const
{
    const QTableWidgetItem *cell = cellItemIfAny(row, col);
    if (cell && cell->foreground().style() != Qt::NoBrush)
        return colorNumber(cell->foreground().color());
    return ForeColorNumber;
}

void FlexGrid::setCellForeColor(int row, int col, uint32_t colour)
{
    if (QTableWidgetItem *cell = cellItem(row, col))
        cell->setForeground(colorFromNumber(colour));
}

uint32_t FlexGrid::CellBackColor(int row, int col) const
{
    const QTableWidgetItem *cell = cellItemIfAny(row, col);
    if (cell && cell->background().style() != Qt::NoBrush)
        return colorNumber(cell->background().color());
    // Without its own background, a fixed cell reports backColorFixed_ and a data cell reports
    // BackColorNumber.
    return (row < FixedRowCount || col < FixedColCount) ? backColorFixed_ : BackColorNumber;
}

void FlexGrid::setCellBackColor(int row, int col, uint32_t colour)
{
    // Only data cells take their own background; fixed cells follow backColorFixed_ through the
    // header palette.
    if (!isDataCell(row, col))
        return;
    if (QTableWidgetItem *cell = cellItem(row, col))
        cell->setBackground(colorFromNumber(colour));
}

// The corners may come in either order and are clipped to the data area. For example, with one
// fixed row and column and a 4 by 4 grid, (5,3,1,0) colours rows 1..3 and columns 1..3.
void FlexGrid::setRangeBackColor(int row1, int col1, int row2, int col2, uint32_t colour)
{
    const int top = std::max(std::min(row1, row2), FixedRowCount);
    const int bottom = std::min(std::max(row1, row2), Rows() - 1);
    const int left = std::max(std::min(col1, col2), FixedColCount);
    const int right = std::min(std::max(col1, col2), Cols() - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            setCellBackColor(r, c, colour);
}

void FlexGrid::setBackColorSel(uint32_t colour)
{
    backColorSel_ = colour;
    applyPalette();
}

void FlexGrid::setBackColorFixed(uint32_t colour)
{
    backColorFixed_ = colour;
    applyPalette();
}

// Data cells use BackColorNumber and ForeColorNumber as Base and Text. The selection colour is set
// for both the active and inactive groups, so a selected cell keeps it when the grid loses focus.
// The headers get backColorFixed_ as both Button and Window.
void FlexGrid::applyPalette()
{
    QPalette cells = palette();
    cells.setColor(QPalette::Base, colorFromNumber(BackColorNumber));
    cells.setColor(QPalette::Text, colorFromNumber(ForeColorNumber));
    for (auto group : {QPalette::Active, QPalette::Inactive})
        cells.setColor(group, QPalette::Highlight, colorFromNumber(backColorSel_));
    setPalette(cells);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        QPalette fixed = header->palette();
        fixed.setColor(QPalette::Button, colorFromNumber(backColorFixed_));
        fixed.setColor(QPalette::Window, colorFromNumber(backColorFixed_));
        header->setPalette(fixed);
    }
}

// Any fixed row sets the minimum height of the horizontal header. For example, 300 twips at 96 dpi
// gives 20 pixels. Heights under one pixel become 1.
void FlexGrid::setRowHeightTwips(int row, int twips)
{
    const int pixels = std::max(1, twipsToPixels(this, twips));
    if (row < 0 || row >= Rows())
        return;
    if (row < FixedRowCount)
        horizontalHeader()->setMinimumHeight(pixels);
    else
        verticalHeader()->resizeSection(row - FixedRowCount, pixels);
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    // A width may be 0 pixels, whereas a height is at least 1. A fixed column sets the vertical
    // header's minimum width.
    const int pixels = std::max(0, twipsToPixels(this, twips));
    if (col < 0 || col >= Cols())
        return;
    if (col < FixedColCount)
        verticalHeader()->setMinimumWidth(pixels);
    else
        setColumnWidth(col - FixedColCount, pixels);
}

int FlexGrid::ColDataType(int col) const
{
    return col >= 0 && col < int(colDataTypes_.size()) ? colDataTypes_[col] : 0;
}

void FlexGrid::setColDataType(int col, int type)
{
    if (col < 0 || col >= Cols())
        return;
    colDataTypes_[size_t(col)] = type;
    // The display format depends on the data type, so the visible cells are repainted.
    viewport()->update();
}

QString FlexGrid::formattedText(int col, const QString &text) const
{
    // Only the types listed here get number formatting; every other type shows the text as stored.
    static constexpr int numericTypes[] = {2, 3, 4, 5, 6, DataTypeDecimal};
    const int type = ColDataType(col);
    if (std::find(std::begin(numericTypes), std::end(numericTypes), type) == std::end(numericTypes))
        return text;
    return formatNumberText(text, ColFormat(col));
}

QString FlexGrid::ColFormat(int col) const
{
    return col >= 0 && col < int(colFormats_.size()) ? colFormats_[col] : QString();
}

void FlexGrid::setColFormat(int col, const QString &format)
{
    if (col < 0 || col >= Cols())
        return;
    colFormats_[size_t(col)] = format;
    viewport()->update();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= Cols())
        return;
    colAlignments_[size_t(col)] = alignment;
    // A fixed column's alignment goes to the vertical header, where it applies to every section.
    if (col < FixedColCount)
        verticalHeader()->setDefaultAlignment(alignment);
    viewport()->update();
}

QString FlexGrid::ColComboList(int col) const
{
    return col >= 0 && col < int(colComboLists_.size()) ? colComboLists_[size_t(col)] : QString();
}

void FlexGrid::setColComboList(int col, const QString &list)
{
    // A column outside the grid is ignored without notice.
    if (col >= 0 && col < Cols())
        colComboLists_[size_t(col)] = list;
}

// Fixed cells are shown as stored; only data cells go through the column's number format.
QString FlexGrid::displayText(int row, int col) const
{
    const QString text = TextMatrix(row, col);
    return isDataCell(row, col) ? formattedText(col, text) : text;
}

// In the format, '0' forces a digit and '#' allows one. The zeros before the point set the minimum
// number of integer digits; after the point, all '#' and '0' set the maximum decimals and the
// zeros set the minimum. Non-numeric or infinite text, an empty format, or an integer part with
// neither character returns the text unchanged. For example, "3.5" with "000.0#" gives "003.5".
QString FlexGrid::formatNumberText(const QString &text, const QString &format)
{
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    if (!numeric || !std::isfinite(value) || format.isEmpty())
        return text;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? format : format.left(point);
    const QString decimalPart = point < 0 ? QString() : format.mid(point + 1);
    if (!integerPart.contains(QLatin1Char('#')) && !integerPart.contains(QLatin1Char('0')))
        return text;
    const int minInteger = int(integerPart.count(QLatin1Char('0')));
    const int maxDecimals = int(decimalPart.count(QLatin1Char('#')) + decimalPart.count(QLatin1Char('0')));
    const int minDecimals = int(decimalPart.count(QLatin1Char('0')));

    QString digits = QString::number(std::fabs(value), 'f', maxDecimals);
    if (maxDecimals > 0) {
        int decimals = maxDecimals;
        while (decimals > minDecimals && digits.endsWith(QLatin1Char('0'))) {
            digits.chop(1);
            --decimals;
        }
        // When every decimal has been trimmed, the trailing point goes as well; for example, 2
        // with "#.##" gives "2.00", then "2.", then "2".
        if (decimals == 0)
            digits.chop(1); // the point
    }
    qsizetype integerDigits = digits.indexOf(QLatin1Char('.'));
    if (integerDigits < 0)
        integerDigits = digits.size();
    if (integerDigits < minInteger)
        digits.prepend(QString(minInteger - integerDigits, QLatin1Char('0')));
    // A sign is shown only if a non-zero digit remains, so "-0.001" with "0.00" gives "0.00", not
    // "-0.00".
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + digits : digits;
}

void FlexGrid::setFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
    // The header font is set as well, so captions and cells share the point size.
    horizontalHeader()->setFont(f);
    verticalHeader()->setFont(f);
}

// -1 when there is no current cell; otherwise the model row is shifted into grid coordinates.
int FlexGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + FixedRowCount : -1;
}

int FlexGrid::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + FixedColCount : -1;
}

void FlexGrid::setCurrentCell(int row, int col)
{
    if (!isDataCell(row, col))
        return;
    // An open edit belongs to the cell it started on: finish it there first.
    finishOpenEdit();
    setCurrentIndex(model()->index(row - FixedRowCount, col - FixedColCount));
}

// Coordinates are clamped into the data area, so a fixed or out-of-range cell scrolls to the
// nearest data cell. The call does nothing when there are no data rows or columns.
void FlexGrid::ShowCell(int row, int col)
{
    if (rowCount() == 0 || columnCount() == 0)
        return;
    const int r = std::clamp(row, FixedRowCount, Rows() - 1) - FixedRowCount;
    const int c = std::clamp(col, FixedColCount, Cols() - 1) - FixedColCount;
    scrollTo(model()->index(r, c), QAbstractItemView::EnsureVisible);
}

// The data row at the top edge of the viewport, in grid coordinates, or -1 when there is none.
int FlexGrid::TopRow() const
{
    const int r = rowAt(0);
    return r < 0 ? -1 : r + FixedRowCount;
}

// The cell's rectangle in the grid widget's own coordinates; an empty QRect for any cell that is
// not a data cell.
QRect FlexGrid::cellRect(int row, int col) const
{
    if (!isDataCell(row, col))
        return {};
    const QRect inViewport = visualRect(model()->index(row - FixedRowCount, col - FixedColCount));
    return QRect(viewport()->mapTo(this, inViewport.topLeft()), inViewport.size());
}

// Mode 0 turns editing off. Modes 1 and 2 start an edit on the edit key or any typed key, and in
// mode 2 a left click also opens the editor on the clicked cell once it is current. Other values
// are clamped into 0..2.
void FlexGrid::setEditable(int mode)
{
    editable_ = std::clamp(mode, 0, 2);
    setEditTriggers(editable_ == 0 ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// AllEditTriggers passes the trigger test in edit() whatever editTriggers holds, so onBeforeEdit
// is still consulted.
void FlexGrid::EditCell()
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        edit(current, QAbstractItemView::AllEditTriggers, nullptr);
}

// Qt calls edit() for every possible trigger. Only a real new edit (valid index, no editor open,
// not already editing, and an allowed trigger) asks onBeforeEdit in grid coordinates, and a cancel
// refuses it; every other call goes straight to Qt.
bool FlexGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool starts = index.isValid() && !openEditor_ && state() != QAbstractItemView::EditingState &&
                        (trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger));
    if (!starts)
        return QTableWidget::edit(index, trigger, event);
    if (onBeforeEdit) {
        bool cancel = false;
        onBeforeEdit(index.row() + FixedRowCount, index.column() + FixedColCount, cancel);
        if (cancel)
            return false;
    }
    return QTableWidget::edit(index, trigger, event);
}

void FlexGrid::editorCreated(QWidget *editor)
{
    // Records the open editor and watches its events, so a double-click on it can be given back to
    // the grid.
    openEditor_ = editor;
    editor->installEventFilter(this);
}

// Writes the text into the item itself and records the cell and list index for closeEditor to
// report; listIndex is -1 for free text.
void FlexGrid::editCommitted(const QModelIndex &index, const QString &text, int listIndex)
{
    const int row = index.row() + FixedRowCount;
    const int col = index.column() + FixedColCount;
    if (QTableWidgetItem *cell = cellItem(row, col))
        cell->setText(text);
    comboIndex_ = listIndex;
    committedEdit_ = CommittedEdit{row, col};
}

void FlexGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The commit is taken and cleared before anything else, so each commit is reported at most
    // once, even if the handler leads to another close.
    const std::optional<CommittedEdit> committed = committedEdit_;
    committedEdit_.reset();
    if (editor == openEditor_)
        openEditor_ = nullptr;
    // The after-edit handler places the current cell itself; the grid does not move on.
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::NoHint;
    QTableWidget::closeEditor(editor, hint);
    // onAfterEdit runs after Qt has closed the editor and openEditor_ is cleared, so the handler
    // finds no edit open.
    if (committed && onAfterEdit)
        onAfterEdit(committed->row, committed->col);
    // comboIndex_ holds the chosen list position only while onAfterEdit runs.
    comboIndex_ = -1;
}

void FlexGrid::finishOpenEdit()
{
    if (QWidget *editor = openEditor_) {
        // commitData makes the delegate run setModelData, so the editor's content is recorded
        // before it closes.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Converts a viewport position to grid coordinates; both are -1 when the position is over no cell.
void FlexGrid::trackMouse(const QPoint &viewportPos)
{
    const QModelIndex at = indexAt(viewportPos);
    mouseRow_ = at.isValid() ? at.row() + FixedRowCount : -1;
    mouseCol_ = at.isValid() ? at.column() + FixedColCount : -1;
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    // The edit in progress is committed on its own cell before the press moves the current cell.
    finishOpenEdit();
    trackMouse(event->position().toPoint());
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    trackMouse(event->position().toPoint());
    const QModelIndex at = indexAt(event->position().toPoint());
    QTableWidget::mouseReleaseEvent(event);
    // Only a left release over a cell runs onClick. The cell under the release was read before Qt
    // handled the release.
    if (event->button() != Qt::LeftButton || !at.isValid())
        return;
    if (onClick)
        onClick();
    if (editable_ == 2 && !openEditor_ && currentIndex() == at)
        EditCell();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt's own double-click handling is never called, so a double-click on a cell only runs
    // onDblClick.
    trackMouse(event->position().toPoint());
    if (event->button() == Qt::LeftButton && onDblClick)
        onDblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    trackMouse(event->position().toPoint());
    QTableWidget::mouseMoveEvent(event);
    if (onMouseMove)
        onMouseMove();
}

void FlexGrid::changeInBulk(const std::function<void()> &change)
{
    {
        // Model signals are blocked while change runs, so the view does not refresh cell by cell;
        // a single viewport update repaints afterwards.
        const QSignalBlocker quiet(model());
        change();
    }
    viewport()->update();
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == openEditor_ && event->type() == QEvent::MouseButtonDblClick) {
        // The first click of a double-click opened this editor: the double-click belongs to the grid.
        QWidget *editor = openEditor_;
        // No commit was recorded for this editor, so closing it runs no after-edit handler.
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        if (onDblClick)
            onDblClick();
        // Consuming the event keeps the editor from acting on the double-click.
        return true;
    }
    // The corner is drawn as a single header section carrying cornerText_ in the header palette.
    // Returning true suppresses the button's own painting.
    if (corner_ && watched == corner_ && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.rect = corner_->rect();
        option.text = cornerText_;
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.palette = horizontalHeader()->palette();
        style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        return true;
    }
    // On a caption, mouseRow_ is 0 for the horizontal header and mouseCol_ is 0 for the vertical
    // one, with the section under the mouse as the other coordinate. A press commits the open edit
    // and a left release runs onClick; the event still goes on to the header.
    const bool onCaptions = watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport();
    if (onCaptions && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint pos = mouse->position().toPoint();
        if (watched == horizontalHeader()->viewport()) {
            const int section = horizontalHeader()->logicalIndexAt(pos);
            mouseRow_ = 0;
            mouseCol_ = section < 0 ? -1 : section + FixedColCount;
        } else {
            const int section = verticalHeader()->logicalIndexAt(pos);
            mouseRow_ = section < 0 ? -1 : section + FixedRowCount;
            mouseCol_ = 0;
        }
        if (event->type() == QEvent::MouseButtonPress)
            finishOpenEdit();
        else if (mouse->button() == Qt::LeftButton && onClick)
            onClick();
    }
    return QTableWidget::eventFilter(watched, event);
}

// onAfterScroll gets the old and new top row and left column, and only when either has changed.
// For example, with one fixed row, scrolling four rows down from the top passes the rows 1 and 5.
void FlexGrid::scrolled()
{
    const int top = TopRow();
    const int left = columnAt(0) < 0 ? -1 : columnAt(0) + FixedColCount;
    if (top == lastTopRow_ && left == lastLeftCol_)
        return;
    const int oldTop = lastTopRow_;
    const int oldLeft = lastLeftCol_;
    lastTopRow_ = top;
    lastLeftCol_ = left;
    if (onAfterScroll)
        onAfterScroll(oldTop, oldLeft, top, left);
}
