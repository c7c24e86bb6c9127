#include "link/windows/frmcommun.h"

#include "editor/frmchmem.h"
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "link/windows/handlerscope.h"
#include "link/windows/linkwindows.h"
#include "platform/windows/steadylayout.h"
#include "platform/windows/modaldialog.h"
#include "model/channeltable.h"
#include "model/memoryimage.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/facefont.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

using modSoftFace::FaceText;

namespace {

std::unique_ptr<frmCommun> &windowSlot()
{
    static std::unique_ptr<frmCommun> window;
    return window;
}

// The busy lamp: a green disc.
QPixmap lampPicture()
{
    QPixmap picture;
    if (const std::optional<QByteArray> bytes = paths::readResource(QStringLiteral("lamp_green.png")))
        picture.loadFromData(*bytes);
    return picture;
}

} // namespace

frmCommun &CommunWindow()
{
    auto &window = windowSlot();
    if (window && window->unloaded_) {
        if (window->handlerDepth_ == 0) {
            window.reset();
        } else {
            // Closed from inside one of its own handlers, which still runs: load it again in place.
            window->unloaded_ = false;
            window->Form_Load();
        }
    }
    if (!window) {
        window.reset(new frmCommun);
        window->Form_Load();
    }
    return *window;
}

bool CommunWindowLoaded()
{
    return windowSlot() && !windowSlot()->unloaded_;
}

void UnloadCommunWindow()
{
    auto &window = windowSlot();
    if (!window || window->busy_)
        return;
    if (window->handlerDepth_ > 0) {
        window->unloaded_ = true;
        window->hide();
        return;
    }
    window.reset();
}

frmCommun::frmCommun() : QDialog(nullptr)
{
    buildControls();
}

frmCommun::~frmCommun() = default;

void frmCommun::buildControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    fraOne = new QGroupBox(this);
    fraOne->installEventFilter(this);
    outer->addWidget(fraOne);

    // The dialog keeps one size from its opening: the controls it shows and hides keep their
    // room while hidden, and the status label has a fixed room (InitFace), so the button a user
    // aims at for a retry stays where it was.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *inner = new QVBoxLayout(fraOne);
    auto *statusRow = new QHBoxLayout;
    imgGreen = new QLabel(fraOne);
    imgGreen->setPixmap(lampPicture());
    imgGreen->setFixedSize(20, 20);
    imgGreen->setScaledContents(true);
    lblComStatus = new ElidedLabel(fraOne);
    statusRow->addWidget(imgGreen);
    statusRow->addWidget(lblComStatus, 1);
    inner->addLayout(statusRow);

    prgCommunicate = new QProgressBar(fraOne);
    prgCommunicate->setRange(0, 100);
    prgCommunicate->setTextVisible(false);
    inner->addWidget(prgCommunicate);

    auto *buttonRow = new QHBoxLayout;
    chkAutoUpdate = new CheckBox(fraOne);
    chkAutoUpdate->onClick = [this] { chkAutoUpdate_Click(); };
    chkStopCom = new CheckBox(fraOne);
    chkStopCom->onClick = [this] { chkStopCom_Click(); };
    chkStopCom->hide();
    cmdRead = new QPushButton(fraOne);
    cmdWrite = new QPushButton(fraOne);
    for (QPushButton *button : {cmdRead, cmdWrite}) {
        button->setMinimumWidth(100);
        button->setAutoDefault(false);
    }
    connect(cmdRead, &QPushButton::clicked, this, [this] { cmdRead_Click(); });
    connect(cmdWrite, &QPushButton::clicked, this, [this] { cmdWrite_Click(); });
    buttonRow->addWidget(chkAutoUpdate);
    buttonRow->addWidget(chkStopCom);
    buttonRow->addStretch();
    buttonRow->addWidget(cmdRead);
    buttonRow->addWidget(cmdWrite);
    inner->addLayout(buttonRow);
    for (QWidget *control : std::initializer_list<QWidget *>{imgGreen, chkAutoUpdate, chkStopCom})
        keepRoomWhenHidden(control);

    tmrLigGrint = new QTimer(this);
    connect(tmrLigGrint, &QTimer::timeout, this, [this] { tmrLigGrint_Timer(); });
}

// ---- Opening --------------------------------------------------------------------------------

frmCommun &frmCommun::OpenInMode(Mode mode)
{
    const bool write = mode == Mode::Write;
    // A write must carry a tone still being typed into the channel grid.
    if (write && ChMemWindowLoaded())
        ChMemWindow().cboGridChCtdcs_LostFocus();
    frmCommun &dialog = CommunWindow();
    dialog.cmdWrite->setVisible(write);
    dialog.cmdRead->setVisible(!write);
    dialog.chkAutoUpdate->setVisible(write);
    dialog.prgCommunicate->setValue(0);
    dialog.chkStopCom->setValue(0);
    modCommun::StopComFlag = 0;
    (write ? dialog.cmdWrite : dialog.cmdRead)->setDefault(true);
    return dialog;
}

