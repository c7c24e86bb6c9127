// Serial-number import: a list file of the user's into the drop-down list, the chosen number into
// Message1 (settings box 2), and the steps back and forth through the list, which a successful
// Write also takes when "Auto" is ticked. While a radio operation runs, the user's import, choice
// and steps change nothing.
#include "editor/frmchmem.h"

#include "editor/serialnumbers.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "platform/windows/userprompts.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/shellstate.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// Message1 takes at most this many characters of a serial number.
constexpr int MessageLength = 16;

} // namespace

void frmChMem::clearSerialNumbers()
{
    cboImportSeq->Clear();
    importedSerialNumbers.clear();
    shownSerialNumber_ = -1;
}

void frmChMem::cmdImportSeq_Click()
{
    if (textsLocked())
        return;
    try {
        const bool hadSelection = cboImportSeq->ListIndex() >= 0;
        const QString path = userPrompts().askOpenFile(this, CurFileName, QString());
        // Cancelled: the list and its choice stay as they were.
        if (path.isEmpty() || textsLocked())
            return;
        // A file that cannot be read is refused with its path and why; the list loaded before
        // stays as it was.
        QString why;
        const std::optional<QStringList> read = serialnumbers::ReadSerialNumbers(path, &why);
        if (!read) {
            modShowErr::ShowErr(QStringLiteral("frmChMem->cmdImportSeq_Click"), why);
            userPrompts().showError(this, why, modSoftFace::FaceText[70]);
            return;
        }
        const QStringList &numbers = *read;
        clearSerialNumbers();
        QStringList items;
        items.reserve(numbers.size());
        for (int n = 0; n < numbers.size(); ++n)
            items << serialnumbers::SerialNumberItem(n + 1, numbers.at(n));
        importedSerialNumbers = numbers;
        cboImportSeq->setItems(items);
        const bool any = !numbers.isEmpty();
        for (QPushButton *button : cmdSeqSwitch)
            button->setVisible(any);
        chkAutoNextSn->setVisible(any);
        if (any) {
            cboImportSeq->setListIndex(0);
            txtSeqExample->hide();
        } else if (!hadSelection) {
            txtSeqExample->show();
        }
    } catch (...) {
    }
}

void frmChMem::cboImportSeq_Click()
{
    if (restoringSerialNumber_)
        return;
    try {
        if (textsLocked()) {
            // The choice does not stand: the list shows the number the message took last.
            const QScopedValueRollback restoring(restoringSerialNumber_, true);
            cboImportSeq->setListIndex(shownSerialNumber_);
            return;
        }
        const int position = cboImportSeq->ListIndex();
        if (position < 0 || position >= importedSerialNumbers.size())
            return;
        shownSerialNumber_ = position;
        // The value beside the item, not a piece of the item's text: item 10000 has five digits.
        txtPc[2]->setText(importedSerialNumbers.at(position).left(MessageLength));
    } catch (...) {
    }
}

void frmChMem::cmdSeqSwitch_Click(int16_t index, StepBy by)
{
    if (by == StepBy::User && textsLocked())
        return;
    const QScopedValueRollback ownStep(writeStep_, by == StepBy::Write);
    const int count = cboImportSeq->ListCount();
    if (count == 0)
        return;
    const int position = cboImportSeq->ListIndex();
    // At either end nothing changes: the list does not wrap around.
    if (index == 0 && position > 0)
        cboImportSeq->setListIndex(position - 1);
    else if (index == 1 && position < count - 1)
        cboImportSeq->setListIndex(position + 1);
}
