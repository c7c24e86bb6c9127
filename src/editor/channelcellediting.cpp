// Editing of the channel grid: the commit of one cell, the name commit, and the grid's
// before-edit, click, double-click and scroll handlers.
#include "editor/channelcellrules.h"
#include "editor/channelgridlayout.h"
#include "editor/frmchmem.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "model/channeltable.h"
#include "model/ctdcslist.h"
#include "model/frequency.h"
#include "model/radiochars.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <QLineEdit>

using namespace modChMem;

namespace {

// Every handler checks this first. While the shared lock state reads "ShowLock", no edit, click or
// double-click changes a cell.
bool channelLocked()
{
    return ChLockState == QLatin1String("ShowLock");
}

// The row is padded to three digits, so row 7 gives "CH007" and row 128 gives "CH128".
QString defaultName(int32_t row)
{
    return QStringLiteral("CH%1").arg(row, 3, 10, QLatin1Char('0'));
}

} // namespace

// The whole span from ChRecordAddr to 0xDFFF is always reported first. For row 1 or above, that
// row's 16-byte record follows: row 3 gives ChRecordAddr+32 to ChRecordAddr+47. Row 0 reports only
// the span.
void frmChMem::notifyChannelArea(int32_t row)
{
    RangeHook(int32_t(ChRecordAddr), 0xDFFF);
    if (row >= 1)
        RangeHook(int32_t(ChRecordAddr) + 16 * (row - 1), int32_t(ChRecordAddr) + 16 * (row - 1) + 15);
}

void frmChMem::vsfgGridCh_AfterEdit(int row, int col)
{
    GridChAfterEdit(row, col);
}

// Cells outside the handled rows and columns are ignored. When the commit finishes, the edited
// row's ChInfo is turned into the image by ChInfoToIicDat, and then the range hook is told.
void frmChMem::GridChAfterEdit(int32_t row, int32_t col)
{
    if (channelLocked())
        return;
    if (row < 1 || row > HandledRowCount() || col < 1 || col > HandledColCount())
        return;
    if (modCommun::TransferRunning()) {
        // An edit ended during a transfer's wait: the image belongs to the transfer, so the row
        // shows again what its record holds.
        const auto ch = int16_t(row);
        // A row whose receive value is -1 holds no channel, so every handled cell is blanked
        // instead of redrawn.
        if (ChInfo[ch][RxColumn] == -1) {
            for (int c = 1; c <= HandledColCount(); ++c)
                vsfgGridCh->setTextMatrix(ch, c, QString());
            return;
        }
        ChParaShow(ch);
        RxFreShow(ch);
        TxFreShow(ch);
        CtdcsDecShow(ch);
        CtdcsEncShow(ch);
        return;
    }
    // The caller has made (row, col) the current cell and put the new text into it.
    const QString text = vsfgGridCh->TextMatrix(vsfgGridCh->Row(), vsfgGridCh->Col());
    ChInfo[row][0] = 1;

    // Numeric text commits a frequency. Anything else, including an empty cell, removes the
    // transmit part (transmit column) or the whole channel (receive column).
    if (col == RxColumn || col == TxColumn) {
        if (IsNumericText(text))
            frequencyCommit(row, col, text);
        else
            clearingCommit(row, col);
    } else if (col == NameColumn) {
        // The name commit writes its codes into IicDat itself. It therefore returns before
        // ChInfoToIicDat and reports the row's 8-byte name slot instead of its record.
        ChNameEdit(int16_t(row));
        RangeHook(int32_t(ChRecordAddr), 0xDFFF);
        RangeHook(int32_t(ChNameAddr) + 8 * (row - 1), int32_t(ChNameAddr) + 8 * (row - 1) + 7);
        return;
    } else if (vsfgGridCh->ComboIndex() != -1) {
        ChInfo[row][col] = vsfgGridCh->ComboIndex();
    }

    ChInfoToIicDat();
    notifyChannelArea(row);
}

