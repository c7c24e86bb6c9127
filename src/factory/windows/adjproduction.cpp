// The adjust window's production aids in its read-and-write frame: production data files in the
// series folders under the production folder, and the auto-write loop with its interval, verify
// box, good-write counter and stop box.
#include "factory/windows/frmadjmode.h"

#include "editor/frmchmem.h"
#include "factory/autowrite.h"
#include "factory/productionfiles.h"
#include "factory/windows/productionstop.h"
#include "link/commun.h"
#include "model/channeltable.h"
#include "model/datafile.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/steadylayout.h"
#include "platform/windows/textbox.h"
#include "platform/windows/userprompts.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>


using modSoftFace::FaceText;

namespace {

const QString WindowName = QStringLiteral("frmAdjMode");

QString Procedure(const char *name)
{
    return WindowName + QStringLiteral("->") + QString::fromLatin1(name);
}

// The interval box takes its double click through this filter: a text box has no handler of
// its own for it.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject *parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            handler_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

} // namespace

int16_t ProductionStopFlag()
{
    return AdjModeWindowLoaded() && AdjModeWindow().chkExitTryCom->Value() == 1 ? -1 : 0;
}

// ---- Controls -------------------------------------------------------------------------------

void frmAdjMode::buildProductionControls(QGridLayout *grid, int column)
{
    auto *files = new QGridLayout;
    files->setVerticalSpacing(3);
    cmdReadDat = new QPushButton(QStringLiteral("读取文件"), fraRw);
    connect(cmdReadDat, &QPushButton::clicked, this, [this] { cmdReadDat_Click(); });
    cmdSaveDat = new QPushButton(QStringLiteral("S"), fraRw);
    cmdSaveDat->setFixedWidth(28);
    connect(cmdSaveDat, &QPushButton::clicked, this, [this] { cmdSaveDat_Click(); });
    // No part of the program fills the model list: the files are those of no model.
    cboModel = new ComboList(fraRw);
    // One line: a long production path is shortened in the middle, never wrapped over the boxes
    // below it, and the frame's rows keep their room.
    lblFileName = new ElidedLabel(fraRw);
    lblFileName->setFrameShape(QFrame::StyledPanel);
    lblFileName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Nor does a path in Chinese make it taller and push the loop's boxes down.
    lblFileName->setFixedHeight(anyTextHeight(lblFileName));

    chkAutoWr = new CheckBox(QStringLiteral("自动写入"), fraRw);
    chkAutoWr->onClick = [this] { chkAutoWr_Click(); };
    txtWrInterval = new TextBox(fraRw);
    txtWrInterval->setText(QStringLiteral("3000"));
    txtWrInterval->setFixedWidth(60);
    txtWrInterval->installEventFilter(new DoubleClickFilter(txtWrInterval, [this] { txtWrInterval_DblClick(); }));
    tmrAutoWr = new QTimer(this);
    connect(tmrAutoWr, &QTimer::timeout, this, [this] { tmrAutoWr_Timer(); });
    chkCheckRw = new CheckBox(QStringLiteral("校验读写正确性"), fraRw);
    txtWrRightCnt = new TextBox(fraRw);
    txtWrRightCnt->setText(QStringLiteral("0"));
    txtWrRightCnt->setFixedWidth(60);
    cmdZero = new QPushButton(QStringLiteral("清零"), fraRw);
    connect(cmdZero, &QPushButton::clicked, this, [this] { cmdZero_Click(); });
    chkExitTryCom = new CheckBox(QStringLiteral("退出尝试"), fraRw);
    chkExitTryCom->onClick = [this] { chkExitTryCom_Click(); };

    auto *model = new QHBoxLayout;
    model->addWidget(new QLabel(QStringLiteral("选择机型"), fraRw));
    model->addWidget(cboModel, 1);
    files->addLayout(model, 0, 0, 1, 3);
    files->addWidget(cmdReadDat, 1, 0, 1, 2);
    files->addWidget(cmdSaveDat, 1, 2);
    files->addWidget(lblFileName, 2, 0, 1, 3);
    files->addWidget(chkAutoWr, 3, 0);
    files->addWidget(txtWrInterval, 3, 1);
    files->addWidget(new QLabel(QStringLiteral("ms"), fraRw), 3, 2);
    files->addWidget(chkCheckRw, 4, 0, 1, 3);
    files->addWidget(new QLabel(QStringLiteral("写入正确的次数"), fraRw), 5, 0);
    files->addWidget(txtWrRightCnt, 5, 1);
    files->addWidget(cmdZero, 5, 2);
    files->addWidget(chkExitTryCom, 6, 0, 1, 3);
    files->setColumnStretch(0, 1);
    grid->addLayout(files, 0, column, 7, 1);
}

// ---- Production files -----------------------------------------------------------------------

void frmAdjMode::GenerateDatFolder()
{
    production::MakeProductionFolders(Procedure("GenerateDatFolder"));
}

