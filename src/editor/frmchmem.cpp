#include "editor/frmchmem.h"

#include "editor/channelcellrules.h"
#include "editor/channelgridlayout.h"
#include "editor/channelgridwidths.h"
#include "editor/frmautoinput.h"
#include "editor/frmcustomfre.h"
#include "editor/frmsetvolume.h"
#include "editor/listgrids.h"
#include "editor/textfit.h"
#include "link/radiooperation.h"
#include "link/transferwindow.h"
#include "model/channeltable.h"
#include "model/ctdcslist.h"
#include "model/datafile.h"
#include "model/frequency.h"
#include "model/radiochars.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/listbox.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/scrollingwindow.h"
#include "platform/windows/textbox.h"
#include "platform/windows/windowtable.h"
#include "shell/datafilecommands.h"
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
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

using modSoftFace::FaceText;

namespace {

std::unique_ptr<frmChMem> &windowSlot()
{
    static std::unique_ptr<frmChMem> window;
    return window;
}

RdWrTestDialog &rdWrTestDialog()
{
    static RdWrTestDialog dialog;
    return dialog;
}

// Texts a band box takes when it holds no number.
const std::array<QString, 4> BandBoxFallback{QStringLiteral("55.00000"), QStringLiteral("55.10000"),
                                             QStringLiteral("400.00000"), QStringLiteral("520.00000")};

struct BandChoice {
    QString caption;
    int32_t low;  // 10 Hz units
    int32_t high;
};
const std::array<BandChoice, 2> BandChoices{{
    {QStringLiteral("136 - 174 MHz"), 13'600'000, 17'400'000},
    {QStringLiteral("400 - 470 MHz"), 40'000'000, 47'000'000},
}};

} // namespace

frmChMem &ChMemWindow()
{
    auto &window = windowSlot();
    if (!window) {
        window.reset(new frmChMem);
        setChMemView(window.get());
        datafilecommands::setServices({
            [](const QString &path, QString *error) { return modChMem::ReadDatFile(path, IicDat, error); },
            [] { modChMem::ShowAllChMem(); },
            [] { ChMemWindow().hideToneEditor(); },
            [] {
                const BandAndModelBytes kept = TakeBandAndModel();
                return std::function<void()>([kept] { PutBandAndModel(kept); });
            },
        });
        window->Form_Load();
    }
    return *window;
}

void setRdWrTestDialog(RdWrTestDialog dialog)
{
    rdWrTestDialog() = std::move(dialog);
}

bool ChMemWindowLoaded()
{
    return windowSlot() != nullptr;
}

void UnloadChMemWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    setChMemView(nullptr);
    datafilecommands::setServices({});
    window.reset();
}

void registerEditorWindows()
{
    // The channel window is shown only inside the main window, which places it itself.
    windowTable::Register(QStringLiteral("frmChMem"),
                          {[] { return static_cast<QWidget *>(&ChMemWindow()); }, nullptr,
                           windowTable::Showing::Modeless, windowTable::Ownership::None, &ChMemWindowLoaded,
                           &UnloadChMemWindow});
    // No command opens the custom band window.
    windowTable::Register(QStringLiteral("frmCustomFre"),
                          {[] { return static_cast<QWidget *>(&CustomFreWindow()); }, nullptr,
                           windowTable::Showing::Modeless, windowTable::Ownership::None, &CustomFreWindowLoaded,
                           &UnloadCustomFreWindow});
    windowTable::Register(QStringLiteral("frmSetVolume"),
                          {[] { return static_cast<QWidget *>(&SetVolumeWindow()); }, &ShowSetVolumeWindow,
                           windowTable::Showing::Modal, windowTable::Ownership::Caller, &SetVolumeWindowLoaded,
                           &UnloadSetVolumeWindow});
    windowTable::Register(QStringLiteral("frmAutoInput"),
                          {[] { return static_cast<QWidget *>(&AutoInputWindow()); },
                           [](QWidget *) { ShowAutoInputWindow(); }, windowTable::Showing::Modeless,
                           windowTable::Ownership::None, &AutoInputWindowLoaded, &UnloadAutoInputWindow});
}

