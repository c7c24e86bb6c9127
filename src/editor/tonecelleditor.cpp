// The tone editor floating over the decode and encode cells: the typed or picked tone is turned
// into a canonical tone text, stored into the cell and the tone table, and encoded.
#include "editor/channelcellrules.h"
#include "editor/frmchmem.h"
#include "link/rangehook.h"
#include "model/channeltable.h"
#include "model/ctdcslist.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "shell/errorlog.h"

using namespace modChMem;

void frmChMem::cboGridChCtdcs_GotFocus()
{
    const int row = vsfgGridCh->Row();
    const int col = vsfgGridCh->Col();
    if (row >= 1 && row <= HandledRowCount()) {
        if (col == DecodeColumn)
            cboGridChCtdcs->setText(ToneTxt[row][0]);
        else if (col == EncodeColumn)
            cboGridChCtdcs->setText(ToneTxt[row][1]);
    }
    clearRowHighlight();
    if (row >= 1 && row <= HandledRowCount())
        highlightRow(row);
}

void frmChMem::cboGridChCtdcs_LostFocus()
{
    const int32_t r = CtdcsEditRow;
    const int32_t c = CtdcsEditCol;
    if (c != DecodeColumn && c != EncodeColumn)
        return;
    if (committingTone_)
        return;
    if (r < 1 || r > HandledRowCount()) {
        endPendingToneEdit();
        return;
    }
    const int startRow = vsfgGridCh->Row();
    FlexGrid &grid = *vsfgGridCh;

    const ToneEntry entry = ParseToneEntry(cboGridChCtdcs->Text());
    if (entry.kind == ToneEntry::Unreadable) {
        // Nothing is stored; the edit stays pending with the typed text.
        modShowErr::ShowErr(QStringLiteral("frmChMem->cboGridChCtdcs_LostFocus"));
        return;
    }
    committingTone_ = true;
    const QString decodeBefore = ToneTxt[r][0];
    QString tone = modCtdcs::CtdcsNoneText;
    if (entry.kind == ToneEntry::Valid) {
        tone = entry.text;
        cboGridChCtdcs->setText(tone);
    }
    ToneTxt[r][c - DecodeColumn] = tone;
    grid.setTextMatrix(r, c, tone);

    // The encode tone follows a changed decode tone. Opening the decode editor and leaving it
    // unchanged must not overwrite a different encode tone.
    if (c == DecodeColumn && tone != decodeBefore) {
        ToneTxt[r][1] = ToneTxt[r][0];
        grid.setTextMatrix(r, EncodeColumn, grid.TextMatrix(r, DecodeColumn));
    }

    // Keep the row consistent with its frequencies.
    if (!grid.TextMatrix(r, RxColumn).isEmpty() && grid.TextMatrix(r, TxColumn).isEmpty()) {
        ChInfo[r][TxColumn] = -1;
        emptyCell(r, TxColumn);
        emptyCell(r, EncodeColumn);
        ToneTxt[r][1].clear();
    } else if (grid.TextMatrix(r, RxColumn).isEmpty()) {
        for (int col = 1; col <= HandledColCount(); ++col) {
            ChInfo[r][col] = -1;
            emptyCell(r, col);
        }
        ToneTxt[r][0].clear();
        ToneTxt[r][1].clear();
    }

    hideToneEditor();
    ChInfoToIicDat();
    RangeHook(0xC800, 0xDFFF);
    if (startRow >= 1)
        RangeHook(0xC800 + 16 * (startRow - 1), 0xC800 + 16 * (startRow - 1) + 15);
    // A completed commit ends the edit: a later Save or Write must not commit it again.
    endPendingToneEdit();
    committingTone_ = false;
}

void frmChMem::endPendingToneEdit()
{
    CtdcsEditRow = 0;
    CtdcsEditCol = 0;
    hideToneEditor();
}
