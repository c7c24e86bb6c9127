// The frame tables: request and reply headers of every command, operation parameters, and
// the two prebuilt scripts, built from the key material.
#include "link/commun.h"
#include "link/keymaterial.h"

#include <algorithm>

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
        std::array<uint8_t, 4> swapped{};
        std::transform(fixed.begin(), fixed.end(), swapped.begin(), SwapNibbles);
        TxHead[n] = QStringLiteral("TX5A") + ByteToHex(command) + BytesToHex(fixed);
        RxHead[n] = QStringLiteral("RX5A") + ByteToHex(SwapNibbles(command)) + BytesToHex(swapped);
    }
    RxHead[10] = QStringLiteral("RX5A") + BytesToHex(material->replyHeader10);
    for (const Parameter &p : parameters)
        CmdPara[p.n] = QString::fromLatin1(p.text);

    // Identification: link, mode A, then the version and identity record (0x02F6, ten bytes
    // and the two the radio sends after them) and the variant signature (0x0388, six bytes).
    CmdScript[0] = TxHead[CmdLink] + RxHead[CmdLink]
                   + TxHead[CmdMode] + ModeCodeA + RxHead[CmdMode]
                   + MemoryReadBlock(QStringLiteral("85"), QStringLiteral("02F6"), QStringLiteral("000A"), 12)
                   + MemoryReadBlock(QStringLiteral("85"), QStringLiteral("0388"), QStringLiteral("0006"), 6)
                   + QStringLiteral("EN");

    // The closing operation, sum ready-made; users put the link exchange before it and "EN" after.
    CmdScript[1] = WithRuleASum(TxHead[CmdRemote] + CmdPara[2] + QStringLiteral("A6A6A6")) + RxHead[CmdRemote];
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

QString WordToHex(uint16_t value)
{
    return ByteToHex(static_cast<uint8_t>(value >> 8)) + ByteToHex(static_cast<uint8_t>(value & 0xFF));
}

QString MemoryReadBlock(const QString &subCode, const QString &address, const QString &length, int count)
{
    const QString fields = subCode + address + length;
    return WithRuleASum(TxHead[CmdRdMem] + fields) + RxHead[CmdRdMem] + fields + QStringLiteral("VA").repeated(std::max(count, 0));
}

} // namespace modCommun
