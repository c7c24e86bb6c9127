#include "factory/windows/frmadjmode.h"

#include "editor/frmchmem.h"
#include "factory/accesscodes.h"
#include "factory/adjustdisplay.h"
#include "factory/adjustfields.h"
#include "factory/adjustimage.h"
#include "factory/adjustwindowrules.h"
#include "factory/windows/frminputcode.h"
#include "factory/windows/operationstatus.h"
#include "factory/windows/productionstop.h"
#include "link/commun.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/windows/operationoutcome.h"
#include "model/channeltable.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/windowtable.h"
#include "platform/windows/wheelfocus.h"
#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using modAdjust::AdjFieldOf;

namespace {

std::unique_ptr<frmAdjMode> &windowSlot()
{
    static std::unique_ptr<frmAdjMode> window;
    return window;
}

const QString WindowName = QStringLiteral("frmAdjMode");

// Design sizes in twips: the window's width, and the top and height of the three frames.
constexpr int WindowWidthTwips = 11400;
constexpr int RwTop = 0, RwHeight = 2775;
constexpr int OptTop = 2820, OptHeight = 1515;
constexpr int PwrTop = 4380, PwrHeight = 3000;

QStringList NumberItems(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

// A signal lamp of the model-information frame: a grey disc.
QPixmap SignalPicture()
{
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(150, 150, 150));
    painter.setPen(QColor(90, 90, 90));
    painter.drawEllipse(1, 1, 12, 12);
    return picture;
}

// Selects a list position without running its click handler: a refused change shows the stored
// value again.
void ShowQuietly(ComboList *list, int position)
{
    list->QComboBox::setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// The power table's rows: first list, count, first frequency (MHz) of each band frame.
struct PowerBand {
    const char *caption;
    int lowFirst;
    int highFirst;
    int count;
    int firstMhz;
};
constexpr std::array<PowerBand, 3> PowerBands{{
    {"400--520MHz", 1, 14, 13, 400},
    {"134--174MHz", 27, 32, 5, 134},
    {"200--260MHz", 37, 44, 7, 200},
}};

} // namespace

class frmAdjMode::OperationMark {
public:
    explicit OperationMark(frmAdjMode &window) : window_(window)
    {
        window_.operationRunning_ = true;
        window_.showOperationButtons();
    }
    ~OperationMark()
    {
        window_.operationRunning_ = false;
        window_.showOperationButtons();
    }
    OperationMark(const OperationMark &) = delete;
    OperationMark &operator=(const OperationMark &) = delete;

private:
    frmAdjMode &window_;
};

// ---- Window lifetime ------------------------------------------------------------------------

frmAdjMode &AdjModeWindow()
{
    auto &window = windowSlot();
    if (!window)
        window.reset(new frmAdjMode);
    return *window;
}

bool AdjModeWindowLoaded()
{
    return windowSlot() != nullptr;
}

void ShowAdjModeWindow()
{
    frmAdjMode &window = AdjModeWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void UnloadAdjModeWindow()
{
    auto &window = windowSlot();
    if (!window || window->operationRunning())
        return;
    window.reset();
}

frmAdjMode::frmAdjMode() : QWidget(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls();
    // The marquee runs from the load on, hidden or shown.
    tmrShowCompanyTag->setInterval(modAdjust::MarqueeStepMs);
    tmrShowCompanyTag->start();
}

frmAdjMode::~frmAdjMode() = default;

void frmAdjMode::closeEvent(QCloseEvent *event)
{
    // A handler of this window may be running a transfer inside a pumped wait: the window stays.
    if (operationRunning()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing unloads; the image keeps every edit. Destroyed once the close has returned.
    QTimer::singleShot(0, [] {
        if (AdjModeWindowLoaded() && !AdjModeWindow().isVisible())
            UnloadAdjModeWindow();
    });
}

void frmAdjMode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QGroupBox *frame : {fraOptPara, fraPwrAdj})
        frame->setVisible(frame->geometry().bottom() < height());
}

bool frmAdjMode::operationRunning() const
{
    return operationRunning_ || modCommun::TransferRunning();
}

int frmAdjMode::heightTwips() const
{
    return height() * 1440 / twipsToPixels(this, 1440);
}

// ---- Controls -------------------------------------------------------------------------------

void frmAdjMode::buildControls()
{
    setWindowTitle(QStringLiteral("生产调试"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto px = [this](int twips) { return twipsToPixels(this, twips); };
    const int width = px(WindowWidthTwips);
    fraRw = new QGroupBox(this);
    fraOptPara = new QGroupBox(QStringLiteral("可选项"), this);
    fraPwrAdj = new QGroupBox(QStringLiteral("功率调节"), this);
    fraRw->setGeometry(px(60), px(RwTop), width - px(120), px(RwHeight));
    fraOptPara->setGeometry(px(60), px(OptTop), width - px(120), px(OptHeight));
    fraPwrAdj->setGeometry(px(60), px(PwrTop), width - px(120), px(PwrHeight));
    buildReadWriteFrame();
    buildOptionFrame();
    buildPowerFrame();
    // Loaded while an operation runs, the buttons show disabled from the start.
    showOperationButtons();
    tmrAutoShowFlash = new QTimer(this);
    connect(tmrAutoShowFlash, &QTimer::timeout, this, [this] { tmrAutoShowFlash_Timer(); });
    tmrShowCompanyTag = new QTimer(this);
    connect(tmrShowCompanyTag, &QTimer::timeout, this, [this] { tmrShowCompanyTag_Timer(); });
    // The window opens at its full design height.
    setFixedWidth(width);
    resize(width, px(modAdjust::AdjWindowFullTwips));
}

void frmAdjMode::buildReadWriteFrame()
{
    auto *grid = new QGridLayout(fraRw);
    grid->setContentsMargins(6, 4, 6, 4);
    cmdRead = new QPushButton(QStringLiteral("R"), fraRw);
    cmdWrite = new QPushButton(QStringLiteral("写入"), fraRw);
    cmdRead->setEnabled(false);
    cmdWrite->setEnabled(false);
    connect(cmdRead, &QPushButton::clicked, this, [this] { cmdRead_Click(); });
    connect(cmdWrite, &QPushButton::clicked, this, [this] { cmdWrite_Click(); });
    optRwSort[2] = new QRadioButton(QStringLiteral("读取-->调试数据和信道内容"), fraRw);
    optRwSort[3] = new QRadioButton(QStringLiteral("写入-->调试数据和信道内容"), fraRw);
    for (int i : {2, 3})
        connect(optRwSort[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optRwSort_Click(i); });
    cmdPort = new QPushButton(QStringLiteral("端口"), fraRw);
    connect(cmdPort, &QPushButton::clicked, this, [this] { cmdPort_Click(); });
    cmdAdjPwr = new QPushButton(QStringLiteral("调功率"), fraRw);
    connect(cmdAdjPwr, &QPushButton::clicked, this, [this] { cmdAdjPwr_Click(); });
    cmdAdjDevSql = new QPushButton(QStringLiteral("调静噪"), fraRw);
    connect(cmdAdjDevSql, &QPushButton::clicked, this, [this] { cmdAdjDevSql_Click(); });
    // Shown as designed; they have no handlers.
    cmdReset24C64 = new QPushButton(QStringLiteral("复位24C64"), fraRw);
    chkCom9600 = new CheckBox(QStringLiteral("9600BPS"), fraRw);

    fraModelInfo = new QGroupBox(QStringLiteral("机型信息"), fraRw);
    auto *info = new QGridLayout(fraModelInfo);
    const QStringList labels{QStringLiteral("机型型号:"), QStringLiteral("公司名称:"), QStringLiteral("软件版本:"),
                             QStringLiteral("修改时间:")};
    for (int r = 0; r < labels.size(); ++r)
        info->addWidget(new QLabel(labels[r], fraModelInfo), r, 0);
    // The status has a room of its own: a text longer than any the window puts there is elided,
    // whole in its tool tip.
    lblComStatus = new ElidedLabel(fraModelInfo);
    QStringList statusTexts{autoWriteRefusal()};
    for (const auto kind : {modCommun::OperationKind::Read, modCommun::OperationKind::Write, modCommun::OperationKind::Exchange})
        statusTexts << modCommun::OutcomeText(kind, true) << modCommun::OutcomeText(kind, false);
    for (const auto kind : {modCommun::OperationKind::Read, modCommun::OperationKind::Write})
        statusTexts << BusyRefusalText(kind);
    GiveStatusRoom(lblComStatus, statusTexts);
    info->addWidget(lblComStatus, labels.size(), 0, 1, 2);
    auto *lamps = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *lamp = new QLabel(fraModelInfo);
        lamp->setPixmap(SignalPicture());
        lamps->addWidget(lamp);
    }
    lamps->addStretch();
    info->addLayout(lamps, 0, 1);

    grid->addWidget(optRwSort[2], 0, 0, 1, 2);
    grid->addWidget(optRwSort[3], 1, 0, 1, 2);
    grid->addWidget(cmdRead, 2, 0);
    grid->addWidget(cmdWrite, 2, 1);
    grid->addWidget(cmdPort, 3, 0);
    grid->addWidget(cmdAdjDevSql, 3, 1);
    grid->addWidget(cmdAdjPwr, 4, 0);
    grid->addWidget(cmdReset24C64, 4, 1);
    grid->addWidget(chkCom9600, 5, 0, 1, 2);
    grid->addWidget(fraModelInfo, 0, 2, 6, 1);
    buildProductionControls(grid, 3);
    // The production files and the auto-write loop take the rest of the frame.
    grid->setColumnStretch(3, 1);
}

void frmAdjMode::buildOptionFrame()
{
    auto *grid = new QGridLayout(fraOptPara);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    auto label = [this](const QString &text) { return new QLabel(text, fraOptPara); };

    cboCryFre = new ComboList(fraOptPara);
    cboCryFre->setItems({QStringLiteral("12.8MHz"), QStringLiteral("13.0MHz"), QStringLiteral("25.6MHz"), QStringLiteral("26.0MHz")});
    cboCryFre->onClick = [this] { cboCryFre_Click(); };
    chkRadioFre = new CheckBox(QStringLiteral("收音机:32.768KHz"), fraOptPara);
    chkRadioFre->onClick = [this] { chkRadioFre_Click(); };
    chkBpsHlPara = new CheckBox(QStringLiteral("高速参数"), fraOptPara);
    chkBpsHlPara->onClick = [this] { chkBpsHlPara_Click(); };
    chkBps = new CheckBox(QStringLiteral("高速"), fraOptPara);
    chkBps->onClick = [this] { chkBps_Click(); };
    const QStringList bandLabels{QStringLiteral("通道134-174"), QStringLiteral("通道200-260"), QStringLiteral("通道400-520")};
    for (int i = 0; i < 3; ++i) {
        auto *list = new ComboList(fraOptPara);
        list->setItems({QStringLiteral("VHF段"), QStringLiteral("UHF段")});
        list->onClick = [this, i] { cboFreBand_Click(i); };
        cboFreBand[static_cast<size_t>(i)] = list;
        grid->addWidget(label(bandLabels[i]), 0, 2 + 2 * i);
        grid->addWidget(list, 1, 2 + 2 * i);
    }
    cboCompanName = new ComboList(fraOptPara);
    cboCompanName->setItems({QStringLiteral("无"), QStringLiteral("中文"), QStringLiteral("英文")});
    cboCompanName->onClick = [this] { cboCompanName_Click(); };

    auto *trim = new ComboList(fraOptPara);
    trim->setItems(NumberItems(0, 255));
    trim->onClick = [this] { cboPwrAdj_Click(0); };
    cboPwrAdj[0] = trim;
    chkNoWrFreAdj = new CheckBox(QStringLiteral("不写入频率微调"), fraOptPara);
    chkOnlineAdj = new CheckBox(QStringLiteral("在线调试"), fraOptPara);

    cmdKey = new QPushButton(QStringLiteral("K"), fraOptPara);
    cmdSoft = new QPushButton(QStringLiteral("S"), fraOptPara);
    cmdFlash = new QPushButton(QStringLiteral("F"), fraOptPara);
    cmdAutoTest = new QPushButton(QStringLiteral("自动调试"), fraOptPara);
    for (QPushButton *b : {cmdKey, cmdSoft, cmdFlash})
        b->setFixedWidth(28);
    connect(cmdKey, &QPushButton::clicked, this, [this] { cmdKey_Click(); });
    connect(cmdSoft, &QPushButton::clicked, this, [this] { cmdSoft_Click(); });
    connect(cmdFlash, &QPushButton::clicked, this, [this] { cmdFlash_Click(); });
    connect(cmdAutoTest, &QPushButton::clicked, this, [this] { cmdAutoTest_Click(); });
    chkAutoShowFlash = new CheckBox(QStringLiteral("刷"), fraOptPara);
    chkAutoShowFlash->onClick = [this] { chkAutoShowFlash_Click(); };
    lblShowCompanyTag = new QLabel(fraOptPara);
    lblShowCompanyTag->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));

