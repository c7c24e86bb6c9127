// The engineering window's controls: the two tab strips with the page boxes, the RAM lists, the
// settings of the "Control" tab, the grids' frame, and which handler each control runs.
#include "link/windows/frmmain.h"

#include "platform/paths.h"
#include "platform/windows/steadylayout.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using modCommun::frmMainState;

void frmMain::buildControls()
{
    // Shown as a top-level window of its own.
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("PW91烧写文件读写    2012.07.28  V1.0"));

    // On the left sit the control tabs, the file-name frame and the status row; on the right sit
    // the data tabs and the address note.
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
    // One line of one height whatever the path: a long one is shortened in the middle, and the
    // Chinese "文件名:" before every path does not make it taller, so nothing below moves.
    lblFileName = new ElidedLabel(fraFileName);
    lblFileName->setFixedHeight(anyTextHeight(lblFileName));
    fileLayout->addWidget(lblFileName);
    left->addWidget(fraFileName);

    // The status row keeps one size whatever it shows: the label one line of the height its
    // tallest text needs, the stop box its room while hidden, so nothing above it moves.
    auto *statusRow = new QHBoxLayout;
    lblComStatus = new ElidedLabel(this);
    QFont bold = lblComStatus->font();
    bold.setBold(true);
    lblComStatus->setFont(bold);
    lblComStatus->setFixedHeight(anyTextHeight(lblComStatus));
    imgGreen = new QLabel(this);
    imgGreen->setToolTip(QStringLiteral("通信成功"));
    // Without the resource the lamp stays empty but keeps its 16×16 room.
    if (const std::optional<QByteArray> bytes = paths::readResource(QStringLiteral("lamp_green.png"))) {
        QPixmap picture;
        picture.loadFromData(*bytes);
        imgGreen->setPixmap(picture);
    }
    imgGreen->setFixedSize(16, 16);
    imgGreen->setScaledContents(true);
    chkStopCom = new CheckBox(QStringLiteral("Stop Com"), this);
    keepRoomWhenHidden(chkStopCom);
    chkStopCom->hide();
    statusRow->addWidget(imgGreen);
    statusRow->addWidget(lblComStatus, 1);
    statusRow->addWidget(chkStopCom);
    left->addLayout(statusRow);
    // Stretch 1 on the left and 0 on the right gives all extra width to the control side.
    outer->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    // buildGrids creates sstabData, so it must run before sstabData is added to the right column.
    buildGrids();
    txtAddrNote = new TextBox(this);
    txtAddrNote->setReadOnly(true);
    right->addWidget(sstabData, 1);
    right->addWidget(txtAddrNote);
    outer->addLayout(right, 0);

    tmrAutoWr = new QTimer(this);
    // The interval stays 0 and the timer stopped until chkAutoWr_Click or autoWriteTimerRearmed
    // sets a real interval and starts it.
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
    // Eight boxes to a row: box p goes to row p / 8, column p % 8, so box 19 sits at row 2, column
    // 3.
    for (int p = 0; p < modCommun::PageBoxCount; ++p) {
        chkFlashPage[size_t(p)] = new CheckBox(QString::number(p), fraRw);
        boxes->addWidget(chkFlashPage[size_t(p)], p / 8, p % 8);
    }
    rw->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    // cmdFlashPageAll_Click decides what to do by comparing this text with SelectAllCaption, so
    // the button must start with that exact caption.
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
    // The "0" and the interval's "1500" are only the start texts; showState replaces them with
    // frmMainState's values on load.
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
    // connectHandlers gives the save button no handler.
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
    // Captions, labels and lists are all three long; index i places each pair on row i.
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

// Both RAM tabs share this layout. `external` only picks which members receive the widgets, and
// its init box goes to index 1 of chkInitInExtRamAddr, the internal one to index 0.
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
    // The empty row 3 takes the spare height so the rows stay at the top; the two list columns
    // share the width equally.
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
    // A fixed text: nothing updates it from the rate list.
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
    // Left-aligned so the button keeps its own width instead of spanning the tab.
    layout->addWidget(cmdPartFill, 0, Qt::AlignLeft);

    fraGridShow = new QGroupBox(QStringLiteral("表格显示"), tab);
    auto *show = new QHBoxLayout(fraGridShow);
    chkSoftShowGrid = new CheckBox(QStringLiteral("软件的内容在FLASH的表格中显示"), fraGridShow);
    show->addWidget(chkSoftShowGrid);
    layout->addWidget(fraGridShow);
    layout->addStretch();
    return tab;
}

// Runs once, from the constructor. The custom controls get a single onClick or onChange callback
// each, and a later assignment would replace it. The Qt signals connect with this as context, so
// they end with the window.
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
    // currentChanged fires only on a real change of tab, which is what lets the two strips mirror
    // each other without an endless loop.
    connect(sstabCtl, &QTabWidget::currentChanged, this, [this](int) { sstabCtl_Click(); });
    connect(sstabData, &QTabWidget::currentChanged, this, [this](int) { sstabData_Click(); });
    chkAutoWr->onClick = [this] { chkAutoWr_Click(); };
    for (int i = 0; i < 2; ++i)
        chkInitInExtRamAddr[size_t(i)]->onClick = [this, i] { chkInitInExtRamAddr_Click(i); };

    const std::pair<ComboList *, ComboList *> pairs[] = {
        {cboWrInRamFir, cboWrInRamLast}, {cboRdInRamFir, cboRdInRamLast},
        {cboWrExtRamFir, cboWrExtRamLast}, {cboRdExtRamFir, cboRdExtRamLast}};
    // Each list is passed first and its partner second; isFirst tells which end of the range the
    // clicked list is.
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
    // The colour switches keep the box's raw value, while the two below store only whether it is
    // non-zero.
    boxInto(chkGridFlashColor, [](int v) { frmMainState.chkGridFlashColor = int16_t(v); });
    boxInto(chkGridInRamColor, [](int v) { frmMainState.chkGridInRamColor = int16_t(v); });
    boxInto(chkGridExtRamColor, [](int v) { frmMainState.chkGridExtRamColor = int16_t(v); });
    boxInto(chkSoftShowGrid, [](int v) { frmMainState.chkSoftShowGrid = v != 0; });
    boxInto(chkStopCom, [](int v) { frmMainState.chkStopComTicked = v != 0; });
    // The interval text is stored as typed; it is parsed only when the auto-write box is ticked.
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
        // " 12 " trims to 12 and is stored; "12a" is no number and leaves the stored count as it
        // was.
        if (isNumber)
            frmMainState.txtWrRightCnt = count;
    };
}
