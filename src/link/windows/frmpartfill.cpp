/*
 * Range fill dialog: one byte value is written into an inclusive address range of the flash image
 * or one of the two RAM images. The dialog lives in a static slot that outlives each instance.
 * Closing it only marks it unloaded, and the next accessor call destroys it and builds a new one.
 * The start and end addresses are kept in FillStartAddr and FillEndAddr, so they survive a reopen.
 * After a fill, the RAM grids are redrawn only while the engineering window is loaded, whereas a
 * flash fill always goes through RangeHook and ShowAdjDat.
 */
#include "link/windows/frmpartfill.h"

#include "factory/adjustdisplay.h"
#include "link/rangefill.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/windows/frmmain.h"
#include "model/memoryimage.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using namespace modPartFill;

namespace {

// One slot holds the single dialog; the accessors below create, test and destroy it.
std::unique_ptr<frmPartFill> &windowSlot()
{
    static std::unique_ptr<frmPartFill> window;
    return window;
}

// Flash, and any value the switch does not name, falls through to the flash bytes IicDat.
std::span<uint8_t> ImageBytes(FillImage image)
{
    switch (image) {
    case FillImage::InRam:
        return modCommun::InRamDat;
    case FillImage::ExtRam:
        return modCommun::ExtRamDat;
    case FillImage::Flash:
        break;
    }
    return IicDat;
}

// Every refusal is logged under the fill button's name; the user gets no message box.
void LogRefusal(const QString &cause)
{
    modShowErr::ShowErr(QStringLiteral("frmPartFill->cmdFillData_Click"), cause);
}

} // namespace

frmPartFill &PartFillWindow()
{
    auto &window = windowSlot();
    // A closed dialog is destroyed here rather than in closeEvent, so a new one starts with
    // Form_Load's defaults.
    if (window && window->unloaded_)
        window.reset();
    if (!window) {
        window.reset(new frmPartFill);
        window->Form_Load();
    }
    return *window;
}

bool PartFillWindowLoaded()
{
    // Loaded means the dialog exists and has not been closed.
    return windowSlot() && !windowSlot()->unloaded_;
}

void UnloadPartFillWindow()
{
    // Unlike closing, this destroys the dialog at once.
    windowSlot().reset();
}

frmPartFill::frmPartFill() : QDialog(nullptr)
{
    buildControls();
}

frmPartFill::~frmPartFill() = default;