    grid->addWidget(label(QStringLiteral("晶体频率")), 0, 0);
    grid->addWidget(cboCryFre, 1, 0);
    grid->addWidget(chkRadioFre, 0, 1);
    auto *speed = new QHBoxLayout;
    speed->addWidget(chkBpsHlPara);
    speed->addWidget(chkBps);
    grid->addLayout(speed, 1, 1);
    grid->addWidget(label(QStringLiteral("名字")), 0, 8);
    grid->addWidget(cboCompanName, 1, 8);
    grid->addWidget(label(QStringLiteral("频率微调")), 2, 0);
    grid->addWidget(trim, 3, 0);
    grid->addWidget(chkNoWrFreAdj, 2, 1);
    grid->addWidget(chkOnlineAdj, 3, 1);
    auto *gates = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdKey, cmdSoft, cmdFlash, cmdAutoTest, chkAutoShowFlash})
        gates->addWidget(w);
    gates->addStretch();
    grid->addLayout(gates, 2, 2, 1, 7);
    grid->addWidget(lblShowCompanyTag, 3, 2, 1, 7);
}

void frmAdjMode::buildPowerFrame()
{
    auto *outer = new QGridLayout(fraPwrAdj);
    outer->setContentsMargins(4, 0, 4, 2);
    outer->setSpacing(2);
    for (size_t b = 0; b < PowerBands.size(); ++b) {
        const PowerBand &band = PowerBands[b];
        auto *frame = new QGroupBox(QString::fromUtf8(band.caption), fraPwrAdj);
        auto *grid = new QGridLayout(frame);
        grid->setContentsMargins(3, 0, 3, 2);
        grid->setHorizontalSpacing(2);
        grid->setVerticalSpacing(1);
        grid->addWidget(new QLabel(QStringLiteral("低功"), frame), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("高功"), frame), 2, 0);
        for (int c = 0; c < band.count; ++c) {
            auto *mhz = new QLabel(QString::number(band.firstMhz + 10 * c), frame);
            mhz->setAlignment(Qt::AlignCenter);
            grid->addWidget(mhz, 0, c + 1);
            for (int row = 1; row <= 2; ++row) {
                const int i = (row == 1 ? band.lowFirst : band.highFirst) + c;
                auto *list = new ComboList(frame);
                list->setItems(NumberItems(0, 255));
                list->setMaxVisibleItems(16);
                list->setMinimumContentsLength(3);
                list->onClick = [this, i] { cboPwrAdj_Click(i); };
                cboPwrAdj[static_cast<size_t>(i)] = list;
                grid->addWidget(list, row, c + 1);
            }
        }
        if (b == 0)
            outer->addWidget(frame, 0, 0, 1, 2);
        else
            outer->addWidget(frame, 1, static_cast<int>(b) - 1);
    }
}

