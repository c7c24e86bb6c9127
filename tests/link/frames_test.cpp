// Frame tables and sums, checked against the simulated radio's own codec where it has one, so a
// mistake shared by table and test cannot hide.
#include "linkfixture.h"
#include "testlogging.h"

#include "platform/hostilepaths.h"
#include "platform/paths.h"
#include "radiosim/shippedkeys.h"
#include "shell/errorlogcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace modCommun;
using namespace linktest;

namespace {

// Compares the link layer's headers, scripts, sums and signature check with the byte builders of
// the simulated radio, then tests how modLink::StartLinkCore loads key material: from a given
// path, from beside the program, or from the copy built into it. The header and script tables, the
// sums' input and ComDat are shared globals, so any test that loads other material or fails a load
// calls StartLinkCore(keyFile) again before it ends, leaving the shipped tables in place for
// whatever runs next. The toBytes overloads and blocks turn simulator byte vectors and script text
// into QByteArray so both sides compare directly.
const QString keyFile = QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt");

// Copies the simulator's byte vector into a QByteArray; the template below does the same for
// fixed-size arrays such as the signature.
QByteArray toBytes(const radiosim::Bytes &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size())); }
template <std::size_t N>
QByteArray toBytes(const std::array<uint8_t, N> &b) { return QByteArray(reinterpret_cast<const char *>(b.data()), N); }

// The request and expected-reply bytes of each block of a script ("VA" shown as "??").
std::vector<std::pair<QByteArray, QString>> blocks(const QString &script)
{
    std::vector<std::pair<QByteArray, QString>> out;
    // Splitting on "TX" with SkipEmptyParts drops the empty piece before the first marker, and a
    // trailing "EN" is cut so it does not end up in the last block's expected reply.
    for (const QString &block : script.split(QStringLiteral("TX"), Qt::SkipEmptyParts)) {
        const QString body = block.endsWith(QStringLiteral("EN")) ? block.chopped(2) : block;
        const qsizetype rx = body.indexOf(QStringLiteral("RX"));
        // The request half goes through bytesOf, while the reply half stays text so that "VA"
        // placeholders for unknown bytes survive.
        out.emplace_back(bytesOf(body.left(rx)), body.mid(rx + 2));
    }
    return out;
}

using FrameTables = LinkFixture;

TEST_F(FrameTables, HeadersFollowTheKeyMaterialAndRepliesSwapTheirNibbles)
{
    const radiosim::KeyMaterial &km = radiosim::testing::shippedKeys();
    for (int n = 0; n <= 9; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(TxHead[n].startsWith(QStringLiteral("TX")));
        ASSERT_TRUE(RxHead[n].startsWith(QStringLiteral("RX")));
        EXPECT_EQ(requestHeader(n), toBytes(radiosim::requestHeader(km, n)));
        QByteArray swapped = requestHeader(n);
        // Byte 0 is left alone and every later byte has its nibbles swapped: "TX5A3101020304"
        // becomes "RX5A1310203040", as the drop-in test below also expects.
        for (qsizetype i = 1; i < swapped.size(); ++i)
            swapped[i] = static_cast<char>(SwapNibbles(static_cast<uint8_t>(swapped[i])));
        EXPECT_EQ(replyHeader(n), swapped);
    }
    // Slot 10 has a reply header but no request header, and slots 11 to 50 must all be empty.
    EXPECT_EQ(replyHeader(10), toBytes(radiosim::replyHeader(km, 10)));
    EXPECT_TRUE(TxHead[10].isEmpty());
    for (int n = 11; n <= 50; ++n)
        EXPECT_TRUE(TxHead[n].isEmpty() && RxHead[n].isEmpty() && CmdPara[n].isEmpty() && CmdScript[n].isEmpty()) << n;
    // Slots 0 and 1 hold the finish parameters, after code pages and after data pages.
    EXPECT_EQ(bytesOf(CmdPara[0]), toBytes(radiosim::FinishAfterCodePages));
    EXPECT_EQ(bytesOf(CmdPara[1]), toBytes(radiosim::FinishAfterDataPages));
    EXPECT_EQ(bytesOf(CmdPara[2]), toBytes(radiosim::RemoteOpParam));
    EXPECT_EQ(bytesOf(CmdPara[5]), toBytes(radiosim::KeyPadParam));
}

