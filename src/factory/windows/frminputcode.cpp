/*
 * Hosts one access-code dialog at a time, kept in a function-local static slot. ShowModal discards
 * any loaded copy, loads a fresh one (Form_Load clears InputCodeText and arms the timer), runs it
 * modally and destroys it once the modal run returns. Each text change stores the converted text
 * and restarts the timer with the shorter typing wait; its timeout accepts the dialog. The
 * showing_ flag decides whether UnloadInputCodeWindow may delete the dialog or must only close it.
 * AskAccessCode then judges the stored text with CodeMatches.
 */
#include "factory/windows/frminputcode.h"

#include "factory/accesscodes.h"
#include "link/windows/modaldialog.h"
#include "platform/windows/textbox.h"
#include "shell/shellstate.h"

#include <QLabel>
#include <QProxyStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Built on the first call and kept until program exit; it owns the dialog, and a reset deletes the
// dialog.
std::unique_ptr<frmInputCode> &dialogSlot()
{
    static std::unique_ptr<frmInputCode> dialog;
    return dialog;
}

// Every typed character of the code box shows as "#".
class HashMaskStyle : public QProxyStyle {
public:
    // Asks only for the password character; every other hint goes to the base style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// A call made while a dialog is already shown, such as one from a handler run during the modal
// wait, returns at once without opening a second one.
void frmInputCode::ShowModal(QWidget *owner)
{
    // Every use starts from a freshly loaded dialog and ends with its unload.
    if (InputCodeWindowLoaded() && dialogSlot()->showing_)
        return;
    // Drops a dialog loaded earlier but not shown, so InputCodeWindow runs Form_Load again and the
    // timer starts from FirstWaitMs.
    dialogSlot().reset();
    frmInputCode &dialog = InputCodeWindow();
    // Set before the modal run so that UnloadInputCodeWindow, called during it, closes the dialog
    // instead of deleting the object execModalOver is still using.
    dialog.showing_ = true;
    execModalOver(dialog, owner);
    dialog.showing_ = false;
    dialogSlot().reset();
}

frmInputCode::frmInputCode() : QDialog(nullptr)
{
    buildControls();
}

frmInputCode::~frmInputCode() = default;

void frmInputCode::buildControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("输入密码"));
    auto *layout = new QVBoxLayout(this);
    lblInputCode = new QLabel(QStringLiteral("请输入密码"), this);
    layout->addWidget(lblInputCode);
    txtInputCode = new TextBox(this);
    auto *mask = new HashMaskStyle;
    // Parented to the text box, the style object is deleted together with it.
    mask->setParent(txtInputCode);
    txtInputCode->setStyle(mask);
    txtInputCode->setEchoMode(QLineEdit::Password);
    txtInputCode->setMaxLength(modAccessCode::MaxCodeLength);
    txtInputCode->setMinimumWidth(220);
    txtInputCode->onChange = [this] { txtInputCode_Change(); };
    layout->addWidget(txtInputCode);
    tmrAutoExit = new QTimer(this);
    connect(tmrAutoExit, &QTimer::timeout, this, [this] { tmrAutoExit_Timer(); });
}

void frmInputCode::Form_Load()
{
    InputCodeText.clear();
    // Stopping first makes the new interval count from now, not from an earlier start.
    tmrAutoExit->stop();
    tmrAutoExit->setInterval(modAccessCode::FirstWaitMs);
    tmrAutoExit->start();
}

void frmInputCode::txtInputCode_Change()
{
    // The text is replaced on every change, so only the latest content is kept.
    InputCodeText = modAccessCode::TypedCodeText(txtInputCode->text());
    // Restarting on each change closes the dialog TypingWaitMs after the last keystroke rather
    // than after the first.
    tmrAutoExit->stop();
    tmrAutoExit->setInterval(modAccessCode::TypingWaitMs);
    tmrAutoExit->start();
}

void frmInputCode::tmrAutoExit_Timer()
{
    // Stops the timer so it cannot fire a second time before the dialog has closed.
    tmrAutoExit->stop();
    done(QDialog::Accepted);
}

frmInputCode &InputCodeWindow()
{
    auto &dialog = dialogSlot();
    if (!dialog) {
        dialog.reset(new frmInputCode);
        dialog->Form_Load();
    }
    return *dialog;
}

frmInputCode *InputCodeWindowIfLoaded()
{
    return dialogSlot().get();
}

bool InputCodeWindowLoaded()
{
    return dialogSlot() != nullptr;
}

void UnloadInputCodeWindow()
{
    auto &dialog = dialogSlot();
    if (!dialog)
        return;
    // While shown, ending the modal run is enough: ShowModal resets the slot once execModalOver
    // returns.
    if (dialog->showing_)
        dialog->done(QDialog::Rejected);
    else
        dialog.reset();
}

bool AskAccessCode(QWidget *owner, std::u16string_view code)
{
    frmInputCode::ShowModal(owner);
    // The answer depends only on CodeMatches; whether the dialog was accepted or rejected is not
    // checked.
    return modAccessCode::CodeMatches(code);
}