// ---- Read and Write -------------------------------------------------------------------------

template <typename Operation>
bool frmAdjMode::runOperation(const char *procedure, modCommun::OperationKind kind, Operation operation)
{
    using namespace modCommun;
    if (operationRunning()) {
        modShowErr::ShowErr(WindowName + QStringLiteral("->") + QString::fromLatin1(procedure),
                            QStringLiteral("another radio operation is running; refused"));
        // ComErr belongs to the running operation: a refusal leaves it alone. The label says
        // why, so no earlier outcome stands for this one.
        lblComStatus->setText(BusyRefusalText(kind));
        return false;
    }
    const OperationMark mark(*this);
    // The stop box of the read-and-write frame decides the flag.
    StopComFlag = ProductionStopFlag();
    UserModeFlag = 0;
    RunShowingOutcome(lblComStatus, kind, [&] {
        try {
            operation();
        } catch (...) {
            // A failure inside the refresh after the transfer ends the handler, not the program.
            modShowErr::ShowErr(WindowName + QStringLiteral("->") + QString::fromLatin1(procedure),
                                modShowErr::CurrentExceptionText());
        }
    });
    return true;
}

void frmAdjMode::cmdRead_Click()
{
    const bool ran = runOperation("cmdRead_Click", modCommun::OperationKind::Read, [] {
        modCommun::cmdRead_Click();
        // The channel window must show the channels just read: its next Save or Write would
        // otherwise encode the old ones over them.
        if (modCommun::ComErr == 0)
            modChMem::ShowAllChMem();
    });
    // The adjust windows show the radio's adjust pages just read, as after a file load (the
    // display's repairs included; it sends nothing). It runs once the Read has let go of the
    // link, so the power lists store what they show and recompute the table's sum.
    if (ran && modCommun::ComErr == 0)
        ShowAdjDat();
}

