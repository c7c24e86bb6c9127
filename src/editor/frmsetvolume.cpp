/*
 * Runs the volume window. It has one list per volume level showing the image's level bytes as list
 * positions in the mode the mode box shows, a box for the byte at VolumeIicAddr, a mode box kept
 * in the settings file, and a Default button. Every opening builds a fresh window that reads the
 * image in its constructor and is destroyed when exec returns. showingWindow marks that window, so
 * an unload asked for meanwhile only rejects it. Handlers return while loading_ is -1, which
 * covers each fill under a LoadingGuard. The image handlers show the image again instead of
 * storing while a radio operation runs.
 */
#include "editor/frmsetvolume.h"

#include "editor/settingslists.h"
#include "editor/volumelevels.h"
#include "link/radiooperation.h"
#include "model/memoryimage.h"
#include "model/volumetable.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/modaldialog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

using modSoftFace::FaceText;
using namespace modVolume;

namespace {

// A function-local static, so the slot exists on whichever of these functions runs first.
std::unique_ptr<frmSetVolume> &windowSlot()
{
    static std::unique_ptr<frmSetVolume> window;
    return window;
}

// The window its opener is waiting on in exec(); only that opener may destroy it.
frmSetVolume *showingWindow = nullptr;

} // namespace

frmSetVolume &SetVolumeWindow()
{
    auto &window = windowSlot();
    if (!window)
        window = std::make_unique<frmSetVolume>();
    return *window;
}

frmSetVolume *SetVolumeWindowIfLoaded()
{
    return windowSlot().get();
}

bool SetVolumeWindowLoaded()
{
    return windowSlot() != nullptr;
}

void ShowSetVolumeWindow(QWidget *owner)
{
    // Everything the window shows is read when it opens: a fresh one for every opening.
    UnloadSetVolumeWindow();
    frmSetVolume &window = SetVolumeWindow();
    // Set before exec so an unload from inside the dialog only rejects it; cleared before the
    // final unload so that one destroys it.
    showingWindow = &window;
    execModalOver(window, owner);
    showingWindow = nullptr;
    UnloadSetVolumeWindow();
}

void UnloadSetVolumeWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    // A window shown modally is closed instead: its opener returns from exec() and unloads it.
    if (window.get() == showingWindow) {
        // reject ends exec; ShowSetVolumeWindow then clears showingWindow and resets the slot
        // itself.
        window->reject();
        return;
    }
    window.reset();
}

frmSetVolume::frmSetVolume() : QDialog(nullptr)
{
    auto *layout = new QVBoxLayout(this);
    auto *levels = new QGridLayout;
    // Entries 1..VolumeLevels are used, and each list's handler receives its level number i.
    for (int i = 1; i <= VolumeLevels; ++i) {
        lblVolumeLevel[size_t(i)] = new QLabel(this);
        cboVolumeDat[size_t(i)] = new ComboList(this);
        cboVolumeDat[size_t(i)]->setItems(settingslists::ByteValueItems());
        cboVolumeDat[size_t(i)]->setMaxVisibleItems(20);
        cboVolumeDat[size_t(i)]->onClick = [this, i] { cboVolumeDat_Click(i); };
        // Two columns of five levels.
        const int row = (i - 1) % 5;
        const int column = (i - 1) / 5 * 2;
        levels->addWidget(lblVolumeLevel[size_t(i)], row, column);
        levels->addWidget(cboVolumeDat[size_t(i)], row, column + 1);
    }
    // Column 2 holds the second half's labels; its minimum width spaces the two halves apart.
    levels->setColumnMinimumWidth(2, 120);
    layout->addLayout(levels);

    chkVolumeIic = new CheckBox(this);
    chkVolMode = new CheckBox(this);
    cmdDefault = new QPushButton(this);
    cmdOk = new QPushButton(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkVolumeIic);
    buttons->addWidget(chkVolMode);
    buttons->addStretch();
    buttons->addWidget(cmdDefault);
    buttons->addWidget(cmdOk);
    layout->addLayout(buttons);

    chkVolumeIic->onClick = [this] { chkVolumeIic_Click(); };
    chkVolMode->onClick = [this] { chkVolMode_Click(); };
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });

    Form_Load();
}

frmSetVolume::~frmSetVolume() = default;

