// The link through the real port layer against the simulated radio on a pseudo-terminal, paced
// at the line rate. Outcomes only: either the right bytes arrived, or the failure was reported.
#include "simulatedradiofixture.h"

#include "link/transfersupport.h"
#include "model/datafile.h"
#include "platform/clock.h"

using namespace modCommun;
using namespace linktest;

namespace {

const QByteArray versionCode = QByteArray::fromHex("123C1B6883");
const QByteArray identity = QByteArray::fromHex("213D0A0183");

QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex().toUpper()); }

// A read of `length` bytes of external RAM; the data lands in ComDat(1..length).
QString externalRead(int address, int length)
{
    return transfer::OpeningScript(ModeCodeA)
           + MemoryReadBlock(QStringLiteral("85"), WordToHex(static_cast<uint16_t>(address)), WordToHex(static_cast<uint16_t>(length)), length)
           + QStringLiteral("EN");
}

QByteArray comDat(int from, int count) { return QByteArray(reinterpret_cast<const char *>(&ComDat[from]), count); }

class EndToEnd : public SimulatedRadioFixture {
protected:
    EndToEnd() : SimulatedRadioFixture(3) {}
    void TearDown() override
    {
        platform::setEventPump(nullptr);
        SimulatedRadioFixture::TearDown();
    }
    // Paced at the line rate, with an identity record of its own.
    void startRadio(QStringList options)
    {
        options << QStringLiteral("--pace") << QStringLiteral("--identity") << hex(identity);
        SimulatedRadioFixture::startRadio(options);
    }
    // A script on the port the test opened itself, as the page transfers run them: a failed
    // run is started again from its link exchange, a few times.
    bool exchange(const QString &script)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            ConvComCode(script);
            ProtocolCom();
            if (ComErr == 0)
                return true;
        }
        return false;
    }
};

TEST_F(EndToEnd, ProbingFindsTheRadioAndASilentOneIsNotFound)
{
    startRadio({});
    EXPECT_TRUE(ProbePort(slot, 2));
    radio.stop();
    startRadio({QStringLiteral("--fault"), QStringLiteral("silence@link")});
    EXPECT_FALSE(ProbePort(slot, 2));
}

TEST_F(EndToEnd, TheIdentificationScriptBringsTheVersionIdentityAndSignature)
{
    startRadio({});
    UserModeFlag = -1;
    ComProcSeq(CmdScript[0]);
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(comDat(1, 5), versionCode);
    EXPECT_EQ(comDat(6, 5), identity);
    EXPECT_TRUE(CheckRadioSign());
    EXPECT_EQ(ui.status.last(), QStringLiteral("Communication success"));
    EXPECT_EQ(TransferBusy, 0);

    radio.stop();
    startRadio({QStringLiteral("--variant-mismatch")});
    ComProcSeq(CmdScript[0]);
    ASSERT_EQ(ComErr, 0);
    EXPECT_FALSE(CheckRadioSign());
}

TEST_F(EndToEnd, AMemoryReadBringsTheRadiosBytes)
{
    startRadio({});
    const QByteArray stored = QByteArray::fromHex("0011223344556677889900AABBCCDDEEFF10203040");
    ASSERT_TRUE(radio.poke(radiosim::MemorySpace::ExternalRam, 0x0400, stored));
    ComProcSeq(externalRead(0x0400, static_cast<int>(stored.size())));
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(comDat(1, static_cast<int>(stored.size())), stored);
}