// The text is read, snapped and held in a band window by GridFrequencyValue. It is then written
// back in its shown form and coloured. A receive commit on a row whose decode cell is empty counts
// as a new channel.
void frmChMem::frequencyCommit(int32_t row, int32_t col, const QString &text)
{
    FlexGrid &grid = *vsfgGridCh;
    const int32_t value = GridFrequencyValue(text);
    ChInfo[row][col] = value;
    grid.setTextMatrix(row, col, FrequencyCellText(value));
    colourFrequencyCell(row, col, value);

    if (col == RxColumn) {
        if (grid.TextMatrix(row, DecodeColumn).isEmpty()) {
            // A new channel: completed with the OFF tones and the layout's defaults.
            grid.setTextMatrix(row, DecodeColumn, modCtdcs::CtdcsNoneText);
            ToneTxt[row][0] = modCtdcs::CtdcsNoneText;
            // The receive frequency and decode tone are copied only when there is no transmit
            // frequency yet, so an existing one is kept.
            if (grid.TextMatrix(row, TxColumn).isEmpty()) {
                grid.setTextMatrix(row, TxColumn, grid.TextMatrix(row, RxColumn));
                grid.setCellForeColor(row, TxColumn, grid.CellForeColor(row, RxColumn));
                ChInfo[row][TxColumn] = ChInfo[row][RxColumn];
                grid.setTextMatrix(row, EncodeColumn, grid.TextMatrix(row, DecodeColumn));
                ToneTxt[row][1] = grid.TextMatrix(row, EncodeColumn);
            }
            // Columns 5 and up take their layout defaults. The name column keeps an existing name
            // and gets CHnnn only when empty.
            for (int c = 5; c <= HandledColCount(); ++c) {
                if (c != NameColumn) {
                    ChInfo[row][c] = ColDefault(c);
                    grid.setTextMatrix(row, c, OptionText(c, ChInfo[row][c]));
                } else if (grid.TextMatrix(row, NameColumn).isEmpty()) {
                    grid.setTextMatrix(row, NameColumn, defaultName(row));
                    ChNameEdit(int16_t(row));
                }
            }
        }
        // After a receive commit the cursor moves on to the transmit cell.
        grid.setCurrentCell(row, TxColumn);
    } else {
        // After a transmit commit, an unset encode tone copies the decode tone. The current cell
        // ends on the decode column.
        grid.setCurrentCell(row, EncodeColumn);
        if (ToneTxt[row][1].isEmpty())
            grid.setTextMatrix(row, EncodeColumn, grid.TextMatrix(row, DecodeColumn));
        ToneTxt[row][1] = grid.TextMatrix(row, EncodeColumn);
        grid.setCurrentCell(row, DecodeColumn);
    }
}

void frmChMem::emptyCell(int32_t row, int32_t col)
{
    // An emptied cell looks like a deleted channel's: the DefColor background, and the grid's
    // own text colour for whatever is typed into it later.
    vsfgGridCh->setTextMatrix(row, col, QString());
    vsfgGridCh->setCellForeColor(row, col, vsfgGridCh->ForeColor());
    vsfgGridCh->setCellBackColor(row, col, DefaultCellColour());
}

void frmChMem::removeTransmit(int32_t row)
{
    // -1 marks the row as having no transmit part. The encode tone goes with it, since it belongs
    // to transmission.
    ChInfo[row][TxColumn] = -1;
    emptyCell(row, TxColumn);
    emptyCell(row, EncodeColumn);
    ToneTxt[row][1].clear();
}

void frmChMem::removeChannel(int32_t row)
{
    // The name codes stay: only the cells and the table columns go.
    for (int c = 1; c <= HandledColCount(); ++c) {
        // A receive value of -1 is what the other handlers test to treat the row as empty.
        ChInfo[row][c] = -1;
        emptyCell(row, c);
    }
    ToneTxt[row][0].clear();
    ToneTxt[row][1].clear();
}

void frmChMem::clearingCommit(int32_t row, int32_t col)
{
    if (col == TxColumn) {
        removeTransmit(row);
        vsfgGridCh->setCurrentCell(row, EncodeColumn);
    } else {
        removeChannel(row);
        vsfgGridCh->setCurrentCell(row, RxColumn);
    }
}

void frmChMem::ChNameEdit(int16_t ch)
{
    // Only channels 1 to RadioChannels have a name slot; any other number logs an error and writes
    // nothing.
    if (ch < 1 || ch > RadioChannels) {
        modShowErr::ShowErr(QStringLiteral("frmChMem->ChNameEdit"));
        return;
    }
    // The cell text is upper-cased for the radio. The six codes left in ChNameCode are then copied
    // both into the image's 8-byte name slot (its first six bytes) and into NameBuf, and the cell
    // is redrawn from them.
    ChNameCharSol(RadioUpper(vsfgGridCh->TextMatrix(ch, NameColumn)), 6);
    for (int i = 0; i < 6; ++i) {
        const auto code = uint8_t(ChNameCode[size_t(i)]);
        IicDat[ChNameAddr + 8 * (ch - 1) + uint32_t(i)] = code;
        NameBuf[ch][size_t(i)] = code;
    }
    ChNameCharShow(ch);
}

