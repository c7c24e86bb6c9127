#pragma once
// The port chooser: one option button per port COM1..COM16, probed afresh on every opening.
// Absent ports are disabled; OK makes the ticked port the current one and saves it, Cancel puts
// back the port current when the chooser opened.
#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmToolCom : public QDialog {
    Q_OBJECT
public:
    // Shows the chooser modally over owner; returns once it has closed. The caller shows the
    // current port afterwards (modCommun::CurComPort).
    static void ShowChooser(QWidget *owner);

    ~frmToolCom() override;

    // Event handlers.
    void cmdOk_Click();
    void cmdCancel_Click();

    // What the probes show: a present port's button is enabled, an absent one's unticked and
    // disabled. Ports outside 1..16 have no button.
    void showProbe(int port, bool present);
    // Ticks the button of a port (the others untick).
    void tickPort(int port);
    // The ticked port, or 0 when no button is ticked.
    int tickedPort() const;

    // Controls.
    QGroupBox *fraMain = nullptr;
    QGroupBox *fraToolCom = nullptr;
    QLabel *lblToolCom = nullptr;
    std::array<QRadioButton *, 16> COM1{};
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void reject() override;

private:
    friend frmToolCom &ToolComWindow();
    frmToolCom();

    void Form_Load();
    void buildControls();
    void unload();
    void untick(int index);

    QButtonGroup *portGroup_ = nullptr;
    // The port current when the chooser was loaded; Cancel puts it back.
    int16_t rememberedPort_ = 1;
    bool unloaded_ = false;
    friend bool ToolComWindowLoaded();
    friend void UnloadToolComWindow();
};

// The chooser, created hidden (with its load handler run) on first use, and afresh after it has
// closed.
frmToolCom &ToolComWindow();
bool ToolComWindowLoaded();
void UnloadToolComWindow();