namespace {

// The radio's version and programming stamp, as the identification and the sequences report
// them, into the model frame's two display boxes.
class StampView : public modCommun::TransferView {
public:
    explicit StampView(frmChMem &window) : window_(window) {}
    void setSoftVersionText(const QString &text) override { window_.txtPc[12]->setText(text); }
    void setProgramTimeText(const QString &text) override { window_.txtPc[13]->setText(text); }

private:
    frmChMem &window_;
};

} // namespace

frmChMem::frmChMem() : QWidget(nullptr)
{
    buildControls();
    stampView_ = std::make_unique<StampView>(*this);
    modCommun::registerTransferView(stampView_.get());
}

frmChMem::~frmChMem()
{
    modCommun::unregisterTransferView(stampView_.get());
    // The base destructor hides the window, which can close an open cell editor and run the
    // grid's handlers; by then this object is no longer a frmChMem, so they must be gone first.
    vsfgGridCh->onBeforeEdit = nullptr;
    vsfgGridCh->onAfterEdit = nullptr;
    vsfgGridCh->onClick = nullptr;
    vsfgGridCh->onDblClick = nullptr;
    vsfgGridCh->onAfterScroll = nullptr;
    for (FlexGrid *grid : {vsfgGridRadio, vsfgGridPhoneBook, vsfgGridTwoTone[0]})
        grid->onAfterEdit = nullptr;
    for (const settingsmap::SideKeyRow &row : settingsmap::SideKeys)
        sideKeyList(row.key)->onClick = nullptr;
}

