// The main window: construction from the menu and toolbar tables, the start-up's second half,
// the command dispatch and the main-window texts. The data-file commands, the interface lock and
// the shutdown live in their own files.
#include "shell/windows/mdifrmmain.h"

#include "editor/frmchmem.h"
#include "editor/frmcustomfre.h"
#include "link/commun.h"
#include "link/radiooperation.h"
#include "link/windows/frmcommun.h"
#include "link/windows/frmtoolcom.h"
#include "link/windows/linkwindows.h"
#include "model/channeltable.h"
#include "model/volumetable.h"
#include "platform/paths.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"
#include "shell/windows/frmaboutsoft.h"
#include "shell/windows/frmshowerr.h"
#include "shell/windows/frmsplash.h"
#include "shell/windows/mainmenus.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <memory>

using modSoftFace::FaceText;

namespace {

// The program's one main window lives in a function-local static. MainWindow creates it on first
// call and UnloadAllWindows destroys it.
std::unique_ptr<mdifrmMain> &windowSlot()
{
    static std::unique_ptr<mdifrmMain> window;
    return window;
}

// The tables hold Latin-1 string_views that need not end in a null, so the length is passed
// explicitly.
QString text(std::string_view latin)
{
    return QString::fromLatin1(latin.data(), qsizetype(latin.size()));
}

// Fixed captions are UTF-16 views, so non-Latin captions keep their characters.
QString text(std::u16string_view wide)
{
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

// Main-window geometry in twips.
constexpr int MainWidthTwips = 13215;
constexpr int MainHeightTwips = 9590;

} // namespace

// No load handler runs here. The start-up's second half is SoftInit, which the splash's one-shot
// timer calls.
mdifrmMain &MainWindow()
{
    auto &window = windowSlot();
    if (!window)
        window.reset(new mdifrmMain);
    return *window;
}

bool MainWindowLoaded()
{
    return windowSlot() != nullptr;
}

// The other windows are unloaded before the main window is destroyed; its destructor then clears
// the status, owner and defaults hooks.
void UnloadAllWindows()
{
    UnloadOtherWindows();
    windowSlot().reset();
}

mdifrmMain::mdifrmMain() : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("mdifrmMain"));
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    // No pop-up for hiding the toolbar: the window has no command to bring it back.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Menus are built first because connectHandlers and keepChannelLockShortcut look items up with
    // items_.at, which throws on a name the table lacks. SetSoftFace later uses the same maps.
    buildMenus();
    buildToolbar();
    buildStatusBar();

    // tmrChLock runs from construction every 30 s. tmrChLockBlink alternates the lock panel every
    // 2 s while it is started. tmrNoteStatus resets panel 1 once 6 s after it is started.
    tmrChLock = new QTimer(this);
    tmrChLock->setInterval(30000);
    tmrChLockBlink = new QTimer(this);
    tmrChLockBlink->setInterval(2000);
    tmrNoteStatus = new QTimer(this);
    tmrNoteStatus->setInterval(6000);
    connect(tmrChLock, &QTimer::timeout, this, [this] { tmrChLock_Timer(); });
    connect(tmrChLockBlink, &QTimer::timeout, this, [this] { tmrChLockBlink_Timer(); });
    connect(tmrNoteStatus, &QTimer::timeout, this, [this] { tmrNoteStatus_Timer(); });
    tmrChLock->start();

    connectHandlers();
    keepChannelLockShortcut();
    // These hooks let other modules write status panels 2 and 3, find the owner for link windows
    // and trigger RestoreDefaults. The destructor clears each of them.
    ShowStatusAddress = [this](const QString &text) { setPanelText(3, text); };

    modLinkWindows::ShowStatusCom = [this](const QString &port) { setPanelText(2, port); };
    modLinkWindows::LinkWindowOwner = [this]() -> QWidget * { return this; };
    setRestoreDefaultsHook([this] { RestoreDefaults(); });
}