TEST_F(FrameTables, ModeCodeBIsModeCodeAWithItsLastTwoBytesNibbleSwapped)
{
    const QByteArray a = bytesOf(ModeCodeA);
    const QByteArray b = bytesOf(ModeCodeB);
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(b[0], a[0]);
    for (int i : {1, 2})
        EXPECT_EQ(static_cast<uint8_t>(b[i]), SwapNibbles(static_cast<uint8_t>(a[i])));
}

TEST_F(FrameTables, TheIdentificationScriptReadsTheVersionAndTheSignatureWith102Tokens)
{
    const radiosim::KeyMaterial &km = radiosim::testing::shippedKeys();
    // ConvComCode splits the script into ScriptToken; a count of exactly 102 ending in "EN"
    // catches one byte too many or too few.
    ConvComCode(CmdScript[0]);
    EXPECT_EQ(ScriptToken.size(), 102u);
    EXPECT_EQ(ScriptToken.back(), QStringLiteral("EN"));

    // The four exchanges are link, mode A, then two reads in bank 0x85: 10 bytes at 0x02F6 and 6
    // bytes at 0x0388.
    const auto b = blocks(CmdScript[0]);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].first, toBytes(radiosim::linkRequest(km)));
    EXPECT_EQ(b[1].first, toBytes(radiosim::modeRequest(km, radiosim::ModeCodeA)));
    EXPECT_EQ(b[2].first, toBytes(radiosim::memReadRequest(km, 0x85, 0x02F6, 10)));
    EXPECT_EQ(b[3].first, toBytes(radiosim::memReadRequest(km, 0x85, 0x0388, 6)));
    // The expected reply is the read reply header without its "RX", then the echo of bank 85,
    // address 02F6 and count 000A (10), then placeholders for the bytes that vary.
    EXPECT_EQ(b[2].second, RxHead[CmdRdMem].mid(2) + QStringLiteral("8502F6000A") + QStringLiteral("VA").repeated(12));
    EXPECT_EQ(b[3].second, RxHead[CmdRdMem].mid(2) + QStringLiteral("8503880006") + QStringLiteral("VA").repeated(6));

    const auto closing = blocks(CmdScript[1]);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].first, toBytes(radiosim::closingRequest(km)));
    EXPECT_EQ(closing[0].second, RxHead[CmdRemote].mid(2));
}

TEST_F(FrameTables, ASuccessfulIdentificationFillsExactlyComDatOneToEighteen)
{
    const radiosim::KeyMaterial &km = radiosim::testing::shippedKeys();
    const QByteArray version = bytesOf("123C1B6883123C1B6883");
    // The simulated radio answers the mode request and the two reads, and returns an empty Reply
    // for any other request.
    radioOn(1, [&](const QByteArray &r) -> Reply {
        if (r == toBytes(radiosim::modeRequest(km, radiosim::ModeCodeA)))
            return promptly(replyHeader(CmdMode));
        if (r == toBytes(radiosim::memReadRequest(km, 0x85, 0x02F6, 10))) {
            const std::vector<uint8_t> data(version.begin(), version.end());
            return promptly(toBytes(radiosim::memReadReply(km, 0x85, 0x02F6, data))); // 10 bytes and a sum
        }
        if (r == toBytes(radiosim::memReadRequest(km, 0x85, 0x0388, 6)))
            return promptly(toBytes(radiosim::memReadReply(km, 0x85, 0x0388, km.signature)));
        return {};
    });
    // ComDat is first filled with 0xEE so a stray write shows: the version lands at 1-10, the
    // signature at 13-18, and index 19 must still hold 0xEE.
    ComDat.fill(0xEE);
    ComProcSeq(CmdScript[0]);
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&ComDat[1]), 10), version);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&ComDat[13]), 6), toBytes(km.signature));
    EXPECT_EQ(ComDat[19], 0xEE);
}