void frmChMem::buildControls()
{
    auto *outer = new QHBoxLayout(this);
    // The first tab control stands at the window's left edge, as wide as the main window allows.
    // Its column is as tall as fitColumnsToRoom makes it, never as the second tab control needs.
    outer->setContentsMargins(4, 4, 4, 4);
    leftColumn_ = new QWidget(this);
    auto *left = new QVBoxLayout(leftColumn_);
    left->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(leftColumn_, 0, Qt::AlignTop);

    sstabSetMode = new QTabWidget(this);
    sstabSetMode->setFixedWidth(twipsToPixels(this, FirstTabsWidthTwips));
    auto *modelPage = new QWidget;
    auto *modelPageLayout = new QVBoxLayout(modelPage);
    modelPageLayout->setContentsMargins(4, 4, 4, 4);

    fraPc[0] = new QGroupBox(modelPage);
    auto *modelFrameLayout = new QVBoxLayout(fraPc[0]);
    auto *modelLayout = new QHBoxLayout;
    modelFrameLayout->addLayout(modelLayout);
    lblModel = new QLabel(fraPc[0]);
    cboModel = new ComboList(fraPc[0]);
    lblFrequency = new QLabel(fraPc[0]);
    cboFrequency = new ComboList(fraPc[0]);
    cboModel->setMinimumWidth(twipsToPixels(this, 2000));
    cboFrequency->setMinimumWidth(twipsToPixels(this, 2000));
    modelLayout->addWidget(lblModel);
    modelLayout->addWidget(cboModel);
    modelLayout->addSpacing(twipsToPixels(this, 600));
    modelLayout->addWidget(lblFrequency);
    modelLayout->addWidget(cboFrequency);
    modelLayout->addStretch();
    modelPageLayout->addWidget(fraPc[0]);

    fraSysSet[0] = new QGroupBox(modelPage);
    auto *sysSetLayout = new QVBoxLayout(fraSysSet[0]);
    sysSetLayout->setContentsMargins(2, 2, 2, 2);
    fraPc[1] = new QGroupBox(fraSysSet[0]);
    auto *channelLayout = new QVBoxLayout(fraPc[1]);
    channelLayout->setContentsMargins(4, 4, 4, 4);
    auto *groupRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optFreBand[i] = new QRadioButton(fraPc[1]);
        // They act as push buttons: none stays selected.
        optFreBand[i]->setAutoExclusive(false);
        connect(optFreBand[i], &QRadioButton::clicked, this, [this, i] { optFreBand_Click(i); });
        groupRow->addWidget(optFreBand[i]);
    }
    groupRow->addStretch();
    channelLayout->addLayout(groupRow);
    vsfgGridCh = new FlexGrid(fraPc[1]);
    channelLayout->addWidget(vsfgGridCh, 1);
    tmrRdWrTest = new QTimer(fraPc[1]);
    tmrRdWrTest->setInterval(1000);
    connect(tmrRdWrTest, &QTimer::timeout, this, [this] { tmrRdWrTest_Timer(); });
    sysSetLayout->addWidget(fraPc[1]);
    modelPageLayout->addWidget(fraSysSet[0], 1);

    // The tone editor floats over the tone cells; it is placed by the grid's click handler.
    cboGridChCtdcs = new ComboList(fraPc[1]);
    cboGridChCtdcs->setEditable(true);
    cboGridChCtdcs->setMaxVisibleItems(20);
    cboGridChCtdcs->hide();
    cboGridChCtdcs->onGotFocus = [this] { cboGridChCtdcs_GotFocus(); };
    // Only the user leaving the editor commits; the focus moving on because code hid the editor
    // does not (a reload hides it while the table still holds the old channels).
    cboGridChCtdcs->onLostFocus = [this] {
        if (!hidingToneEditor_)
            cboGridChCtdcs_LostFocus();
    };

    sstabSetMode->addTab(modelPage, QString());
    left->addWidget(sstabSetMode, 1);

    cmdPrintChannel = new QPushButton(QStringLiteral("打印信道内容"), this);
    left->addWidget(cmdPrintChannel, 0, Qt::AlignLeft);

    SSTab1 = new QTabWidget(this);
    SSTab1->setFixedWidth(twipsToPixels(this, SecondTabsWidthTwips));
    // Tab 1: the band boxes and the read/write test; buildSettingsPages adds the other three.
    auto *bandPage = new QWidget;
    auto *bandLayout = new QGridLayout(bandPage);
    for (int i = 0; i < 4; ++i) {
        txtFreBand[i] = new TextBox(bandPage);
        txtFreBand[i]->onChange = [this, i] { txtFreBand_Change(i); };
        txtFreBand[i]->onLostFocus = [this, i] { txtFreBand_LostFocus(i); };
    }
    for (int i = 0; i < 2; ++i) {
        lblBandFre[i] = new QLabel(bandPage);
        bandLayout->addWidget(lblBandFre[i], i, 0);
        bandLayout->addWidget(txtFreBand[2 * i], i, 1);
        bandLayout->addWidget(new QLabel(QStringLiteral("-"), bandPage), i, 2);
        bandLayout->addWidget(txtFreBand[2 * i + 1], i, 3);
    }
    chkRdWrTest = new CheckBox(QStringLiteral("Read/Write Test"), bandPage);
    chkRdWrTest->onClick = [this] { chkRdWrTest_Click(); };
    bandLayout->addWidget(chkRdWrTest, 2, 0, 1, 4);
    bandLayout->setColumnStretch(4, 1);
    bandLayout->setRowStretch(3, 1);
    SSTab1->addTab(bandPage, QString());
    buildSettingsPages();
    connectSettingsHandlers();
    buildTextsAndLists();
    connectTextsAndLists();
    // The second tab control stands at its design place right of the first (further right only
    // where the first has grown), outside the layout: the design is wider than the main window,
    // and it comes into view when the window is widened, never pushing the channel grid aside. A
    // main window narrower or lower than the design scrolls it.
    outer->addStretch();
    designArea_ = makeWindowScroll(this);
    scrollArea_ = windowScrollArea(this);
    scrollArea_->installEventFilter(this);
    fitTabsToPages();
    for (QTabWidget *tabs : {sstabSetMode, SSTab1})
        connect(tabs, &QTabWidget::currentChanged, this, [this] { fitTabsToPages(); });

    cboModel->onClick = [this] { cboModel_Click(); };
    cboFrequency->onClick = [this] { cboFrequency_Click(); };

    vsfgGridCh->onBeforeEdit = [this](int row, int col, bool &cancel) { vsfgGridCh_BeforeEdit(row, col, cancel); };
    vsfgGridCh->onAfterEdit = [this](int row, int col) { vsfgGridCh_AfterEdit(row, col); };
    vsfgGridCh->onClick = [this] { vsfgGridCh_Click(); };
    vsfgGridCh->onDblClick = [this] { vsfgGridCh_DblClick(); };
    vsfgGridCh->onAfterScroll = [this](int a, int b, int c, int d) { vsfgGridCh_AfterScroll(a, b, c, d); };
}

