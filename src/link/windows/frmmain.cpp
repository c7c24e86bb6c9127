/*
 * Runs the engineering memory window's lifetime and its handlers. One instance lives in a
 * function-local static slot; it is created and loaded on demand, and destroyed only when none of
 * its handlers is running (handlerDepth_ is 0). Form_Load fills the lists and installs hooks that
 * route link-core callbacks into the window, and unload removes them and resets frmMainState.
 * showState writes frmMainState into the controls with handlers muted by showingState_, while the
 * click handlers write the user's changes back. Every transfer start goes through refusedWhileBusy
 * and a HandlerScope, so a running operation blocks new starts and keeps the window object alive.
 */
#include "link/windows/frmmain.h"

#include "factory/adjustdisplay.h"
#include "factory/firmwarecatalogue.h"
#include "link/radiooperation.h"
#include "link/rangefill.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/windows/frmpartfill.h"
#include "link/windows/frmtoolcom.h"
#include "link/windows/handlerscope.h"
#include "link/windows/linkwindows.h"
#include "link/windows/memorygrid.h"
#include "link/windows/operationoutcome.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using modCommun::frmMainState;
using modCommun::OperationKind;
using modCommun::RamMemory;

namespace {

// The single slot the window lives in; being a function-local static, it is built on first use and
// shared by EngineeringWindow, EngineeringWindowLoaded and UnloadEngineeringWindow.
std::unique_ptr<frmMain> &windowSlot()
{
    static std::unique_ptr<frmMain> window;
    return window;
}

// Plain, and any colour not listed, gives an invalid QColor, which showState reads as "no filled
// background".
QColor PageBoxBackground(modCommun::PageBoxColour colour)
{
    switch (colour) {
    case modCommun::PageBoxColour::Blue:
        return QColor(0, 0, 255);
    case modCommun::PageBoxColour::Red:
        return QColor(255, 0, 0);
    case modCommun::PageBoxColour::Yellow:
        return QColor(255, 255, 0);
    case modCommun::PageBoxColour::Magenta:
        return QColor(255, 0, 255);
    case modCommun::PageBoxColour::Plain:
        break;
    }
    return QColor();
}

// An address list item: the address in decimal, " 0x" and in hexadecimal ("48 0x30").
QStringList AddressItems(int32_t first, int32_t last)
{
    // For first 0xF0 and last 0xFF this yields 16 items, "240 0xF0" to "255 0xFF"; when last is
    // below first the loop does not run and the list is empty.
    QStringList items;
    items.reserve(last - first + 1);
    for (int32_t a = first; a <= last; ++a)
        items.append(QStringLiteral("%1 0x%2").arg(a).arg(QString::number(a, 16).toUpper()));
    return items;
}

// The list's chosen index, or nullopt while nothing is chosen (ListIndex below 0); frmMainState
// keeps its address ranges in this form.
std::optional<int32_t> Position(const ComboList *list)
{
    return list->ListIndex() >= 0 ? std::optional<int32_t>(list->ListIndex()) : std::nullopt;
}

// Leaves the list untouched when no position is stored or the stored one lies past its items, for
// example after the lists were refilled with fewer entries.
void SelectPosition(ComboList *list, const std::optional<int32_t> &position)
{
    if (position && *position < list->ListCount())
        list->setListIndex(*position);
}

} // namespace

// What a transfer changes, shown while the window is loaded.
class frmMain::View : public modCommun::TransferView {
public:
    // Forwards the link core's TransferView calls to the window; installHooks registers it and
    // removeHooks unregisters it, so it is called only while the window is loaded.
    explicit View(frmMain &window) : w_(window) {}

    // Any change to the transfer state redraws both the controls and the grids from frmMainState
    // and the images.
    void transferWindowChanged() override
    {
        w_.showState();
        w_.refreshGrids();
    }
    void MarkGridCells(int16_t mode, int16_t grid, int32_t start, int32_t count) override
    {
        w_.MarkGridCells(mode, grid, start, count);
    }
    void scrollFlashGridTo(int32_t row) override { w_.vsfgGridFlash->ShowCell(row, 1); }
    void ramImageToGrid(modCommun::RamMemory memory, int32_t first, int32_t last) override
    {
        // Every memory other than Internal goes to the external RAM grid.
        if (memory == modCommun::RamMemory::Internal)
            w_.InRamImageToGrid(first, last);
        else
            w_.ExtRamImageToGrid(first, last);
    }
    // Stopping before starting makes the next tick count from now, with the interval the link core
    // has just stored.
    void autoWriteTimerRearmed() override
    {
        w_.tmrAutoWr->stop();
        w_.tmrAutoWr->setInterval(frmMainState.tmrAutoWrInterval);
        w_.tmrAutoWr->start();
    }

private:
    // The window owns this View through view_, so the reference outlives every call made through
    // it.
    frmMain &w_;
};

