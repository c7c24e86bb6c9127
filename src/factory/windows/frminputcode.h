#pragma once
// The access-code dialog: a text box and nothing else. It closes by itself 2.5 seconds after it
// opens when nothing is typed, and 1 second after the last change of the text once typing has
// started. What was typed stays, upper-cased, in InputCodeText for the gate that opened it.
#include <QDialog>
#include <string_view>

class QLabel;
class QTimer;
class TextBox;

class frmInputCode : public QDialog {
    Q_OBJECT
public:
    // Loads a fresh dialog and shows it modally over owner (none for the channel window's
    // button); returns once it has unloaded.
    static void ShowModal(QWidget *owner);

    ~frmInputCode() override;

    // Event handlers.
    void txtInputCode_Change();
    void tmrAutoExit_Timer();

    // Controls.
    QLabel *lblInputCode = nullptr;
    TextBox *txtInputCode = nullptr;
    QTimer *tmrAutoExit = nullptr;

private:
    friend frmInputCode &InputCodeWindow();
    friend void UnloadInputCodeWindow();
    frmInputCode();

    void Form_Load();
    void buildControls();

    // True while the dialog is shown modally; it is destroyed only after its show returns.
    bool showing_ = false;
};

// The dialog, loaded (its timer started) on first use.
frmInputCode &InputCodeWindow();
// The loaded dialog, or nullptr while none is loaded.
frmInputCode *InputCodeWindowIfLoaded();
bool InputCodeWindowLoaded();
// Unloads the dialog (the shutdown sequence); a shown dialog closes and its modal show returns.
void UnloadInputCodeWindow();

// A gate: shows the dialog modally over owner and tells whether the code was typed.
bool AskAccessCode(QWidget *owner, std::u16string_view code);
