#pragma once
// The engineering memory window: the flash image and the radio's two RAMs as hexadecimal grids,
// the 64 page boxes with the page transfer buttons, the RAM range lists and buttons, automatic
// repeated writes, Intel HEX file loading and the range fill.
//
// The link core holds what the transfers read and set (frmMainState); this window shows that
// state, writes the user's changes into it, and hears about a transfer's changes as a
// TransferView while it is loaded. While a radio operation runs, its buttons, the auto-write
// tick, the grid edits and the HEX load do nothing, and it refuses to close; the buttons whose
// start the busy rule refuses show disabled meanwhile, whoever started the operation.
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "platform/windows/elidedlabel.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CheckBox;
class ComboList;
class FlexGrid;
class MemoryGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class TextBox;

class frmMain : public QWidget {
    Q_OBJECT
public:
    ~frmMain() override;

    // Public procedures.
    // Makes the HEX files' folder ("测试模式" in the production folder) and gives it; when it
    // cannot be made, the cause goes to the error log and the home folder is given instead.
    QString GenerateDatFolder();
    void cmdWriteFlash_Click();
    void cmdReadFlash_Click();
    void GridFlashCellTipHint(int32_t row, int32_t col);
    void GridInRamCellTipHint(int32_t row, int32_t col);
    void GridExtRamCellTipHint(int32_t row, int32_t col);
    // The RAM images' bytes first..last into their grids (only the grid's range is shown).
    void InRamImageToGrid(int32_t first, int32_t last);
    void ExtRamImageToGrid(int32_t first, int32_t last);
    // Marks (1), clears (2) or leaves (other modes) the cell colours of grid 1, 2 or 3.
    void MarkGridCells(int16_t mode, int16_t grid, int32_t start, int32_t count);
    // Highlights the flash bytes that changed since the last look.
    void ShowFlashChange();

    // Event handlers.
    void cmdFlashPageAll_Click();
    void cmdZero_Click();
    void chkAutoWr_Click();
    void tmrAutoWr_Timer();
    void cmdWrInRam_Click();
    void cmdRdInRam_Click();
    void cmdWrExtRam_Click();
    void cmdRdExtRam_Click();
    void chkInitInExtRamAddr_Click(int index);
    void sstabCtl_Click();
    void sstabData_Click();
    void cmdPort_Click();
    void cmdPartFill_Click();
    void cmdReadDat_Click();
    void vsfgGridFlash_AfterEdit(int32_t row, int32_t col);
    void vsfgGridInRam_AfterEdit(int32_t row, int32_t col);
    void vsfgGridExtRam_AfterEdit(int32_t row, int32_t col);

    // Controls of the window and of the tab strips.
    TextBox *txtAddrNote = nullptr;
    CheckBox *chkStopCom = nullptr;
    QTabWidget *sstabCtl = nullptr;
    QTabWidget *sstabData = nullptr;
    FlexGrid *vsfgGridFlash = nullptr;
    FlexGrid *vsfgGridInRam = nullptr;
    FlexGrid *vsfgGridExtRam = nullptr;
    QGroupBox *fraFileName = nullptr;
    ElidedLabel *lblFileName = nullptr;
    // One line of fixed height: a text longer than its room is shortened in the middle (whole in
    // the tool tip) and never widens the window.
    ElidedLabel *lblComStatus = nullptr;
    QLabel *imgGreen = nullptr;

    // "Flash" tab.
    QGroupBox *fraRw = nullptr;
    std::array<CheckBox *, modCommun::PageBoxCount> chkFlashPage{};
    QPushButton *cmdFlashPageAll = nullptr;
    QPushButton *cmdWriteFlash = nullptr;
    QPushButton *cmdReadFlash = nullptr;
    QLabel *lblWrRightCnt = nullptr;
    TextBox *txtWrRightCnt = nullptr;
    QPushButton *cmdZero = nullptr;
    QGroupBox *fraAutoWr = nullptr;
    CheckBox *chkAutoWr = nullptr;
    QLabel *lblWrInterval = nullptr;
    TextBox *txtWrInterval = nullptr;
    QTimer *tmrAutoWr = nullptr;
    QGroupBox *fraRsFile = nullptr;
    QPushButton *cmdReadDat = nullptr;
    QPushButton *cmdSaveDat = nullptr;
    QGroupBox *fraClrFlash = nullptr;
    QLabel *lblFlashPage = nullptr;
    ComboList *cboFlashPage = nullptr;
    QPushButton *cmdClrFlashPage = nullptr;
    std::array<QLabel *, 3> Label1{};
    std::array<ComboList *, 3> cboNoteAddr{};