mdifrmMain::~mdifrmMain()
{
    ShowStatusAddress = nullptr;
    modLinkWindows::ShowStatusCom = nullptr;
    modLinkWindows::LinkWindowOwner = nullptr;
    setRestoreDefaultsHook({});
    // The channel window lives in this window's document area but belongs to its own accessor.
    UnloadChMemWindow();
}

// ---- Construction ---------------------------------------------------------------------------

void mdifrmMain::buildMenus()
{
    using namespace mainmenus;
    for (const MenuEntry &entry : MenuItems) {
        // at() throws for a parent not yet created, so the table must list every menu before its
        // items. An entry with no parent goes onto the menu bar.
        QMenu *parent = entry.parent.empty() ? nullptr : menus_.at(text(entry.parent));
        QAction *action = nullptr;
        switch (entry.kind) {
        case Kind::Menu: {
            // The menu is created with its fixed caption, which is empty for most menus.
            // SetSoftFace later replaces every caption that has a text-table entry.
            QMenu *created = parent ? parent->addMenu(text(entry.fixedCaption))
                                    : menuBar()->addMenu(text(entry.fixedCaption));
            created->setObjectName(text(entry.name));
            menus_[text(entry.name)] = created;
            action = created->menuAction();
            // A menu is also recorded as an item through its menu action, so the shortcut,
            // checkable and visible settings below apply to it, and menuItem finds it by name.
            items_[text(entry.name)] = action;
            break;
        }
        case Kind::Item:
            action = parent->addAction(text(entry.fixedCaption));
            action->setObjectName(text(entry.name));
            items_[text(entry.name)] = action;
            break;
        case Kind::Separator:
            // Separators get no map entry and can be reached only through their menu.
            action = parent->addSeparator();
            break;
        }
        if (!entry.shortcut.empty())
            action->setShortcut(QKeySequence(text(entry.shortcut)));
        action->setCheckable(entry.checkable);
        // A hidden item's own shortcut does nothing (Qt disables the shortcut of a hidden action).
        action->setVisible(entry.visible);
    }
}

void mdifrmMain::buildToolbar()
{
    using namespace mainmenus;
    tlbMdiFrmMain = addToolBar(QString());
    tlbMdiFrmMain->setObjectName(QStringLiteral("tlbMdiFrmMain"));
    tlbMdiFrmMain->setMovable(false);
    tlbMdiFrmMain->setFloatable(false);
    tlbMdiFrmMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tlbMdiFrmMain->setIconSize(QSize(24, 24));
    // Every position, button or separator, is stored by index in toolbarPositions_, one slot for
    // each of the table's 17 entries.
    for (size_t i = 0; i < ToolbarItems.size(); ++i) {
        const ToolbarEntry &entry = ToolbarItems[i];
        QAction *action = nullptr;
        if (entry.key.empty()) {
            action = tlbMdiFrmMain->addSeparator();
        } else {
            QPixmap picture;
            // A missing or unreadable resource leaves a null pixmap. The button then has no icon,
            // but it still gets its caption from SetSoftFace.
            if (!entry.image.empty())
                if (const std::optional<QByteArray> bytes = paths::readResource(text(entry.image)))
                    picture.loadFromData(*bytes);
            action = tlbMdiFrmMain->addAction(QIcon(picture), QString());
            const QString key = text(entry.key);
            action->setData(key);
            toolButtons_[key] = action;
            // The key is captured by value, and a click dispatches by that name in
            // tlbMdiFrmMain_ButtonClick rather than through the menu actions.
            connect(action, &QAction::triggered, this, [this, key] { tlbMdiFrmMain_ButtonClick(key); });
        }
        action->setVisible(entry.visible);
        toolbarPositions_[i] = action;
    }
}