// Three cases. A closed window with no handler running is destroyed and built anew. A closed
// window still inside one of its handlers cannot be destroyed under that handler, so it is loaded
// again in place. A missing window is created. Form_Load runs in each of these cases, and the
// window is left hidden.
frmMain &EngineeringWindow()
{
    auto &window = windowSlot();
    // Only a window that is both closed and free of running handlers may be destroyed here.
    if (window && window->unloaded_ && window->handlerDepth_ == 0)
        window.reset();
    if (window && window->unloaded_) {
        // Closed from inside one of its own handlers, which still runs: load it again in place.
        window->unloaded_ = false;
        window->Form_Load();
    }
    if (!window) {
        window.reset(new frmMain);
        window->Form_Load();
    }
    return *window;
}

// A closed window that is still waiting for its handlers to end counts as not loaded.
bool EngineeringWindowLoaded()
{
    return windowSlot() && !windowSlot()->unloaded_;
}

// While a transfer runs, Form_QueryUnload refuses and the window stays loaded. Otherwise it is
// unloaded, and it is destroyed only if no handler runs. If one does, the object stays marked
// unloaded until a later call here or to EngineeringWindow finds none running.
void UnloadEngineeringWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    if (!window->unloaded_) {
        if (!window->Form_QueryUnload())
            return;
        window->unload();
    }
    if (window->handlerDepth_ == 0)
        window.reset();
}

// view_ is made in the initializer list, before any hook could use it; the controls must exist
// before connectHandlers wires them.
frmMain::frmMain() : QWidget(nullptr), view_(std::make_unique<View>(*this))
{
    buildControls();
    connectHandlers();
}

frmMain::~frmMain()
{
    // Every hook captures this; an unloaded window has already removed them, so only a
    // still-loaded one removes them here before it dies.
    if (!unloaded_)
        removeHooks();
}

// ---- Load and close -------------------------------------------------------------------------

void frmMain::Form_Load()
{
    // Any language outside 1..3 falls back to 3 before the face texts load.
    if (CurLanguage < 1 || CurLanguage > 3)
        CurLanguage = 3;
    modSoftFace::LoadFaceText();

    // The engineering switch of the adjust windows' display.
    const std::optional<int32_t> tm = modMain::GetIniInt(SettingsKeys::Tm);
    if (!tm)
        modShowErr::ShowErr(QStringLiteral("frmMain->Form_Load"), QStringLiteral("[Config] Tm is no number; taken as 0"));
    // TmFlag becomes -1 only when Tm reads exactly 1. A value of 2, or a missing or non-numeric
    // entry (logged above), gives 0.
    TmFlag = tm.value_or(0) == 1 ? -1 : 0;

    // The page list holds "0" to PageBoxCount - 1, and the last page starts selected.
    QStringList pages;
    for (int p = 0; p < modCommun::PageBoxCount; ++p)
        pages.append(QString::number(p));
    cboFlashPage->setItems(pages);
    cboFlashPage->setListIndex(modCommun::PageBoxCount - 1);

    modPartFill::FillStartAddr = modPartFill::DefaultFillStart;
    modPartFill::FillEndAddr = modPartFill::DefaultFillEnd;
    txtAddrNote->setText(QString());

    // The link core built its tables at start; the catalogue is filled once, so versions the
    // firmware window set aside stay set aside.
    if (!modFlashSoft::FlashSoftTblFilled)
        modFlashSoft::InitFlashSoftTbl();

    // The controls are drawn from the state before the hooks are installed, which comes last.
    refreshGrids();
    showState();
    installHooks();
}

bool frmMain::Form_QueryUnload()
{
    // Closing is refused for as long as any radio operation runs, whoever started it.
    return !modCommun::TransferRunning();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open; an accepted close runs unload, so the next
    // EngineeringWindow call loads it again.
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    unload();
}

void frmMain::unload()
{
    // The timer stops first so that no tick can start a write after the state is reset. The window
    // is hidden rather than deleted because a handler of it may still be running.
    tmrAutoWr->stop();
    frmMainState = modCommun::TransferWindowState{};
    removeHooks();
    unloaded_ = true;
    hide();
}

void frmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The images may have changed while the window was hidden, so every grid is refilled each time
    // it is shown.
    refreshGrids();
}