void frmAdjMode::cmdWrite_Click()
{
    runOperation("cmdWrite_Click", modCommun::OperationKind::Write, [this] {
        // A tone still being typed into the channel grid goes out with the channels, as it does
        // with the main window's Write.
        if (ChMemWindowLoaded())
            ChMemWindow().cboGridChCtdcs_LostFocus();
        modCommun::cmdWrite_Click();
        countGoodWrite();
    });
}

void frmAdjMode::optRwSort_Click(int index)
{
    if (index == 2)
        chooseReadWrite(true, false);
    else if (index == 3)
        chooseReadWrite(false, true);
}

void frmAdjMode::chooseReadWrite(bool read, bool write)
{
    readChosen_ = read;
    writeChosen_ = write;
    showOperationButtons();
}

void frmAdjMode::showOperationButtons()
{
    const bool idle = !operationRunning();
    ShowStartControl(cmdRead, readChosen_ && idle);
    ShowStartControl(cmdWrite, writeChosen_ && idle);
    for (QPushButton *button : {cmdReadDat, cmdSaveDat, cmdPort})
        ShowStartControl(button, idle);
}

void frmAdjMode::cmdPort_Click()
{
    if (operationRunning())
        return;
    // The chooser belongs to the engineering window when it is open, else to this window.
    const QString engineering = QStringLiteral("frmMain");
    QWidget *owner = windowTable::Loaded(engineering) ? windowTable::Window(engineering) : this;
    windowTable::Open(QStringLiteral("frmToolCom"), owner);
}