void mdifrmMain::buildStatusBar()
{
    // Panel 1 (lock and note text) is at least 160 px wide and panel 2 (the port) at least 80 px.
    // Panel 3 (the file name) takes the spare width with stretch 1.
    const std::array<int, 3> minimumWidths{160, 80, 0};
    for (size_t i = 0; i < sbrStatus.size(); ++i) {
        sbrStatus[i] = new QLabel(this);
        sbrStatus[i]->setMinimumWidth(minimumWidths[i]);
        sbrStatus[i]->setContentsMargins(4, 0, 4, 0);
        statusBar()->addWidget(sbrStatus[i], i == 2 ? 1 : 0);
    }
    statusBar()->setSizeGripEnabled(true);
}

void mdifrmMain::connectHandlers()
{
    // Each handler is tied to its item by object name through items_.at.
    const std::pair<const char *, void (mdifrmMain::*)()> handlers[] = {
        {"mnuFileNew", &mdifrmMain::mnuFileNew_Click},
        {"mnuFileOpen", &mdifrmMain::mnuFileOpen_Click},
        {"mnuFileSave", &mdifrmMain::mnuFileSave_Click},
        {"mnuFileSaveAs", &mdifrmMain::mnuFileSaveAs_Click},
        {"mnuExit", &mdifrmMain::mnuExit_Click},
        {"mnuReadFre", &mdifrmMain::mnuReadFre_Click},
        {"mnuWriteFre", &mdifrmMain::mnuWriteFre_Click},
        {"mnuCommunicate", &mdifrmMain::mnuCommunicate_Click},
        {"mnuLockFace", &mdifrmMain::mnuLockFace_Click},
        {"mnuChLock", &mdifrmMain::mnuChLock_Click},
        {"mnuAboutSoft", &mdifrmMain::mnuAboutSoft_Click},
        {"mnuShowErr", &mdifrmMain::mnuShowErr_Click},
        {"mnuHelpTopic", &mdifrmMain::mnuHelpTopic_Click},
    };
    for (const auto &[name, handler] : handlers)
        connect(items_.at(QString::fromLatin1(name)), &QAction::triggered, this, handler);
    // Each language item passes its own number: mnuLangSel0 gives 1, mnuLangSel1 gives 2 and
    // mnuLangSel2 gives 3. The menu table lists them in the order Sel0, Sel2, Sel1. The
    // init-capture copies the structured binding into the lambda.
    const std::pair<const char *, int16_t> languages[] = {{"mnuLangSel0", 1}, {"mnuLangSel1", 2}, {"mnuLangSel2", 3}};
    for (const auto &[name, language] : languages)
        connect(items_.at(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, language = language] { mnuLangSel_Click(language); });
}

void mdifrmMain::keepChannelLockShortcut()
{
    // The item sits in a menu that is never shown; attached to the window as well, its shortcut
    // reaches it wherever the focus is.
    addAction(items_.at(QStringLiteral("mnuChLock")));
}

