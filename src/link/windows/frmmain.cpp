#include "link/windows/frmmain.h"

#include "factory/adjustdisplay.h"
#include "factory/firmwarecatalogue.h"
#include "link/commun.h"
#include "link/rangefill.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/windows/frmpartfill.h"
#include "link/windows/frmtoolcom.h"
#include "link/windows/handlerscope.h"
#include "link/windows/linkwindows.h"
#include "link/windows/memorygrid.h"
#include "platform/paths.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using modCommun::frmMainState;

namespace {

std::unique_ptr<frmMain> &windowSlot()
{
    static std::unique_ptr<frmMain> window;
    return window;
}

const QString SelectAllCaption = QStringLiteral("全选");
const QString SelectNoneCaption = QStringLiteral("全否");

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
    QStringList items;
    items.reserve(last - first + 1);
    for (int32_t a = first; a <= last; ++a)
        items.append(QStringLiteral("%1 0x%2").arg(a).arg(QString::number(a, 16).toUpper()));
    return items;
}

std::optional<int32_t> Position(const ComboList *list)
{
    return list->ListIndex() >= 0 ? std::optional<int32_t>(list->ListIndex()) : std::nullopt;
}

void SelectPosition(ComboList *list, const std::optional<int32_t> &position)
{
    if (position && *position < list->ListCount())
        list->setListIndex(*position);
}

} // namespace

// What a transfer changes, shown while the window is loaded.
class frmMain::View : public modCommun::TransferView {
public:
    explicit View(frmMain &window) : w_(window) {}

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
        if (memory == modCommun::RamMemory::Internal)
            w_.InRamImageToGrid(first, last);
        else
            w_.ExtRamImageToGrid(first, last);
    }
    void autoWriteTimerRearmed() override
    {
        w_.tmrAutoWr->stop();
        w_.tmrAutoWr->setInterval(frmMainState.tmrAutoWrInterval);
        w_.tmrAutoWr->start();
    }

private:
    frmMain &w_;
};

frmMain &EngineeringWindow()
{
    auto &window = windowSlot();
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

bool EngineeringWindowLoaded()
{
    return windowSlot() && !windowSlot()->unloaded_;
}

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

frmMain::frmMain() : QWidget(nullptr), view_(std::make_unique<View>(*this))
{
    buildControls();
    connectHandlers();
}

frmMain::~frmMain()
{
    if (!unloaded_)
        removeHooks();
}

// ---- Controls -------------------------------------------------------------------------------

void frmMain::buildControls()
{
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("PW91烧写文件读写    2012.07.28  V1.0"));

    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    sstabCtl = new QTabWidget(this);
    sstabCtl->addTab(buildFlashTab(), QStringLiteral("Flash"));
    sstabCtl->addTab(buildRamTab(false), QStringLiteral("In Ram"));
    sstabCtl->addTab(buildRamTab(true), QStringLiteral("Ext Ram"));
    sstabCtl->addTab(buildControlTab(), QStringLiteral("Control"));
    left->addWidget(sstabCtl);

    fraFileName = new QGroupBox(this);
    auto *fileLayout = new QHBoxLayout(fraFileName);
    lblFileName = new QLabel(fraFileName);
    lblFileName->setWordWrap(true);
    fileLayout->addWidget(lblFileName);
    left->addWidget(fraFileName);

    auto *statusRow = new QHBoxLayout;
    lblComStatus = new QLabel(this);
    QFont bold = lblComStatus->font();
    bold.setBold(true);
    lblComStatus->setFont(bold);
    imgGreen = new QLabel(this);
    imgGreen->setToolTip(QStringLiteral("通信成功"));
    if (const std::optional<QByteArray> bytes = paths::readResource(QStringLiteral("lamp_green.png"))) {
        QPixmap picture;
        picture.loadFromData(*bytes);
        imgGreen->setPixmap(picture);
    }
    imgGreen->setFixedSize(16, 16);
    imgGreen->setScaledContents(true);
    chkStopCom = new CheckBox(QStringLiteral("Stop Com"), this);
    chkStopCom->hide();
    statusRow->addWidget(imgGreen);
    statusRow->addWidget(lblComStatus, 1);
    statusRow->addWidget(chkStopCom);
    left->addLayout(statusRow);
    outer->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    buildGrids();
    txtAddrNote = new TextBox(this);
    txtAddrNote->setReadOnly(true);
    right->addWidget(sstabData, 1);
    right->addWidget(txtAddrNote);
    outer->addLayout(right, 0);

    tmrAutoWr = new QTimer(this);
    tmrAutoWr->setInterval(0);
}

