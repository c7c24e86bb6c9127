// The texts of the settings pages: messages, power-on messages and codes, and the read/write
// codes. Every change of a box is stored at once and the box shows what was stored; while the
// user types, the typed trailing spaces stay in the box (they are stored as spaces either way).
// While a radio operation runs, a change is refused and the box shows the image again.
#include "editor/frmchmem.h"

#include "link/radiooperation.h"
#include "model/digitcodes.h"
#include "model/radiochars.h"
#include "model/widetexts.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <QLabel>
#include <QScopedValueRollback>

using modChMem::ShowMode;

namespace {

constexpr int FirstSettingsText = 2;
constexpr int LastSettingsText = 11;

// The boxes of this file among txtPc(2..11); 4-7 are the code boxes of the settings map.
bool isTextBox(int index)
{
    return index == 2 || index == 3 || (index >= 8 && index <= LastSettingsText);
}

} // namespace

bool frmChMem::textsLocked() const
{
    return modCommun::TransferRunning() && !writeStep_;
}

// ---- The view the model writes the texts through ---------------------------------------------

QString frmChMem::settingsText(int box) const
{
    return box >= FirstSettingsText && box <= LastSettingsText ? txtPc[size_t(box)]->text() : QString();
}

void frmChMem::setSettingsText(int box, const QString &text)
{
    if (box >= FirstSettingsText && box <= LastSettingsText)
        txtPc[size_t(box)]->setText(text);
}

void frmChMem::putSettingsCaretAtEnd(int box)
{
    if (box < FirstSettingsText || box > LastSettingsText)
        return;
    TextBox *target = txtPc[size_t(box)];
    target->setCursorPosition(int(target->text().size()));
    target->deselect();
}

QString frmChMem::rdWrCodeText(bool newCode) const
{
    return (newCode ? txtNewRdWrCode : txtRdWrCode)->text();
}

void frmChMem::setRdWrCodeText(bool newCode, const QString &text)
{
    (newCode ? txtNewRdWrCode : txtRdWrCode)->setText(text);
}

// ---- Settings boxes 2, 3 and 8-11 ---------------------------------------------------------------

bool frmChMem::storeSettingsText(int index)
{
    if (!isTextBox(index))
        return false;
    if (textsLocked()) {
        showTextBoxFromImage(index);
        return true;
    }
    switch (index) {
    case 2:
    case 3:
        modChMem::MessageToSave(index - 1, txtPc[size_t(index)]->text());
        modChMem::MessageTextShow(ShowMode::WhileTyping);
        break;
    case 8:
    case 9:
        modChMem::PowerOnMsgToSave();
        modChMem::ShowPowerOnMsg(ShowMode::WhileTyping);
        break;
    case 10:
        modChMem::PowerOnCodeToSave();
        modChMem::ShowPowerOnCode();
        break;
    case 11:
        modChMem::FullResetCodeToSave();
        modChMem::ShowFullResetCode();
        break;
    }
    return true;
}

void frmChMem::showTextBoxFromImage(int index)
{
    const LoadingGuard loading(OptLoading);
    if (index == 2 || index == 3)
        modChMem::MessageTextShow();
    else if (index == 8 || index == 9)
        modChMem::ShowPowerOnMsg();
    else if (index == 10)
        modChMem::ShowPowerOnCode();
    else if (index == 11)
        modChMem::ShowFullResetCode();
}

// ---- Read/write codes ---------------------------------------------------------------------------

void frmChMem::txtRdWrCode_Change()
{
    storeRdWrCode(false);
}

void frmChMem::txtNewRdWrCode_Change()
{
    storeRdWrCode(true);
}

void frmChMem::storeRdWrCode(bool newCode)
{
    if (reshowingCode_)
        return;
    const auto show = newCode ? &modChMem::ShowNewRdWrCode : &modChMem::ShowRdWrCode;
    try {
        // The loading flag does not mute these boxes: a load that changes the code box's text
        // writes the code back in its normal form, the loads of a Read or Write included.
        if (OptLoading != -1 && textsLocked()) {
            const QScopedValueRollback reshowing(reshowingCode_, true);
            show(ShowMode::Refresh);
            return;
        }
        if (newCode)
            modChMem::NewRdWrCodeToSave(txtNewRdWrCode->text(), NewRdWrCode);
        else
            modChMem::RdWrCodeToSave(txtRdWrCode->text());
        show(OptLoading == -1 ? ShowMode::Refresh : ShowMode::WhileTyping);
    } catch (...) {
        modShowErr::ShowErr(newCode ? QStringLiteral("frmChMem->txtNewRdWrCode_Change")
                                    : QStringLiteral("frmChMem->txtRdWrCode_Change"),
                            modShowErr::CurrentExceptionText());
    }
}

void frmChMem::chkNewRdWrCode_Click()
{
    const bool shown = chkNewRdWrCode->Value() != 0;
    lblNewRdWrCode->setVisible(shown);
    txtNewRdWrCode->setVisible(shown);
    lblRdWrCodeHint[1]->setVisible(shown);
}
