/*
 * Provides one modeless key-pad window, kept in a static slot, that sends key presses to the
 * radio. buildControls lays out three side keys, each with a tick box, eighteen pad keys in a
 * fixed order, and a fixed-size status label. Every click goes through sendKey. It refuses while
 * another operation runs; otherwise it disables the window, copies the adjust window's stop flag,
 * builds the script and runs it through ComProcSeq inside RunShowingOutcome. A guard re-enables
 * the window on every exit. Closing is refused during an exchange and otherwise unloads the window
 * on a later event-loop pass. busyWatch_ re-enables the key buttons as the busy mark changes.
 */
#include "factory/windows/frmvitualkey.h"

#include "factory/keypadkeys.h"
#include "factory/windows/keypadscripts.h"
#include "factory/windows/operationstatus.h"
#include "factory/windows/productionstop.h"
#include "link/commun.h"
#include "link/radiooperation.h"
#include "link/windows/operationoutcome.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/elidedlabel.h"
#include "shell/errorlog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<frmVitualKey> &windowSlot()
{
    static std::unique_ptr<frmVitualKey> window;
    return window;
}

// Used as the prefix of error-log procedure names, e.g. "frmVitualKey->cmdKeyMa_Click".
const QString WindowName = QStringLiteral("frmVitualKey");

// The pad's picture: a handheld radio seen from the front, drawn here.
QPixmap RadioPicture()
{
    // A 120 by 250 pixmap cleared to transparent, so only the drawn shapes show over the label.
    QPixmap picture(120, 250);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(22, 4, 12, 60), 5, 5); // antenna
    p.setBrush(QColor(95, 95, 100));
    p.drawRoundedRect(QRectF(64, 28, 18, 28), 4, 4); // knob
    p.setBrush(QColor(55, 58, 64));
    p.drawRoundedRect(QRectF(10, 52, 100, 192), 16, 16); // body
    p.setBrush(QColor(150, 190, 150));
    p.drawRoundedRect(QRectF(22, 70, 76, 36), 4, 4); // display
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 44));
    // Four bars 8 pixels apart, at y = 118, 126, 134 and 142.
    for (int row = 0; row < 4; ++row)
        p.drawRoundedRect(QRectF(24, 118 + 8 * row, 72, 4), 2, 2); // speaker grille
    p.setBrush(QColor(120, 124, 132));
    // A grid of 4 rows by 3 columns: x = 24, 50, 76 and y = 160, 179, 198, 217; the last row ends
    // at 230, inside the body, which ends at 244.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRoundedRect(QRectF(24 + 26 * col, 160 + 19 * row, 20, 13), 3, 3); // keys
    return picture;
}

} // namespace

// ---- Window lifetime ------------------------------------------------------------------------

frmVitualKey &VitualKeyWindow()
{
    auto &window = windowSlot();
    // Created hidden: showing is left to ShowVitualKeyWindow.
    if (!window)
        window.reset(new frmVitualKey);
    return *window;
}

bool VitualKeyWindowLoaded()
{
    return windowSlot() != nullptr;
}