QWidget *frmMain::buildFlashTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    fraRw = new QGroupBox(QStringLiteral("软件更新"), tab);
    auto *rw = new QVBoxLayout(fraRw);
    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(2);
    boxes->setVerticalSpacing(0);
    for (int p = 0; p < modCommun::PageBoxCount; ++p) {
        chkFlashPage[size_t(p)] = new CheckBox(QString::number(p), fraRw);
        boxes->addWidget(chkFlashPage[size_t(p)], p / 8, p % 8);
    }
    rw->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    cmdFlashPageAll = new QPushButton(SelectAllCaption, fraRw);
    cmdWriteFlash = new QPushButton(QStringLiteral("写入"), fraRw);
    cmdReadFlash = new QPushButton(QStringLiteral("R"), fraRw);
    buttons->addWidget(cmdFlashPageAll);
    buttons->addWidget(cmdWriteFlash);
    buttons->addWidget(cmdReadFlash);
    rw->addLayout(buttons);
    auto *count = new QHBoxLayout;
    lblWrRightCnt = new QLabel(QStringLiteral("写入正确的次数"), fraRw);
    txtWrRightCnt = new TextBox(fraRw);
    txtWrRightCnt->setText(QStringLiteral("0"));
    cmdZero = new QPushButton(QStringLiteral("清零"), fraRw);
    count->addWidget(lblWrRightCnt);
    count->addWidget(txtWrRightCnt);
    count->addWidget(cmdZero);
    rw->addLayout(count);
    layout->addWidget(fraRw);

    fraAutoWr = new QGroupBox(QStringLiteral("自动写入设置"), tab);
    auto *autoWr = new QHBoxLayout(fraAutoWr);
    chkAutoWr = new CheckBox(QStringLiteral("自动写入"), fraAutoWr);
    lblWrInterval = new QLabel(QStringLiteral("间隔[ms]"), fraAutoWr);
    txtWrInterval = new TextBox(fraAutoWr);
    txtWrInterval->setText(QStringLiteral("1500"));
    autoWr->addWidget(chkAutoWr);
    autoWr->addWidget(lblWrInterval);
    autoWr->addWidget(txtWrInterval);
    layout->addWidget(fraAutoWr);

    auto *fileAndClear = new QHBoxLayout;
    fraRsFile = new QGroupBox(QStringLiteral("读取保存文件"), tab);
    auto *rs = new QHBoxLayout(fraRsFile);
    cmdReadDat = new QPushButton(QStringLiteral("读取文件"), fraRsFile);
    cmdSaveDat = new QPushButton(QStringLiteral("保存文件"), fraRsFile);
    cmdSaveDat->setEnabled(false);
    rs->addWidget(cmdReadDat);
    rs->addWidget(cmdSaveDat);
    fileAndClear->addWidget(fraRsFile);
    fraClrFlash = new QGroupBox(QStringLiteral("清除FLASH的页"), tab);
    auto *clr = new QHBoxLayout(fraClrFlash);
    lblFlashPage = new QLabel(QStringLiteral("Flash页码"), fraClrFlash);
    cboFlashPage = new ComboList(fraClrFlash);
    cmdClrFlashPage = new QPushButton(QStringLiteral("清除"), fraClrFlash);
    // The page clear has no action; like the save button it is not offered.
    cmdClrFlashPage->setEnabled(false);
    clr->addWidget(lblFlashPage);
    clr->addWidget(cboFlashPage);
    clr->addWidget(cmdClrFlashPage);
    fileAndClear->addWidget(fraClrFlash);
    layout->addLayout(fileAndClear);

    auto *notes = new QGridLayout;
    const QString captions[] = {QStringLiteral("Flash地址"), QStringLiteral("IN RAM地址"), QStringLiteral("EXT RAM地址")};
    for (int i = 0; i < 3; ++i) {
        Label1[size_t(i)] = new QLabel(captions[i], tab);
        cboNoteAddr[size_t(i)] = new ComboList(tab);
        notes->addWidget(Label1[size_t(i)], i, 0);
        notes->addWidget(cboNoteAddr[size_t(i)], i, 1);
    }
    layout->addLayout(notes);
    layout->addStretch();
    return tab;
}