void frmPartFill::buildControls()
{
    setWindowTitle(QStringLiteral("部分填充"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QGridLayout(this);

    fraOne = new QGroupBox(this);
    auto *images = new QVBoxLayout(fraOne);
    const QString captions[] = {QStringLiteral("Flash"), QStringLiteral("In Ram"), QStringLiteral("Ext Ram")};
    // Button i is cast to FillImage in optGridFlashRam_Click, so the captions must stay in the
    // order flash, internal RAM, external RAM.
    for (int i = 0; i < 3; ++i) {
        optGridFlashRam[size_t(i)] = new QRadioButton(captions[i], fraOne);
        images->addWidget(optGridFlashRam[size_t(i)]);
        connect(optGridFlashRam[size_t(i)], &QRadioButton::clicked, this, [this, i] { optGridFlashRam_Click(i); });
    }
    layout->addWidget(fraOne, 0, 0, 3, 1);

    lblFillData = new QLabel(QStringLiteral("填充的数据"), this);
    txtFillData = new TextBox(this);
    cboFillData = new ComboList(this);
    // The fill button casts the list index to ValueReading, so H, D and B are read as readings 0,
    // 1 and 2.
    cboFillData->setItems({QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("B")});
    layout->addWidget(lblFillData, 0, 1);
    layout->addWidget(txtFillData, 0, 2);
    layout->addWidget(cboFillData, 0, 3);

    lblStartAddr = new QLabel(QStringLiteral("起始地址"), this);
    txtStartAddr = new TextBox(this);
    lblSaH = new QLabel(QStringLiteral("H"), this);
    layout->addWidget(lblStartAddr, 1, 1);
    layout->addWidget(txtStartAddr, 1, 2);
    layout->addWidget(lblSaH, 1, 3);

    lblEndAddr = new QLabel(QStringLiteral("终止地址"), this);
    txtEndAddr = new TextBox(this);
    lblEaH = new QLabel(QStringLiteral("H"), this);
    layout->addWidget(lblEndAddr, 2, 1);
    layout->addWidget(txtEndAddr, 2, 2);
    layout->addWidget(lblEaH, 2, 3);

    cmdFillData = new QPushButton(QStringLiteral("填充"), this);
    layout->addWidget(cmdFillData, 3, 2);

    connect(cmdFillData, &QPushButton::clicked, this, [this] { cmdFillData_Click(); });
    txtStartAddr->onChange = [this] { txtStartAddr_Change(); };
    txtEndAddr->onChange = [this] { txtEndAddr_Change(); };
}

void frmPartFill::Form_Load()
{
    optGridFlashRam[0]->setChecked(true);
    txtFillData->setText(QStringLiteral("FF"));
    cboFillData->setListIndex(static_cast<int>(ValueReading::Hex));
    // The address texts come from the shared range, so a reopened dialog shows the last range that
    // was accepted.
    txtStartAddr->setText(FillAddressText(FillStartAddr));
    txtEndAddr->setText(FillAddressText(FillEndAddr));
}

void frmPartFill::closeEvent(QCloseEvent *event)
{
    // Only the mark is set here; the object stays alive until PartFillWindow or
    // UnloadPartFillWindow resets the slot.
    event->accept();
    unloaded_ = true;
}

void frmPartFill::reject()
{
    // Escape closes like the close box.
    close();
}

int frmPartFill::chosenImage() const
{
    for (int i = 0; i < 3; ++i)
        if (optGridFlashRam[size_t(i)]->isChecked())
            return i;
    // With no button ticked, the flash image is used.
    return 0;
}

// While a text is being typed it may be no address yet; the range keeps its last one.
void frmPartFill::txtStartAddr_Change()
{
    if (const std::optional<int32_t> address = FillAddress(txtStartAddr->text()))
        FillStartAddr = *address;
}

void frmPartFill::txtEndAddr_Change()
{
    if (const std::optional<int32_t> address = FillAddress(txtEndAddr->text()))
        FillEndAddr = *address;
}

void frmPartFill::optGridFlashRam_Click(int index)
{
    // ChooseImage may supply new address texts for the chosen image and gives the engineering
    // window's tab to show.
    const ImageChoice choice = ChooseImage(static_cast<FillImage>(index), FillStartAddr, FillEndAddr);
    if (choice.startText)
        txtStartAddr->setText(*choice.startText);
    if (choice.endText)
        txtEndAddr->setText(*choice.endText);
    // The engineering window shows the chosen image when it is open; it is not opened for this.
    if (EngineeringWindowLoaded())
        EngineeringWindow().sstabData->setCurrentIndex(choice.gridTab);
}

void frmPartFill::cmdFillData_Click()
{
    // A fill during a transfer would change the image being sent or filled.
    if (modCommun::TransferRunning())
        return;
    const int readingIndex = cboFillData->ListIndex();
    const std::optional<ValueReading> reading =
        readingIndex >= 0 && readingIndex <= 2 ? std::optional(static_cast<ValueReading>(readingIndex)) : std::nullopt;
    const std::optional<uint8_t> value = FillValue(txtFillData->text(), reading);
    if (!value) {
        LogRefusal(QStringLiteral("the fill value \"%1\" is no byte value; nothing stored").arg(txtFillData->text()));
        return;
    }
    // The addresses are read again from the text rather than from FillStartAddr and FillEndAddr. A
    // half-typed address is then refused instead of silently filling the last accepted range.
    const std::optional<int32_t> start = FillAddress(txtStartAddr->text());
    const std::optional<int32_t> end = FillAddress(txtEndAddr->text());
    if (!start || !end) {
        LogRefusal(QStringLiteral("the range \"%1\" to \"%2\" is no pair of hexadecimal addresses; nothing stored")
                       .arg(txtStartAddr->text(), txtEndAddr->text()));
        return;
    }
    const auto image = static_cast<FillImage>(chosenImage());
    const std::optional<FillRange> range = RangeInImage(image, *start, *end);
    // An out-of-image range returns without a log entry.
    if (!range)
        return;
    // The bytes are stored first; then only the view of the chosen image is refreshed.
    FillBytes(ImageBytes(image), *range, *value);
    switch (image) {
    case FillImage::InRam:
        if (EngineeringWindowLoaded())
            EngineeringWindow().InRamImageToGrid(range->first, range->last);
        break;
    case FillImage::ExtRam:
        if (EngineeringWindowLoaded())
            EngineeringWindow().ExtRamImageToGrid(range->first, range->last);
        break;
    case FillImage::Flash:
        RangeHook(range->first, range->last);
        ShowAdjDat();
        break;
    }
}
