// The token language run once over a fake port: what goes out, what must come back, what lands
// in ComDat, and when the reply must have arrived.
#include "linkfixture.h"

using namespace modCommun;
using namespace linktest;

namespace {

// Each case runs one script from a freshly opened port; the i-th request is answered with
// replies[i], and comDat is compared only when it is non-empty.
struct ScriptCase {
    const char *what;
    QString script;
    std::vector<QByteArray> replies;    // the i-th request gets replies[i]
    int16_t err;                        // ComErr after the run
    std::vector<QByteArray> sent;       // the requests, in order
    QByteArray comDat;                  // ComDat from position 1 on
};

class ScriptRun : public LinkFixture {
protected:
    void openWith(std::vector<QByteArray> replies)
    {
        // The counter lives behind a shared pointer so that every copy of the responder advances
        // the same count; requests past the end of replies get an empty Reply, which means no
        // answer at all.
        auto next = std::make_shared<std::size_t>(0);
        ports.line(1).responder = [replies, next](const QByteArray &) -> Reply {
            const std::size_t i = (*next)++;
            return i < replies.size() ? promptly(replies[i]) : Reply{};
        };
        ASSERT_TRUE(OpenPortCom(1, 38400));
    }
    // Reads n bytes starting at ComDat[1], because stored reply bytes begin at position 1 and
    // position 0 is never compared.
    QByteArray comDat(int n) { return QByteArray(reinterpret_cast<const char *>(&ComDat[1]), n); }
};

TEST_F(ScriptRun, TokenLanguage)
{
    // The first block receives 1000 VA bytes and the second asks for 1001 more, so together they
    // request more than ComDat can hold; the run must end with -1 rather than write past the end.
    const QByteArray fill1000(1000, '\x11');
    const QString va1000 = QStringLiteral("VA").repeated(1000);
    const ScriptCase cases[] = {
        {"one block answered right", "TX0102RX0304EN", {bytesOf("0304")}, 0, {bytesOf("0102")}, {}},
        {"variable reply bytes are stored in order", "TX01RXVA02VAEN", {bytesOf("AA02BB")}, 0, {bytesOf("01")}, bytesOf("AABB")},
        {"a wrong third byte fails there, earlier VA bytes stay", "TX01RXVAVA05VAEN", {bytesOf("AABB06CC")}, -1,
         {bytesOf("01")}, bytesOf("AABB00")},
        {"a short reply fails", "TX01RX0203EN", {bytesOf("02")}, -1, {bytesOf("01")}, {}},
        {"a failed first block never sends the second", "TX01RX02TX03RX04EN", {bytesOf("09")}, -1, {bytesOf("01")}, {}},
        {"TX ends a reply part and starts the next block", "TX01RX02TX03RX04EN", {bytesOf("02"), bytesOf("04")}, 0,
         {bytesOf("01"), bytesOf("03")}, {}},
        {"bytes beyond the reply are flushed before the next request", "TX01RX02TX03RX04EN",
         {bytesOf("02FFFF"), bytesOf("04")}, 0, {bytesOf("01"), bytesOf("03")}, {}},
        {"a request without reply part is only sent", "TX0102EN", {}, 0, {bytesOf("0102")}, {}},
        {"the hooks RF and WF are skipped", "RF010203TX01RX02WF040506EN", {bytesOf("02")}, 0, {bytesOf("01")}, {}},
        {"a script that starts with EN exchanges nothing and fails", "EN", {}, -1, {}, {}},
        {"an empty script fails", "", {}, -1, {}, {}},
        {"a request token that is not hexadecimal sends nothing", "TX01ZZRX02EN", {bytesOf("02")}, -1, {}, {}},
        {"an expected token that is not hexadecimal fails the reply", "TX01RXZZEN", {bytesOf("00")}, -1, {bytesOf("01")}, {}},
        {"a script without EN ends with its last token", "TX01RX02", {bytesOf("02")}, 0, {bytesOf("01")}, {}},
        {"VA bytes past the end of ComDat fail instead of overrunning", "TX01RX" + va1000 + "TX02RX" + va1000 + "VAEN",
         {fill1000, fill1000 + "\x11"}, -1, {bytesOf("01"), bytesOf("02")}, {}},
    };
    for (const ScriptCase &c : cases) {
        SCOPED_TRACE(c.what);
        // ComDat, the recorded requests and ComErr are reset each time so that a -1 or stored
        // bytes from an earlier case cannot make a later case pass.
        ComDat.fill(0);
        ports.line(1).requests.clear();
        ComErr = 0;
        openWith(c.replies);
        ConvComCode(c.script);
        ProtocolCom();
        CloseCom();
        EXPECT_EQ(ComErr, c.err);
        EXPECT_EQ(ports.line(1).requests, c.sent);
        // An empty expectation means ComDat is not checked; it does not mean ComDat must stay
        // zero.
        if (!c.comDat.isEmpty()) {
            EXPECT_EQ(comDat(static_cast<int>(c.comDat.size())), c.comDat);
        }
    }
}

// TXVAVA sends ComDat[1] and ComDat[2], and the RX VA then stores at ComDat[3], so TX and RX
// advance one shared position.
TEST_F(ScriptRun, VariableRequestBytesComeFromComDatAndShareItsPositionWithTheReply)
{
    ComDat[1] = 0x11;
    ComDat[2] = 0x22;
    openWith({bytesOf("33")});
    ConvComCode(QStringLiteral("TXVAVARXVAEN"));
    ProtocolCom();
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(ports.line(1).requests, std::vector<QByteArray>{bytesOf("1122")});
    EXPECT_EQ(ComDat[3], 0x33);
}

// The empty second script must not reuse the first script's leftover tokens; otherwise 01 would be
// sent again and two requests would be recorded.
TEST_F(ScriptRun, AShorterScriptNeverRunsTheTokensOfAnEarlierLongerOne)
{
    openWith({bytesOf("02"), bytesOf("02")});
    ConvComCode(QStringLiteral("TX01RX02EN"));
    ProtocolCom();
    ASSERT_EQ(ComErr, 0);
    ConvComCode(QString());
    ProtocolCom();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(ports.line(1).requests.size(), 1u);
}

TEST_F(ScriptRun, LongRequestsAreWrittenIn150BytePieces)
{
    const struct {
        int length;
        std::vector<std::size_t> writes;
    } cases[] = {{149, {149}}, {150, {150, 0}}, {151, {150, 1}}, {1034, {150, 884}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        ports.line(1).writeSizes.clear();
        ports.line(1).requests.clear();
        openWith({});
        ConvComCode(QStringLiteral("TX") + QStringLiteral("5A").repeated(c.length) + QStringLiteral("EN"));
        ProtocolCom();
        CloseCom();
        EXPECT_EQ(ports.line(1).writeSizes, c.writes);
        EXPECT_EQ(ports.line(1).requests, std::vector<QByteArray>{QByteArray(c.length, '\x5A')});
    }
}

TEST_F(ScriptRun, TheReplyMustHaveArrivedWhenTheWaitForItsLengthEnds)
{
    // The wait is t/3 + 75 ms (t < 200) or t/3 + 100 ms, rounded, plus DelayNms's own 2 ms.
    EXPECT_EQ(ReplyWaitMs(12), 79);
    // With t as request plus reply bytes, 199/3 + 75 is 141.33, rounded to 141; at 200 the larger
    // offset applies: 66.67 + 100 rounds to 167.
    EXPECT_EQ(ReplyWaitMs(199), 141);
    EXPECT_EQ(ReplyWaitMs(200), 167);
    const struct {
        int requestBytes;
        int replyBytes;
        uint32_t lastWaitedMs;
    } cases[] = {{6, 6, 79 + 2}, {100, 99, 141 + 2}, {100, 100, 167 + 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.requestBytes + c.replyBytes);
        const QString script = QStringLiteral("TX") + QStringLiteral("01").repeated(c.requestBytes) + QStringLiteral("RX")
                               + QStringLiteral("02").repeated(c.replyBytes) + QStringLiteral("EN");
        for (uint32_t delay : {c.lastWaitedMs, c.lastWaitedMs + 1}) {
            ports.line(1).responder = [&](const QByteArray &) { return after(delay, QByteArray(c.replyBytes, '\x02')); };
            ASSERT_TRUE(OpenPortCom(1, 38400));
            ConvComCode(script);
            ProtocolCom();
            EXPECT_EQ(ComErr, delay == c.lastWaitedMs ? 0 : -1) << "reply after " << delay << " ms";
            CloseCom();
        }
    }
}

TEST_F(ScriptRun, APartlyArrivedReplyFailsAndItsLateTailIsFlushedByTheNextRequest)
{
    int request = 0;
    ports.line(1).responder = [&](const QByteArray &) -> Reply {
        if (request++ == 0)
            return {{5, bytesOf("02")}, {500, bytesOf("03")}};
        return promptly(bytesOf("0203"));
    };
    ASSERT_TRUE(OpenPortCom(1, 38400));
    ConvComCode(QStringLiteral("TX01RX0203EN"));
    ProtocolCom();
    EXPECT_EQ(ComErr, -1);
    // By the second run the late 03 is already buffered; the flush before the request drops it, so
    // the prompt 0203 matches.
    clock.advance(1000); // the late byte has arrived meanwhile
    ProtocolCom();
    EXPECT_EQ(ComErr, 0);
}

TEST(DelayNms, WaitsTheTimeAskedPlusTwoAcrossTheCounterWrap)
{
    const struct {
        uint32_t start;
        int16_t ms;
        uint32_t waited;
    } cases[] = {{0, 0, 2}, {0, 10, 12}, {0xFFFFFFF0u, 40, 42}, {5, -2, 0}, {5, -300, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ms);
        platform::VirtualClock clock(c.start);
        platform::ScopedClock use(clock);
        int pumps = 0;
        clock.onPump = [&](uint32_t) { ++pumps; };
        DelayNms(c.ms);
        EXPECT_EQ(clock.now() - c.start, c.waited);
        // Events are pumped only when some time actually passes.
        EXPECT_EQ(pumps > 0, c.waited > 0) << "events are processed while waiting";
    }
}

TEST(ByteToHex, IsTwoUpperCaseDigits)
{
    // Ten gives "0A", which shows the leading zero is kept.
    const std::pair<uint8_t, const char *> cases[] = {{0, "00"}, {10, "0A"}, {0x5A, "5A"}, {255, "FF"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(ByteToHex(value), QString::fromLatin1(text));
}

TEST(CalcSum, AddsEveryByteTokenButTXOntoTheSeed)
{
    const struct {
        const char *text;
        uint16_t sum;
    } cases[] = {{"TX", 0x5AA5}, {"TX5A", 0x5AFF}, {"TX5A31", 0x5B30}, {"FFFFFFFF", 0x5EA1}, {"TX5AFFFF5A", 0x5D57}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalcSum(QString::fromLatin1(c.text)), c.sum);
        EXPECT_EQ(SumHi, c.sum >> 8);
        EXPECT_EQ(SumLo, c.sum & 0xFF);
    }
    // 200 × 0xFF + 0x5AA5 is 0x121DD, which keeps only the low 16 bits, 0x21DD.
    EXPECT_EQ(CalcSum(QStringLiteral("FF").repeated(200)), 0x21DD) << "reduced modulo 65536";
}

} // namespace