QWidget *frmMain::buildRamTab(bool external)
{
    auto *tab = new QWidget;
    auto *layout = new QGridLayout(tab);
    auto *write = new QPushButton(external ? QStringLiteral("EXT写入") : QStringLiteral("IN写入"), tab);
    auto *read = new QPushButton(external ? QStringLiteral("EXT读取") : QStringLiteral("IN读取"), tab);
    auto *wrFirst = new ComboList(tab);
    auto *wrLast = new ComboList(tab);
    auto *rdFirst = new ComboList(tab);
    auto *rdLast = new ComboList(tab);
    auto *init = new CheckBox(QStringLiteral("初始化内部/外部RAM的地址选择"), tab);
    layout->addWidget(write, 0, 0);
    layout->addWidget(wrFirst, 0, 1);
    layout->addWidget(wrLast, 0, 2);
    layout->addWidget(read, 1, 0);
    layout->addWidget(rdFirst, 1, 1);
    layout->addWidget(rdLast, 1, 2);
    layout->addWidget(init, 2, 0, 1, 3);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    if (external) {
        cmdWrExtRam = write;
        cmdRdExtRam = read;
        cboWrExtRamFir = wrFirst;
        cboWrExtRamLast = wrLast;
        cboRdExtRamFir = rdFirst;
        cboRdExtRamLast = rdLast;
        chkInitInExtRamAddr[1] = init;
    } else {
        cmdWrInRam = write;
        cmdRdInRam = read;
        cboWrInRamFir = wrFirst;
        cboWrInRamLast = wrLast;
        cboRdInRamFir = rdFirst;
        cboRdInRamLast = rdLast;
        chkInitInExtRamAddr[0] = init;
    }
    return tab;
}

QWidget *frmMain::buildControlTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);

    fraComPort = new QGroupBox(QStringLiteral("端口"), tab);
    auto *port = new QGridLayout(fraComPort);
    cmdPort = new QPushButton(QStringLiteral("端口"), fraComPort);
    lblComBps = new QLabel(QStringLiteral("波特率"), fraComPort);
    cboComBps = new ComboList(fraComPort);
    cboComBps->setItems({QStringLiteral("110"), QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1200"),
                         QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("14400"),
                         QStringLiteral("19200"), QStringLiteral("28800"), QStringLiteral("38400"), QStringLiteral("56000"),
                         QStringLiteral("128000"), QStringLiteral("256000")});
    // The link always runs at 38400 baud; the list changes nothing and shows that rate.
    cboComBps->setListIndex(10);
    lblBpsDat = new QLabel(QStringLiteral("38400,n,8,2"), fraComPort);
    lblSetBpsStatus = new QLabel(fraComPort);
    port->addWidget(cmdPort, 0, 0);
    port->addWidget(lblComBps, 1, 0);
    port->addWidget(cboComBps, 1, 1);
    port->addWidget(lblBpsDat, 2, 0);
    port->addWidget(lblSetBpsStatus, 2, 1);
    layout->addWidget(fraComPort);

    fraShowGridColor = new QGroupBox(QStringLiteral("显示表格颜色"), tab);
    auto *colours = new QHBoxLayout(fraShowGridColor);
    chkGridFlashColor = new CheckBox(QStringLiteral("FLASH"), fraShowGridColor);
    chkGridInRamColor = new CheckBox(QStringLiteral("In Ram"), fraShowGridColor);
    chkGridExtRamColor = new CheckBox(QStringLiteral("Ext Ram"), fraShowGridColor);
    colours->addWidget(chkGridFlashColor);
    colours->addWidget(chkGridInRamColor);
    colours->addWidget(chkGridExtRamColor);
    layout->addWidget(fraShowGridColor);

    cmdPartFill = new QPushButton(QStringLiteral("部分填充"), tab);
    layout->addWidget(cmdPartFill, 0, Qt::AlignLeft);

    fraGridShow = new QGroupBox(QStringLiteral("表格显示"), tab);
    auto *show = new QHBoxLayout(fraGridShow);
    chkSoftShowGrid = new CheckBox(QStringLiteral("软件的内容在FLASH的表格中显示"), fraGridShow);
    show->addWidget(chkSoftShowGrid);
    layout->addWidget(fraGridShow);
    layout->addStretch();
    return tab;
}

