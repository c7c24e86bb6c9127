#include "factory/windows/keypadscripts.h"

#include "factory/keypadkeys.h"
#include "link/commun.h"

namespace modKeyPad {
namespace {

using namespace modCommun;

const QString SideKeySelector = QStringLiteral("5757");
constexpr int RemoteOpParameter = 2;
constexpr int KeyPadParameter = 5;
constexpr int ClosingScript = 1;

// The key request followed by its sum (CalcSum, high byte first) and the rest of the exchange,
// with the link exchange in front.
QString KeyScript(const QString &keyRequest)
{
    return TxHead[CmdLink] + RxHead[CmdLink] + WithRuleASum(keyRequest) + RxHead[CmdRemote] + CmdScript[ClosingScript]
           + QStringLiteral("EN");
}

} // namespace

QString SideKeyScript(int index, bool ticked)
{
    return KeyScript(TxHead[CmdRemote] + CmdPara[RemoteOpParameter] + SideKeySelector
                     + ByteToHex(SideKeyCode(index, ticked)));
}

QString KeyPadScript(int index)
{
    const QString code = ByteToHex(KeyPadCode(index));
    return KeyScript(TxHead[CmdRemote] + CmdPara[KeyPadParameter] + code + code + code);
}

} // namespace modKeyPad
