#pragma once
// The main window: a multiple-document window whose only child is the channel window, kept
// maximised inside it, with the menus, the toolbar and the three-panel status bar. Its public
// procedures are the start-up's second half (SoftInit), the data-file commands, the interface
// lock, the shutdown, the language switch and help.
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <map>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

class mdifrmMain : public QMainWindow {
    Q_OBJECT
public:
    ~mdifrmMain() override;

    // ---- Start-up ----
    void SoftInit();

    // ---- Data files ----
    void NewFile();
    void NewFileSol();
    void OpenFile(const QString &strFilePath);
    void SaveFile();
    void SaveAsFile();
    // Stores the image's data area in path; false (logged, the cause in *error) when the file
    // could not be written.
    bool SaveDatFile(const QString &path, QString *error = nullptr);
    void GenerateDatFolder();
    // The channel window's restore-defaults button: loads the shipped defaults file without a
    // dialog; the data is then untitled (the default file name), like after New.
    void RestoreDefaults();

    // ---- Interface lock ----
    // Exactly -1 locks, any other value unlocks.
    void LockFaceOperate(int16_t bLock);

    // ---- Shutdown, language, help ----
    void ExitSoft(bool blnUnloadMe);
    void SwiLangFace(int16_t intLang);
    void Help();

    // ---- Event handlers ----
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuExit_Click();
    void mnuReadFre_Click();
    void mnuWriteFre_Click();
    void mnuCommunicate_Click();
    void mnuLockFace_Click();
    void mnuChLock_Click();
    void mnuAboutSoft_Click();
    void mnuShowErr_Click();
    void mnuHelpTopic_Click();
    void mnuLangSel_Click(int16_t language);
    void tlbMdiFrmMain_ButtonClick(const QString &key);
    void tmrChLock_Timer();
    void tmrChLockBlink_Timer();
    void tmrNoteStatus_Timer();

    // ---- Controls ----
    // A menu item or menu by its name (mnuFileNew, mnuOption, ...); nullptr for an unknown name.
    QAction *menuItem(const QString &name) const;
    QMenu *menu(const QString &name) const;
    // A toolbar button by its key ("FileNew", "Read", ...); nullptr for an unknown key.
    QAction *toolButton(const QString &key) const;
    // The toolbar's 17 positions, separators included, in order.
    const std::array<QAction *, 17> &toolbarPositions() const { return toolbarPositions_; }

    // Status panels 1 (notices), 2 (port) and 3 (file name).
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);

    QMdiArea *mdiArea = nullptr;
    QMdiSubWindow *chMemSubWindow = nullptr;
    QToolBar *tlbMdiFrmMain = nullptr;
    std::array<QLabel *, 3> sbrStatus{};
    QTimer *tmrChLock = nullptr;
    QTimer *tmrChLockBlink = nullptr;
    QTimer *tmrNoteStatus = nullptr;

    // The blink step of the lock display (0 or 1); locking and unlocking leave it alone.
    int16_t ChLockBlinkStep = 0;

protected:
    // MDIForm_QueryUnload: every close of the main window comes here.
    void closeEvent(QCloseEvent *event) override;

private:
    friend mdifrmMain &MainWindow();
    mdifrmMain();

    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void connectHandlers();
    // SoftInit's steps that can meet an unusable settings value, and its window steps.
    void settleSerialPort();
    void applyBandSettings();
    void showChannelWindow();
    void restoreLock();
    void readVolumeMode();
    void sizeAndShow();

    // Ctrl+L: the channel-lock item's shortcut works although its menu is never shown.
    void keepChannelLockShortcut();
    // True (and nothing done) while a transfer runs: the commands that touch the image or the
    // link wait until it has ended.
    bool refusedWhileTransferring() const;
    // Open's steps up to the refresh: the dialog when no path is given, the read, the refresh.
    // The path loaded, or "" when cancelled or refused (logged and shown with its cause).
    QString LoadDatFile(const QString &strFilePath);
    // Both lock items carry the same mark.
    void setLockTicks(bool ticked);
    // Both toggles: the clicked item's own mark decides, both items follow, the state is saved.
    void toggleLock(QAction *item);

    std::map<QString, QAction *> items_;
    std::map<QString, QMenu *> menus_;
    std::map<QString, QAction *> toolButtons_;
    std::array<QAction *, 17> toolbarPositions_{};
    bool everShown_ = false;
};

// The main window, created hidden on first use.
mdifrmMain &MainWindow();
bool MainWindowLoaded();
// Unloads every window of the program in the shutdown's fixed order, the main window last.
void UnloadAllWindows();
// The same for every window but the main window.
void UnloadOtherWindows();

namespace mdimoduMain {
// Puts the running language's texts on the main window's menus, toolbar, caption and status
// panels.
void SetSoftFace();
} // namespace mdimoduMain
