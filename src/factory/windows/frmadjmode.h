#pragma once
// The factory adjust window: the production Read and Write with the factory page set, the option
// controls that edit single bytes and bits of the adjust data, the power-level table with its
// live adjust, the buttons that open the further factory windows behind their codes, and a
// marquee. Every control shows its design state until the adjust display has run.
#include "factory/windows/productiondialog.h"
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "platform/windows/elidedlabel.h"

#include <QWidget>
#include <array>
#include <cstdint>

class CheckBox;
class ComboList;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class TextBox;

class frmAdjMode : public QWidget {
    Q_OBJECT
public:
    ~frmAdjMode() override;

    // Public procedures: the radio Read and Write with the factory page set. The outcome is left
    // in ComErr; one refused because another operation runs is logged and changes nothing.
    void cmdRead_Click();
    void cmdWrite_Click();

    // Public procedures of the production files: the series folders made, and the file dialog
    // set up for the chosen model.
    void GenerateDatFolder();
    void OpenSaveFileDir();

    // Event handlers.
    void optRwSort_Click(int index);
    void cmdPort_Click();
    void cmdAdjPwr_Click();
    void chkAutoShowFlash_Click();
    void tmrAutoShowFlash_Timer();
    void tmrShowCompanyTag_Timer();
    void cboCryFre_Click();
    void chkRadioFre_Click();
    void chkBpsHlPara_Click();
    void chkBps_Click();
    void cboFreBand_Click(int index);
    void cboCompanName_Click();
    void cboPwrAdj_Click(int index);
    void cmdAdjDevSql_Click();
    void cmdKey_Click();
    void cmdSoft_Click();
    void cmdFlash_Click();
    void cmdAutoTest_Click();
    void cmdReadDat_Click();
    void cmdSaveDat_Click();
    void chkAutoWr_Click();
    void tmrAutoWr_Timer();
    void txtWrInterval_DblClick();
    void cmdZero_Click();
    void chkExitTryCom_Click();

    // The adjust display's parts in this window (ShowAdjDat): the company name, high-speed boxes
    // and power table first, the crystal, FM-radio crystal and band flags after the more-adjust
    // window's registers.
    void showAdjData();
    void showAdjSettings();

    // The window's height in twips (its client area), as the height button reads and sets it.
    int heightTwips() const;

    // True while one of this window's handlers runs a radio operation, or any other runs.
    bool operationRunning() const;

    // Controls.
    QGroupBox *fraRw = nullptr;
    QGroupBox *fraOptPara = nullptr;
    QGroupBox *fraPwrAdj = nullptr;
    QPushButton *cmdRead = nullptr;
    QPushButton *cmdWrite = nullptr;
    std::array<QRadioButton *, 4> optRwSort{}; // (0) and (1) never show and are not built
    QPushButton *cmdPort = nullptr;
    QPushButton *cmdAdjPwr = nullptr;
    QPushButton *cmdAdjDevSql = nullptr;
    QPushButton *cmdReset24C64 = nullptr;
    CheckBox *chkCom9600 = nullptr;
    QGroupBox *fraModelInfo = nullptr;
    // The outcome of the window's last radio operation (Read, Write, live send), or why the
    // auto-write loop cannot run: one line of fixed width, elided when longer.
    ElidedLabel *lblComStatus = nullptr;

    ComboList *cboCryFre = nullptr;
    CheckBox *chkRadioFre = nullptr;
    CheckBox *chkBpsHlPara = nullptr;
    CheckBox *chkBps = nullptr;
    std::array<ComboList *, 3> cboFreBand{};
    ComboList *cboCompanName = nullptr;
    CheckBox *chkNoWrFreAdj = nullptr;
    CheckBox *chkOnlineAdj = nullptr;
    QPushButton *cmdKey = nullptr;
    QPushButton *cmdSoft = nullptr;
    QPushButton *cmdFlash = nullptr;
    QPushButton *cmdAutoTest = nullptr;
    CheckBox *chkAutoShowFlash = nullptr;
    QTimer *tmrAutoShowFlash = nullptr;
    QLabel *lblShowCompanyTag = nullptr;
    QTimer *tmrShowCompanyTag = nullptr;

    std::array<ComboList *, 51> cboPwrAdj{};

    // Production files and the auto-write loop, in the read-and-write frame.
    QPushButton *cmdReadDat = nullptr;
    QPushButton *cmdSaveDat = nullptr;
    ComboList *cboModel = nullptr;
    ElidedLabel *lblFileName = nullptr;
    ProductionFileDialog dlgTool;
    CheckBox *chkAutoWr = nullptr;
    TextBox *txtWrInterval = nullptr;
    QTimer *tmrAutoWr = nullptr;
    CheckBox *chkCheckRw = nullptr;
    TextBox *txtWrRightCnt = nullptr;
    QPushButton *cmdZero = nullptr;
    CheckBox *chkExitTryCom = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    // A frame the window's height cuts through is hidden: no strip of it shows.
    void resizeEvent(QResizeEvent *event) override;

private:
    friend frmAdjMode &AdjModeWindow();
    frmAdjMode();

    void buildControls();
    void buildReadWriteFrame();
    void buildOptionFrame();
    void buildPowerFrame();
    void buildProductionControls(QGridLayout *grid, int column);
    // Refuses (logged) while a radio operation runs: true then.
    bool refusedWhileBusy(const char *procedure) const;
    // Adds one to the counter box when the Write just run succeeded.
    void countGoodWrite();
    // Why the auto-write loop cannot run, shown in the status label.
    static QString autoWriteRefusal();
    // R and W as the type choice and the verifying loop leave them.
    void chooseReadWrite(bool read, bool write);
    // The buttons whose start the busy rule refuses are disabled while a radio operation runs,
    // this window's or any other, and show the user's choice again when it ends.
    void showOperationButtons();
    // Stores a control's position into its adjust field, unless a radio operation runs.
    bool storeOption(const char *control, int index, int position);
    // Runs one radio operation of this window's buttons, refused (false) while another one runs;
    // the status label shows its outcome.
    template <typename Operation>
    bool runOperation(const char *procedure, modCommun::OperationKind kind, Operation operation);

    // Marks one of this window's radio operations from its start to its end, however it ends.
    class OperationMark;

    bool operationRunning_ = false;
    bool readChosen_ = false;
    bool writeChosen_ = false;
    // A power list's live send runs: a level picked in another list is stored, not sent.
    bool liveSendRunning_ = false;
    // Last, so it stops before the controls it shows go.
    modCommun::BusyMarkWatch busyWatch_{[this] { showOperationButtons(); }};
};

// The window, created hidden on first use.
frmAdjMode &AdjModeWindow();
bool AdjModeWindowLoaded();
// Shows the window modeless (brought forward when it is open already).
void ShowAdjModeWindow();
// Destroys the window unless one of its operations runs (the shutdown sequence; tests).
void UnloadAdjModeWindow();