void frmCommun::ShowModal(Mode mode, QWidget *owner)
{
    if (modCommun::TransferRunning())
        return;
    execModalOver(OpenInMode(mode), owner);
    UnloadCommunWindow();
}

// ---- Load and texts -------------------------------------------------------------------------

void frmCommun::Form_Load()
{
    try {
        InitFace();
        chkAutoUpdate->show();
        const std::optional<int32_t> update = modMain::GetIniInt(SettingsKeys::Update);
        if (!update) {
            // Not a number: the option keeps what the last opening left.
            modShowErr::ShowErr(QStringLiteral("frmCommun->Form_Load"), QStringLiteral("[Soft] Update is not a number"));
            return;
        }
        modCommun::AutoUpdateFlag = *update == 1 ? -1 : 0;
        // The box shows what was read; ticking it by code must not write the value back.
        chkAutoUpdate->setChecked(*update == 1);
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCommun->Form_Load"));
    }
}

void frmCommun::InitFace()
{
    try {
        for (QWidget *w : std::initializer_list<QWidget *>{this, fraOne, cmdRead, cmdWrite})
            applyFaceFont(w, FaceFontName);
        setWindowTitle(FaceText[102]);
        fraOne->setTitle(FaceText[156]);
        cmdRead->setText(FaceText[100]);
        cmdWrite->setText(FaceText[101]);
        chkStopCom->setText(CurLanguage == 1 || CurLanguage == 2 ? QStringLiteral("停止通信")
                                                                 : QStringLiteral("Stop Communication"));
        lblComStatus->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        giveStatusRoom();
        lblComStatus->setText(QString());
        prgCommunicate->setValue(0);
        imgGreen->hide();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCommun->InitFace"));
    }
}

void frmCommun::giveStatusRoom()
{
    // The texts the link shows here in the running language, each with its longest tail, and the
    // radio's version line with its widest fields.
    QStringList texts{QStringLiteral("V15.15  [V15.15]    2025.15.31  [2025.15.31]")};
    for (const int entry : {69, 76, 77, 78, 79, 165, 166, 168, 169, 173, 174})
        texts << FaceText[size_t(entry)];
    for (const int entry : {125, 126})
        texts << FaceText[size_t(entry)] + QStringLiteral("100 %");
    texts << FaceText[177] + QStringLiteral(" 8");
    // Measured as a plain label lays each text out: an elided label asks for less than it needs.
    QSize room(360, 0);
    for (const QString &text : texts) {
        lblComStatus->setText(text);
        room = room.expandedTo(lblComStatus->QLabel::sizeHint());
    }
    lblComStatus->setFixedSize(room);
}

// ---- Read and Write -------------------------------------------------------------------------

void frmCommun::startLampTimer()
{
    tmrLigGrint->stop();
    tmrLigGrint->setInterval(100);
    tmrLigGrint->start();
}

void frmCommun::cmdRead_Click()
{
    runOperation(cmdRead, [] {
        modCommun::DelayNms(10);
        modCommun::cmdRead_Click();
        // The editor shows the image whatever the outcome: a failed Read left it as it was.
        modChMem::ShowAllChMem();
    });
}

void frmCommun::cmdWrite_Click()
{
    runOperation(cmdWrite, [] {
        using namespace modCommun;
        // The image takes the edited channels, the fixed bytes and the programming stamp before
        // anything is sent, and keeps them whether or not the radio answers.
        modChMem::ChInfoToIicDat();
        ForceWriteBytes(IicDat);
        const QDateTime now = modLinkWindows::CommunStampClock ? modLinkWindows::CommunStampClock()
                                                               : QDateTime::currentDateTime();
        if (StampProgramTime(now))
            transferView().setProgramTimeText(ProgramTimeText());
        modCommun::cmdWrite_Click();
        // The forced bytes replaced some settings the pages still show: they show the image again.
        if (ChMemWindowLoaded())
            ChMemWindow().InitOpt();
        // A batch of radios takes consecutive serial numbers: after a successful write the
        // next one goes into Message1, while "Auto" is ticked and there is a list to step in.
        if (ComErr == 0 && ChMemWindowLoaded()) {
            frmChMem &window = ChMemWindow();
            if (!window.cboImportSeq->isHidden() && window.cboImportSeq->ListCount() > 0 &&
                window.chkAutoNextSn->Value() == 1)
                window.cmdSeqSwitch_Click(1, frmChMem::StepBy::Write);
        }
    });
}

