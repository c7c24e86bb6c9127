// The frame tables: request and reply headers of every command, operation parameters, and
// the two prebuilt scripts, built from the key material.
#include "link/commun.h"
#include "link/keymaterial.h"

namespace modCommun {
namespace {

struct Parameter {
    int n;
    const char *text;
};

// Operation parameters: 0 and 1 finish a page write (code pages written, or not), 2 starts every
// remote operation, 5 the key pad's matrix keys; 3 and 4 are sent by nothing.
constexpr Parameter parameters[] = {
    {0, "005C17E2B8A94D03"}, {1, "11D0468F3B72C5E9"}, {2, "22B61F"},
    {3, "33E4A0"},           {4, "441C7B"},           {5, "55F29D"},
};

QString hexBytes(std::span<const uint8_t> bytes, bool swapped = false)
{
    QString text;
    for (uint8_t b : bytes)
        text += ByteToHex(swapped ? SwapNibbles(b) : b);
    return text;
}

// A memory read of external RAM with its rule-a sum, and the reply with `count` variable bytes.
QString memoryReadBlock(const QString &address, const QString &length, int count)
{
    const QString request = TxHead[CmdRdMem] + QStringLiteral("85") + address + length;
    CalcSum(request);
    QString block = request + ByteToHex(SumHi) + ByteToHex(SumLo) + RxHead[CmdRdMem] + QStringLiteral("85") + address + length;
    for (int i = 0; i < count; ++i)
        block += QStringLiteral("VA");
    return block;
}

} // namespace

void InitCmdTable()
{
    for (auto *table : {&TxHead, &RxHead, &CmdPara, &CmdScript})
        table->fill(QString());
    const auto &material = modLink::loadedKeyMaterial();
    if (!material)
        return;

    for (int n = 0; n < 10; ++n) {
        const uint8_t command = static_cast<uint8_t>(0x31 + n);
        const auto &fixed = material->header[static_cast<std::size_t>(n)];
        TxHead[n] = QStringLiteral("TX5A") + ByteToHex(command) + hexBytes(fixed);
        RxHead[n] = QStringLiteral("RX5A") + ByteToHex(SwapNibbles(command)) + hexBytes(fixed, true);
    }
    RxHead[10] = QStringLiteral("RX5A") + hexBytes(material->replyHeader10);
    for (const Parameter &p : parameters)
        CmdPara[p.n] = QString::fromLatin1(p.text);

    // Identification: link, mode A, then the version and identity record (0x02F6, ten bytes
    // and the two the radio sends after them) and the variant signature (0x0388, six bytes).
    CmdScript[0] = TxHead[CmdLink] + RxHead[CmdLink]
                   + TxHead[CmdMode] + ModeCodeA + RxHead[CmdMode]
                   + memoryReadBlock(QStringLiteral("02F6"), QStringLiteral("000A"), 12)
                   + memoryReadBlock(QStringLiteral("0388"), QStringLiteral("0006"), 6)
                   + QStringLiteral("EN");

    // The closing operation, sum ready-made; users put the link exchange before it and "EN" after.
    const QString closing = TxHead[CmdRemote] + CmdPara[2] + QStringLiteral("A6A6A6");
    CalcSum(closing);
    CmdScript[1] = closing + ByteToHex(SumHi) + ByteToHex(SumLo) + RxHead[CmdRemote];
}

bool CheckRadioSign()
{
    if (UserModeFlag == 0)
        return true;
    const auto &material = modLink::loadedKeyMaterial();
    if (!material)
        return false;
    for (std::size_t i = 0; i < material->signature.size(); ++i) {
        if (ComDat[13 + i] != material->signature[i])
            return false;
    }
    return true;
}

uint16_t SumRuleA(std::span<const uint8_t> requestBytes)
{
    uint32_t sum = 0x5AA5;
    for (uint8_t b : requestBytes)
        sum += b;
    return static_cast<uint16_t>(sum & 0xFFFF);
}

uint16_t SumRuleB(std::span<const uint8_t> payload)
{
    // Same arithmetic as rule a; what differs is what the frame builders feed it.
    return SumRuleA(payload);
}

QString SumToHex(uint16_t sum)
{
    return ByteToHex(static_cast<uint8_t>(sum >> 8)) + ByteToHex(static_cast<uint8_t>(sum & 0xFF));
}

} // namespace modCommun
