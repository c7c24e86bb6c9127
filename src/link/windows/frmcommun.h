#pragma once
// The communication dialog: reads a radio into the memory image or writes the image to a radio,
// one operation per opening, and closes itself when that operation succeeds. A failed one leaves
// the dialog open with its failure text until the user closes it. While it communicates it
// refuses to close; a close request then only asks the link to stop.
#include "platform/windows/elidedlabel.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class CheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

class frmCommun : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Read, Write };

    // The main window's Read and Write commands: open the dialog modally, owned by owner, in
    // that mode. Returns when the dialog has closed again.
    static void ShowModal(Mode mode, QWidget *owner);
    // Prepares the dialog (created on first use) for one operation in the given mode, without
    // showing it: Write mode first commits the channel window's pending tone edit. For callers
    // that show the dialog themselves (modeless).
    static frmCommun &OpenInMode(Mode mode);

    ~frmCommun() override;

    // Public procedure.
    void InitFace();

    // Event handlers.
    void cmdRead_Click();
    void cmdWrite_Click();
    void chkStopCom_Click();
    void chkAutoUpdate_Click();
    void fraOne_DblClick();
    void tmrLigGrint_Timer();

    // True from the start of a Read or Write until its close-down.
    bool communicating() const { return busy_; }
    // True while the dialog stays open after a failed Read or Write, showing why, until the user
    // closes it or starts another operation.
    bool holdsFailure() const { return holdsFailure_; }

    // Controls.
    QGroupBox *fraOne = nullptr;
    QPushButton *cmdRead = nullptr;
    QPushButton *cmdWrite = nullptr;
    // One line in a fixed room that fits every text the link shows here; anything longer is
    // shortened in the middle and whole in the tool tip.
    ElidedLabel *lblComStatus = nullptr;
    QProgressBar *prgCommunicate = nullptr;
    QLabel *imgGreen = nullptr;
    CheckBox *chkStopCom = nullptr;
    CheckBox *chkAutoUpdate = nullptr;
    QTimer *tmrLigGrint = nullptr;

    // The link's status text; a change also moves the bar to ComPercent.
    void setStatusText(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend frmCommun &CommunWindow();
    friend bool CommunWindowLoaded();
    friend void UnloadCommunWindow();
    frmCommun();

    void Form_Load();
    void buildControls();
    // Form_QueryUnload: true when the close may go ahead.
    bool Form_QueryUnload();
    void lblComStatus_Change();
    // Fixes the status label's size to the largest text the link shows in it.
    void giveStatusRoom();
    // (Re)starts the lamp timer.
    void startLampTimer();
    // One Read or Write as the pressed button runs it: the dialog turns busy (bar, boxes, stop
    // request, lamp, status text), runs the operation, waits so the outcome can be seen (longer
    // after a failure) and closes down.
    void runOperation(QPushButton *button, const std::function<void()> &operation);
    // The close-down that ends every Read or Write, with the button pressed for it. A failure
    // keeps the dialog open with its failure text, unless the user asked to close it meanwhile.
    void closeDown(QPushButton *button, bool failed);
    bool busy_ = false;
    bool holdsFailure_ = false;
    // The user tried to close the dialog while it communicated.
    bool closeAsked_ = false;
    // Closed: the next opening loads a fresh dialog.
    bool unloaded_ = false;
    // Handlers of the dialog that are running (a transfer pumps events inside them); the dialog
    // is never destroyed while one is.
    int handlerDepth_ = 0;
};

// The dialog, created hidden (with its load handler run) on first use, and created afresh after
// it has closed.
frmCommun &CommunWindow();
// True while the dialog is loaded (created and not closed).
bool CommunWindowLoaded();
// Destroys the dialog unless it is communicating (the shutdown sequence; tests start afresh).
void UnloadCommunWindow();