void frmCommun::runOperation(QPushButton *button, const std::function<void()> &operation)
{
    using namespace modCommun;
    if (busy_)
        return;
    // The dialog holds the mark for its whole Read or Write, its own waits included, so nothing
    // another handler starts meanwhile runs between its steps.
    const RadioOperation mark(button == cmdWrite ? QStringLiteral("frmCommun->cmdWrite_Click")
                                                 : QStringLiteral("frmCommun->cmdRead_Click"));
    if (mark.refused())
        return;
    const HandlerScope running(handlerDepth_);
    bool failed = false;
    try {
        holdsFailure_ = false;
        closeAsked_ = false;
        ComPercent = 0;
        prgCommunicate->setValue(0);
        transferView().setSoftVersionText(QString());
        transferView().setProgramTimeText(QString());
        // Every operation starts without a stop request, whoever set one before.
        chkStopCom->setValue(0);
        StopComFlag = 0;
        UserModeFlag = -1;
        busy_ = true;
        button->setEnabled(false);
        imgGreen->show();
        setStatusText(FaceText[76]);
        startLampTimer();
        operation();
        failed = ComErr == -1;
        DelayNms(250);
        platform::Sleep(250);
    } catch (...) {
        failed = true;
        // The link's last text may still read as progress.
        setStatusText(FaceText[78]);
        DelayNms(750);
        platform::Sleep(750);
    }
    closeDown(button, failed);
}

void frmCommun::closeDown(QPushButton *button, bool failed)
{
    // A failure that closed the dialog by itself went unnoticed: its text stays until the user
    // closes the dialog. A user who asked to close it meanwhile has it closed.
    const bool hold = failed && !closeAsked_;
    modCommun::UserModeFlag = 0;
    button->setEnabled(true);
    tmrLigGrint->stop();
    imgGreen->hide();
    busy_ = false;
    if (!hold) {
        setStatusText(QString());
    } else if (const QString shown = lblComStatus->text();
               shown.isEmpty() || shown == FaceText[76] || shown == FaceText[77]) {
        // Nothing the link showed tells of the failure.
        setStatusText(FaceText[78]);
    }
    prgCommunicate->setValue(0);
    modCommun::DelayNms(50);
    chkStopCom->hide();
    if (hold) {
        holdsFailure_ = true;
        return;
    }
    close();
}

// ---- Status, boxes and lamp -----------------------------------------------------------------

void frmCommun::setStatusText(const QString &text)
{
    if (lblComStatus->text() == text)
        return;
    lblComStatus->setText(text);
    lblComStatus_Change();
}

void frmCommun::lblComStatus_Change()
{
    prgCommunicate->setValue(std::clamp<int>(modCommun::ComPercent, 0, 100));
}

void frmCommun::chkStopCom_Click()
{
    modCommun::StopComFlag = chkStopCom->Value() == 1 ? -1 : 0;
}

void frmCommun::chkAutoUpdate_Click()
{
    const bool ticked = chkAutoUpdate->Value() == 1;
    modCommun::AutoUpdateFlag = ticked ? -1 : 0;
    modMain::WriteIni(SettingsKeys::Update, ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmCommun::fraOne_DblClick()
{
    chkAutoUpdate->setVisible(!chkAutoUpdate->isVisible());
}

void frmCommun::tmrLigGrint_Timer()
{
    try {
        if (imgGreen->isHidden())
            imgGreen->show();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCommun->tmrLigGrint_Timer"));
    }
}

bool frmCommun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fraOne && event->type() == QEvent::MouseButtonDblClick) {
        fraOne_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Closing --------------------------------------------------------------------------------

bool frmCommun::Form_QueryUnload()
{
    try {
        // A close while the dialog communicates or the port is being opened would pull the
        // window from under the running transfer: it is refused, and asks the link to stop.
        if (busy_ || modCommun::CommunBusy == -1) {
            closeAsked_ = closeAsked_ || busy_;
            chkStopCom->show();
            chkStopCom->setValue(1);
            chkStopCom_Click();
            return false;
        }
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCommun->Form_QueryUnload"));
        return !busy_ && modCommun::CommunBusy != -1;
    }
    return true;
}

void frmCommun::reject()
{
    // Escape closes like the close box, through the same refusal.
    close();
}

void frmCommun::closeEvent(QCloseEvent *event)
{
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    unloaded_ = true;
    holdsFailure_ = false;
    tmrLigGrint->stop();
    QDialog::done(QDialog::Rejected);
}
