// One-shot exchanges with a few arguments: a memory read into ComDat and a remote operation.
#include "link/commun.h"
#include "link/radiooperation.h"
#include "link/transfers.h"
#include "link/transfersupport.h"

namespace modCommun {

void ReadMemBlock(const QString &subCode, const QString &address, const QString &length, int16_t count)
{
    // Refused while another operation holds the mark from a deeper pumped region; then nothing is
    // sent and ComDat keeps what it had.
    const RadioOperation operation(QStringLiteral("modCommun->ReadMemBlock"));
    if (operation.refused())
        return;
    // One script opens the link in mode A, takes the reply's count data bytes into ComDat and ends
    // with EN.
    ComProcSeq(transfer::OpeningScript(ModeCodeA) + MemoryReadBlock(subCode, address, length, count) + QStringLiteral("EN"));
}

void SendRemoteOp(int16_t flag, uint8_t value)
{
    const RadioOperation operation(QStringLiteral("modCommun->SendRemoteOp"));
    if (operation.refused())
        return;
    // A nonzero flag sends DCDC, zero sends 2A2A; the value byte follows and the request carries a
    // rule-A sum.
    const QString selector = flag != 0 ? QStringLiteral("DCDC") : QStringLiteral("2A2A");
    ComProcSeq(transfer::OpeningScript(ModeCodeA) + WithRuleASum(TxHead[CmdRemote] + CmdPara[2] + selector + ByteToHex(value))
               + RxHead[CmdRemote] + CmdScript[1] + QStringLiteral("EN"));
}

} // namespace modCommun