    // "In Ram" and "Ext Ram" tabs.
    QPushButton *cmdWrInRam = nullptr;
    QPushButton *cmdRdInRam = nullptr;
    ComboList *cboWrInRamFir = nullptr;
    ComboList *cboWrInRamLast = nullptr;
    ComboList *cboRdInRamFir = nullptr;
    ComboList *cboRdInRamLast = nullptr;
    QPushButton *cmdWrExtRam = nullptr;
    QPushButton *cmdRdExtRam = nullptr;
    ComboList *cboWrExtRamFir = nullptr;
    ComboList *cboWrExtRamLast = nullptr;
    ComboList *cboRdExtRamFir = nullptr;
    ComboList *cboRdExtRamLast = nullptr;
    std::array<CheckBox *, 2> chkInitInExtRamAddr{};

    // "Control" tab.
    QGroupBox *fraComPort = nullptr;
    QPushButton *cmdPort = nullptr;
    QLabel *lblComBps = nullptr;
    ComboList *cboComBps = nullptr;
    QLabel *lblBpsDat = nullptr;
    QLabel *lblSetBpsStatus = nullptr;
    QGroupBox *fraShowGridColor = nullptr;
    CheckBox *chkGridFlashColor = nullptr;
    CheckBox *chkGridInRamColor = nullptr;
    CheckBox *chkGridExtRamColor = nullptr;
    QPushButton *cmdPartFill = nullptr;
    QGroupBox *fraGridShow = nullptr;
    CheckBox *chkSoftShowGrid = nullptr;

    // The grids bound to their images.
    MemoryGrid &flashGrid() { return *flash_; }
    MemoryGrid &inRamGrid() { return *inRam_; }
    MemoryGrid &extRamGrid() { return *extRam_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend frmMain &EngineeringWindow();
    friend bool EngineeringWindowLoaded();
    friend void UnloadEngineeringWindow();
    class View;
    frmMain();

    void buildControls();
    QWidget *buildFlashTab();
    QWidget *buildRamTab(bool external);
    QWidget *buildControlTab();
    void buildGrids();
    void connectHandlers();

    void Form_Load();
    // True when the window may close (no radio operation runs).
    bool Form_QueryUnload();
    // What a reload would find: auto-write stopped, the user's settings of frmMainState back to
    // their start, the window's hooks removed.
    void unload();

    // frmMainState into the controls, with their handlers muted.
    void showState();
    // The buttons whose start the busy rule refuses: enabled as frmMainState has them while no
    // radio operation runs, disabled while one runs.
    void showStartButtons();
    // A control the user changed into frmMainState.
    void pageBoxClicked(int page);
    void addressListClicked(ComboList *list, ComboList *partner, bool isFirst);
    // Every grid from its image.
    void refreshGrids();
    // A grid edit while a radio operation runs changes nothing; the grid shows its image again.
    bool editAllowed() const;
    // True, with the refusal in the status label, when a transfer of `kind` may not start
    // because a radio operation runs.
    bool refusedWhileBusy(modCommun::OperationKind kind);
    // Runs a button's transfer unless a radio operation already runs; the status label shows
    // its outcome, or the refusal.
    void runTransfer(void (*transfer)(), modCommun::OperationKind kind);
    // The same for a RAM transfer, which first needs both address lists of its range chosen.
    void runRamTransfer(void (*transfer)(), modCommun::OperationKind kind, const modCommun::AddressRange &lists,
                        modCommun::RamMemory memory);
    void showHint(MemoryGrid &grid, int32_t row, int32_t col);
    MemoryGrid *gridNumbered(int16_t grid);
    void installHooks();
    void removeHooks();

    // The select-all button's two captions.
    static inline const QString SelectAllCaption = QStringLiteral("全选");
    static inline const QString SelectNoneCaption = QStringLiteral("全否");

    std::unique_ptr<View> view_;
    // Shows the start buttons again each time an operation starts or ends; held while the window
    // is loaded, like its other hooks.
    std::optional<modCommun::BusyMarkWatch> busyWatch_;
    std::unique_ptr<MemoryGrid> flash_;
    std::unique_ptr<MemoryGrid> inRam_;
    std::unique_ptr<MemoryGrid> extRam_;
    // Handlers are muted while showState writes the controls.
    int16_t showingState_ = 0;
    bool unloaded_ = false;
    // Handlers of this window that are running (a transfer pumps events inside them); the
    // window is never destroyed while one is.
    int handlerDepth_ = 0;
};

// The window, created hidden (with its load handler run) on first use, and afresh after it has
// closed.
frmMain &EngineeringWindow();
bool EngineeringWindowLoaded();
// Destroys the window unless a radio operation runs (the shutdown; tests start afresh).
void UnloadEngineeringWindow();