void frmMain::installHooks()
{
    // The range hook's two arguments are ignored; the whole flash grid is refreshed.
    RangeHookHandler() = [this](int32_t, int32_t) { flash_->refresh(); };
    ShowFlashChangeHandler() = [this] { ShowFlashChange(); };
    modLinkWindows::ShowEngineeringPortCaption = [this](const QString &caption) { cmdPort->setText(caption); };
    modLinkWindows::ShowTransferWindowStatus = [this](const QString &text) { lblComStatus->setText(text); };
    modCommun::registerTransferView(view_.get());
    // The watch calls showStartButtons each time an operation starts or ends, for as long as
    // busyWatch_ holds it.
    busyWatch_.emplace([this] { showStartButtons(); });
}

void frmMain::removeHooks()
{
    // Clears each hook that installHooks set, so that no callback capturing this remains;
    // resetting busyWatch_ ends the watch.
    RangeHookHandler() = nullptr;
    ShowFlashChangeHandler() = nullptr;
    modLinkWindows::ShowEngineeringPortCaption = nullptr;
    modLinkWindows::ShowTransferWindowStatus = nullptr;
    modCommun::unregisterTransferView(view_.get());
    busyWatch_.reset();
}

// ---- State ----------------------------------------------------------------------------------

void frmMain::showState()
{
    const modCommun::TransferWindowState &s = frmMainState;
    // A counter rather than a flag, so a showState nested inside another leaves the handlers muted
    // until the outer call ends.
    ++showingState_;
    for (int p = 0; p < modCommun::PageBoxCount; ++p) {
        CheckBox *box = chkFlashPage[size_t(p)];
        const modCommun::PageBox &state = s.chkFlashPage[size_t(p)];
        box->setValue(state.ticked ? 1 : 0);
        box->setEnabled(state.enabled);
        const QColor background = PageBoxBackground(state.colour);
        // Only coloured boxes fill their background; a plain box draws none, whatever its palette
        // holds.
        box->setAutoFillBackground(background.isValid());
        if (background.isValid()) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, background);
            box->setPalette(palette);
        }
    }
    showStartButtons();
    QFont font = cmdReadFlash->font();
    font.setBold(s.cmdReadFlashBold);
    cmdReadFlash->setFont(font);
    chkStopCom->setValue(s.chkStopComTicked ? 1 : 0);
    chkStopCom->setVisible(s.chkStopComVisible);
    chkSoftShowGrid->setValue(s.chkSoftShowGrid ? 1 : 0);
    chkGridFlashColor->setValue(s.chkGridFlashColor);
    chkGridInRamColor->setValue(s.chkGridInRamColor);
    chkGridExtRamColor->setValue(s.chkGridExtRamColor);
    chkAutoWr->setValue(s.tmrAutoWrEnabled ? 1 : 0);
    txtWrInterval->setText(s.txtWrInterval);
    txtWrRightCnt->setText(QString::number(s.txtWrRightCnt));
    SelectPosition(cboWrInRamFir, s.wrInRam.first);
    SelectPosition(cboWrInRamLast, s.wrInRam.last);
    SelectPosition(cboRdInRamFir, s.rdInRam.first);
    SelectPosition(cboRdInRamLast, s.rdInRam.last);
    SelectPosition(cboWrExtRamFir, s.wrExtRam.first);
    SelectPosition(cboWrExtRamLast, s.wrExtRam.last);
    SelectPosition(cboRdExtRamFir, s.rdExtRam.first);
    SelectPosition(cboRdExtRamLast, s.rdExtRam.last);
    --showingState_;
}

// Each start button is enabled only when its frmMainState flag is set and no operation runs; the
// busy watch also calls this on every start and end.
void frmMain::showStartButtons()
{
    const modCommun::TransferWindowState &s = frmMainState;
    const bool idle = !modCommun::TransferRunning();
    ShowStartControl(cmdWriteFlash, s.cmdWriteFlashEnabled && idle);
    ShowStartControl(cmdReadFlash, s.cmdReadFlashEnabled && idle);
    ShowStartControl(cmdWrInRam, s.cmdWrInRamEnabled && idle);
    ShowStartControl(cmdRdInRam, s.cmdRdInRamEnabled && idle);
    ShowStartControl(cmdWrExtRam, s.cmdWrExtRamEnabled && idle);
    ShowStartControl(cmdRdExtRam, s.cmdRdExtRamEnabled && idle);
    // Not the stop box: it is how a failing write is ended while it runs.
    for (QPushButton *button : {cmdFlashPageAll, cmdZero, cmdReadDat, cmdPort})
        ShowStartControl(button, idle);
}

