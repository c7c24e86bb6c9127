// Whole 1 KB pages between the memory image and the radio, link-coded, over one open port.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/transfersupport.h"
#include "link/transportstate.h"
#include "link/transferwindow.h"

#include <span>

namespace modCommun {
namespace {

using namespace transfer;

constexpr int PageSize = modEncode::PageSize;

constexpr bool IsDataAreaPage(int page) { return page >= 50 && page <= 62; }
constexpr bool IsCodePage(int page) { return page >= 7 && page <= 49; }

PageBox &Box(int page) { return frmMainState.chkFlashPage[static_cast<std::size_t>(page)]; }

std::span<uint8_t, PageSize> ImagePage(int page)
{
    return std::span<uint8_t, PageSize>(IicDat.data() + page * PageSize, PageSize);
}

// The page coded with a fresh key index, answered by the sum of the plain bytes: the radio
// proves it decoded the page.
QString WritePageScript(int page)
{
    const int command = IsDataAreaPage(page) ? CmdWrDatPage : CmdWrPage;
    const uint8_t key = modEncode::DrawKeyIndex();
    std::array<uint8_t, PageSize + 1> payload{};
    modEncode::EncodePage(ImagePage(page), key, std::span<uint8_t, PageSize>(payload.data(), PageSize));
    payload[PageSize] = key;
    return TxHead[command] + ByteToHex(static_cast<uint8_t>(page)) + BytesToHex(payload) + WordToHex(SumRuleB(payload))
           + RxHead[command] + WordToHex(SumRuleB(ImagePage(page))) + QStringLiteral("EN");
}

// Address and length of the page, echoed by the radio before the coded bytes, the key index
// and their sum, which all land in ComDat(1..1027).
QString ReadPageScript(int page)
{
    const int command = IsDataAreaPage(page) ? CmdRdDatPage : CmdRdPage;
    const QString fields = ByteToHex(static_cast<uint8_t>(4 * page)) + QStringLiteral("000400");
    return WithRuleASum(TxHead[command] + fields) + RxHead[command] + fields
           + QStringLiteral("VA").repeated(PageSize + 3) + QStringLiteral("EN");
}

QString FinishScript(bool codePagesWritten)
{
    if (codePagesWritten)
        return TxHead[CmdRemote] + CmdPara[0] + RxHead[CmdRemote] + QStringLiteral("EN");
    return TxHead[CmdLink] + RxHead[CmdLink] + TxHead[CmdRemote] + CmdPara[1] + RxHead[CmdRemote] + QStringLiteral("EN");
}

// The boxes a write keeps the user's hands off while it runs.
constexpr bool LockedDuringWrite(int page) { return page <= 5 || page == 60 || page == 61 || page == 63; }

void SetWriteLockedBoxesEnabled(bool enabled)
{
    for (int p = 0; p < PageBoxCount; ++p)
        if (LockedDuringWrite(p))
            Box(p).enabled = enabled;
}

void MarkFlashPage(int page)
{
    transferView().MarkGridCells(frmMainState.chkGridFlashColor, FlashGrid, page * PageSize, PageSize);
}

// What tells the two directions apart besides their page exchanges: texts, box colours, button.
struct Direction {
    bool write;
    int progressText;            // followed by the percentage
    int startText;               // once the port is open
    int successText;
    int failureText;
    PageBoxColour passColour;    // boxes from firstPassBox on, at the start of every pass
    int firstPassBox;
    PageBoxColour frameColour;   // a ticked page's box while its frame is exchanged
    bool TransferWindowState::*button;
};

constexpr Direction Writing{true, 125, 168, 169, 173, PageBoxColour::Blue, 6, PageBoxColour::Red,
                            &TransferWindowState::cmdWriteFlashEnabled};
constexpr Direction Reading{false, 126, 174, 165, 166, PageBoxColour::Yellow, 0, PageBoxColour::Magenta,
                            &TransferWindowState::cmdReadFlashEnabled};

// Fetches a page and stores it whole, once its reply has also passed its own sum.
bool ReadPage(int page)
{
    if (!Exchange(ReadPageScript(page)))
        return false;
    // A reply that fails its own sum fails the pass like any other bad reply, so a noisy line
    // ends the read after its eighth failure instead of retrying for ever.
    const std::span<const uint8_t> received(&ComDat[1], PageSize + 1);
    if (SumRuleB(received) != ((ComDat[PageSize + 2] << 8) | ComDat[PageSize + 3]))
        return false;
    modEncode::DecodePage(std::span<const uint8_t, PageSize>(&ComDat[1], PageSize), ComDat[PageSize + 1], ImagePage(page));
    if (frmMainState.chkSoftShowGrid) {
        RangeHook(page * PageSize, page * PageSize + PageSize - 1);
        transferView().scrollFlashGridTo(64 * page + 63);
    }
    return true;
}

// One pass: the opening exchange, every ticked page in ascending order, and after a write its
// finish; false at the first failed exchange.
bool Pass(const Direction &d)
{
    TransferView &view = transferView();
    // Every exchange counts, every ticked page included, so the percentage ends at 100 whichever
    // pages are ticked.
    int32_t total = d.write ? 2 : 1;
    int32_t done = 0;
    bool codePages = false;
    if (d.write)
        SetWriteLockedBoxesEnabled(false);
    for (int p = 0; p < PageBoxCount; ++p) {
        if (Box(p).ticked) {
            ++total;
            codePages |= IsCodePage(p);
        }
        if (p >= d.firstPassBox)
            Box(p).colour = d.passColour;
    }
    view.transferWindowChanged();

    auto advance = [&] {
        ++done;
        ComPercent = Percent(done, total);
        // The Write's re-read of page 58 moves the progress only with its start and end texts.
        if (Page58ReRead != -1)
            ShowComStatus(ProgressText(d.progressText, ComPercent));
    };

    if (!Exchange(OpeningScript(d.write ? ModeCodeA : ModeCodeB) + QStringLiteral("EN")))
        return false;
    advance();
    for (int p = 0; p < PageBoxCount; ++p) {
        if (!Box(p).ticked)
            continue;
        Box(p).colour = d.frameColour;
        view.transferWindowChanged();
        if (!(d.write ? Exchange(WritePageScript(p)) : ReadPage(p)))
            return false;
        advance();
        // A read marks every page it stored; a write pages from 4 on, while the grid is shown.
        if (!d.write || (p >= 4 && frmMainState.chkSoftShowGrid))
            MarkFlashPage(p);
    }
    if (d.write) {
        if (!Exchange(FinishScript(codePages)))
            return false;
        advance();
    }
    return true;
}

// Opens the port once and makes passes until one succeeds, the eighth fails, or (a write only)
// the stop box is ticked at a failure from the third on.
void RunPageTransfer(const Direction &d)
{
    const RadioOperation operation(QLatin1String(d.write ? "modCommun->ComWriteFlash" : "modCommun->ComReadFlash"));
    if (operation.refused())
        return;
    TransferWindowState &w = frmMainState;
    TransferView &view = transferView();
    if (d.write) {
        ComPercent = 3;
        ShowComStatus(ProgressText(d.progressText, ComPercent));
    }
    OpenCom();
    if (ComOpenErr == -1) {
        ComErr = -1;
        return;
    }
    TransferGuard guard;
    auto releaseControls = [&] {
        w.chkStopComTicked = false;
        w.chkStopComVisible = false;
        w.*d.button = true;
        if (d.write)
            SetWriteLockedBoxesEnabled(true);
    };
    // Whatever way the transfer leaves, its button and boxes are usable again.
    ScopeExit restoreControls([&] {
        ComErr = -1;
        releaseControls();
        view.transferWindowChanged();
    });

    ComFailCount = 0;
    ComPercent = 0;
    w.chkStopComVisible = false;
    if (d.write)
        w.cmdReadFlashBold = false;
    w.*d.button = false;
    view.transferWindowChanged();
    view.MarkGridCells(MarkClear, FlashGrid, 0, 0);
    ShowComStatus(linkUi().faceText(d.startText));

    int16_t result = -1;
    for (;;) {
        if (Pass(d)) {
            result = 0;
            break;
        }
        // A device that went away fails the transfer at once: no pass goes to a dead line.
        if (transport::deviceGone())
            break;
        ++ComFailCount;
        if (d.write && ComFailCount >= 3) {
            w.chkStopComVisible = true;
            view.transferWindowChanged();
            if (w.chkStopComTicked)
                break;
        }
        if (!d.write && ComFailCount >= 6)
            ShowComStatus(linkUi().faceText(d.startText) + QStringLiteral(" ") + QString::number(ComFailCount));
        if (ComFailCount >= 8)
            break;
    }

    w.chkStopComTicked = false;
    w.chkStopComVisible = false;
    view.transferWindowChanged();
    ReleasePort();
    ComErr = result;
    ShowComStatus(linkUi().faceText(result == 0 ? d.successText : d.failureText));
    releaseControls();
    restoreControls.dismiss();
    RearmAutoWriteTimer();
    if (d.write && result == 0)
        ++w.txtWrRightCnt;
    view.transferWindowChanged();
    // The outcome stands whatever the views and handlers called since have done to ComErr.
    ComErr = result;
}

} // namespace

void ComWriteFlash() { RunPageTransfer(Writing); }
void ComReadFlash() { RunPageTransfer(Reading); }

} // namespace modCommun