void frmAdjMode::cmdAdjPwr_Click()
{
    const int twips = modAdjust::ToggledAdjWindowHeight(heightTwips());
    resize(width(), twipsToPixels(this, twips));
}

// ---- Change marking and marquee ----------------------------------------------------------------

void frmAdjMode::chkAutoShowFlash_Click()
{
    tmrAutoShowFlash->stop();
    if (chkAutoShowFlash->Value() == 1) {
        tmrAutoShowFlash->setInterval(1000);
        tmrAutoShowFlash->start();
    }
}

void frmAdjMode::tmrAutoShowFlash_Timer()
{
    // The engineering window installs the change marking while it is loaded; without it a tick
    // marks nothing.
    ShowFlashChange();
}

void frmAdjMode::tmrShowCompanyTag_Timer()
{
    const modAdjust::MarqueeStep step = modAdjust::MarqueeTick(modAdjust::MarqueePosition, modAdjust::ContactLine.size());
    if (step.newInterval != 0) {
        tmrShowCompanyTag->stop();
        tmrShowCompanyTag->setInterval(step.newInterval);
        tmrShowCompanyTag->start();
    }
    lblShowCompanyTag->setText(modAdjust::ContactLine.left(step.shown));
}

// ---- Options ------------------------------------------------------------------------------

bool frmAdjMode::storeOption(const char *control, int index, int position)
{
    if (operationRunning()) {
        modShowErr::ShowErr(WindowName + QStringLiteral("->") + QString::fromLatin1(control) + QStringLiteral("_Click"),
                            QStringLiteral("a radio operation is running; the image is not changed"));
        return false;
    }
    modAdjust::StoreField(AdjFieldOf(control, index), position);
    return true;
}

void frmAdjMode::cboCryFre_Click()
{
    if (!storeOption("cboCryFre", -1, cboCryFre->ListIndex()))
        ShowQuietly(cboCryFre, modAdjust::ShowField(AdjFieldOf("cboCryFre")));
}

void frmAdjMode::chkRadioFre_Click()
{
    if (!storeOption("chkRadioFre", -1, chkRadioFre->Value()))
        chkRadioFre->setChecked(modAdjust::ShowField(AdjFieldOf("chkRadioFre")) == 1);
}

void frmAdjMode::chkBpsHlPara_Click()
{
    if (!storeOption("chkBpsHlPara", -1, chkBpsHlPara->Value()))
        chkBpsHlPara->setChecked(modAdjust::ShowField(AdjFieldOf("chkBpsHlPara")) == 1);
}

void frmAdjMode::chkBps_Click()
{
    // The high-speed box itself stores nothing.
}

void frmAdjMode::cboFreBand_Click(int index)
{
    ComboList *list = cboFreBand[static_cast<size_t>(index)];
    if (!storeOption("cboFreBand", index, list->ListIndex()))
        ShowQuietly(list, modAdjust::ShowField(AdjFieldOf("cboFreBand", index)));
}

