#pragma once
// The grid the windows were designed around: cells addressed by (row, column) with one fixed
// row (the column captions) and one fixed column (the row captions) counted in, cell texts
// and colours, heights and widths in twips, column display formats, in-cell editing with an
// optional pick list, and the grid's notifications.
//
// Writing texts or colours from code runs no handler. The after-edit handler runs only when the
// user commits an in-cell edit, once the editor has closed, with the edited cell still current;
// the before-edit handler may refuse an edit. Colours are colour numbers (0x00BBGGRR).
#include <QPointer>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

class FlexGridDelegate;
class QAbstractButton;

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Shape, fixed row and column included in the counts.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return FixedRowCount; }
    int FixedCols() const { return FixedColCount; }

    // Cell texts; row 0 and column 0 are the captions.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Caption row from one text, fields separated by "|"; sets the column count to the number of
    // fields. Leading alignment marks ("<", ">", "^") are dropped from each field.
    void setFormatString(const QString &format);

    // Colours.
    uint32_t CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, uint32_t colour);
    uint32_t CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, uint32_t colour);
    void setRangeBackColor(int row1, int col1, int row2, int col2, uint32_t colour);
    uint32_t BackColor() const { return BackColorNumber; }
    uint32_t ForeColor() const { return ForeColorNumber; }
    uint32_t BackColorSel() const { return backColorSel_; }
    void setBackColorSel(uint32_t colour);
    uint32_t BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(uint32_t colour);

    // Sizes in twips.
    void setRowHeightTwips(int row, int twips);
    void setColWidthTwips(int col, int twips);

    // Column display: a number format ("###.#####", "#0.00000", "00000") applied, when shown, to
    // the numeric texts of a column whose data type is a number (a name that happens to be
    // digits keeps its text), and the alignment of the column's cells.
    static constexpr int DataTypeDecimal = 14;
    int ColDataType(int col) const;
    void setColDataType(int col, int type);
    QString ColFormat(int col) const;
    void setColFormat(int col, const QString &format);
    void setColAlignment(int col, Qt::Alignment alignment);
    // The text as the cell shows it, after the column format.
    QString displayText(int row, int col) const;
    QString formattedText(int col, const QString &text) const;
    static QString formatNumberText(const QString &text, const QString &format);

    void setFontSize(int points);

    // Current cell (never a fixed cell); -1 when there is none.
    int Row() const;
    int Col() const;
    void setCurrentCell(int row, int col);
    // The cell under the mouse at its last move, press or release; 0 over the caption row or
    // column, -1 outside every cell.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // Scrolls as little as needed to show the cell.
    void ShowCell(int row, int col);
    int TopRow() const;
    // The cell's rectangle in this widget's coordinates (empty for a cell out of range).
    QRect cellRect(int row, int col) const;

    // Editing: 0 none, 1 started by typing, 2 started by typing or by a click on the current cell.
    void setEditable(int mode);
    // Items ("a|b|c") offered by the next in-cell edit instead of free text; empty for free text.
    QString ComboList() const { return comboList_; }
    void setComboList(const QString &list) { comboList_ = list; }
    // A column's own edit list, offered by its in-cell edits while the grid-wide list is empty.
    QString ColComboList(int col) const;
    void setColComboList(int col, const QString &list);
    // Position chosen from the pick list in the edit being reported to the after-edit handler;
    // -1 when none was chosen, and outside that handler.
    int ComboIndex() const { return comboIndex_; }
    // Starts editing the current cell; the before-edit handler may refuse.
    void EditCell();
    bool isEditing() const { return openEditor_ != nullptr; }
    // The open in-cell editor (a QLineEdit, or a pick list: a ComboList), if any.
    QWidget *cellEditor() const { return openEditor_; }

    std::function<void(int row, int col, bool &cancel)> onBeforeEdit;
    std::function<void(int row, int col)> onAfterEdit;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol)> onAfterScroll;
    // The mouse moved over the cells (MouseRow and MouseCol tell where).
    std::function<void()> onMouseMove;

    // Runs `change` (texts and colours of many cells) and repaints once: a grid of tens of
    // thousands of cells would otherwise announce every cell on its own.
    void changeInBulk(const std::function<void()> &change);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FlexGridDelegate;

    // The item of a cell, made on first use for a data cell; cellItemIfAny makes none.
    QTableWidgetItem *cellItem(int row, int col);
    QTableWidgetItem *cellItemIfAny(int row, int col) const;
    bool isDataCell(int row, int col) const;
    void applyPalette();
    void editorCreated(QWidget *editor);
    void editCommitted(const QModelIndex &index, const QString &text, int listIndex);
    void trackMouse(const QPoint &viewportPos);
    void scrolled();
    void finishOpenEdit();

    static constexpr int FixedRowCount = 1;
    static constexpr int FixedColCount = 1;

    FlexGridDelegate *delegate_;
    // The button in the corner of the two caption bars, which shows the corner cell's text.
    QPointer<QAbstractButton> corner_;
    QString cornerText_;
    static constexpr uint32_t BackColorNumber = 0xFFFFFF; // cells
    static constexpr uint32_t ForeColorNumber = 0;        // cell texts
    uint32_t backColorSel_ = 0x6A240A;
    uint32_t backColorFixed_ = 0xC0C0C0;
    int editable_ = 0;
    QString comboList_;
    int comboIndex_ = -1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    std::vector<QString> colFormats_;
    std::vector<int> colDataTypes_;
    std::vector<Qt::Alignment> colAlignments_;
    std::vector<QString> colComboLists_;
    QPointer<QWidget> openEditor_;
    struct CommittedEdit {
        int row;
        int col;
    };
    std::optional<CommittedEdit> committedEdit_;
    int lastTopRow_ = 0;
    int lastLeftCol_ = 0;
};
