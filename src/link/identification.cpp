// Radio identification: contact, the version and identity record, and the radio-variant gate.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "link/transferwindow.h"

#include "factory/firmwarecatalogue.h"
#include "shell/errorlog.h"

#include <algorithm>
#include <span>

namespace modCommun {
namespace {

QString TwoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// The two bytes a memory read reply carries after its data are their sum.
bool SumFollows(int first, int count)
{
    const std::span<const uint8_t> data(&ComDat[static_cast<std::size_t>(first)], static_cast<std::size_t>(count));
    const std::size_t after = static_cast<std::size_t>(first + count);
    return SumRuleB(data) == ((ComDat[after] << 8) | ComDat[after + 1]);
}

// A radio from before the variant signature (build date up to 2012.11) is not checked.
constexpr uint8_t LastUnsignedBuildDate = 0x2B;

void ForgetPreviousRadio()
{
    RadioVerCode.fill(0);
    RadioSoftId.fill(0);
    SoftIdMatchFlag = 0;
    BlankRadioFlag = 0;
    RadioVerConfirmed = false;
}

} // namespace

QString VersionText(uint8_t version)
{
    return QStringLiteral("V") + QString::number(version >> 4) + QStringLiteral(".") + QString::number(version & 0x0F);
}

QString DateText(uint8_t date, uint8_t day)
{
    return QStringLiteral("20") + TwoDigits((date >> 4) + 10) + QStringLiteral(".") + TwoDigits(date & 0x0F)
           + QStringLiteral(".") + TwoDigits(day);
}

QString SoftVersionText(uint8_t version, uint8_t date, uint8_t day)
{
    return VersionText(version) + QStringLiteral("    ") + DateText(date, day);
}

void LinkRadio()
{
    const RadioOperation operation(QStringLiteral("modCommun->LinkRadio"));
    if (operation.refused())
        return;
    const QString script = TxHead[CmdLink] + RxHead[CmdLink] + QStringLiteral("EN");
    for (int run = 0; run < 11; ++run) {
        if (StopComFlag == -1) {
            ComErr = -1;
            return;
        }
        ComErr = 0;
        ComProcSeq(script);
        if (ComErr == 0)
            return;
    }
}

void CheckBlankFlag()
{
    const RadioOperation operation(QStringLiteral("modCommun->CheckBlankFlag"));
    if (operation.refused())
        return;
    BlankRadioFlag = 0;
    ReadMemBlock(QStringLiteral("85"), QStringLiteral("00F1"), QStringLiteral("0001"), 1);
    if (ComErr == 0 && ComDat[1] == 0xFF)
        BlankRadioFlag = -1;
}

void ReadRadioVer()
{
    // Refused before the previous radio is forgotten: a Write that is running still reads it.
    const RadioOperation operation(QStringLiteral("modCommun->ReadRadioVer"));
    if (operation.refused())
        return;
    // Nothing of the radio identified before may pass for this one's.
    ForgetPreviousRadio();
    // A radio that could not be identified leaves nothing behind that a Write could act on.
    auto identificationFailed = [] {
        ForgetPreviousRadio();
        ComErr = -1;
        transferView().setSoftVersionText(QString());
    };
    try {
        transferView().setSoftVersionText(QString());
        if (!modFlashSoft::FlashSoftTblFilled)
            modFlashSoft::InitFlashSoftTbl();
        InitCmdTable();
        LinkRadio();
        if (ComErr == -1)
            return;
        ComProcSeq(CmdScript[0]);
        // A failed script leaves ComDat with bytes of some earlier exchange: show none of them.
        if (ComErr == -1)
            return;

        std::copy_n(&ComDat[1], RadioVerCode.size(), RadioVerCode.begin());
        std::copy_n(&ComDat[6], RadioSoftId.size(), RadioSoftId.begin());
        RadioVerConfirmed = SumFollows(1, 10);
        SoftIdMatchFlag = RadioSoftId == modFlashSoft::FlashSoftId ? -1 : 0;

        const QString version = VersionText(ComDat[1]);
        const QString date = DateText(ComDat[2], ComDat[3]);
        transferView().setSoftVersionText(SoftVersionText(ComDat[1], ComDat[2], ComDat[3]));
        linkUi().setCommunStatus(version + QStringLiteral("  [") + VersionText(ComDat[6]) + QStringLiteral("]    ") + date
                                 + QStringLiteral("  [") + DateText(ComDat[7], ComDat[8]) + QStringLiteral("]"));

        if (!CheckRadioSign() && ComDat[2] > LastUnsignedBuildDate) {
            CheckBlankFlag();
            // A marker that could not be read says nothing about the radio: a link failure,
            // not a refusal.
            if (ComErr == -1) {
                identificationFailed();
                return;
            }
            if (BlankRadioFlag == 0) {
                const QString text = linkUi().faceText(69);
                linkUi().setCommunStatus(text);
                const PumpedRegion modal;
                linkUi().showRefusal(text, linkUi().faceText(70));
                ComErr = -1;
            }
        }
    } catch (...) {
        const QString cause = modShowErr::CurrentExceptionText();
        try {
            identificationFailed();
        } catch (...) {
            // The version box itself failed; the flags are cleared and the outcome stands.
            ComErr = -1;
        }
        modShowErr::ShowErr(QStringLiteral("modCommun->ReadRadioVer"), cause);
    }
}

} // namespace modCommun
