// The tone editor floating over the decode and encode cells: the typed or picked tone is turned
// into a canonical tone text, stored into the cell and the tone table, and encoded.
#include "editor/channelcellrules.h"
#include "editor/frmchmem.h"
#include "link/radiooperation.h"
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
    // During a transfer the edit stays pending with its text; it is committed once the transfer
    // has ended (the next focus change, Save or Write).
    if (modCommun::TransferRunning())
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
    if (grid.TextMatrix(r, RxColumn).isEmpty())
        removeChannel(r);
    else if (grid.TextMatrix(r, TxColumn).isEmpty())
        removeTransmit(r);

    ChInfoToIicDat();
    notifyChannelArea(startRow);
    // A completed commit ends the edit and hides the editor: a later Save or Write must not
    // commit it again.
    endPendingToneEdit();
}

void frmChMem::endPendingToneEdit()
{
    CtdcsEditRow = 0;
    CtdcsEditCol = 0;
    hideToneEditor();
}