void frmAdjMode::cboCompanName_Click()
{
    if (!storeOption("cboCompanName", -1, cboCompanName->ListIndex()))
        ShowQuietly(cboCompanName, modAdjust::ShowField(AdjFieldOf("cboCompanName")));
}

// ---- Power table and live adjust ----------------------------------------------------------------

void frmAdjMode::cboPwrAdj_Click(int index)
{
    ComboList *list = cboPwrAdj[static_cast<size_t>(index)];
    const int32_t address = ImageMap::PwrAdjTbl.entry(index);
    // A level picked while another list's live send runs is stored below but not sent: two sends
    // never share the port, and the technician's value goes with the next factory Write.
    if (operationRunning() && !liveSendRunning_) {
        modShowErr::ShowErr(WindowName + QStringLiteral("->cboPwrAdj_Click"),
                            QStringLiteral("a radio operation is running; list %1 keeps level %2").arg(index).arg(IicDat[static_cast<size_t>(address)]));
        ShowQuietly(list, IicDat[static_cast<size_t>(address)]);
        return;
    }
    const int position = list->ListIndex();
    if (position < 0)
        return;
    modAdjust::StorePwrAdj(index, position);
    RangeHook(ImageMap::PwrAdjTbl.first, ImageMap::PwrAdjSum.last());
    // The adjust display stores the levels it shows; it never sends them, so a file opened with
    // live adjust ticked neither retunes the radio 51 times nor waits for an absent one.
    if (liveSendRunning_ || chkOnlineAdj->Value() != 1 || AdjMoreLoading != 0)
        return;
    disableKeepingFocus(list);
    const OperationMark mark(*this);
    liveSendRunning_ = true;
    struct EndSend {
        frmAdjMode *window;
        ComboList *list;
        ~EndSend()
        {
            window->liveSendRunning_ = false;
            list->setEnabled(true);
            list->setFocus();
        }
    } end{this, list};
    modCommun::StopComFlag = ProductionStopFlag();
    RunShowingOutcome(lblComStatus, modCommun::OperationKind::Exchange,
                      [&] { modCommun::SendRemoteOp(index == 0 ? 1 : 0, static_cast<uint8_t>(list->Text().toInt())); });
}

// ---- Gates ------------------------------------------------------------------------------------

void frmAdjMode::cmdAdjDevSql_Click()
{
    if (AskAccessCode(this, modAccessCode::BaseCode))
        windowTable::Open(QStringLiteral("frmAdjMore"), this);
}

void frmAdjMode::cmdKey_Click()
{
    if (AskAccessCode(this, modAccessCode::KeyPadCode))
        windowTable::Open(QStringLiteral("frmVitualKey"), this);
}

void frmAdjMode::cmdSoft_Click()
{
    // No dialog: the button sets the code itself, so the firmware window always opens.
    InputCodeText = QString::fromUtf16(modAccessCode::FirmwareCode.data(), static_cast<qsizetype>(modAccessCode::FirmwareCode.size()));
    if (modAccessCode::CodeMatches(modAccessCode::FirmwareCode))
        windowTable::Open(QStringLiteral("frmFlashSoft"), this);
}

void frmAdjMode::cmdFlash_Click()
{
    if (AskAccessCode(this, modAccessCode::FlashCode))
        windowTable::Open(QStringLiteral("frmMain"), this);
}

void frmAdjMode::cmdAutoTest_Click()
{
    // The dialog shows; whatever is typed, nothing follows.
    frmInputCode::ShowModal(this);
}

// ---- Adjust display -----------------------------------------------------------------------------

void frmAdjMode::showAdjData()
{
    using modAdjust::ShowField;
    // The company name is shown only when the byte names an entry of the list.
    if (const int company = ShowField(AdjFieldOf("cboCompanName")); company >= 0)
        cboCompanName->setListIndex(company);
    chkBps->setValue(0);
    chkBpsHlPara->setValue(0);
    for (int i = 0; i < modAdjust::PwrAdjListCount; ++i)
        cboPwrAdj[static_cast<size_t>(i)]->setListIndex(IicDat[static_cast<size_t>(ImageMap::PwrAdjTbl.entry(i))]);
}

void frmAdjMode::showAdjSettings()
{
    using modAdjust::ShowField;
    chkRadioFre->setValue(ShowField(AdjFieldOf("chkRadioFre")));
    for (int i = 0; i < 3; ++i)
        cboFreBand[static_cast<size_t>(i)]->setListIndex(ShowField(AdjFieldOf("cboFreBand", i)));
    cboCryFre->setListIndex(ShowField(AdjFieldOf("cboCryFre")));
}