TEST_F(EndToEnd, CodedPagesCrossBothWays)
{
    startRadio({});
    std::array<uint8_t, modEncode::PageSize> page{};
    for (std::size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>(i * 7 + 3);

    OpenCom();
    ASSERT_EQ(ComOpenErr, 0);
    TransferGuard guard;

    // Write page 51: the radio answers with the sum of the plain bytes it decoded.
    const uint8_t key = modEncode::DrawKeyIndex();
    std::array<uint8_t, modEncode::PageSize> coded{};
    modEncode::EncodePage(page, key, coded);
    std::vector<uint8_t> payload(coded.begin(), coded.end());
    payload.push_back(key);
    const QString request = TxHead[CmdWrDatPage] + ByteToHex(51) + BytesToHex(payload);
    ASSERT_TRUE(exchange(transfer::OpeningScript(ModeCodeA) + request + WordToHex(SumRuleB(payload)) + RxHead[CmdWrDatPage] + WordToHex(SumRuleB(page))
                         + QStringLiteral("EN")));

    // Read it back: coded bytes, key index and their sum, decoded here.
    const QString fields = ByteToHex(4 * 51) + QStringLiteral("000400");
    ASSERT_TRUE(exchange(transfer::OpeningScript(ModeCodeB) + WithRuleASum(TxHead[CmdRdDatPage] + fields) + RxHead[CmdRdDatPage] + fields
                         + QStringLiteral("VA").repeated(1027) + QStringLiteral("EN")));
    const std::span<const uint8_t> received(&ComDat[1], 1025);
    ASSERT_EQ(SumRuleB(received), (ComDat[1026] << 8) | ComDat[1027]);
    std::array<uint8_t, modEncode::PageSize> decoded{};
    modEncode::DecodePage(std::span<const uint8_t, modEncode::PageSize>(&ComDat[1], modEncode::PageSize), ComDat[1025], decoded);
    EXPECT_EQ(decoded, page);
    CloseCom();

    const auto flash = radio.peek(radiosim::MemorySpace::Flash, 51 * 0x400, 0x400);
    ASSERT_TRUE(flash);
    EXPECT_EQ(*flash, QByteArray(reinterpret_cast<const char *>(page.data()), modEncode::PageSize));
}

TEST_F(EndToEnd, TheRadioStartsFromTheProgramsDataFile)
{
    // The program's own writer scrambles the data area; the radio's reader must recover it.
    MemoryImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 29 + (i >> 9));
    const QString file = dir.filePath(QStringLiteral("radio.QN52"));
    QString why;
    ASSERT_TRUE(modChMem::WriteDatFile(file, image, &why)) << why.toStdString();
    startRadio({QStringLiteral("--image"), file});
    const std::optional<QByteArray> memory = radio.memory();
    ASSERT_TRUE(memory.has_value());
    ASSERT_EQ(memory->size(), 0x10000);
    const QByteArray expected(reinterpret_cast<const char *>(image.data()), static_cast<qsizetype>(image.size()));
    EXPECT_EQ(memory->mid(0xC800, 0x2800), expected.mid(0xC800, 0x2800));
    EXPECT_EQ(memory->mid(0xF800, 0x400), expected.mid(0xF800, 0x400));
    EXPECT_EQ(memory->left(0xC800), QByteArray(0xC800, '\0')) << "outside the data area the radio keeps its own";
}

TEST_F(EndToEnd, AStopRequestEndsTheRunWithoutFurtherRequests)
{
    startRadio({QStringLiteral("--fault"), QStringLiteral("silence@rdmem")});
    // The user ticks the stop box while the first attempt waits for its reply.
    platform::setEventPump([](uint32_t ms) {
        if (TransferBusy == -1)
            StopComFlag = -1;
        platform::SystemClock().sleep(ms);
    });
    ComProcSeq(CmdScript[0]);
    EXPECT_EQ(ComErr, -1);
    // Only the identification sends a mode select: one attempt at most, not eight.
    const int modeSelects = eventsStartingWith(QStringLiteral("mode A"));
    EXPECT_LE(modeSelects, 1);

    const int linkExchanges = eventsStartingWith(QStringLiteral("link"));
    StopComFlag = -1;
    ComProcSeq(CmdScript[0]);
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(eventsStartingWith(QStringLiteral("link")), linkExchanges) << "a stop before the run sends nothing";
}

TEST_F(EndToEnd, InjectedFaultsEndInTheRightBytesOrAReportedFailure)
{
    const struct {
        const char *fault;
        bool succeeds;
    } cases[] = {
        {"silence@rdmem", false},       {"silence:first3@rdmem", true}, {"truncate@mode", false},
        {"truncate:first2", true},      {"flip@link", false},           {"flip:first2@mode", true},
        {"badsum@rdmem", true},         {"late@rdmem", false},          {"late:first1@rdmem", true},
        {"garbage@mode", false},        {"garbage:first3", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        ui.status.clear();
        ComDat.fill(0);
        startRadio({QStringLiteral("--fault"), QString::fromLatin1(c.fault)});
        CurComPort = slot;
        ComProcSeq(CmdScript[0]);
        if (c.succeeds) {
            ASSERT_EQ(ComErr, 0);
            EXPECT_EQ(comDat(1, 5), versionCode);
            EXPECT_EQ(comDat(6, 5), identity);
        } else {
            EXPECT_EQ(ComErr, -1);
            ASSERT_FALSE(ui.status.isEmpty());
            EXPECT_TRUE(ui.status.last() == QStringLiteral("Communication failed") || ui.status.last() == ui.faceText(79))
                << ui.status.last().toStdString();
        }
        EXPECT_EQ(TransferBusy, 0);
        EXPECT_FALSE(LinkSessionActive());
        radio.stop();
    }
}

} // namespace