void frmMain::pageBoxClicked(int page)
{
    // A change made by showState itself is not written back.
    if (showingState_)
        return;
    // Ticks that change in the middle of a transfer would change the pages it is moving.
    if (modCommun::TransferRunning()) {
        // During a transfer the click is undone by redrawing every box from the unchanged state.
        showState();
        return;
    }
    frmMainState.chkFlashPage[size_t(page)].ticked = chkFlashPage[size_t(page)]->Value() == 1;
}

// Example: picking 10 in a first list whose last list shows 5 moves the first list to 5. Picking 3
// in a last list whose first list shows 7 moves the last list to 7.
void frmMain::addressListClicked(ComboList *list, ComboList *partner, bool isFirst)
{
    if (showingState_)
        return;
    // The first address never lies above the last one: the list just chosen gives way.
    if (isFirst ? partner->ListIndex() < list->ListIndex() : list->ListIndex() < partner->ListIndex())
        list->setListIndex(partner->ListIndex());
    // All four ranges are read back, not only the pair that changed, and a list with nothing
    // chosen stores nullopt.
    frmMainState.wrInRam = {Position(cboWrInRamFir), Position(cboWrInRamLast)};
    frmMainState.rdInRam = {Position(cboRdInRamFir), Position(cboRdInRamLast)};
    frmMainState.wrExtRam = {Position(cboWrExtRamFir), Position(cboWrExtRamLast)};
    frmMainState.rdExtRam = {Position(cboRdExtRamFir), Position(cboRdExtRamLast)};
}

// ---- Buttons --------------------------------------------------------------------------------

bool frmMain::refusedWhileBusy(OperationKind kind)
{
    // Nothing is refused while idle, and the status label is left as it is.
    if (!modCommun::TransferRunning())
        return false;
    // The label must not go on showing an earlier outcome for this start. The running
    // operation's own texts, shown here too, replace the refusal as they come.
    lblComStatus->setText(BusyRefusalText(kind));
    return true;
}

void frmMain::runTransfer(void (*transfer)(), OperationKind kind)
{
    if (refusedWhileBusy(kind))
        return;
    // The transfer pumps events, and the window may be closed meanwhile. The scope raises
    // handlerDepth_ for the run so the object is not destroyed under it, and lowers it again on
    // return.
    const HandlerScope running(handlerDepth_);
    RunShowingOutcome(lblComStatus, kind, transfer);
}

void frmMain::runRamTransfer(void (*transfer)(), OperationKind kind, const modCommun::AddressRange &lists, RamMemory memory)
{
    if (refusedWhileBusy(kind))
        return;
    // The lists stay empty until one of the address boxes fills them: the refusal says so where
    // the outcome shows, not only in the log.
    if (!modCommun::RamRangeChosen(lists, memory)) {
        // The text is the kind's failure outcome followed by the missing-range note, and no
        // transfer starts.
        lblComStatus->setText(modCommun::OutcomeText(kind, false) + QStringLiteral(": no address range chosen"));
        return;
    }
    runTransfer(transfer, kind);
}

// The flash buttons need no range; the RAM buttons pass the range of their own pair of lists.
void frmMain::cmdWriteFlash_Click() { runTransfer(modCommun::cmdWriteFlash_Click, OperationKind::Write); }
void frmMain::cmdReadFlash_Click() { runTransfer(modCommun::cmdReadFlash_Click, OperationKind::Read); }
void frmMain::cmdWrInRam_Click()
{
    runRamTransfer(modCommun::cmdWrInRam_Click, OperationKind::Write, frmMainState.wrInRam, RamMemory::Internal);
}
void frmMain::cmdRdInRam_Click()
{
    runRamTransfer(modCommun::cmdRdInRam_Click, OperationKind::Read, frmMainState.rdInRam, RamMemory::Internal);
}
void frmMain::cmdWrExtRam_Click()
{
    runRamTransfer(modCommun::cmdWrExtRam_Click, OperationKind::Write, frmMainState.wrExtRam, RamMemory::External);
}
void frmMain::cmdRdExtRam_Click()
{
    runRamTransfer(modCommun::cmdRdExtRam_Click, OperationKind::Read, frmMainState.rdExtRam, RamMemory::External);
}

void frmMain::cmdFlashPageAll_Click()
{
    if (modCommun::TransferRunning())
        return;
    // The caption is the toggle. Under SelectAllCaption every box is ticked, disabled ones
    // included, and the caption becomes SelectNoneCaption; under any other caption every box is
    // unticked.
    const bool tickAll = cmdFlashPageAll->text() == SelectAllCaption;
    for (modCommun::PageBox &box : frmMainState.chkFlashPage)
        box.ticked = tickAll;
    cmdFlashPageAll->setText(tickAll ? SelectNoneCaption : SelectAllCaption);
    showState();
}

