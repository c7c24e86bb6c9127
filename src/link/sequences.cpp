// The whole-radio Read and Write sequences. Neither talks to the port itself: they tick page
// boxes and run the page transfers, the identification and single scripts.
#include "link/commun.h"
#include "link/hexloader.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/transfersupport.h"
#include "link/transferwindow.h"

#include "factory/firmwarecatalogue.h"
#include "shell/errorlog.h"

#include <algorithm>
#include <memory>
#include <span>

namespace modCommun {
namespace {

using namespace transfer;

const QString ReadProcedure = QStringLiteral("frmAdjMode->cmdRead_Click");
const QString WriteProcedure = QStringLiteral("frmAdjMode->cmdWrite_Click");
const QString NoFirmwareCode = QStringLiteral("0000000000");

// Puts back every page that differs from `before`.
void RestoreImage(const MemoryImage &before)
{
    for (int32_t p = 0; p < ImageMap::PageCount; ++p) {
        const auto first = before.begin() + ImageMap::PageFirstAddress(p);
        const auto last = first + ImageMap::PageSize;
        const auto target = IicDat.begin() + ImageMap::PageFirstAddress(p);
        if (std::equal(first, last, target))
            continue;
        std::copy(first, last, target);
        RangeHook(ImageMap::PageFirstAddress(p), ImageMap::PageFirstAddress(p) + ImageMap::PageSize - 1);
    }
}

// Version codes that cannot be a real firmware's: the radio is then treated as running none.
bool PlausibleVersionCode(const std::array<uint8_t, 5> &code)
{
    const int month = code[1] & 0x0F;
    return code[0] < 0x64 && code[1] >= 0x25 && month != 0 && month <= 12 && code[2] != 0 && code[2] <= 31;
}

// Version and date: the first six digits of a code as one number.
uint32_t LeadingNumber(const QString &code)
{
    bool isNumber = false;
    const uint32_t n = code.left(6).toUInt(&isNumber, 16);
    return isNumber ? n : 0;
}

enum class FirmwareStep { Keep, Replace, Abort };

// Decides whether the Write replaces the radio's firmware, and when it does, loads the chosen
// catalogued image into the code pages and checks that it is the image the catalogue names.
FirmwareStep FirmwareCheck()
{
    using namespace modFlashSoft;
    const int32_t model = RadioSoftId[4];
    const std::optional<int32_t> column = NewestVersionColumn(model);
    const QString newestCode = column ? FlashSoftCode(model, *column) : QString();
    QString radioCode = BytesToHex(RadioVerCode);
    if (!PlausibleVersionCode(RadioVerCode))
        radioCode = NoFirmwareCode;
    CheckBlankFlag();
    if (ComErr == -1)
        return FirmwareStep::Abort;
    if (BlankRadioFlag == -1)
        radioCode = NoFirmwareCode;

    bool replace = radioCode != newestCode && LeadingNumber(radioCode) < LeadingNumber(newestCode);
    if (WrSelectSoftVer == 1)
        replace = true;
    if (!replace)
        return FirmwareStep::Keep;

    if (!column) {
        modShowErr::ShowErr(WriteProcedure, QStringLiteral("no firmware is catalogued for model %1; the firmware stays").arg(model));
        return FirmwareStep::Keep;
    }
    if (!RadioVerConfirmed) {
        modShowErr::ShowErr(WriteProcedure,
                            QStringLiteral("the radio's version bytes arrived without a matching sum; the firmware stays"));
        return FirmwareStep::Keep;
    }
    // The carried image is a stand-in made for the project's own key material; a radio that
    // speaks other material is a real one and must never receive it as firmware.
    if (!modLink::LoadedKeyMaterialIsGenerated()) {
        modShowErr::ShowErr(WriteProcedure,
                            QStringLiteral("the carried firmware image is a placeholder and the key material is not the "
                                           "generated one; only the data pages are written"));
        return FirmwareStep::Keep;
    }

    bool isNumber = false;
    const int32_t version = FlashSoftTbl(model, *column).toInt(&isNumber);
    const HexLoadResult loaded = isNumber ? LoadFlashSoft(model, version, FirmwareBound)
                                          : HexLoadResult{false, QStringLiteral("the version text is not a number")};
    if (!loaded) {
        modShowErr::ShowErr(WriteProcedure, QStringLiteral("firmware %1 of model %2 did not load (%3); nothing is written")
                                                .arg(FlashSoftTbl(model, *column))
                                                .arg(model)
                                                .arg(loaded.error));
        return FirmwareStep::Abort;
    }
    const QString loadedCode = BytesToHex(std::span<const uint8_t>(IicDat).subspan(ImageMap::SoftIdCode.first, 5));
    if (loadedCode != newestCode) {
        modShowErr::ShowErr(WriteProcedure, QStringLiteral("the loaded firmware identifies as %1 where the catalogue names "
                                                           "%2; nothing is written")
                                                .arg(loadedCode, newestCode));
        return FirmwareStep::Abort;
    }
    // Only an image that holds the chosen version is shown as the choice, and the choice is kept
    // as the firmware window's model, as choosing it there keeps it.
    StoreSelectedModel(model);
    transferView().firmwareChosen(model, *column);
    return FirmwareStep::Replace;
}

} // namespace

QString ProgramTimeText(const MemoryImage &image)
{
    // Each byte as its tens and its units; a byte above 99 gives three characters.
    auto field = [&](int32_t address) {
        const uint8_t b = image[static_cast<std::size_t>(address)];
        return QString::number(b / 10) + QString::number(b % 10);
    };
    const int32_t at = ImageMap::ProgramTime.first;
    return QStringLiteral("20") + field(at) + QStringLiteral("-") + field(at + 1) + QStringLiteral("-") + field(at + 2)
           + QStringLiteral("   ") + field(at + 3) + QStringLiteral(":") + field(at + 4);
}

void cmdRead_Click()
{
    const RadioOperation operation(ReadProcedure);
    if (operation.refused())
        return;
    // A Read either brings the whole page set or leaves the image as it was: half a radio mixed
    // into the user's unsaved edits would be worse than either.
    const auto before = std::make_unique<MemoryImage>(IicDat);
    ScopeExit restore([&] { RestoreImage(*before); });
    try {
        ReadRadioVer();
        if (ComErr == -1)
            return;
        ClearPageBoxes();
        if (UserModeFlag != 0)
            TickPages(UserRdPages);
        else
            TickPages(AdjRdWrPages);
        cmdReadFlash_Click();
        if (ComErr == -1)
            return;
        ComProcSeq(TxHead[CmdLink] + RxHead[CmdLink] + CmdScript[1] + QStringLiteral("EN"));
        if (ComErr == -1)
            return;
        restore.dismiss();
        transferView().setProgramTimeText(ProgramTimeText());
    } catch (...) {
        ComErr = -1;
        modShowErr::ShowErr(ReadProcedure, modShowErr::CurrentExceptionText());
    }
}

void cmdWrite_Click()
{
    const RadioOperation operation(WriteProcedure);
    if (operation.refused())
        return;
    try {
        CopyFreBandToCopy();
        ReadRadioVer();
        if (ComErr == -1)
            return;

        const KeptDataPages kept = KeepDataPages();
        bool replaceFirmware = false;
        if (AutoUpdateFlag != 0 && SoftIdMatchFlag != 0) {
            const auto beforeCheck = std::make_unique<MemoryImage>(IicDat);
            const FirmwareStep step = FirmwareCheck();
            if (step == FirmwareStep::Abort) {
                RestoreImage(*beforeCheck);
                ComErr = -1;
                ShowComStatus(linkUi().faceText(173));
                return;
            }
            replaceFirmware = step == FirmwareStep::Replace;
        }
        RestoreAfterLoad(kept);

        ClearPageBoxes();
        TickPages(std::array<int32_t, 1>{58});
        {
            Page58ReRead = -1;
            ScopeExit endReRead([] { Page58ReRead = 0; });
            cmdReadFlash_Click();
        }
        if (ComErr == -1)
            return;
        RefreshSetBackup();

        ClearPageBoxes();
        if (UserModeFlag != 0)
            TickPages(UserRdPages);
        else
            TickPages(AdjRdWrPages);
        if (replaceFirmware)
            TickPages(FlashSoftPages);
        TickPages(std::array<int32_t, 1>{58});
        // The firmware that goes out with the code pages, by its identity record.
        const uint8_t *written = &IicDat[ImageMap::SoftIdCode.first];
        const QString writtenVersion = replaceFirmware ? SoftVersionText(written[0], written[1], written[2]) : QString();
        cmdWriteFlash_Click();
        // The radio now runs the firmware just written, not the one it reported at the start. A
        // failed write leaves the reported version: what the radio runs then is not known.
        if (replaceFirmware && ComErr == 0)
            transferView().setSoftVersionText(writtenVersion);
    } catch (...) {
        ComErr = -1;
        modShowErr::ShowErr(WriteProcedure, modShowErr::CurrentExceptionText());
    }
}

} // namespace modCommun