TEST_F(FrameTables, BothSumRulesStartAt5AA5AndAreSentHighByteFirst)
{
    const uint8_t ruleB[] = {0x01, 0x02};
    // Rule B adds the bytes to 0x5AA5: 0x5AA5 + 0x01 + 0x02 = 0x5AA8, and WordToHex prints the
    // high byte first.
    EXPECT_EQ(SumRuleB(ruleB), 0x5AA8);
    EXPECT_EQ(WordToHex(SumRuleB(ruleB)), QStringLiteral("5AA8"));
    // Here only 0x5A counts, because 0x5AA5 + 0x5A = 0x5AFF, so the "TX" marker adds nothing.
    EXPECT_EQ(CalcSum(QStringLiteral("TX5A")), 0x5AFF);
    // Rule a over a request equals CalcSum over its script text.
    const QByteArray header = requestHeader(CmdRdMem) + bytesOf("8500F10001");
    const std::vector<uint8_t> bytes(header.begin(), header.end());
    EXPECT_EQ(SumRuleA(bytes), CalcSum(TxHead[CmdRdMem] + QStringLiteral("8500F10001")));
}

TEST_F(FrameTables, TheVariantCheckComparesTheSignatureOnlyInUserMode)
{
    const radiosim::KeyMaterial &km = radiosim::testing::shippedKeys();
    const struct {
        const char *what;
        int16_t userMode;
        int wrongByte; // index into the signature that differs, -1 none
        bool accepted;
    } cases[] = {
        {"factory mode accepts anything", 0, 2, true},
        {"user mode, signature matches", -1, -1, true},
        {"user mode, first byte differs", -1, 0, false},
        {"user mode, last byte differs", -1, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // XOR 0x01 flips one bit of the chosen byte only. A wrongByte of -1 matches no index, so
        // the signature is copied whole.
        for (std::size_t i = 0; i < 6; ++i)
            ComDat[13 + i] = km.signature[i] ^ (static_cast<int>(i) == c.wrongByte ? 0x01 : 0x00);
        UserModeFlag = c.userMode;
        // With UserModeFlag 0 a wrong byte 2 still passes, and with -1 a wrong first or last byte
        // fails.
        EXPECT_EQ(CheckRadioSign(), c.accepted);
    }
}

TEST(KeyMaterial, TheShippedFileIsOursAndAChangedOneIsNot)
{
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QString why;
    auto km = modLink::parseKeyMaterial(text, &why);
    ASSERT_TRUE(km) << why.toStdString();
    EXPECT_TRUE(modLink::isGeneratedKeyMaterial(*km));
    // Flipping a single bit of tableC[255] is enough for the material to stop counting as
    // generated.
    km->tableC[255] ^= 1;
    EXPECT_FALSE(modLink::isGeneratedKeyMaterial(*km));

    ASSERT_TRUE(modLink::StartLinkCore(keyFile));
    EXPECT_TRUE(modLink::LoadedKeyMaterialIsGenerated());
}

TEST(KeyMaterial, MalformedFilesAreRefusedWithTheReason)
{
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    const struct {
        const char *what;
        QByteArray text;
        const char *reason;
    } cases[] = {
        {"a name missing", QByteArray(good).replace("Signature = ", "# Signature = "), "\"Signature\" is missing"},
        {"a name twice", good + "Header3 = 00 00 00 00\n", "given twice"},
        {"an unknown name", good + "Header10 = 00 00 00 00\n", "unknown name"},
        {"too few bytes", QByteArray(good).replace("Header0 = 78 7C 52 03", "Header0 = 78 7C 52"), "expected 4 bytes, found 3"},
        {"not hexadecimal", QByteArray(good).replace("Header0 = 78", "Header0 = 7G"), "not a byte"},
        {"three digits", QByteArray(good).replace("Header0 = 78", "Header0 = 078"), "not a byte"},
        {"no equals sign", good + "LinkTblD\n", "no \"=\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Guards each case against a replace that matched nothing and left the good text
        // unchanged.
        ASSERT_NE(c.text, good);
        QString why;
        EXPECT_FALSE(modLink::parseKeyMaterial(c.text, &why));
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.reason))) << why.toStdString();
    }
}