void frmSetVolume::Form_Load()
{
    const LoadingGuard loading(loading_);
    // A stored mode above 1 falls back to 0 before the mode box is set from it.
    if (CurVolumeMode > 1)
        CurVolumeMode = 0;
    if (CurVolumeMode == DirectMode)
        chkVolMode->setValue(1);
    else if (CurVolumeMode == SequenceMode)
        chkVolMode->setValue(0);

    setWindowTitle(FaceText[879]);
    // Two spaces before one-digit numbers and one before two-digit numbers line the captions up: "
    // 9" and " 10".
    for (int i = 1; i <= VolumeLevels; ++i)
        lblVolumeLevel[size_t(i)]->setText(FaceText[880] + (i < 10 ? QStringLiteral("  ") : QStringLiteral(" ")) +
                                           QString::number(i) + QLatin1Char(' ') + FaceText[881]);
    cmdDefault->setText(FaceText[882]);
    chkVolumeIic->setText(FaceText[883]);
    cmdOk->setText(FaceText[884]);
    chkVolMode->setText(FaceText[885]);

    // Runs after the mode box is set, since shownMode reads the box to map bytes to positions.
    SeqVolumeDatToSeq();
    showVolumeIic();
}

int16_t frmSetVolume::shownMode() const
{
    // The box, not CurVolumeMode, decides the mapping, so the lists and the stores follow what is
    // on screen.
    return chkVolMode->Value() == 1 ? DirectMode : SequenceMode;
}

void frmSetVolume::showVolumeIic()
{
    const LoadingGuard loading(loading_);
    chkVolumeIic->setValue(IicDat[VolumeIicAddr] == VolumeIicUsed ? 1 : 0);
}

void frmSetVolume::SeqVolumeDatToSeq()
{
    // Each list would store back the byte it shows; the image already holds it.
    const LoadingGuard loading(loading_);
    for (int i = 1; i <= VolumeLevels; ++i)
        cboVolumeDat[size_t(i)]->setListIndex(VolumePositionOfByte(shownMode(), IicDat[VolumeDatAddr + uint32_t(i)]));
}

int16_t frmSetVolume::VolumeDatToSeq(int16_t value)
{
    return modChMem::VolumeDatFindSeq(value);
}

void frmSetVolume::cboVolumeDat_Click(int index)
{
    if (loading_ == -1)
        return;
    if (modCommun::TransferRunning()) {
        // A radio operation owns the image: the list shows again what the image holds.
        SeqVolumeDatToSeq();
        return;
    }
    const int position = cboVolumeDat[size_t(index)]->ListIndex();
    // Position -1, no selection, stores nothing.
    if (position < 0)
        return;
    IicDat[VolumeDatAddr + uint32_t(index)] = VolumeByteOfPosition(shownMode(), position);
}

void frmSetVolume::chkVolumeIic_Click()
{
    if (loading_ == -1)
        return;
    if (modCommun::TransferRunning()) {
        showVolumeIic();
        return;
    }
    IicDat[VolumeIicAddr] = chkVolumeIic->Value() == 1 ? VolumeIicUsed : VolumeIicUnused;
}

void frmSetVolume::chkVolMode_Click()
{
    if (loading_ == -1)
        return;
    // Not refused during a transfer: it changes only the mode and the settings file, not the
    // image.
    CurVolumeMode = int16_t(chkVolMode->Value());
    modMain::WriteIni(SettingsKeys::VolumeMode, QString::number(CurVolumeMode));
}

void frmSetVolume::cmdDefault_Click()
{
    if (modCommun::TransferRunning())
        return;
    // The default row is chosen by the mode the box shows, and its entries are written one byte
    // each from VolumeDatAddr onward.
    const auto &row = VolumeDefaultRows[size_t(shownMode())];
    for (size_t level = 0; level < row.size(); ++level)
        IicDat[VolumeDatAddr + uint32_t(level)] = row[level];
    // The lists and the box are shown again from the image under their guards, so the refresh
    // stores nothing back.
    SeqVolumeDatToSeq();
    IicDat[VolumeIicAddr] = VolumeIicUsed;
    showVolumeIic();
}

void frmSetVolume::cmdOk_Click()
{
    // accept ends exec; the opener then unloads the window.
    accept();
}