void frmChMem::setEditModeFor(int32_t col, bool nameByMouse)
{
    // Frequency cells get mode 2, and so does the name cell, but only when reached by mouse. Tone
    // columns get mode 0, because the tone editor handles them. All other columns get mode 1.
    if (col == RxColumn || col == TxColumn || (nameByMouse && col == NameColumn))
        vsfgGridCh->setEditable(2);
    else if (col == DecodeColumn || col == EncodeColumn)
        vsfgGridCh->setEditable(0);
    else
        vsfgGridCh->setEditable(1);
}

void frmChMem::vsfgGridCh_BeforeEdit(int, int, bool &cancel)
{
    const int r = vsfgGridCh->Row();
    const int c = vsfgGridCh->Col();
    // The tone editor is hidden and the pick list cleared before every edit, even one that is then
    // refused.
    hideToneEditor();
    // A pick list belongs to the edit of its own column only.
    vsfgGridCh->setComboList(QString());
    if (channelLocked() || r <= 0 || c <= 0)
        return;
    // No edit starts while a transfer owns the image.
    if (modCommun::TransferRunning()) {
        cancel = true;
        return;
    }
    setEditModeFor(c, false);
    // Rows past the handled count keep their edit mode but skip the row checks below.
    if (r > HandledRowCount())
        return;
    if (ChInfo[r][RxColumn] == -1) {
        // An empty row is started in its receive cell only.
        cancel = c != RxColumn;
    } else if (c == DecodeColumn || c == EncodeColumn) {
        // The tone editor edits the tone cells, never the cell itself.
        cancel = true;
    } else if (!IsFixedColumnId(ColDefText(c, 0))) {
        // A column whose default text is no fixed-column id edits as a pick list of its option
        // texts, joined by '|'.
        vsfgGridCh->setComboList(OptionListItems(c).join(QLatin1Char('|')));
    }
}

void frmChMem::clearRowHighlight()
{
    vsfgGridCh->setRangeBackColor(1, vsfgGridCh->FixedCols(), HandledRowCount(), vsfgGridCh->Cols() - 1,
                                  vsfgGridCh->BackColor());
    // The tone editor's background is reset along with the rows, since highlightRow tints it to
    // match.
    cboGridChCtdcs->setPalette(QPalette());
    vsfgGridCh->setBackColorSel(SelectionColour);
}

void frmChMem::highlightRow(int32_t row)
{
    vsfgGridCh->setRangeBackColor(row, vsfgGridCh->FixedCols(), row, vsfgGridCh->Cols() - 1, RowHighlightColour);
    QPalette highlighted = cboGridChCtdcs->palette();
    highlighted.setColor(QPalette::Base, colorFromNumber(RowHighlightColour));
    cboGridChCtdcs->setPalette(highlighted);
    vsfgGridCh->setBackColorSel(SelectionColour);
}

// The combo box is placed over the cell in its parent's coordinates, with the cell's width and its
// own preferred height. The row and column are remembered in CtdcsEditRow and CtdcsEditCol for the
// later commit.
void frmChMem::placeToneEditor(int32_t row, int32_t col, const QString &text)
{
    vsfgGridCh->setCurrentCell(row, col);
    const QRect cell = vsfgGridCh->cellRect(row, col);
    const QPoint topLeft = vsfgGridCh->mapTo(cboGridChCtdcs->parentWidget(), cell.topLeft());
    cboGridChCtdcs->setGeometry(topLeft.x(), topLeft.y(), cell.width(), cboGridChCtdcs->sizeHint().height());
    cboGridChCtdcs->setText(text);
    cboGridChCtdcs->show();
    cboGridChCtdcs->raise();
    CtdcsEditRow = row;
    CtdcsEditCol = col;
    cboGridChCtdcs->setFocus(Qt::OtherFocusReason);
    if (cboGridChCtdcs->lineEdit())
        cboGridChCtdcs->lineEdit()->selectAll();
}