TEST(KeyMaterial, TheStartLooksBesideTheProgramFirstThenUsesTheShippedCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With every folder redirected into the empty temporary directory, no keymaterial.txt lies
    // beside the program, so the start falls back to the compiled-in copy.
    paths::setFolderOverrides({dir.filePath(QStringLiteral("bin")), dir.filePath(QStringLiteral("config")),
                               dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("share")),
                               dir.filePath(QStringLiteral("cache"))});
    ASSERT_TRUE(modLink::StartLinkCore());
    EXPECT_TRUE(modLink::LoadedKeyMaterialIsGenerated()) << "the copy compiled into the program";

    // Somebody else's material dropped in beside the program wins, without a rebuild.
    QFile shipped(keyFile);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray replacement = shipped.readAll().replace("Header0 = 78 7C 52 03", "Header0 = 01 02 03 04");
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
    QFile dropped(dir.filePath(QStringLiteral("bin/keymaterial.txt")));
    ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
    dropped.write(replacement);
    dropped.close();
    // The file in the overridden bin folder is found again, without a rebuild, by calling
    // StartLinkCore once more.
    ASSERT_TRUE(modLink::StartLinkCore());
    EXPECT_FALSE(modLink::LoadedKeyMaterialIsGenerated());
    // Header 0 is "TX5A31" and then the four Header0 bytes from the dropped file, and its reply
    // form swaps each byte's nibbles.
    EXPECT_EQ(TxHead[0], QStringLiteral("TX5A3101020304"));
    EXPECT_EQ(RxHead[0], QStringLiteral("RX5A1310203040"));

    // Clearing the overrides and reloading the shipped file puts the tables back for the tests
    // that follow.
    paths::setFolderOverrides({});
    ASSERT_TRUE(modLink::StartLinkCore(keyFile));
}

TEST(KeyMaterial, AMissingFileLeavesTheTablesEmptySoEveryExchangeFails)
{
    // Tables full first, so that emptying them is the failed start's doing.
    ASSERT_TRUE(modLink::StartLinkCore(keyFile));
    ASSERT_FALSE(TxHead[0].isEmpty());
    {
        const QuietErrorLog quiet;
        EXPECT_FALSE(modLink::StartLinkCore(QStringLiteral("/nonexistent/keymaterial.txt")));
    }
    // A failed start empties headers, scripts and LinkTblA rather than keeping the material loaded
    // before it.
    EXPECT_TRUE(TxHead[0].isEmpty());
    EXPECT_TRUE(CmdScript[0].isEmpty());
    EXPECT_EQ(modEncode::LinkTblA, (std::array<uint8_t, 256>{}));
    EXPECT_FALSE(modLink::LoadedKeyMaterialIsGenerated());
    ASSERT_TRUE(modLink::StartLinkCore(keyFile));
}

// A key-material file that is a FIFO, a device or a link loop is refused at once, its path and
// kind named in the log, and leaves the tables empty like a missing one.
TEST(KeyMaterial, AKeyFileThatIsNoRegularFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    for (const hostile::Entry &entry : hostile::makeRefusedEntries(dir.path(), QStringLiteral("keymaterial"))) {
        SCOPED_TRACE(entry.label.toStdString());
        if (hostile::skipped(entry))
            continue;
        // Reloading before each entry means an empty TxHead[0] afterwards can only come from that
        // entry's refusal.
        ASSERT_TRUE(modLink::StartLinkCore(keyFile));
        ASSERT_FALSE(TxHead[0].isEmpty());
        ErrorLogCapture log;
        hostile::withinTimeLimit(entry.label, [&] { EXPECT_FALSE(modLink::StartLinkCore(entry.path)); });
        // Exactly one log line per refused entry, and it must name both the path and the entry's
        // kind.
        ASSERT_EQ(log.logged().size(), 1);
        EXPECT_TRUE(log.logged()[0].contains(entry.path)) << log.logged()[0].toStdString();
        EXPECT_TRUE(log.logged()[0].contains(entry.kind)) << log.logged()[0].toStdString();
        EXPECT_TRUE(TxHead[0].isEmpty());
    }
    ASSERT_TRUE(modLink::StartLinkCore(keyFile));
}

} // namespace