void ShowVitualKeyWindow()
{
    frmVitualKey &window = VitualKeyWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void UnloadVitualKeyWindow()
{
    auto &window = windowSlot();
    // Deleting during an exchange would destroy the object whose sendKey is still on the stack, so
    // the call does nothing then.
    if (!window || window->exchangeRunning())
        return;
    window.reset();
}

frmVitualKey::frmVitualKey() : QWidget(nullptr)
{
    buildControls();
}

frmVitualKey::~frmVitualKey() = default;

void frmVitualKey::closeEvent(QCloseEvent *event)
{
    // The click that runs the exchange is still on the stack below this close.
    if (exchangeRunning_) {
        // Ignoring the event keeps the window open; sendKey re-enables it when the exchange ends.
        event->ignore();
        return;
    }
    event->accept();
    // Closing unloads, like the other factory windows: ticked side-key boxes must not change
    // the code a press sends after the pad is opened again. Destroyed once the close has
    // returned.
    QTimer::singleShot(0, [] {
        if (VitualKeyWindowLoaded() && !VitualKeyWindow().isVisible())
            UnloadVitualKeyWindow();
    });
}

// ---- Controls -------------------------------------------------------------------------------

void frmVitualKey::buildControls()
{
    setWindowTitle(QStringLiteral("键盘"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QHBoxLayout(this);
    fraKeyVirtual = new QGroupBox(this);
    outer->addWidget(fraKeyVirtual);
    picKeyVirtual = new QLabel(this);
    picKeyVirtual->setPixmap(RadioPicture());
    picKeyVirtual->setAlignment(Qt::AlignCenter);
    outer->addWidget(picKeyVirtual);

    auto *frame = new QVBoxLayout(fraKeyVirtual);
    auto *sideKeys = new QGridLayout;
    // cmdKeyPf and chkKeyPf have three slots, so this loop requires SideKeys to have at most three
    // entries.
    for (size_t i = 0; i < modKeyPad::SideKeys.size(); ++i) {
        const auto &key = modKeyPad::SideKeys[i];
        chkKeyPf[i] = new CheckBox(fraKeyVirtual);
        cmdKeyPf[i] = new QPushButton(QString::fromUtf16(key.caption.data(), qsizetype(key.caption.size())), fraKeyVirtual);
        // Each button's lambda captures its own copy of the index, so a click reports its own key.
        const int index = static_cast<int>(i);
        connect(cmdKeyPf[i], &QPushButton::clicked, this, [this, index] { cmdKeyPf_Click(index); });
        sideKeys->addWidget(chkKeyPf[i], index, 0);
        sideKeys->addWidget(cmdKeyPf[i], index, 1);
    }
    sideKeys->setColumnStretch(2, 1);
    frame->addLayout(sideKeys);

    fraKeyMa = new QGroupBox(fraKeyVirtual);
    frame->addWidget(fraKeyMa);
    auto *pad = new QGridLayout(fraKeyMa);
    // Navigation and function keys above, the digits with # and * below, as on the radio.
    constexpr std::array<int, 18> Order{10, 11, 12, 13, 14, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 0, 16};
    // Slot s goes to row s/3 and column s%3, six rows of three. Order maps slots to key indices:
    // slot 0 puts key 10 at row 0, column 0, and slot 16 puts key 0 at row 5, column 1, between 17
    // and 16.
    for (size_t slot = 0; slot < Order.size(); ++slot) {
        const int index = Order[slot];
        const auto caption = modKeyPad::KeyPadCaptions[static_cast<size_t>(index)];
        auto *button = new QPushButton(QString::fromUtf16(caption.data(), qsizetype(caption.size())), fraKeyMa);
        button->setMinimumWidth(44);
        connect(button, &QPushButton::clicked, this, [this, index] { cmdKeyMa_Click(index); });
        // Stored by key index, not by slot, so cmdKeyMa[i] is always key i whatever its place on
        // the grid.
        cmdKeyMa[static_cast<size_t>(index)] = button;
        pad->addWidget(button, static_cast<int>(slot / 3), static_cast<int>(slot % 3));
    }
    chkKeyUp = new CheckBox(QStringLiteral("KeyUp"), fraKeyMa);
    chkKeyDown = new CheckBox(QStringLiteral("KeyDown"), fraKeyMa);
    // Row 6 lies below the six rows of keys; KeyUp spans the first two columns.
    pad->addWidget(chkKeyUp, 6, 0, 1, 2);
    pad->addWidget(chkKeyDown, 6, 2);

    lblComStatus = new ElidedLabel(fraKeyVirtual);
    using modCommun::OperationKind;
    // All three texts the label can show set its fixed width, so no outcome text resizes the
    // layout.
    GiveStatusRoom(lblComStatus, {modCommun::OutcomeText(OperationKind::Exchange, true),
                                  modCommun::OutcomeText(OperationKind::Exchange, false), BusyRefusalText(OperationKind::Exchange)});
    frame->addWidget(lblComStatus);
    // Opened while an operation runs, the keys show disabled from the start.
    showKeyButtons();
}

void frmVitualKey::showKeyButtons()
{
    // A single flag for all 21 key buttons: either all are enabled or none is.
    const bool idle = !modCommun::TransferRunning();
    for (QPushButton *button : cmdKeyPf)
        ShowStartControl(button, idle);
    for (QPushButton *button : cmdKeyMa)
        ShowStartControl(button, idle);
}

// ---- Keys -----------------------------------------------------------------------------------

template <typename BuildScript>
void frmVitualKey::sendKey(const char *procedure, BuildScript buildScript)
{
    // Checks both this pad's own exchange and any other transfer, since a click can arrive while
    // an exchange's waits process window events.
    if (exchangeRunning_ || modCommun::TransferRunning()) {
        modShowErr::ShowErr(WindowName + QStringLiteral("->") + QString::fromLatin1(procedure),
                            QStringLiteral("another radio operation is running; no key sent"));
        // The label must not go on claiming an earlier press's success for this one.
        lblComStatus->setText(BusyRefusalText(modCommun::OperationKind::Exchange));
        return;
    }
    // Disables the whole window, so the waits that process events cannot deliver a second click or
    // a tick-box change.
    setEnabled(false);
    exchangeRunning_ = true;
    // The destructor clears the flag and re-enables the window however the function is left,
    // including by an exception from the exchange.
    struct EndExchange {
        frmVitualKey *pad;
        ~EndExchange()
        {
            pad->exchangeRunning_ = false;
            pad->setEnabled(true);
        }
    } end{this};
    // The adjust window's stop box holds for the key exchanges too.
    modCommun::StopComFlag = ProductionStopFlag();
    // The script is built inside the run, after the checks above, so a refused press builds
    // nothing.
    RunShowingOutcome(lblComStatus, modCommun::OperationKind::Exchange, [&] { modCommun::ComProcSeq(buildScript()); });
}

void frmVitualKey::cmdKeyPf_Click(int index)
{
    sendKey("cmdKeyPf_Click", [this, index] {
        // The tick box is read when the key is clicked, so its current state picks the code that
        // is sent.
        return modKeyPad::SideKeyScript(index, chkKeyPf[static_cast<size_t>(index)]->Value() == 1);
    });
}

void frmVitualKey::cmdKeyMa_Click(int index)
{
    sendKey("cmdKeyMa_Click", [index] { return modKeyPad::KeyPadScript(index); });
}
