#pragma once
// The port chooser: one option button per port COM1..COM16, probed afresh on every opening.
// Absent ports are disabled; OK makes the ticked port the current one and saves it, Cancel puts
// back the port current when the chooser opened.
#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmToolCom : public QDialog {
    Q_OBJECT
public:
    // Shows the chooser modally, owned by owner; returns once it has closed. The caller shows
    // the current port afterwards (modCommun::CurComPort).
    static void ShowChooser(QWidget *owner);

    ~frmToolCom() override;

    // Event handlers.
    void cmdOk_Click();
    void cmdCancel_Click();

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

    // The port current when the chooser was loaded; Cancel puts it back.
    int16_t rememberedPort_ = 1;
};

// The chooser, created hidden (with its load handler run) on first use; the probes reach its
// buttons through this too.
frmToolCom &ToolComWindow();
bool ToolComWindowLoaded();
void UnloadToolComWindow();
