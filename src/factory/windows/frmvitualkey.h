#pragma once
// The virtual key pad: each click on one of its buttons presses that key of the connected radio,
// as one complete exchange over the radio link, and shows how the exchange ended. The pad keeps
// no state between clicks, is disabled while its exchange runs, and unloads when it is closed.
// While any other radio operation runs its key buttons are disabled.
#include "link/radiooperation.h"

#include <QWidget>

#include <array>

class CheckBox;
class ElidedLabel;
class QGroupBox;
class QLabel;
class QPushButton;

class frmVitualKey : public QWidget {
    Q_OBJECT
public:
    ~frmVitualKey() override;

    // Event handlers: side key 0..2 (its tick box chooses the code), key-pad key 0..17.
    void cmdKeyPf_Click(int index);
    void cmdKeyMa_Click(int index);

    // True while a click of this pad runs its exchange.
    bool exchangeRunning() const { return exchangeRunning_; }

    QGroupBox *fraKeyVirtual = nullptr;
    std::array<QPushButton *, 3> cmdKeyPf{};
    std::array<CheckBox *, 3> chkKeyPf{};
    QGroupBox *fraKeyMa = nullptr;
    std::array<QPushButton *, 18> cmdKeyMa{};
    // Shown as designed; nothing reads them.
    CheckBox *chkKeyUp = nullptr;
    CheckBox *chkKeyDown = nullptr;
    QLabel *picKeyVirtual = nullptr;
    // The outcome of the last press: "Communication success" or "Communication failed", or why
    // it was refused. One line as wide as the longest of them: no text moves a key.
    ElidedLabel *lblComStatus = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend frmVitualKey &VitualKeyWindow();
    frmVitualKey();

    void buildControls();
    // The key buttons are enabled only while no radio operation runs.
    void showKeyButtons();
    // Sends one key: refused while another radio operation runs (nothing sent; the status label
    // says why); otherwise the pad is disabled until the link has given its answer or given up.
    template <typename BuildScript>
    void sendKey(const char *procedure, BuildScript buildScript);

    bool exchangeRunning_ = false;
    // Last, so it stops before the controls it shows go.
    modCommun::BusyMarkWatch busyWatch_{[this] { showKeyButtons(); }};
};

// The window, created hidden on first use.
frmVitualKey &VitualKeyWindow();
bool VitualKeyWindowLoaded();
// Shows the pad modeless, brought forward when it is open already.
void ShowVitualKeyWindow();
// Destroys the window unless its exchange runs (the shutdown sequence; tests).
void UnloadVitualKeyWindow();