void frmMain::connectHandlers()
{
    for (int p = 0; p < modCommun::PageBoxCount; ++p)
        chkFlashPage[size_t(p)]->onClick = [this, p] { pageBoxClicked(p); };
    connect(cmdFlashPageAll, &QPushButton::clicked, this, [this] { cmdFlashPageAll_Click(); });
    connect(cmdWriteFlash, &QPushButton::clicked, this, [this] { cmdWriteFlash_Click(); });
    connect(cmdReadFlash, &QPushButton::clicked, this, [this] { cmdReadFlash_Click(); });
    connect(cmdZero, &QPushButton::clicked, this, [this] { cmdZero_Click(); });
    connect(cmdWrInRam, &QPushButton::clicked, this, [this] { cmdWrInRam_Click(); });
    connect(cmdRdInRam, &QPushButton::clicked, this, [this] { cmdRdInRam_Click(); });
    connect(cmdWrExtRam, &QPushButton::clicked, this, [this] { cmdWrExtRam_Click(); });
    connect(cmdRdExtRam, &QPushButton::clicked, this, [this] { cmdRdExtRam_Click(); });
    connect(cmdPort, &QPushButton::clicked, this, [this] { cmdPort_Click(); });
    connect(cmdPartFill, &QPushButton::clicked, this, [this] { cmdPartFill_Click(); });
    connect(cmdReadDat, &QPushButton::clicked, this, [this] { cmdReadDat_Click(); });
    connect(tmrAutoWr, &QTimer::timeout, this, [this] { tmrAutoWr_Timer(); });
    connect(sstabCtl, &QTabWidget::currentChanged, this, [this](int) { sstabCtl_Click(); });
    connect(sstabData, &QTabWidget::currentChanged, this, [this](int) { sstabData_Click(); });
    chkAutoWr->onClick = [this] { chkAutoWr_Click(); };
    for (int i = 0; i < 2; ++i)
        chkInitInExtRamAddr[size_t(i)]->onClick = [this, i] { chkInitInExtRamAddr_Click(i); };

    const std::pair<ComboList *, ComboList *> pairs[] = {
        {cboWrInRamFir, cboWrInRamLast}, {cboRdInRamFir, cboRdInRamLast},
        {cboWrExtRamFir, cboWrExtRamLast}, {cboRdExtRamFir, cboRdExtRamLast}};
    for (const auto &[first, last] : pairs) {
        first->onClick = [this, first, last] { addressListClicked(first, last, true); };
        last->onClick = [this, first, last] { addressListClicked(last, first, false); };
    }

    // The switches the transfers read.
    auto boxInto = [this](CheckBox *box, auto setter) {
        box->onClick = [this, box, setter] {
            if (!showingState_)
                setter(box->Value());
        };
    };
    boxInto(chkGridFlashColor, [](int v) { frmMainState.chkGridFlashColor = int16_t(v); });
    boxInto(chkGridInRamColor, [](int v) { frmMainState.chkGridInRamColor = int16_t(v); });
    boxInto(chkGridExtRamColor, [](int v) { frmMainState.chkGridExtRamColor = int16_t(v); });
    boxInto(chkSoftShowGrid, [](int v) { frmMainState.chkSoftShowGrid = v != 0; });
    boxInto(chkStopCom, [](int v) { frmMainState.chkStopComTicked = v != 0; });
    txtWrInterval->onChange = [this] {
        if (!showingState_)
            frmMainState.txtWrInterval = txtWrInterval->text();
    };
    txtWrRightCnt->onChange = [this] {
        if (showingState_)
            return;
        // A text that is no whole number leaves the count; the next write shows it again.
        bool isNumber = false;
        const int count = txtWrRightCnt->text().trimmed().toInt(&isNumber);
        if (isNumber)
            frmMainState.txtWrRightCnt = count;
    };
}