// Load handler: runs once, on the first touch of the window. The two-tone, FM and phone-book
// grid set-ups go before the captions.
void frmChMem::Form_Load()
{
    modTwoTone::InitTwoToneGrid(*vsfgGridTwoTone[0]);
    modRadioCh::InitRadioChGrid(*vsfgGridRadio);
    modPhoneBook::InitPhoneBookGrid(*vsfgGridPhoneBook);
    // Each list grid as wide as its columns.
    for (FlexGrid *grid : {vsfgGridTwoTone[0], vsfgGridRadio, vsfgGridPhoneBook})
        grid->setFixedWidth(textfit::AllColumnsWidth(*grid));
    InitFace();
    SetOptList();
    // The captions and lists have made the pages as large as they are.
    fitTabsToPages();
}

int frmChMem::secondTabsLeft() const
{
    // As designed, or as far right of the first tab control as designed where that has grown.
    return std::max(twipsToPixels(this, SecondTabsLeftTwips),
                    sstabSetMode->minimumWidth() + twipsToPixels(this, SecondTabsLeftTwips - FirstTabsWidthTwips));
}

void frmChMem::fitTabsToPages()
{
    // A page asks for its height only while it is shown, so that the window scrolls down only as
    // far as the page in view needs; every page asks for its width, so that a tab control keeps
    // one width whatever page it shows.
    for (QTabWidget *tabs : {sstabSetMode, SSTab1})
        for (int page = 0; page < tabs->count(); ++page) {
            const bool shown = page == tabs->currentIndex();
            tabs->widget(page)->setSizePolicy(QSizePolicy::Preferred,
                                              shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        }
    // Sizes that changed while the window was hidden have reached no layout yet: measure afresh.
    for (QWidget *control : designArea_->findChildren<QWidget *>())
        control->updateGeometry();
    for (QLayout *layout : designArea_->findChildren<QLayout *>())
        layout->invalidate();
    sstabSetMode->setFixedWidth(
        std::max(twipsToPixels(this, FirstTabsWidthTwips), sstabSetMode->minimumSizeHint().width()));
    SSTab1->setFixedWidth(std::max(twipsToPixels(this, SecondTabsWidthTwips), SSTab1->minimumSizeHint().width()));
    fitColumnsToRoom();
}

int frmChMem::roomHeight() const
{
    // The height the window shows without scrolling down, less the design area's margins. A tall
    // page brings a vertical scroll bar, which narrows the view; where the design is then wider
    // than the view a horizontal bar takes its height as well. That bar is counted whenever a page
    // could bring it, so that the room is the same whatever pages show.
    const QSize view = scrollArea_->maximumViewportSize();
    const int designWidth = designArea_->minimumWidth();
    int room = view.height();
    if (designWidth > view.width() - scrollArea_->verticalScrollBar()->sizeHint().width())
        room -= scrollArea_->horizontalScrollBar()->sizeHint().height();
    const QMargins margins = designArea_->layout()->contentsMargins();
    return room - margins.top() - margins.bottom();
}

void frmChMem::fitColumnsToRoom()
{
    // The second tab control stands outside the layout: the area's least width covers it too.
    QLayout *layout = designArea_->layout();
    const QMargins margins = layout->contentsMargins();
    designArea_->setMinimumWidth(std::max(layout->minimumSize().width(),
                                          margins.left() + secondTabsLeft() + SSTab1->width() + margins.right()));
    // Each column as tall as the window shows, or as the page it shows needs where that is more:
    // never as the other column needs, so that choosing a page of one tab control moves nothing
    // of the other. The design area holds the taller of the two.
    const int room = roomHeight();
    const int leftHeight = std::max(room, leftColumn_->minimumSizeHint().height());
    leftColumn_->setFixedHeight(leftHeight);
    secondTabsHeight_ = std::max(room, SSTab1->minimumSizeHint().height());
    designArea_->setMinimumHeight(margins.top() + std::max(leftHeight, secondTabsHeight_) + margins.bottom());
    placeSecondTabs();
}

void frmChMem::placeSecondTabs()
{
    const QMargins margins = designArea_->layout()->contentsMargins();
    SSTab1->setGeometry(margins.left() + secondTabsLeft(), margins.top(), SSTab1->width(), secondTabsHeight_);
}

bool frmChMem::eventFilter(QObject *watched, QEvent *event)
{
    // The room changes with the window's size only.
    if (watched == scrollArea_ && event->type() == QEvent::Resize)
        fitColumnsToRoom();
    return QWidget::eventFilter(watched, event);
}

void frmChMem::closeEvent(QCloseEvent *event)
{
    // Only the shutdown sequence closes the window; a user's close is refused.
    if (SoftExiting != 1)
        event->ignore();
    else
        event->accept();
}

int32_t frmChMem::GetStrDat(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    if (!ok || value > INT32_MAX) {
        if (!digits.isEmpty()) {
            modShowErr::ShowErr(QStringLiteral("frmChMem->GetStrDat"));
            return 0;
        }
        return -1;
    }
    return value > 1 ? int32_t(value) : -1;
}

// ---- Set-up ---------------------------------------------------------------------------------

void frmChMem::InitChMem()
{
    ChInfoInitFace();
    modCtdcs::GenCtdcsList();
    modChMem::ReadChInfo();
    SetChGrid();
    modChMem::InitChTable(true, true);
    GridChBackColor = int32_t(vsfgGridCh->BackColor());
    GridChColorSave = int32_t(vsfgGridCh->BackColorSel());
    ChInfoModel();
}

void frmChMem::ChInfoInitFace()
{
    setWindowTitle(FaceText[382]);
    vsfgGridCh->setBackColorFixed(GridLightColour);
}

void frmChMem::SetChGrid()
{
    using namespace modChMem;
    FlexGrid &grid = *vsfgGridCh;
    grid.setRows(1);
    grid.setCols(1);
    grid.setFormatString(ChFormatString);
    grid.setCols(ChColCount + 1);
    grid.setRowHeightTwips(0, ChRowHeight);
    grid.setRows(ChRowCount + 1);
    for (int i = 1; i <= ChRowCount; ++i) {
        grid.setTextMatrix(i, 0, QString::number(i));
        grid.setRowHeightTwips(i, ChRowHeight);
        grid.setCellForeColor(i, 0, ChannelNumberColour);
    }
    for (int k = 0; k <= ChColCount; ++k) {
        grid.setColAlignment(k, Qt::AlignCenter);
        grid.setColWidthTwips(k, ChColWidth[size_t(k)]);
    }
    for (int c = 1; c <= ChColCount; ++c) {
        const QString id = ColDefText(c, 0);
        if (id == QLatin1String("RxFre") || id == QLatin1String("TxFre")) {
            grid.setColDataType(c, FlexGrid::DataTypeDecimal);
            grid.setColFormat(c, QStringLiteral("###.#####"));
        } else if (id == QLatin1String("OFFSET")) {
            grid.setColDataType(c, FlexGrid::DataTypeDecimal);
            grid.setColFormat(c, QStringLiteral("#0.00000"));
        } else if (id == QLatin1String("CHNAME")) {
            grid.setColFormat(c, QStringLiteral("00000"));
        }
    }
    grid.setCurrentCell(1, 1);
    grid.setFontSize(10);
    // The layout's widths are those of its design; in this font a column may need more.
    FitChannelColumns(grid, *cboGridChCtdcs);
    fitTabsToPages();
}

void frmChMem::ChInfoModel()
{
    cboModel->Clear();
    cboModel->AddItem(FaceText[356]);
    cboModel->setListIndex(0);
    cboFrequency->Clear();
    for (const BandChoice &band : BandChoices)
        cboFrequency->AddItem(band.caption);
    cboFrequency->setListIndex(1);
}

void frmChMem::cboModel_Click()
{
    // A handler run during a transfer's wait leaves the image to the transfer.
    if (cboModel->ListCount() == 0 || modCommun::TransferRunning())
        return;
    if (cboModel->ListIndex() == -1)
        cboModel->setListIndex(0);
    IicDat[0xE710] = uint8_t(cboModel->ListIndex());
}

void frmChMem::cboFrequency_Click()
{
    using namespace modChMem;
    if (ShowFreRangeBusy == -1 || modCommun::TransferRunning())
        return;
    // The band keys pass through the choice's texts before the template's band settles them;
    // only where they end is stored, so an unchanged band leaves the settings file untouched.
    const modMain::HeldIniWrites holdBandKeys;
    const BandChoice &band = BandChoices[cboFrequency->ListIndex() == 0 ? 0 : 1];
    FreWinALow = 69;
    FreWinATop = 71;
    FreWinAMin = 68;
    FreWinAMax = 72;
    FreWinBLow = band.low;
    FreWinBMin = band.low;
    FreWinBTop = band.high - 500;
    FreWinBMax = band.high;
    txtFreBand[0]->setText(QStringLiteral("69"));
    txtFreBand[1]->setText(QStringLiteral("70"));
    txtFreBand[2]->setText(QString::number(band.low / 100000));
    txtFreBand[3]->setText(QString::number(band.high / 100000));
    FreBandSol(2);
    FreBandSol(3);
    // A band choice starts afresh from the template, without a question.
    datafilecommands::NewFileSol();
}

// ---- Band boxes and channel groups ----------------------------------------------------------

void frmChMem::txtFreBand_Change(int index)
{
    TextBox *box = txtFreBand[size_t(index)];
    if (!modChMem::IsNumericText(box->text()))
        box->setText(BandBoxFallback[size_t(std::clamp(index, 0, 3))]);
}

void frmChMem::txtFreBand_LostFocus(int index)
{
    if (modCommun::TransferRunning())
        return;
    modChMem::FreBandSol(int16_t(index));
    modChMem::ShowAllChMem();
}

void frmChMem::optFreBand_Click(int index)
{
    // Group B starts at channel 129: showing row 200 first leaves 129 at the top.
    if (index == 0) {
        vsfgGridCh->ShowCell(1, 1);
    } else {
        vsfgGridCh->ShowCell(200, 1);
        vsfgGridCh->ShowCell(129, 1);
    }
    optFreBand[size_t(index)]->setChecked(false);
}

// ---- Repeated read/write test ---------------------------------------------------------------

void frmChMem::chkRdWrTest_Click()
{
    RdWrTestCount = 1;
    if (chkRdWrTest->Value() == 1)
        tmrRdWrTest->start();
    else
        tmrRdWrTest->stop();
}

void frmChMem::tmrRdWrTest_Timer()
{
    const RdWrTestDialog &dialog = rdWrTestDialog();
    // A transfer in progress: the count waits until its dialog has closed, or until another
    // operation has ended (committing the pending tone would change the image under it).
    if ((dialog.isShown && dialog.isShown()) || modCommun::TransferRunning())
        return;
    ++RdWrTestCount;
    if (RdWrTestCount == 3) {
        if (dialog.start)
            dialog.start(false);
    } else if (RdWrTestCount == 5) {
        RdWrTestCount = 0;
        // The write must carry a tone still being typed.
        cboGridChCtdcs_LostFocus();
        if (dialog.start)
            dialog.start(true);
    }
}

// ---- The model's view -----------------------------------------------------------------------

QString frmChMem::freBandText(int box) const
{
    return box >= 0 && box < 4 ? txtFreBand[size_t(box)]->text() : QString();
}

void frmChMem::setFreBandText(int box, const QString &text)
{
    if (box >= 0 && box < 4)
        txtFreBand[size_t(box)]->setText(text);
}

QString frmChMem::frequencyListText() const
{
    return cboFrequency->Text();
}

void frmChMem::setFrequencyListIndex(int index)
{
    cboFrequency->setListIndex(index);
}

void frmChMem::setChMemCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QString frmChMem::gridCellText(int row, int col) const
{
    return vsfgGridCh->TextMatrix(row, col);
}

void frmChMem::setGridCellText(int row, int col, const QString &text)
{
    vsfgGridCh->setTextMatrix(row, col, text);
}

void frmChMem::setGridCellBackColor(int row, int col, uint32_t colour)
{
    vsfgGridCh->setCellBackColor(row, col, colour);
}

void frmChMem::hideToneEditor()
{
    const bool hiding = hidingToneEditor_;
    hidingToneEditor_ = true;
    cboGridChCtdcs->hide();
    hidingToneEditor_ = hiding;
}

void frmChMem::setToneListItems(const QStringList &items)
{
    cboGridChCtdcs->setItems(items);
    // At start-up this is the automatic fill window's first touch: it is created here, hidden.
    ComboList &fillTones = *AutoInputWindow().cboAutoInput[7];
    fillTones.setItems(items);
    fillTones.setListIndex(0);
}

// ---- Painting -------------------------------------------------------------------------------

void frmChMem::colourFrequencyCell(int32_t row, int32_t col, int32_t value)
{
    using namespace modChMem;
    const bool inWindowA = value >= FreWinALow && value <= FreWinATop;
    const QString &colour = inWindowA ? FreBandAColor : FreBandBColor;
    vsfgGridCh->setCellForeColor(row, col, ColourNumberOf(colour, vsfgGridCh->ForeColor()));
}

void frmChMem::paintChannelGrid()
{
    using namespace modChMem;
    // A refresh replaces the rows under a pending tone edit: the edit ends with it, so that a
    // later commit cannot write the editor's old text over the newly loaded channel.
    endPendingToneEdit();
    for (int16_t ch = 1; ch <= HandledRowCount(); ++ch) {
        if (ChInfo[ch][RxColumn] != -1) {
            ChParaShow(ch);
            RxFreShow(ch);
            TxFreShow(ch);
            CtdcsDecShow(ch);
            CtdcsEncShow(ch);
        } else {
            for (int col = 1; col <= HandledColCount(); ++col)
                vsfgGridCh->setTextMatrix(ch, col, QString());
        }
    }
}

void frmChMem::ChParaShow(int16_t ch)
{
    using namespace modChMem;
    for (int col = 5; col <= HandledColCount(); ++col) {
        if (col == NameColumn)
            ChNameCharShow(ch);
        else
            vsfgGridCh->setTextMatrix(ch, col, OptionText(col, ChInfo[ch][col]));
    }
}

void frmChMem::RxFreShow(int16_t ch)
{
    using namespace modChMem;
    const int32_t value = ChInfo[ch][RxColumn];
    vsfgGridCh->setTextMatrix(ch, RxColumn, FrequencyCellText(value));
    colourFrequencyCell(ch, RxColumn, value);
}

void frmChMem::TxFreShow(int16_t ch)
{
    using namespace modChMem;
    const int32_t value = ChInfo[ch][TxColumn];
    if (value == -1) {
        vsfgGridCh->setTextMatrix(ch, TxColumn, QString());
        return;
    }
    vsfgGridCh->setTextMatrix(ch, TxColumn, FrequencyCellText(value));
    colourFrequencyCell(ch, TxColumn, value);
}

void frmChMem::CtdcsDecShow(int16_t ch)
{
    using namespace modChMem;
    vsfgGridCh->setTextMatrix(ch, DecodeColumn, ToneTxt[ch][0]);
}

void frmChMem::CtdcsEncShow(int16_t ch)
{
    using namespace modChMem;
    vsfgGridCh->setTextMatrix(ch, EncodeColumn, ChInfo[ch][TxColumn] == -1 ? QString() : ToneTxt[ch][1]);
}

namespace modChMem {

void ShowChTblGrid()
{
    IicDatToChInfo();
    chMemView().paintChannelGrid();
}

} // namespace modChMem
