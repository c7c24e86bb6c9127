/*
 * Runs the firmware window, a single instance created on first use, built in code and loaded once
 * per creation by Form_Load. The model and version lists come from the FlashSoftTbl catalogue, and
 * picking a version loads it into the image through LoadFlashSoft. listedModel_, loadedVersion_
 * and lastLoadOk_ record what the image holds, so a refused or failed choice is put back with
 * signals blocked. The box trims the catalogue to pin one version and sets
 * modCommun::WrSelectSoftVer, and ChoiceView, registered from construction to unload, lets the
 * Write's firmware check show its choice here.
 */
#include "factory/windows/frmflashsoft.h"

#include "factory/firmwarecatalogue.h"
#include "factory/softconvert.h"
#include "link/hexloader.h"
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "model/memoryimage.h"
#include "platform/paths.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "platform/windows/userprompts.h"
#include "platform/windows/windowtable.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

using modSoftFace::FaceText;
using namespace modFlashSoft;

namespace {

// The slot is a function-local static, so every accessor shares the one pointer, and an empty slot
// means the window is not loaded.
std::unique_ptr<frmFlashSoft> &windowSlot()
{
    static std::unique_ptr<frmFlashSoft> window;
    return window;
}

// Gives the procedure name reported with an error, the window name joined to the handler's, for
// example frmFlashSoft->cboSoftVer_Click.
QString Procedure(const char *handler)
{
    return QStringLiteral("frmFlashSoft->") + QLatin1String(handler);
}

// The boot-loader check compares 0x0000-0x17FF of consecutive versions.
constexpr int32_t BootLoaderBytes = 0x1800;

// Texts the boot-loader button shows in place of its caption while and after it checks.
const QString OnlyOneVersion = QStringLiteral("版本唯一,无法校验");
const QString Checking = QStringLiteral("校验中,请稍等...");
const QString CheckPassed = QStringLiteral("校验成功");
const QString CheckFailed = QStringLiteral("校验失败");

// The HEX files the converter offers: the carried firmware image first, so the converter can be
// tried at once, then the developer's own files in the production folder's "firmware" folder.
QStringList SoftFilePaths()
{
    // The list always has six entries, the carried file and firmware1.hex to firmware5.hex, and
    // none of them is checked for existence here.
    const QString carriedName = QStringLiteral("firmware_131_10.hex");
    QString carried = paths::findResource(carriedName);
    if (carried.isEmpty())
        carried = QStringLiteral(":/resources/") + carriedName;
    const paths::FolderResult folder = paths::productionFolder(QStringLiteral("firmware"));
    // A folder error is reported under Form_Load, the only caller, and the five paths are still
    // built from whatever folder.path holds.
    if (!folder)
        modShowErr::ShowErr(Procedure("Form_Load"), folder.error);
    QStringList list{carried};
    for (int i = 1; i <= 5; ++i)
        list.append(folder.path + QStringLiteral("/firmware%1.hex").arg(i));
    return list;
}

QString DefaultSavePath()
{
    const paths::FolderResult folder = paths::productionFolder(QStringLiteral("其它"));
    if (!folder)
        modShowErr::ShowErr(Procedure("Form_Load"), folder.error);
    return folder.path + QStringLiteral("/SoftConvert.txt");
}

} // namespace

// Hears the Write's firmware check while the window is loaded.
class frmFlashSoft::ChoiceView : public modCommun::TransferView {
public:
    // Holds a reference to the window, which owns this view through choiceView_ and unregisters it
    // in unload before the view is destroyed.
    explicit ChoiceView(frmFlashSoft &window) : window_(window) {}
    void firmwareChosen(int32_t model, int32_t versionColumn) override { window_.showChosen(model, versionColumn); }

private:
    frmFlashSoft &window_;
};

frmFlashSoft &FlashSoftWindow()
{
    // Construction is followed at once by Form_Load, so the load handler runs once for each window
    // created.
    auto &window = windowSlot();
    if (!window) {
        window.reset(new frmFlashSoft);
        window->Form_Load();
    }
    return *window;
}

bool FlashSoftWindowLoaded()
{
    return windowSlot() != nullptr;
}

void UnloadFlashSoftWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    // unload runs here and again in the destructor that reset triggers; the unloaded_ guard makes
    // the second call do nothing.
    window->unload();
    window.reset();
}

