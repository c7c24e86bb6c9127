#pragma once
// The range fill dialog: one byte value into an address range of the flash image or one of the
// radio's two RAM images. Modeless and without an owner; it fills the images whether or not the
// engineering window is open, and that window's grids show the result while it is.
#include <QDialog>
#include <array>

class ComboList;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextBox;

class frmPartFill : public QDialog {
    Q_OBJECT
public:
    ~frmPartFill() override;

    // Public procedure: the fill button.
    void cmdFillData_Click();

    // Event handlers.
    void optGridFlashRam_Click(int index);
    void txtStartAddr_Change();
    void txtEndAddr_Change();

    // Controls.
    QGroupBox *fraOne = nullptr;
    std::array<QRadioButton *, 3> optGridFlashRam{};
    QLabel *lblFillData = nullptr;
    TextBox *txtFillData = nullptr;
    ComboList *cboFillData = nullptr;
    QLabel *lblStartAddr = nullptr;
    QLabel *lblSaH = nullptr;
    TextBox *txtStartAddr = nullptr;
    QLabel *lblEndAddr = nullptr;
    QLabel *lblEaH = nullptr;
    TextBox *txtEndAddr = nullptr;
    QPushButton *cmdFillData = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    friend frmPartFill &PartFillWindow();
    friend bool PartFillWindowLoaded();
    friend void UnloadPartFillWindow();
    frmPartFill();

    void buildControls();
    void Form_Load();
    // The image chosen by the option buttons (0 flash, 1 internal RAM, 2 external RAM).
    int chosenImage() const;

    bool unloaded_ = false;
};

// The dialog, created hidden (with its load handler run) on first use, and afresh after it has
// closed.
frmPartFill &PartFillWindow();
bool PartFillWindowLoaded();
void UnloadPartFillWindow();