void frmAdjMode::OpenSaveFileDir()
{
    const production::ModelFiles files = production::FilesOfModel(cboModel->ListIndex());
    if (const std::optional<QString> folder = production::DialogFolder(files, Procedure("OpenSaveFileDir")))
        dlgTool.InitDir = *folder;
    dlgTool.Filter = production::FileFilter(files.extension);
    dlgTool.DefaultExt = files.extension;
}

bool frmAdjMode::refusedWhileBusy(const char *procedure) const
{
    // The loop's Read or Write may be waiting for the radio: loading or saving now would take
    // or leave a half-sent image.
    if (!operationRunning())
        return false;
    modShowErr::ShowErr(Procedure(procedure), QStringLiteral("a radio operation is running; refused"));
    return true;
}

void frmAdjMode::cmdReadDat_Click()
{
    if (refusedWhileBusy("cmdReadDat_Click"))
        return;
    GenerateDatFolder();
    dlgTool.FileName.clear();
    OpenSaveFileDir();
    const QString path = dlgTool.ShowOpen(this);
    if (path.isEmpty() || refusedWhileBusy("cmdReadDat_Click"))
        return;
    // The reader refuses a missing, short or foreign file before it touches the image; on
    // success it runs the adjust display itself.
    QString error;
    if (!modChMem::ReadDatFile(path, IicDat, &error)) {
        modShowErr::ShowErr(Procedure("cmdReadDat_Click"), error);
        userPrompts().showError(this, withCause(FaceText[83], error), FaceText[70]);
        return;
    }
    OpenFileName = path;
    lblFileName->setText(path);
    // The channel window must show the channels just loaded: its next Save or Write would
    // otherwise encode the old ones over them.
    modChMem::ShowAllChMem();
}

void frmAdjMode::cmdSaveDat_Click()
{
    if (refusedWhileBusy("cmdSaveDat_Click"))
        return;
    // A tone typed into the channel grid and not yet committed belongs in the file.
    if (ChMemWindowLoaded())
        ChMemWindow().cboGridChCtdcs_LostFocus();
    GenerateDatFolder();
    dlgTool.FileName.clear();
    OpenSaveFileDir();
    const QString path = dlgTool.ShowSave(this);
    if (path.isEmpty() || refusedWhileBusy("cmdSaveDat_Click"))
        return;
    // The writer replaces the old file only once the new one is whole.
    QString error;
    if (!modChMem::WriteDatFile(path, IicDat, &error)) {
        modShowErr::ShowErr(Procedure("cmdSaveDat_Click"), error);
        userPrompts().showError(this, withCause(FaceText[86], error), FaceText[70]);
        return;
    }
    lblFileName->setText(path);
}

// ---- Auto-write loop ------------------------------------------------------------------------

void frmAdjMode::chkAutoWr_Click()
{
    tmrAutoWr->stop();
    const std::optional<int> interval = autowrite::LoopInterval(txtWrInterval->text());
    if (!interval) {
        // An interval the loop cannot run leaves it stopped, and a box left ticked would claim
        // it runs: the box is unticked and the status label says why.
        if (chkAutoWr->Value() == 1) {
            modShowErr::ShowErr(Procedure("chkAutoWr_Click"),
                                QStringLiteral("interval \"%1\" is no whole number from 1 to 32767; the loop stays stopped")
                                    .arg(txtWrInterval->text()));
            lblComStatus->setText(autoWriteRefusal());
            chkAutoWr->setValue(0);
        }
        return;
    }
    tmrAutoWr->setInterval(*interval);
    if (chkAutoWr->Value() == 1) {
        // The loop runs now: the refusal of an earlier interval no longer holds.
        if (lblComStatus->text() == autoWriteRefusal())
            lblComStatus->setText(QString());
        tmrAutoWr->start();
    }
}

QString frmAdjMode::autoWriteRefusal()
{
    return QStringLiteral("Interval must be 1-32767 ms");
}

void frmAdjMode::tmrAutoWr_Timer()
{
    // A tick that comes while a Read or Write waits for the radio does nothing, and the
    // alternation stays where it was.
    if (operationRunning())
        return;
    const autowrite::TickPlan plan = autowrite::PlanTick(chkCheckRw->Value() == 1, writeChosen_, autowrite::AutoRwToggle);
    if (plan.enableBoth)
        chooseReadWrite(true, true);
    if (plan.step == autowrite::LoopStep::Read)
        cmdRead_Click();
    else if (plan.step == autowrite::LoopStep::Write)
        cmdWrite_Click();
}

void frmAdjMode::txtWrInterval_DblClick()
{
    txtWrInterval->setText(autowrite::IntervalAfterDoubleClick(txtWrInterval->text()));
    modMain::WriteIni(SettingsKeys::AutoWrInterval, txtWrInterval->text());
}

void frmAdjMode::cmdZero_Click()
{
    txtWrRightCnt->setText(QStringLiteral("0"));
}

void frmAdjMode::chkExitTryCom_Click()
{
    modCommun::StopComFlag = chkExitTryCom->Value() == 1 ? -1 : 0;
}

void frmAdjMode::countGoodWrite()
{
    if (modCommun::ComErr == 0)
        txtWrRightCnt->setText(autowrite::CountedWrite(txtWrRightCnt->text()));
}
