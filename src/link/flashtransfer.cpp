// Whole 1 KB pages between the memory image and the radio, link-coded, over one open port.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/rangehook.h"
#include "link/transfers.h"
#include "link/transfersupport.h"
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

// One pass over the ticked pages; false at the first failed exchange.
bool WritePass()
{
    TransferWindowState &w = frmMainState;
    TransferView &view = transferView();
    // Every page sent counts, so the percentage ends at 100 whichever pages are ticked.
    int32_t total = 2;
    int32_t done = 0;
    bool codePages = false;
    SetWriteLockedBoxesEnabled(false);
    for (int p = 0; p < PageBoxCount; ++p) {
        if (Box(p).ticked) {
            ++total;
            codePages |= IsCodePage(p);
        }
        if (p >= 6)
            Box(p).colour = PageBoxColour::Blue;
    }
    view.transferWindowChanged();

    auto advance = [&] {
        ++done;
        ComPercent = Percent(done, total);
        ShowComStatus(ProgressText(125, ComPercent));
    };

    if (!Exchange(OpeningScript(ModeCodeA) + QStringLiteral("EN")))
        return false;
    advance();
    for (int p = 0; p < PageBoxCount; ++p) {
        if (!Box(p).ticked)
            continue;
        Box(p).colour = PageBoxColour::Red;
        view.transferWindowChanged();
        if (!Exchange(WritePageScript(p)))
            return false;
        advance();
        if (p >= 4 && w.chkSoftShowGrid)
            MarkFlashPage(p);
    }
    if (!Exchange(FinishScript(codePages)))
        return false;
    advance();
    return true;
}

bool ReadPass()
{
    TransferWindowState &w = frmMainState;
    TransferView &view = transferView();
    int32_t total = 1;
    int32_t done = 0;
    for (int p = 0; p < PageBoxCount; ++p) {
        total += Box(p).ticked;
        Box(p).colour = PageBoxColour::Yellow;
    }
    view.transferWindowChanged();

    auto advance = [&] {
        ++done;
        ComPercent = Percent(done, total);
        if (Page58ReRead != -1)
            ShowComStatus(ProgressText(126, ComPercent));
    };

    if (!Exchange(OpeningScript(ModeCodeB) + QStringLiteral("EN")))
        return false;
    advance();
    for (int p = 0; p < PageBoxCount; ++p) {
        if (!Box(p).ticked)
            continue;
        Box(p).colour = PageBoxColour::Magenta;
        view.transferWindowChanged();
        if (!Exchange(ReadPageScript(p)))
            return false;
        // A reply that fails its own sum fails the pass like any other bad reply, so a noisy
        // line ends the read after its eighth failure instead of retrying for ever.
        const std::span<const uint8_t> received(&ComDat[1], PageSize + 1);
        if (SumRuleB(received) != ((ComDat[PageSize + 2] << 8) | ComDat[PageSize + 3]))
            return false;
        modEncode::DecodePage(std::span<const uint8_t, PageSize>(&ComDat[1], PageSize), ComDat[PageSize + 1], ImagePage(p));
        if (w.chkSoftShowGrid) {
            RangeHook(p * PageSize, p * PageSize + PageSize - 1);
            view.scrollFlashGridTo(64 * p + 63);
        }
        advance();
        MarkFlashPage(p);
    }
    return true;
}

} // namespace

void ComWriteFlash()
{
    TransferWindowState &w = frmMainState;
    TransferView &view = transferView();
    ComPercent = 3;
    ShowComStatus(ProgressText(125, ComPercent));
    OpenCom();
    if (ComOpenErr == -1) {
        ComErr = -1;
        return;
    }
    TransferGuard guard;
    // Whatever way the transfer leaves, its button and boxes are usable again.
    ScopeExit restoreControls([&] {
        ComErr = -1;
        w.chkStopComTicked = false;
        w.chkStopComVisible = false;
        w.cmdWriteFlashEnabled = true;
        SetWriteLockedBoxesEnabled(true);
        view.transferWindowChanged();
    });

    ComFailCount = 0;
    ComPercent = 0;
    w.chkStopComVisible = false;
    w.cmdReadFlashBold = false;
    w.cmdWriteFlashEnabled = false;
    view.transferWindowChanged();
    view.MarkGridCells(MarkClear, FlashGrid, 0, 0);
    ShowComStatus(linkUi().faceText(168));

    int16_t result = -1;
    for (;;) {
        if (WritePass()) {
            result = 0;
            break;
        }
        ++ComFailCount;
        if (ComFailCount >= 3) {
            w.chkStopComVisible = true;
            view.transferWindowChanged();
            if (w.chkStopComTicked)
                break;
        }
        if (ComFailCount >= 8)
            break;
    }

    w.chkStopComTicked = false;
    w.chkStopComVisible = false;
    view.transferWindowChanged();
    ReleasePort();
    ComErr = result;
    ShowComStatus(linkUi().faceText(result == 0 ? 169 : 173));
    w.cmdWriteFlashEnabled = true;
    SetWriteLockedBoxesEnabled(true);
    restoreControls.dismiss();
    RearmAutoWriteTimer();
    if (result == 0)
        ++w.txtWrRightCnt;
    view.transferWindowChanged();
    // Handlers that ran during the waits may have touched ComErr; the transfer's outcome stands.
    ComErr = result;
}

void ComReadFlash()
{
    TransferWindowState &w = frmMainState;
    TransferView &view = transferView();
    OpenCom();
    if (ComOpenErr == -1) {
        ComErr = -1;
        return;
    }
    TransferGuard guard;
    ScopeExit restoreControls([&] {
        ComErr = -1;
        w.chkStopComTicked = false;
        w.chkStopComVisible = false;
        w.cmdReadFlashEnabled = true;
        view.transferWindowChanged();
    });

    ComFailCount = 0;
    ComPercent = 0;
    w.chkStopComVisible = false;
    w.cmdReadFlashEnabled = false;
    view.transferWindowChanged();
    view.MarkGridCells(MarkClear, FlashGrid, 0, 0);
    ShowComStatus(linkUi().faceText(174));

    int16_t result = -1;
    for (;;) {
        if (ReadPass()) {
            result = 0;
            break;
        }
        ++ComFailCount;
        if (ComFailCount >= 6)
            ShowComStatus(linkUi().faceText(174) + QStringLiteral(" ") + QString::number(ComFailCount));
        if (ComFailCount >= 8)
            break;
    }

    w.chkStopComTicked = false;
    w.chkStopComVisible = false;
    view.transferWindowChanged();
    ReleasePort();
    ComErr = result;
    ShowComStatus(linkUi().faceText(result == 0 ? 165 : 166));
    w.cmdReadFlashEnabled = true;
    restoreControls.dismiss();
    RearmAutoWriteTimer();
    view.transferWindowChanged();
    ComErr = result;
}

} // namespace modCommun