void frmChMem::vsfgGridCh_Click()
{
    // The mouse position is used, not the current cell, because the click may land anywhere.
    const int r = vsfgGridCh->MouseRow();
    const int c = vsfgGridCh->MouseCol();
    clearRowHighlight();
    if (channelLocked() || r < 1 || c < 1 || r > HandledRowCount()) {
        CtdcsEditRow = 0;
        CtdcsEditCol = 0;
        return;
    }
    // An open tone edit is committed before the current cell moves, so it is saved to the cell it
    // was opened on.
    if (CtdcsEditCol == DecodeColumn || CtdcsEditCol == EncodeColumn) {
        cboGridChCtdcs_LostFocus();
        vsfgGridCh->setCurrentCell(r, c);
    }
    // The remembered cell is reset so no later commit lands on the old tone cell.
    CtdcsEditRow = 0;
    CtdcsEditCol = 0;
    highlightRow(r);
    setEditModeFor(c, true);
    hideToneEditor();

    // An empty row can only start in its receive cell.
    if (ChInfo[r][RxColumn] == -1) {
        vsfgGridCh->setCurrentCell(r, RxColumn);
        vsfgGridCh->EditCell();
    } else if (c == DecodeColumn) {
        placeToneEditor(r, DecodeColumn, ToneTxt[r][0]);
    } else if (c == EncodeColumn && ChInfo[r][TxColumn] == -1) {
        // Without a transmit part there is no encode tone to edit, so the click goes to the
        // transmit cell instead.
        vsfgGridCh->setCurrentCell(r, TxColumn);
    } else if (c == EncodeColumn) {
        placeToneEditor(r, EncodeColumn, ToneTxt[r][1]);
    } else {
        vsfgGridCh->EditCell();
    }
}

void frmChMem::vsfgGridCh_DblClick()
{
    FlexGrid &grid = *vsfgGridCh;
    const int r = grid.Row();
    const int c = grid.Col();
    if (channelLocked() || r <= 0 || c <= 0 || r > HandledRowCount() || modCommun::TransferRunning())
        return;
    setEditModeFor(c, true);
    if (ChInfo[r][RxColumn] == -1 || c == RxColumn)
        return;
    ChInfo[r][0] = 1;
    const bool hasTx = ChInfo[r][TxColumn] != -1;
    if (c == TxColumn) {
        // Below 100 covers -1 (no transmit). The receive frequency and decode tone are copied over
        // as one pair.
        if (ChInfo[r][TxColumn] < 100) {
            ChInfo[r][TxColumn] = ChInfo[r][RxColumn];
            grid.setTextMatrix(r, TxColumn, grid.TextMatrix(r, RxColumn));
            colourFrequencyCell(r, TxColumn, ChInfo[r][TxColumn]);
            grid.setTextMatrix(r, EncodeColumn, grid.TextMatrix(r, DecodeColumn));
            ToneTxt[r][1] = grid.TextMatrix(r, EncodeColumn);
            grid.setCurrentCell(r, TxColumn);
        }
    } else if (c == DecodeColumn) {
        // Tone copies between decode and encode happen only on rows that have a transmit part.
        if (hasTx) {
            grid.setTextMatrix(r, DecodeColumn, grid.TextMatrix(r, EncodeColumn));
            ToneTxt[r][0] = grid.TextMatrix(r, DecodeColumn);
        }
    } else if (c == EncodeColumn) {
        if (hasTx) {
            grid.setTextMatrix(r, EncodeColumn, grid.TextMatrix(r, DecodeColumn));
            ToneTxt[r][1] = grid.TextMatrix(r, EncodeColumn);
        }
    } else if (c == NameColumn) {
        if (grid.TextMatrix(r, NameColumn).isEmpty()) {
            grid.setTextMatrix(r, NameColumn, defaultName(r));
            ChNameEdit(int16_t(r));
        }
    } else if (ChInfo[r][c] != -1) {
        // The option steps to its next value, back to 0 after the last.
        bool counted = false;
        // The option count comes from the column's second default text when it is a positive
        // integer, otherwise from the list size. With a count of 3, value 2 goes to 0 and value 0
        // goes to 1.
        int count = ColDefText(c, 1).trimmed().toInt(&counted);
        if (!counted || count < 1)
            count = int(OptionListItems(c).size());
        if (count < 1)
            return;
        const int32_t value = ChInfo[r][c];
        ChInfo[r][c] = value >= count - 1 ? 0 : value + 1;
        grid.setTextMatrix(r, c, OptionText(c, ChInfo[r][c]));
    }
    // The image follows at once, as after a typed edit: a refresh from the image (a band limit
    // applied, say) must not take back what the grid shows.
    ChInfoToIicDat();
    notifyChannelArea(r);
}

void frmChMem::vsfgGridCh_AfterScroll(int, int, int, int)
{
    // The tone editor must never stay over a cell it no longer belongs to.
    hideToneEditor();
}