// ---- Load and close -------------------------------------------------------------------------

void frmMain::Form_Load()
{
    if (CurLanguage < 1 || CurLanguage > 3)
        CurLanguage = 3;
    modSoftFace::LoadFaceText();

    // The engineering switch of the adjust windows' display.
    const std::optional<int32_t> tm = modMain::GetIniInt(SettingsKeys::Tm);
    if (!tm)
        modShowErr::ShowErr(QStringLiteral("frmMain->Form_Load"), QStringLiteral("[Config] Tm is no number; taken as 0"));
    TmFlag = tm.value_or(0) == 1 ? -1 : 0;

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

    refreshGrids();
    showState();
    installHooks();
}

bool frmMain::Form_QueryUnload()
{
    return !modCommun::TransferRunning();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    unload();
}

void frmMain::unload()
{
    tmrAutoWr->stop();
    frmMainState = modCommun::TransferWindowState{};
    removeHooks();
    unloaded_ = true;
    hide();
}

void frmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshGrids();
}

void frmMain::installHooks()
{
    RangeHookHandler() = [this](int32_t, int32_t) { flash_->refresh(); };
    ShowFlashChangeHandler() = [this] { ShowFlashChange(); };
    modLinkWindows::ShowEngineeringPortCaption = [this](const QString &caption) { cmdPort->setText(caption); };
    modLinkWindows::ShowTransferWindowStatus = [this](const QString &text) { lblComStatus->setText(text); };
    modCommun::registerTransferView(view_.get());
}

void frmMain::removeHooks()
{
    RangeHookHandler() = nullptr;
    ShowFlashChangeHandler() = nullptr;
    modLinkWindows::ShowEngineeringPortCaption = nullptr;
    modLinkWindows::ShowTransferWindowStatus = nullptr;
    modCommun::unregisterTransferView(view_.get());
}

// ---- State ----------------------------------------------------------------------------------

void frmMain::showState()
{
    const modCommun::TransferWindowState &s = frmMainState;
    ++showingState_;
    for (int p = 0; p < modCommun::PageBoxCount; ++p) {
        CheckBox *box = chkFlashPage[size_t(p)];
        const modCommun::PageBox &state = s.chkFlashPage[size_t(p)];
        box->setValue(state.ticked ? 1 : 0);
        box->setEnabled(state.enabled);
        const QColor background = PageBoxBackground(state.colour);
        box->setAutoFillBackground(background.isValid());
        if (background.isValid()) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, background);
            box->setPalette(palette);
        }
    }
    cmdWriteFlash->setEnabled(s.cmdWriteFlashEnabled);
    cmdReadFlash->setEnabled(s.cmdReadFlashEnabled);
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
    cmdWrInRam->setEnabled(s.cmdWrInRamEnabled);
    cmdRdInRam->setEnabled(s.cmdRdInRamEnabled);
    cmdWrExtRam->setEnabled(s.cmdWrExtRamEnabled);
    cmdRdExtRam->setEnabled(s.cmdRdExtRamEnabled);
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

void frmMain::pageBoxClicked(int page)
{
    if (showingState_)
        return;
    // Ticks that change in the middle of a transfer would change the pages it is moving.
    if (modCommun::TransferRunning()) {
        showState();
        return;
    }
    frmMainState.chkFlashPage[size_t(page)].ticked = chkFlashPage[size_t(page)]->Value() == 1;
}

