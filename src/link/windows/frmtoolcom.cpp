#include "link/windows/frmtoolcom.h"

#include "link/commun.h"
#include "link/windows/linkwindows.h"
#include "platform/windows/modaldialog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

using modSoftFace::FaceText;

namespace {

std::unique_ptr<frmToolCom> &windowSlot()
{
    static std::unique_ptr<frmToolCom> window;
    return window;
}

// The chooser runs its own event loop while shown; it is destroyed only once that has ended.
bool chooserShown = false;

} // namespace

frmToolCom &ToolComWindow()
{
    auto &window = windowSlot();
    if (window && window->unloaded_ && !chooserShown)
        window.reset();
    if (!window) {
        window.reset(new frmToolCom);
        window->Form_Load();
    }
    return *window;
}

bool ToolComWindowLoaded()
{
    return windowSlot() && !windowSlot()->unloaded_;
}

void UnloadToolComWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    if (chooserShown) {
        window->unloaded_ = true;
        window->hide();
        return;
    }
    window.reset();
}

frmToolCom::frmToolCom() : QDialog(nullptr)
{
    buildControls();
}

frmToolCom::~frmToolCom() = default;

void frmToolCom::buildControls()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    fraMain = new QGroupBox(this);
    outer->addWidget(fraMain);
    auto *mainLayout = new QVBoxLayout(fraMain);

    fraToolCom = new QGroupBox(fraMain);
    auto *portLayout = new QVBoxLayout(fraToolCom);
    lblToolCom = new QLabel(fraToolCom);
    portLayout->addWidget(lblToolCom);
    auto *grid = new QGridLayout;
    portGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 16; ++i) {
        COM1[size_t(i)] = new QRadioButton(QStringLiteral("COM%1").arg(i + 1), fraToolCom);
        portGroup_->addButton(COM1[size_t(i)], i);
        grid->addWidget(COM1[size_t(i)], i / 4, i % 4);
    }
    portLayout->addLayout(grid);
    mainLayout->addWidget(fraToolCom);

    auto *buttons = new QHBoxLayout;
    cmdOk = new QPushButton(fraMain);
    cmdCancel = new QPushButton(fraMain);
    cmdOk->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    mainLayout->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmToolCom::Form_Load()
{
    setWindowTitle(FaceText[60]);
    fraToolCom->setTitle(FaceText[61]);
    lblToolCom->setText(FaceText[62]);
    cmdOk->setText(FaceText[63]);
    cmdCancel->setText(FaceText[64]);
    // Every opening probes all sixteen ports afresh; the probes reach the buttons through the
    // link's window interface.
    modCommun::ScanComPorts();
    rememberedPort_ = modCommun::CurComPort;
    // The current port is shown even when it was just found absent (ticked and disabled).
    tickPort(modCommun::CurComPort);
}

void frmToolCom::ShowChooser(QWidget *owner)
{
    frmToolCom &chooser = ToolComWindow();
    chooserShown = true;
    execModalOver(chooser, owner);
    chooserShown = false;
    UnloadToolComWindow();
}

// ---- Buttons --------------------------------------------------------------------------------

void frmToolCom::untick(int index)
{
    QRadioButton *button = COM1[size_t(index)];
    if (!button->isChecked())
        return;
    // An exclusive group keeps one button ticked; an absent port's button must lose its tick.
    portGroup_->setExclusive(false);
    button->setChecked(false);
    portGroup_->setExclusive(true);
}

void frmToolCom::showProbe(int port, bool present)
{
    if (port < 1 || port > 16)
        return;
    const int index = port - 1;
    if (!present)
        untick(index);
    COM1[size_t(index)]->setEnabled(present);
}

void frmToolCom::tickPort(int port)
{
    // A hand-edited port outside 1..16 has no button: nothing is shown ticked.
    if (port < 1 || port > 16)
        return;
    COM1[size_t(port - 1)]->setChecked(true);
}

int frmToolCom::tickedPort() const
{
    for (int i = 0; i < 16; ++i)
        if (COM1[size_t(i)]->isChecked())
            return i + 1;
    return 0;
}

void frmToolCom::cmdOk_Click()
{
    if (const int port = tickedPort(); port != 0) {
        modCommun::CurComPort = int16_t(port);
        rememberedPort_ = int16_t(port);
    }
    // Saved in every case, also when the choice did not change.
    modMain::WriteIni(SettingsKeys::Com, QString::number(modCommun::CurComPort));
    if (modLinkWindows::ShowEngineeringPortCaption)
        modLinkWindows::ShowEngineeringPortCaption(QStringLiteral("端口 %1").arg(modCommun::CurComPort));
    unload();
}

void frmToolCom::cmdCancel_Click()
{
    modCommun::CurComPort = rememberedPort_;
    unload();
}

void frmToolCom::reject()
{
    // The close box and Escape leave the port as Cancel does.
    cmdCancel_Click();
}

void frmToolCom::unload()
{
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
}