// An unknown name gives null instead of throwing. Several callers dereference the result directly,
// so their names must match the table.
QAction *mdifrmMain::menuItem(const QString &name) const
{
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

QMenu *mdifrmMain::menu(const QString &name) const
{
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

QAction *mdifrmMain::toolButton(const QString &key) const
{
    const auto found = toolButtons_.find(key);
    return found == toolButtons_.end() ? nullptr : found->second;
}

// Panels are numbered 1 to 3. Any other number reads as empty, and a write to it is ignored.
QString mdifrmMain::panelText(int panel) const
{
    return panel >= 1 && panel <= 3 ? sbrStatus[size_t(panel - 1)]->text() : QString();
}

void mdifrmMain::setPanelText(int panel, const QString &value)
{
    if (panel >= 1 && panel <= 3)
        sbrStatus[size_t(panel - 1)]->setText(value);
}

// ---- Start-up -------------------------------------------------------------------------------

void mdifrmMain::SoftInit()
{
    // The channel window is created before its band colours are read and its band texts are set.
    // The lock is restored only after that window is shown, so LockFaceOperate finds it loaded and
    // can set its grid and frames.
    try {
        settleSerialPort();
        DefColorText = modMain::ReadIniString(SettingsKeys::DefColor);
        // The first touch of the channel window creates it and runs its load handler.
        frmChMem &chMem = ChMemWindow();
        // Each band colour is stored as the number of the text colour that txtFreBand[0] or
        // txtFreBand[2] currently draws with.
        FreBandAColor = QString::number(colorNumber(chMem.txtFreBand[0]->palette().color(QPalette::Text)));
        FreBandBColor = QString::number(colorNumber(chMem.txtFreBand[2]->palette().color(QPalette::Text)));
        applyBandSettings();
        CurFileName = DefFileName;
        setPanelText(3, FaceText[85] + CurFileName);
        NewRdWrCode.fill(0xFF);
        modChMem::InitVolumeSeqTbl();
        GenerateDatFolder();
        mdimoduMain::SetSoftFace();
        chMem.InitChMem();
        showChannelWindow();
        restoreLock();
        // Rows run from 1 to MaxChannelRows. The first 6 bytes of each row's NameBuf entry become
        // 0xFF, and index 0 is left untouched.
        for (int ch = 1; ch <= modChMem::MaxChannelRows; ++ch)
            std::fill_n(modChMem::NameBuf[size_t(ch)].begin(), 6, uint8_t(0xFF));
        readVolumeMode();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->SoftInit"), modShowErr::CurrentExceptionText());
    }
    // Whatever happened above, the program comes up: the main window shows and the splash,
    // which stays above every window, goes.
    try {
        sizeAndShow();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->SoftInit"), modShowErr::CurrentExceptionText());
    }
    // This sits outside both try blocks, so the splash goes even when showing the main window
    // fails. UnloadSplashWindow defers the deletion, because this code runs inside the splash's
    // own timer handler.
    UnloadSplashWindow();
}

void mdifrmMain::settleSerialPort()
{
    using namespace modCommun;
    // A missing, non-numeric or out-of-range COM value is logged and COM1 is used; for example, 0
    // or 17 both give COM1.
    const std::optional<int32_t> configured = modMain::GetIniInt(SettingsKeys::Com);
    int16_t port = 1;
    if (configured && *configured >= 1 && *configured <= 16) {
        port = int16_t(*configured);
    } else {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->SoftInit"),
                            QStringLiteral("[Config] COM \"%1\" is no port 1-16; COM1 is used")
                                .arg(modMain::ReadIniString(SettingsKeys::Com)));
    }
    CurComPort = port;
    CheckComPort(CurComPort);
    // When the probe leaves the configured port at state -1, AutoSelectCom takes over and the
    // remaining ports are not probed here.
    if (ComPortState[size_t(CurComPort)] == -1) {
        AutoSelectCom();
        return;
    }
    // The transfers fall back only to ports known to be present: learn the others now, as the
    // port chooser does whenever it opens. The configured port was just probed; opening it
    // again would only toggle the cable's lines once more.
    for (int16_t other = 1; other <= 16; ++other)
        if (other != CurComPort)
            CheckComPort(other);
}

void mdifrmMain::applyBandSettings()
{
    frmChMem &chMem = ChMemWindow();
    // Each band text box is filled from its own key. The loop bound is the size of the key array,
    // so txtFreBand needs at least that many boxes.
    for (size_t i = 0; i < SettingsKeys::FreBandFre.size(); ++i)
        chMem.txtFreBand[i]->setText(modMain::ReadIniString(SettingsKeys::FreBandFre[i]));
}

void mdifrmMain::showChannelWindow()
{
    frmChMem &chMem = ChMemWindow();
    // The subwindow is created only once; later calls just maximise and show it again.
    if (!chMemSubWindow) {
        chMemSubWindow = mdiArea->addSubWindow(&chMem, Qt::FramelessWindowHint);
        // The channel window is destroyed by its own accessor, never by closing its frame.
        chMemSubWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        // The frame's close shortcut (Ctrl+W on this desktop) would compete with Program > Write.
        if (QMenu *systemMenu = chMemSubWindow->systemMenu())
            for (QAction *action : systemMenu->actions())
                action->setShortcuts({});
        chMemSubWindow->setSystemMenu(nullptr);
    }
    chMemSubWindow->showMaximized();
    chMem.show();
}

void mdifrmMain::restoreLock()
{
    ChLockState = modMain::ReadIniString(SettingsKeys::ChannelLock);
    // Only the exact text ShowLock ticks both lock items. Any other value, or a missing one,
    // leaves the interface unlocked, and -1 is the locked argument of LockFaceOperate.
    setLockTicks(ChLockState == QLatin1String("ShowLock"));
    LockFaceOperate(menuItem(QStringLiteral("mnuChLock"))->isChecked() ? -1 : 0);
}

void mdifrmMain::readVolumeMode()
{
    const std::optional<int32_t> mode = modMain::GetIniInt(SettingsKeys::VolumeMode);
    // The value must fit in int16_t. For example, 40000 is logged like a non-number and 0 is used.
    if (mode && *mode >= INT16_MIN && *mode <= INT16_MAX) {
        CurVolumeMode = int16_t(*mode);
        return;
    }
    modShowErr::ShowErr(QStringLiteral("mdifrmMain->SoftInit"),
                        QStringLiteral("[Setting] VolumeMode \"%1\" is not a number; 0 is used")
                            .arg(modMain::ReadIniString(SettingsKeys::VolumeMode)));
    CurVolumeMode = 0;
}

void mdifrmMain::sizeAndShow()
{
    // The frame is centred on the window's previous centre once the window has been shown, and
    // otherwise on the screen's available area. It is then moved right and down as needed, so its
    // top-left never lies above or to the left of that area.
    const QSize size(twipsToPixels(this, MainWidthTwips), twipsToPixels(this, MainHeightTwips));
    QRect frame(QPoint(0, 0), size);
    // The window keeps its centre; before it was ever shown that is the screen's centre.
    const QScreen *shownOn = screen();
    // Without a screen, the fallback rectangle has the window's size at the origin, so a first
    // showing lands at 0,0.
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect(QPoint(0, 0), size);
    frame.moveCenter(everShown_ ? geometry().center() : available.center());
    frame.moveTopLeft(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    setGeometry(frame);
    show();
    everShown_ = true;
}

// ---- Commands -------------------------------------------------------------------------------

namespace {

// Commits a tone still being typed into the channel grid.
void commitPendingToneEdit()
{
    if (ChMemWindowLoaded())
        ChMemWindow().cboGridChCtdcs_LostFocus();
}

} // namespace

// New, Open, Save, Save As, restore-defaults and the port chooser check this first; true makes the
// command do nothing.
bool mdifrmMain::refusedWhileTransferring() const
{
    // A command run from a handler during a transfer's pumped wait would change the image or
    // the port under the running transfer.
    return modCommun::TransferRunning();
}

void mdifrmMain::mnuFileNew_Click()
{
    NewFile();
}

void mdifrmMain::mnuFileOpen_Click()
{
    OpenFile(QString());
}

void mdifrmMain::mnuFileSave_Click()
{
    // A tone still being typed into the grid is committed first, so the saved data includes it.
    commitPendingToneEdit();
    SaveFile();
}

void mdifrmMain::mnuFileSaveAs_Click()
{
    commitPendingToneEdit();
    SaveAsFile();
}

void mdifrmMain::mnuExit_Click()
{
    ExitSoft(true);
}

void mdifrmMain::mnuReadFre_Click()
{
    // Refused by the dialog itself while a transfer runs.
    frmCommun::ShowModal(frmCommun::Mode::Read, this);
}

void mdifrmMain::mnuWriteFre_Click()
{
    // The Write mode commits the pending tone edit before the dialog opens.
    frmCommun::ShowModal(frmCommun::Mode::Write, this);
}

void mdifrmMain::mnuCommunicate_Click()
{
    if (refusedWhileTransferring())
        return;
    frmToolCom::ShowChooser(this);
    // Panel 2 is rewritten from CurComPort afterwards, whether or not the chooser changed the
    // port.
    setPanelText(2, QStringLiteral("COM%1").arg(modCommun::CurComPort));
}

void mdifrmMain::mnuAboutSoft_Click()
{
    frmAboutSoft::ShowAbout();
}

void mdifrmMain::mnuShowErr_Click()
{
    try {
        frmShowErr::ShowList();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->mnuShowErr_Click"), modShowErr::CurrentExceptionText());
    }
}

void mdifrmMain::mnuHelpTopic_Click()
{
    Help();
}

void mdifrmMain::tlbMdiFrmMain_ButtonClick(const QString &key)
{
    // Compared exactly, in this order; the first match acts.
    const std::pair<const char *, void (mdifrmMain::*)()> actions[] = {
        {"FileNew", &mdifrmMain::mnuFileNew_Click},
        {"FileOpen", &mdifrmMain::mnuFileOpen_Click},
        {"FileSave", &mdifrmMain::mnuFileSave_Click},
        {"Write", &mdifrmMain::mnuWriteFre_Click},
        {"Read", &mdifrmMain::mnuReadFre_Click},
        {"Com", &mdifrmMain::mnuCommunicate_Click},
        {"Help", &mdifrmMain::mnuHelpTopic_Click},
        {"Exit", &mdifrmMain::mnuExit_Click},
        // Print: nothing to print.
        {"Print", nullptr},
    };
    try {
        // A key that is not in the list falls through and does nothing.
        for (const auto &[name, action] : actions) {
            if (key != QLatin1String(name))
                continue;
            if (action)
                (this->*action)();
            return;
        }
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->tlbmdifrmMain_ButtonClick"), modShowErr::CurrentExceptionText());
    }
}

void mdifrmMain::tmrNoteStatus_Timer()
{
    // The timer is stopped here, so panel 1 is reset once for each start of the timer.
    tmrNoteStatus->stop();
    setPanelText(1, FaceText[94]);
}

// ---- Main-window texts ----------------------------------------------------------------------

namespace mdimoduMain {

void SetSoftFace()
{
    using namespace mainmenus;
    try {
        mdifrmMain &main = MainWindow();
        // Entries with caption -1, including every separator, keep their fixed caption. Menus are
        // looked up in menus_ and everything else in items_, and both results are dereferenced
        // without a null check.
        for (const MenuEntry &entry : MenuItems) {
            if (entry.caption < 0)
                continue;
            const QString caption = FaceText[size_t(entry.caption)];
            if (entry.kind == Kind::Menu)
                main.menu(text(entry.name))->setTitle(caption);
            else
                main.menuItem(text(entry.name))->setText(caption);
        }
        // Only keyed positions are buttons. Each takes its table entry as caption; for example,
        // FileOpen uses entry 1.
        for (const ToolbarEntry &entry : ToolbarItems)
            if (!entry.key.empty())
                main.toolButton(text(entry.key))->setText(FaceText[size_t(entry.caption)]);
        main.setWindowTitle(FaceText[16]);
        main.setPanelText(1, FaceText[94]);
        // Panel 2 shows the port as COM followed by its number, for example COM3.
        main.setPanelText(2, QStringLiteral("COM%1").arg(modCommun::CurComPort));
        main.setPanelText(3, FaceText[85] + CurFileName);
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdimoduMain->SetSoftFace"), modShowErr::CurrentExceptionText());
    }
}

} // namespace mdimoduMain
