/*
 * Runs the custom band window: its two boxes start from the channel window's band boxes 2 and 3,
 * rounded to whole MHz. OK writes them back there and runs the band routine on both, but only once
 * a check of the pair accepts them. The window lives in one pointer that CustomFreWindow fills on
 * first use. OK, Cancel and the close box all unload it, and each runs under an OwnHandler so that
 * the unload waits to delete the window until the handler has returned.
 */
#include "editor/frmcustomfre.h"

#include "editor/custombandlimits.h"
#include "editor/channelcellrules.h"
#include "editor/frmchmem.h"
#include "link/radiooperation.h"
#include "model/frequency.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/shellstate.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using modSoftFace::FaceText;

namespace {

// The one window, or null; the destructor clears it too, so a window deleted another way leaves no
// stale pointer.
frmCustomFre *loadedWindow = nullptr;
// Set while one of the window's own handlers runs: unloading then waits until it has returned.
bool inOwnHandler = false;

// A band box's text as a whole number of MHz with at least three digits ("136.00000" gives
// "136"); a text that is no number stays as it is.
QString wholeMHz(const QString &text)
{
    // A text that is not numeric comes back unchanged, so the box shows what the band box held.
    if (!modChMem::IsNumericText(text))
        return text;
    const double mhz = std::round(text.trimmed().toDouble());
    // Infinite or NaN results, or magnitudes past 1e9, keep the text, so only values that fit
    // qint64 reach the conversion.
    if (!std::isfinite(mhz) || std::abs(mhz) > 1e9)
        return text;
    // Pads with zeros to three digits: "12.6" rounds to 13 and shows "013"; "440.5" rounds to 441,
    // since std::round rounds halves away from zero.
    return QStringLiteral("%1").arg(qint64(mhz), 3, 10, QLatin1Char('0'));
}

class OwnHandler {
public:
    // Saves the flag it finds, so a handler nested in another leaves it true on exit and the outer
    // handler's unload still defers.
    OwnHandler() : previous_(inOwnHandler) { inOwnHandler = true; }
    ~OwnHandler() { inOwnHandler = previous_; }
    OwnHandler(const OwnHandler &) = delete;
    OwnHandler &operator=(const OwnHandler &) = delete;

private:
    bool previous_;
};

} // namespace

frmCustomFre &CustomFreWindow()
{
    if (!loadedWindow) {
        loadedWindow = new frmCustomFre;
        loadedWindow->Form_Load();
    }
    return *loadedWindow;
}

bool CustomFreWindowLoaded()
{
    return loadedWindow != nullptr;
}

void UnloadCustomFreWindow()
{
    frmCustomFre *window = loadedWindow;
    if (!window)
        return;
    // Cleared before hiding or deleting, so a later CustomFreWindow call builds a new window that
    // reads the band boxes afresh.
    loadedWindow = nullptr;
    window->hide();
    // Inside a handler the window's own code is still running, so deletion is left to the event
    // loop.
    if (inOwnHandler)
        window->deleteLater();
    else
        delete window;
}

frmCustomFre::frmCustomFre() : QDialog(nullptr)
{
    auto *layout = new QVBoxLayout(this);
    fraCustomFre = new QGroupBox(this);
    auto *limits = new QGridLayout(fraCustomFre);
    lblFreMin = new QLabel(fraCustomFre);
    txtFreMin = new TextBox(fraCustomFre);
    lblFreMax = new QLabel(fraCustomFre);
    txtFreMax = new TextBox(fraCustomFre);
    limits->addWidget(lblFreMin, 0, 0);
    limits->addWidget(txtFreMin, 0, 1);
    limits->addWidget(lblFreMax, 1, 0);
    limits->addWidget(txtFreMax, 1, 1);
    layout->addWidget(fraCustomFre);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    cmdOk = new QPushButton(this);
    cmdCancel = new QPushButton(this);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmCustomFre::~frmCustomFre()
{
    if (loadedWindow == this)
        loadedWindow = nullptr;
}

void frmCustomFre::Form_Load()
{
    try {
        InitFace();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCustomFre->Form_Load"));
    }
}

void frmCustomFre::InitFace()
{
    try {
        setWindowTitle(FaceText[374]);
        lblFreMin->setText(FaceText[375]);
        lblFreMax->setText(FaceText[376]);
        cmdOk->setText(FaceText[377]);
        cmdCancel->setText(FaceText[378]);
        // Builds the channel window, hidden, if it does not exist yet.
        frmChMem &chMem = ChMemWindow();
        txtFreMin->setText(wholeMHz(chMem.txtFreBand[2]->text()));
        txtFreMax->setText(wholeMHz(chMem.txtFreBand[3]->text()));
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCustomFre->InitFace"));
    }
}

void frmCustomFre::cmdOk_Click()
{
    // A radio operation owns the image and the band: the window stays, for OK once it has ended.
    if (modCommun::TransferRunning())
        return;
    const OwnHandler handler;
    try {
        // The file name becomes the default name before the band is checked, so it changes even
        // when the band is refused.
        CurFileName = DefFileName;
        if (ShowStatusAddress)
            ShowStatusAddress(FaceText[85] + CurFileName);
        // Both texts reach the channel window only when the check returns a band, and FreBandSol
        // runs only after both boxes hold their new texts.
        if (const auto band = modCustomFre::AcceptedCustomBand(txtFreMin->text(), txtFreMax->text())) {
            frmChMem &chMem = ChMemWindow();
            chMem.txtFreBand[2]->setText(txtFreMin->text());
            chMem.txtFreBand[3]->setText(txtFreMax->text());
            modChMem::FreBandSol(2);
            modChMem::FreBandSol(3);
        }
    } catch (...) {
        // The window closes without a message, whatever had been done.
    }
    // Reached whether the band was accepted, refused or threw, so OK always closes the window
    // outside a transfer.
    UnloadCustomFreWindow();
}

void frmCustomFre::cmdCancel_Click()
{
    const OwnHandler handler;
    try {
        UnloadCustomFreWindow();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmCustomFre->cmdCancel_Click"));
    }
}

void frmCustomFre::closeEvent(QCloseEvent *event)
{
    // The close box unloads the window like Cancel.
    event->accept();
    // The guard makes the unload defer deletion, since this window is still inside its own close
    // event.
    const OwnHandler handler;
    UnloadCustomFreWindow();
}
