// The command-script language: two-character tokens that say which bytes to send ("TX" ...),
// which must come back ("RX" ...), which are variable ("VA") and where the script ends ("EN").
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/transportstate.h"

#include "shell/errorlog.h"

namespace modCommun {
namespace {

const QString TokTX = QStringLiteral("TX");
const QString TokRX = QStringLiteral("RX");
const QString TokVA = QStringLiteral("VA");
const QString TokEN = QStringLiteral("EN");
const QString TokRF = QStringLiteral("RF");
const QString TokWF = QStringLiteral("WF");

// The token at a 1-based position; "" past the end of the script, which ends it like "EN".
QString tokenAt(int pos)
{
    return pos >= 1 && pos <= static_cast<int>(ScriptToken.size()) ? ScriptToken[static_cast<std::size_t>(pos - 1)] : QString();
}

bool hexValue(const QString &token, uint8_t &value)
{
    if (token.isEmpty() || token.size() > 2)
        return false;
    bool ok = false;
    const uint v = token.toUInt(&ok, 16);
    if (!ok)
        return false;
    value = static_cast<uint8_t>(v);
    return true;
}

} // namespace

void ConvComCode(const QString &script)
{
    // Every run sees only its own tokens: a shorter script never reaches into an earlier one.
    ScriptToken.clear();
    ScriptToken.reserve(static_cast<std::size_t>((script.size() + 1) / 2));
    for (qsizetype i = 0; i < script.size(); i += 2)
        ScriptToken.push_back(script.mid(i, 2));
}

bool RxComDat(int16_t n)
{
    // The expected tokens of the block say what each reply byte must be.
    if (n < 0 || n > static_cast<int>(RxToken.size()))
        return false;
    const int32_t t = static_cast<int32_t>(TxBuf.size()) + n;
    DelayNms(ReplyWaitMs(t));
    std::vector<uint8_t> reply(static_cast<std::size_t>(n));
    const int64_t got = transport::readPort(reply.data(), reply.size());
    if (got < n)
        return false;
    for (int i = 0; i < n; ++i) {
        const QString &tok = RxToken[static_cast<std::size_t>(i)];
        if (tok == TokVA) {
            if (ComDatPos < 1 || ComDatPos > ComDatSize)
                return false;
            ComDat[static_cast<std::size_t>(ComDatPos++)] = reply[static_cast<std::size_t>(i)];
            continue;
        }
        uint8_t expected = 0;
        if (!hexValue(tok, expected) || expected != reply[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

void ProtocolCom()
{
    ComDatPos = 1;
    TokenPos = 1;
    bool exchanged = false;
    for (;;) {
        TxBuf.clear();
        RxToken.clear();
        const QString token = tokenAt(TokenPos);
        int16_t blockErr = 0;
        if (token == TokTX) {
            bool inReply = false;
            bool malformed = false;
            for (;;) {
                ++TokenPos;
                const QString t = tokenAt(TokenPos);
                if (!inReply) {
                    if (t == TokEN || t.isEmpty())
                        break;
                    if (t == TokRX) {
                        inReply = true;
                    } else if (t == TokVA) {
                        if (ComDatPos >= 1 && ComDatPos <= ComDatSize)
                            TxBuf.push_back(ComDat[static_cast<std::size_t>(ComDatPos++)]);
                        else
                            malformed = true;
                    } else {
                        uint8_t v = 0;
                        malformed |= !hexValue(t, v);
                        TxBuf.push_back(v);
                    }
                } else {
                    if (t == TokTX || t == TokEN || t == TokRF || t == TokWF || t.isEmpty())
                        break;
                    RxToken.push_back(t);
                }
            }
            const int txCount = static_cast<int>(TxBuf.size());
            const int rxCount = static_cast<int>(RxToken.size());
            if (malformed || txCount > MaxBlockBytes || rxCount > MaxBlockBytes) {
                // A request that cannot be built as written is not sent at all.
                blockErr = -1;
            } else {
                if (txCount > 0)
                    SendComDat(TxBuf);
                // A request that did not go out whole gets no reply worth waiting for.
                if (!transport::lastSendComplete())
                    blockErr = -1;
                else if (rxCount > 0 && !RxComDat(static_cast<int16_t>(rxCount)))
                    blockErr = -1;
            }
            exchanged |= txCount > 0 || rxCount > 0;
            ComErr = blockErr;
        } else if (token == TokRF || token == TokWF) {
            int16_t operand[3] = {0, 0, 0};
            for (int16_t &o : operand) {
                ++TokenPos;
                uint8_t v = 0;
                hexValue(tokenAt(TokenPos), v);
                o = v;
            }
            ++TokenPos;
            ReadWriteFre(token, operand[0], operand[1], operand[2]);
        } else {
            break;
        }
        if (ComErr == -1) {
            linkUi().setCommunStopBoxVisible(true);
            return;
        }
    }
    // A script that exchanged nothing proves nothing about the radio.
    if (!exchanged)
        ComErr = -1;
}

void ComProcSeq(const QString &script)
{
    const RadioOperation operation(QStringLiteral("modCommun->ComProcSeq"));
    if (operation.refused())
        return;
    // A stop requested before the run: not even the port's probe goes out.
    if (StopComFlag == -1) {
        ComErr = -1;
        ShowComStatus(linkUi().faceText(78));
        return;
    }
    OpenCom();
    if (ComOpenErr == -1) {
        ComErr = -1;
        return;
    }
    TransferGuard guard;
    // The run's outcome is kept apart from ComErr until the run ends: ComErr is set block by block.
    int16_t runErr = -1;
    try {
        ComFailCount = 0;
        linkUi().hideTransferWindowStopBox(false);
        linkUi().scriptRunStarted();
        for (;;) {
            // A stop request ends the run before the next attempt goes out; an attempt the radio
            // has answered stands.
            if (StopComFlag == -1) {
                runErr = -1;
                break;
            }
            ConvComCode(script);
            ProtocolCom();
            runErr = ComErr;
            // A device that went away fails the run at once: no attempt goes to a dead line.
            if (runErr != -1 || transport::deviceGone())
                break;
            ++ComFailCount;
            if (ComFailCount > 2) {
                linkUi().setCommunStopBoxVisible(true);
                if (linkUi().communStopBoxTicked())
                    break;
            }
            if (ComFailCount > 5) {
                ShowComStatus(linkUi().faceText(177) + QStringLiteral(" ") + QString::number(ComFailCount));
                DelayNms(10);
            }
            if (ComFailCount >= 8)
                break;
        }
        linkUi().hideTransferWindowStopBox(true);
        DelayNms(2);
        CloseCom();
        ComErr = runErr;
        ShowComStatus(linkUi().faceText(runErr == 0 ? 77 : 78));
        linkUi().scriptRunEnded();
        ComErr = runErr;
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("modCommun->ComProcSeq"), modShowErr::CurrentExceptionText());
        CloseCom();
        try {
            linkUi().hideTransferWindowStopBox(true);
            linkUi().scriptRunEnded();
        } catch (...) {
        }
        ComErr = -1;
    }
}

int16_t ReadWriteFre(const QString &, int16_t, int16_t, int16_t) { return 0; }

QString ByteToHex(uint8_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

QString BytesToHex(std::span<const uint8_t> bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() * 2));
    for (uint8_t b : bytes)
        text += ByteToHex(b);
    return text;
}

uint16_t CalcSum(const QString &text)
{
    uint32_t sum = 0x5AA5;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const QString token = text.mid(i, 2);
        if (token == TokTX)
            continue;
        uint8_t v = 0;
        if (hexValue(token, v))
            sum += v;
    }
    const uint16_t reduced = static_cast<uint16_t>(sum & 0xFFFF);
    SumHi = static_cast<uint8_t>(reduced >> 8);
    SumLo = static_cast<uint8_t>(reduced & 0xFF);
    return reduced;
}

QString WithRuleASum(const QString &request)
{
    return request + WordToHex(CalcSum(request));
}

void ShowComStatus(const QString &text)
{
    linkUi().setTransferWindowStatus(text);
    linkUi().setCommunStatus(text);
}

} // namespace modCommun
