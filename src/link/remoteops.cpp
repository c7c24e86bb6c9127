// One-shot exchanges with a few arguments: a memory read into ComDat and a remote operation.
#include "link/commun.h"
#include "link/transfers.h"
#include "link/transfersupport.h"

#include <algorithm>

namespace modCommun {

void ReadMemBlock(const QString &subCode, const QString &address, const QString &length, int16_t count)
{
    const QString request = TxHead[CmdRdMem] + subCode + address + length;
    CalcSum(request);
    ComProcSeq(transfer::OpeningScript(ModeCodeA) + request + ByteToHex(SumHi) + ByteToHex(SumLo) + RxHead[CmdRdMem]
               + subCode + address + length + QStringLiteral("VA").repeated(std::max<int16_t>(count, 0))
               + QStringLiteral("EN"));
}

void SendRemoteOp(int16_t flag, uint8_t value)
{
    const QString selector = flag != 0 ? QStringLiteral("DCDC") : QStringLiteral("2A2A");
    const QString request = TxHead[CmdRemote] + CmdPara[2] + selector + ByteToHex(value);
    CalcSum(request);
    ComProcSeq(transfer::OpeningScript(ModeCodeA) + request + ByteToHex(SumHi) + ByteToHex(SumLo) + RxHead[CmdRemote]
               + CmdScript[1] + QStringLiteral("EN"));
}

} // namespace modCommun