void frmMain::cmdZero_Click()
{
    if (modCommun::TransferRunning())
        return;
    // The stored count is reset, and showState writes the 0 into its text box.
    frmMainState.txtWrRightCnt = 0;
    showState();
}

// Examples: with an interval of 1500 already stored, "abc" keeps 1500 and the timer starts. "0"
// with nothing valid stored is logged and the box is unticked again.
void frmMain::chkAutoWr_Click()
{
    if (showingState_)
        return;
    // Counts as a running handler across the immediate write below, which pumps events.
    const HandlerScope running(handlerDepth_);
    modCommun::TransferWindowState &s = frmMainState;
    tmrAutoWr->stop();
    if (chkAutoWr->Value() != 1) {
        s.tmrAutoWrEnabled = false;
        return;
    }
    // An interval that is no whole number above 0 keeps the one the timer had.
    bool isNumber = false;
    const int interval = txtWrInterval->text().trimmed().toInt(&isNumber);
    if (isNumber && interval > 0)
        s.tmrAutoWrInterval = interval;
    // Reached only when neither the text nor any earlier setting gave an interval above 0.
    if (s.tmrAutoWrInterval <= 0) {
        modShowErr::ShowErr(QStringLiteral("frmMain->chkAutoWr_Click"),
                            QStringLiteral("the interval \"%1\" is no whole number of milliseconds above 0").arg(txtWrInterval->text()));
        // Muted so that unticking the box does not run this handler again.
        ++showingState_;
        chkAutoWr->setValue(0);
        --showingState_;
        return;
    }
    s.tmrAutoWrEnabled = true;
    tmrAutoWr->setInterval(s.tmrAutoWrInterval);
    tmrAutoWr->start();
    // The first write starts at once rather than one interval later, unless an operation is
    // already running.
    if (!modCommun::TransferRunning())
        cmdWriteFlash_Click();
}

void frmMain::tmrAutoWr_Timer()
{
    // A tick that arrives during a transfer is skipped, not queued.
    if (!modCommun::TransferRunning())
        cmdWriteFlash_Click();
}

// The index is ignored: the box on either RAM tab refills the lists of both memories.
void frmMain::chkInitInExtRamAddr_Click(int)
{
    if (showingState_)
        return;
    const int32_t inFirst = modCommun::InRamFirstAddress;
    const QStringList inItems = AddressItems(inFirst, 0xFF);
    for (ComboList *list : {cboWrInRamFir, cboWrInRamLast, cboRdInRamFir, cboRdInRamLast})
        list->setItems(inItems);
    // Index 0xFF - inFirst is the item for 0xFF; with inFirst 0x30 the lists hold 208 items and
    // index 207 is "255 0xFF".
    cboWrInRamLast->setListIndex(0xFF - inFirst);
    cboRdInRamLast->setListIndex(0xFF - inFirst);
    cboWrInRamFir->setListIndex(0);
    cboRdInRamFir->setListIndex(0);

    const QStringList extItems = AddressItems(0, modCommun::ExtRamListSize - 1);
    for (ComboList *list : {cboWrExtRamFir, cboWrExtRamLast, cboRdExtRamFir, cboRdExtRamLast})
        list->setItems(extItems);
    // The external range starts at 0, so index 0xFF is address 255.
    cboWrExtRamLast->setListIndex(0xFF);
    cboRdExtRamLast->setListIndex(0xFF);
    cboWrExtRamFir->setListIndex(0);
    cboRdExtRamFir->setListIndex(0);
}

void frmMain::sstabData_Click()
{
    // setCurrentIndex with the current index emits no currentChanged, so the two strips stop after
    // one round.
    sstabCtl->setCurrentIndex(sstabData->currentIndex());
}

void frmMain::sstabCtl_Click()
{
    const int tab = sstabCtl->currentIndex();
    // Only the Flash, In Ram and Ext Ram tabs (0..2) have data tabs; the Control tab leaves the
    // data tab as it is.
    if (tab >= 0 && tab <= 2)
        sstabData->setCurrentIndex(tab);
}

void frmMain::cmdPort_Click()
{
    if (modCommun::TransferRunning())
        return;
    // Counted as a running handler for as long as the chooser call lasts.
    const HandlerScope running(handlerDepth_);
    frmToolCom::ShowChooser(this);
}

void frmMain::cmdPartFill_Click()
{
    // Modeless and without an owner; a second click only brings it to the front.
    frmPartFill &dialog = PartFillWindow();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}