void frmMain::addressListClicked(ComboList *list, ComboList *partner, bool isFirst)
{
    if (showingState_)
        return;
    // The first address never lies above the last one: the list just chosen gives way.
    if (isFirst ? partner->ListIndex() < list->ListIndex() : list->ListIndex() < partner->ListIndex())
        list->setListIndex(partner->ListIndex());
    frmMainState.wrInRam = {Position(cboWrInRamFir), Position(cboWrInRamLast)};
    frmMainState.rdInRam = {Position(cboRdInRamFir), Position(cboRdInRamLast)};
    frmMainState.wrExtRam = {Position(cboWrExtRamFir), Position(cboWrExtRamLast)};
    frmMainState.rdExtRam = {Position(cboRdExtRamFir), Position(cboRdExtRamLast)};
}

// ---- Buttons --------------------------------------------------------------------------------

void frmMain::runTransfer(void (*transfer)())
{
    if (modCommun::TransferRunning())
        return;
    const HandlerScope running(handlerDepth_);
    transfer();
}

void frmMain::cmdWriteFlash_Click() { runTransfer(modCommun::cmdWriteFlash_Click); }
void frmMain::cmdReadFlash_Click() { runTransfer(modCommun::cmdReadFlash_Click); }
void frmMain::cmdWrInRam_Click() { runTransfer(modCommun::cmdWrInRam_Click); }
void frmMain::cmdRdInRam_Click() { runTransfer(modCommun::cmdRdInRam_Click); }
void frmMain::cmdWrExtRam_Click() { runTransfer(modCommun::cmdWrExtRam_Click); }
void frmMain::cmdRdExtRam_Click() { runTransfer(modCommun::cmdRdExtRam_Click); }

void frmMain::cmdFlashPageAll_Click()
{
    if (modCommun::TransferRunning())
        return;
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
    frmMainState.txtWrRightCnt = 0;
    showState();
}

void frmMain::chkAutoWr_Click()
{
    if (showingState_)
        return;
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
    if (s.tmrAutoWrInterval <= 0) {
        modShowErr::ShowErr(QStringLiteral("frmMain->chkAutoWr_Click"),
                            QStringLiteral("the interval \"%1\" is no whole number of milliseconds above 0").arg(txtWrInterval->text()));
        ++showingState_;
        chkAutoWr->setValue(0);
        --showingState_;
        return;
    }
    s.tmrAutoWrEnabled = true;
    tmrAutoWr->setInterval(s.tmrAutoWrInterval);
    tmrAutoWr->start();
    if (!modCommun::TransferRunning())
        cmdWriteFlash_Click();
}

void frmMain::tmrAutoWr_Timer()
{
    if (!modCommun::TransferRunning())
        cmdWriteFlash_Click();
}

void frmMain::chkInitInExtRamAddr_Click(int)
{
    if (showingState_)
        return;
    const int32_t inFirst = modCommun::InRamFirstAddress;
    const QStringList inItems = AddressItems(inFirst, 0xFF);
    for (ComboList *list : {cboWrInRamFir, cboWrInRamLast, cboRdInRamFir, cboRdInRamLast})
        list->setItems(inItems);
    cboWrInRamLast->setListIndex(0xFF - inFirst);
    cboRdInRamLast->setListIndex(0xFF - inFirst);
    cboWrInRamFir->setListIndex(0);
    cboRdInRamFir->setListIndex(0);

    const QStringList extItems = AddressItems(0, modCommun::ExtRamListSize - 1);
    for (ComboList *list : {cboWrExtRamFir, cboWrExtRamLast, cboRdExtRamFir, cboRdExtRamLast})
        list->setItems(extItems);
    cboWrExtRamLast->setListIndex(0xFF);
    cboRdExtRamLast->setListIndex(0xFF);
    cboWrExtRamFir->setListIndex(0);
    cboRdExtRamFir->setListIndex(0);
}

void frmMain::sstabData_Click()
{
    sstabCtl->setCurrentIndex(sstabData->currentIndex());
}

void frmMain::sstabCtl_Click()
{
    const int tab = sstabCtl->currentIndex();
    if (tab >= 0 && tab <= 2)
        sstabData->setCurrentIndex(tab);
}

void frmMain::cmdPort_Click()
{
    if (modCommun::TransferRunning())
        return;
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