void ShowFlashSoftWindow()
{
    frmFlashSoft &window = FlashSoftWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void registerFlashSoftWindow()
{
    // The entry gives the table a factory, a show action, modeless showing, no owner, and the
    // loaded query and unload action, so the table can reach the window without creating it.
    windowTable::Register(QStringLiteral("frmFlashSoft"),
                          {[] { return static_cast<QWidget *>(&FlashSoftWindow()); },
                           [](QWidget *) { ShowFlashSoftWindow(); }, windowTable::Showing::Modeless,
                           windowTable::Ownership::None, &FlashSoftWindowLoaded, &UnloadFlashSoftWindow});
}

// The view is built in the initialiser list, but it is registered only after buildControls, so a
// firmware choice reported to it always finds the combo boxes built.
frmFlashSoft::frmFlashSoft() : QWidget(nullptr), choiceView_(std::make_unique<ChoiceView>(*this))
{
    buildControls();
    modCommun::registerTransferView(choiceView_.get());
}

frmFlashSoft::~frmFlashSoft()
{
    unload();
}

void frmFlashSoft::unload()
{
    // Both UnloadFlashSoftWindow and the destructor call this, so the guard keeps the view from
    // being unregistered twice.
    if (unloaded_)
        return;
    unloaded_ = true;
    modCommun::unregisterTransferView(choiceView_.get());
    // The box is clear after every load, and a closed window forces no version on a Write.
    modCommun::WrSelectSoftVer = 0;
}

void frmFlashSoft::closeEvent(QCloseEvent *event)
{
    event->accept();
    unload();
    // Closed is unloaded: the next use loads a fresh window. It is destroyed once its own close
    // has returned.
    auto &window = windowSlot();
    // Only the window held by the slot is released, and it is deleted later rather than reset
    // here, because destroying it inside its own closeEvent would free the object still being run.
    if (window.get() == this)
        window.release()->deleteLater();
}

void frmFlashSoft::buildControls()
{
    setObjectName(QStringLiteral("frmFlashSoft"));
    setWindowTitle(QStringLiteral("软件"));
    setWindowFlags(Qt::Window);
    auto *outer = new QVBoxLayout(this);

    fraMain = new QGroupBox(QStringLiteral("软件版本"), this);
    auto *main = new QGridLayout(fraMain);
    lblModelSelect = new QLabel(QStringLiteral("机型选择"), fraMain);
    cboModelSelect = new ComboList(fraMain);
    lblSoftVer = new QLabel(QStringLiteral("软件版本"), fraMain);
    cboSoftVer = new ComboList(fraMain);
    Label1 = new QLabel(QStringLiteral("软件特征"), fraMain);
    txtSoftSpecial = new TextBox(fraMain);
    chkWrSelectSoftVer = new CheckBox(QStringLiteral("写入选择的软件版本"), fraMain);
    cmdChkLeadSoftVer = new QPushButton(QStringLiteral("校验引导程序"), fraMain);
    main->addWidget(lblModelSelect, 0, 0);
    main->addWidget(cboModelSelect, 0, 1);
    main->addWidget(lblSoftVer, 1, 0);
    main->addWidget(cboSoftVer, 1, 1);
    main->addWidget(Label1, 2, 0);
    main->addWidget(txtSoftSpecial, 2, 1);
    main->addWidget(chkWrSelectSoftVer, 3, 0, 1, 2);
    main->addWidget(cmdChkLeadSoftVer, 4, 0, 1, 2);
    main->setColumnStretch(1, 1);
    outer->addWidget(fraMain);

    fraSoftConvert = new QGroupBox(QStringLiteral("软件转化"), this);
    auto *convert = new QGridLayout(fraSoftConvert);
    lblSoftAddr = new QLabel(QStringLiteral("软件路径"), fraSoftConvert);
    cboSoftFileAddr = new ComboList(fraSoftConvert);
    Label2 = new QLabel(QStringLiteral("保存路径"), fraSoftConvert);
    cboSaveAddr = new ComboList(fraSoftConvert);
    // The save path can be typed as well as picked, and cmdSoftConvert_Click reads its text
    // trimmed.
    cboSaveAddr->setEditable(true);
    lblSoftCode = new QLabel(QStringLiteral("软件代号"), fraSoftConvert);
    txtSoftCode = new TextBox(fraSoftConvert);
    lblSoftVersion = new QLabel(QStringLiteral("软件版本"), fraSoftConvert);
    txtSoftVersion = new TextBox(fraSoftConvert);
    Label3 = new QLabel(QStringLiteral("软件时间"), fraSoftConvert);
    txtSoftDay = new TextBox(fraSoftConvert);
    Label4 = new QLabel(QStringLiteral("软件特征"), fraSoftConvert);
    txtSoftSpe = new TextBox(fraSoftConvert);
    cmdSoftConvert = new QPushButton(QStringLiteral("软件转化"), fraSoftConvert);
    convert->addWidget(lblSoftAddr, 0, 0);
    convert->addWidget(cboSoftFileAddr, 0, 1, 1, 3);
    convert->addWidget(Label2, 1, 0);
    convert->addWidget(cboSaveAddr, 1, 1, 1, 3);
    convert->addWidget(lblSoftCode, 2, 0);
    convert->addWidget(txtSoftCode, 2, 1);
    convert->addWidget(lblSoftVersion, 2, 2);
    convert->addWidget(txtSoftVersion, 2, 3);
    convert->addWidget(Label3, 3, 0);
    convert->addWidget(txtSoftDay, 3, 1);
    convert->addWidget(Label4, 3, 2);
    convert->addWidget(txtSoftSpe, 3, 3);
    convert->addWidget(cmdSoftConvert, 4, 0, 1, 4);
    convert->setColumnStretch(1, 1);
    convert->setColumnStretch(3, 1);
    outer->addWidget(fraSoftConvert);

    // ComboList and CheckBox report clicks through their onClick callbacks, and the buttons
    // through Qt's clicked signal.
    cboModelSelect->onClick = [this] { cboModelSelect_Click(); };
    cboSoftVer->onClick = [this] { cboSoftVer_Click(); };
    chkWrSelectSoftVer->onClick = [this] { chkWrSelectSoftVer_Click(); };
    cboSoftFileAddr->onClick = [this] { cboSoftFileAddr_Click(); };
    connect(cmdChkLeadSoftVer, &QPushButton::clicked, this, [this] { cmdChkLeadSoftVer_Click(); });
    connect(cmdSoftConvert, &QPushButton::clicked, this, [this] { cmdSoftConvert_Click(); });
    resize(520, 420);
}

void frmFlashSoft::Form_Load()
{
    // The catalogue is filled once per program run; later loads of the window reuse it as it
    // stands, including any columns the box cleared.
    if (!FlashSoftTblFilled)
        InitFlashSoftTbl();
    cboSoftFileAddr->setItems(SoftFilePaths());
    cboSaveAddr->setText(DefaultSavePath());
    FillModelList();
    // A stored index that is no number or no item of the list selects nothing.
    const std::optional<int32_t> fileIndex = modMain::GetIniInt(SettingsKeys::SoftFileAddr);
    if (fileIndex && *fileIndex >= 0 && *fileIndex < cboSoftFileAddr->ListCount())
        cboSoftFileAddr->setListIndex(*fileIndex);
}

void frmFlashSoft::FillModelList()
{
    const ModelList list = modFlashSoft::FillModelList();
    cboModelSelect->setItems(list.items);
    if (list.selected)
        cboModelSelect->setListIndex(*list.selected);
}

bool frmFlashSoft::refusedWhileBusy(const char *handler)
{
    // With no operation running, nothing is touched and the handler goes on.
    if (!modCommun::TransferRunning())
        return false;
    {
        const QSignalBlocker modelBlocker(cboModelSelect);
        const QSignalBlocker versionBlocker(cboSoftVer);
        // A list index equals the model code here, so restoring listedModel_ as the index
        // reselects that model; blocking signals keeps the handlers from running again.
        cboModelSelect->setCurrentIndex(listedModel_);
        cboSoftVer->setCurrentIndex(loadedVersion_);
    }
    // The box goes back to the value the Write will use, not to the one just clicked.
    setBoxQuietly(modCommun::WrSelectSoftVer);
    modShowErr::ShowErr(Procedure(handler), QStringLiteral("a radio operation is running; the firmware selection stays"));
    return true;
}

void frmFlashSoft::setBoxQuietly(int value)
{
    const QSignalBlocker blocker(chkWrSelectSoftVer);
    chkWrSelectSoftVer->setChecked(value != 0);
}

void frmFlashSoft::listVersions(int model)
{
    QStringList versions;
    // The list stops at the first empty column: with three filled columns and the fourth empty,
    // three items are listed even if later columns hold text.
    for (int32_t column = FirstVersionColumn; column <= LastVersionColumn; ++column) {
        const QString text = FlashSoftTbl(model, column);
        if (text.isEmpty())
            break;
        versions.append(text);
    }
    cboSoftVer->setItems(versions);
    listedModel_ = model;
    // A new list has no version loaded from it yet, so a refusal afterwards clears the version
    // selection.
    loadedVersion_ = -1;
}

void frmFlashSoft::cboModelSelect_Click()
{
    if (refusedWhileBusy("cboModelSelect_Click"))
        return;
    const int model = cboModelSelect->ListIndex();
    // The placeholders 0-99, a model without a name, and no selection.
    if (model < FirstModelCode || cboModelSelect->Text().isEmpty())
        return;
    StoreSelectedModel(model);
    listVersions(model);
    // Selects the last listed item, for example index 2 of three, and that selection runs
    // cboSoftVer_Click to load it.
    if (cboSoftVer->ListCount() > 0)
        cboSoftVer->setListIndex(cboSoftVer->ListCount() - 1);
}

void frmFlashSoft::cboSoftVer_Click()
{
    if (refusedWhileBusy("cboSoftVer_Click"))
        return;
    // Cleared first, so every early return below leaves it false for the boot-loader check to see.
    lastLoadOk_ = false;
    const int model = cboModelSelect->ListIndex();
    bool isNumber = false;
    const int version = cboSoftVer->Text().toInt(&isNumber);
    // Refused when nothing is selected, when the text is not a number, or when the model box shows
    // another model than the one the list was built for.
    if (cboSoftVer->ListIndex() < 0 || !isNumber || model != listedModel_) {
        // The list belongs to another model than the one shown, or holds no version: the
        // version loaded last stays, and so does its item.
        const QSignalBlocker blocker(cboSoftVer);
        cboSoftVer->setCurrentIndex(loadedVersion_);
        return;
    }
    // The loader checks the whole version before it touches the image; a refused one leaves the
    // image as it was, and so the window keeps showing the version the image holds.
    const HexLoadResult loaded = LoadFlashSoft(model, version, FirmwareBound);
    if (!loaded) {
        modShowErr::ShowErr(Procedure("cboSoftVer_Click"),
                            QStringLiteral("version %1 of model %2 did not load: %3").arg(version).arg(model).arg(loaded.error));
        const QSignalBlocker blocker(cboSoftVer);
        cboSoftVer->setCurrentIndex(loadedVersion_);
        return;
    }
    // Recorded only after a successful load, so loadedVersion_ always names the version item the
    // image holds.
    loadedVersion_ = cboSoftVer->ListIndex();
    // When the loaded lines give no code text, the box keeps the previous version's text.
    if (const std::optional<QString> code = SoftIdCodeText(FlashSoftLines))
        txtSoftSpecial->setText(*code);
    lastLoadOk_ = true;
}

void frmFlashSoft::chkWrSelectSoftVer_Click()
{
    // Read before the refusal check, because refusedWhileBusy resets the box to the Write's value.
    const int value = chkWrSelectSoftVer->Value();
    if (refusedWhileBusy("chkWrSelectSoftVer_Click"))
        return;
    const int model = cboModelSelect->ListIndex();
    if (value != 0) {
        // Only a version somebody chose may be forced on the radio.
        const int selected = cboSoftVer->ListIndex();
        // A placeholder, nameless or relisted model, or no chosen version, unticks the box quietly
        // and changes nothing.
        if (model < FirstModelCode || cboModelSelect->Text().isEmpty() || model != listedModel_ || selected < 0) {
            setBoxQuietly(0);
            return;
        }
        // Clears every column after the chosen one: with item 2 selected, columns from
        // FirstVersionColumn+3 are emptied, so listVersions stops after three items and the chosen
        // one becomes the last.
        for (int32_t column = selected + FirstVersionColumn + 1; column <= LastVersionColumn; ++column)
            FlashSoftTbl.Set(model, column, QString());
    } else {
        // Unticking initialises the table again, as Form_Load does, so the columns cleared above
        // are filled anew before the list is rebuilt.
        InitFlashSoftTbl();
    }
    modCommun::WrSelectSoftVer = static_cast<int16_t>(value);
    // Relists the model's versions and selects the last one, which loads the pinned version when
    // the box is ticked.
    cboModelSelect_Click();
}

void frmFlashSoft::cboSoftFileAddr_Click()
{
    const int index = cboSoftFileAddr->ListIndex();
    // Only a real selection is stored, so Form_Load's range check never sees a negative index
    // written here.
    if (index >= 0)
        modMain::WriteIni(SettingsKeys::SoftFileAddr, QString::number(index));
}

void frmFlashSoft::cmdChkLeadSoftVer_Click()
{
    if (refusedWhileBusy("cmdChkLeadSoftVer_Click"))
        return;
    const int n = cboSoftVer->ListCount();
    // With one version or none there is no consecutive pair to compare.
    if (n <= 1) {
        cmdChkLeadSoftVer->setText(OnlyOneVersion);
        return;
    }
    cmdChkLeadSoftVer->setText(Checking);
    // One row of 0x1800 bytes per version, for example four versions take 4 × 6144 = 24576 bytes.
    std::vector<std::array<uint8_t, BootLoaderBytes>> rows(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Each selection goes through cboSoftVer_Click, which loads that version into the image
        // and sets lastLoadOk_, read next.
        cboSoftVer->setListIndex(k);
        // A version that did not load cannot be compared; the image still holds another's bytes.
        if (!lastLoadOk_) {
            cmdChkLeadSoftVer->setText(CheckFailed + QStringLiteral("  版本") + cboSoftVer->itemText(k));
            return;
        }
        std::copy_n(IicDat.begin(), BootLoaderBytes, rows[static_cast<size_t>(k)].begin());
    }
    cmdChkLeadSoftVer->setText(Checking);
    // Only neighbours are compared, so three versions give the pairs 0 and 1, then 1 and 2.
    for (int k = 0; k + 1 < n; ++k) {
        const auto &row = rows[static_cast<size_t>(k)];
        const auto &next = rows[static_cast<size_t>(k + 1)];
        const auto difference = std::mismatch(row.begin(), row.end(), next.begin());
        if (difference.first != row.end()) {
            // The offset of the first differing byte, shown in decimal: a difference at 0x200
            // shows as 512.
            const auto address = difference.first - row.begin();
            cmdChkLeadSoftVer->setText(CheckFailed + QStringLiteral(" 位置:%1  版本%2 %3")
                                                         .arg(address)
                                                         .arg(cboSoftVer->itemText(k), cboSoftVer->itemText(k + 1)));
            return;
        }
    }
    cmdChkLeadSoftVer->setText(CheckPassed);
}

void frmFlashSoft::cmdSoftConvert_Click()
{
    // With nothing selected, an empty path is passed rather than any text the box shows.
    const QString input = cboSoftFileAddr->ListIndex() >= 0 ? cboSoftFileAddr->Text() : QString();
    const QString output = cboSaveAddr->Text().trimmed();
    const modSoftConvert::SoftConvertOutcome outcome = modSoftConvert::SoftConvert(input, output);
    // The boxes show the file just converted, or nothing of an earlier one.
    const modSoftConvert::SoftConversion shown = outcome.conversion.value_or(modSoftConvert::SoftConversion{});
    txtSoftSpe->setText(shown.txtSoftSpe);
    txtSoftVersion->setText(shown.txtSoftVersion);
    txtSoftDay->setText(shown.txtSoftDay);
    txtSoftCode->setText(shown.txtSoftCode);
    if (!outcome.written) {
        // A file that was taken but could not be saved is shown as every refused save is.
        userPrompts().showError(this, outcome.conversion ? withCause(FaceText[86], outcome.error) : outcome.error,
                                fraSoftConvert->title());
        return;
    }
    // The file stands; the user is told where, when nothing on this desktop can show it.
    if (!userPrompts().openDocument(output))
        userPrompts().showError(this,
                                QStringLiteral("%1 was written, but no program could be started to show it.")
                                    .arg(QDir::toNativeSeparators(output)),
                                fraSoftConvert->title());
}

void frmFlashSoft::showChosen(int model, int versionColumn)
{
    // Returns on a pair the catalogue does not hold or on a column before the first version
    // column.
    if (!CatalogueTable::Contains(model, versionColumn) || versionColumn < FirstVersionColumn)
        return;
    {
        const QSignalBlocker blocker(cboModelSelect);
        // A model beyond the list's items clears the model box, since its index is the model code.
        cboModelSelect->setCurrentIndex(model < cboModelSelect->count() ? model : -1);
    }
    listVersions(model);
    // The item is the column's distance from FirstVersionColumn, for example FirstVersionColumn+4
    // gives item 4, which is skipped when the list stopped earlier at an empty column.
    const int item = versionColumn - FirstVersionColumn;
    if (item >= cboSoftVer->ListCount())
        return;
    {
        const QSignalBlocker blocker(cboSoftVer);
        cboSoftVer->setCurrentIndex(item);
    }
    // Recorded as loaded, so a choice refused while the Write runs goes back to this item.
    loadedVersion_ = item;
    bool isNumber = false;
    const int version = cboSoftVer->Text().toInt(&isNumber);
    if (isNumber) {
        if (const std::optional<QString> code = SoftIdCodeText(gstrFlashSoft(model, version)))
            txtSoftSpecial->setText(*code);
    }
}
