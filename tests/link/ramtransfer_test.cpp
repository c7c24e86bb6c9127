// RAM transfers and remote operations against the simulated radio's engine on the virtual clock:
// ranges checked before the port opens, long external ranges split into frames, the frame bytes,
// and a read that never stores a byte the line changed.
#include "transferfixture.h"

using namespace modCommun;
using namespace linktest;

namespace {

class RamTransfer : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        connect();
        for (std::size_t a = 0; a < radio->memory().externalRam.size(); ++a)
            radio->memory().externalRam[a] = static_cast<uint8_t>(a * 5 + (a >> 8) + 1);
        for (std::size_t a = 0x30; a < radio->memory().internalRam.size(); ++a)
            radio->memory().internalRam[a] = static_cast<uint8_t>(a * 3 + 7);
    }
    QByteArray ext(int first, int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(radio->memory().externalRam.data() + first), count);
    }
    static QByteArray extImage(int first, int count)
    {
        return QByteArray(reinterpret_cast<const char *>(ExtRamDat.data() + first), count);
    }
};

// A range that is not chosen, or not inside the memory, is refused before any port is opened.
TEST_F(RamTransfer, RangesAreCheckedBeforeThePortOpens)
{
    const struct {
        const char *name;
        AddressRange range;
    } cases[] = {
        {"nothing chosen", {}},
        {"first only", {0, std::nullopt}},
        {"last before first", {5, 4}},
        {"negative", {-1, 4}},
        {"beyond the list", {0, ExtRamListSize}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmMainState.rdExtRam = c.range;
        frmMainState.wrExtRam = c.range;
        frmMainState.rdInRam = c.range;
        ComErr = 0;
        cmdRdExtRam_Click();
        EXPECT_EQ(ComErr, -1);
        ComErr = 0;
        cmdWrExtRam_Click();
        EXPECT_EQ(ComErr, -1);
        ComErr = 0;
        cmdRdInRam_Click();
        EXPECT_EQ(ComErr, -1);
    }
    frmMainState.rdInRam = {0, InRamListSize};
    cmdRdInRam_Click();
    EXPECT_EQ(ComErr, -1);
    EXPECT_TRUE(ports.openLog.empty());
    EXPECT_TRUE(ExtRamDat == (std::array<uint8_t, 0xB00>{}));
}

// The whole external RAM goes in two frames each way, and lands byte for byte.
TEST_F(RamTransfer, TheWholeExternalRamTravelsInFramesBothWays)
{
    frmMainState.rdExtRam = {0, ExtRamListSize - 1};
    cmdRdExtRam_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(extImage(0, 0xB00), ext(0, 0xB00));
    EXPECT_EQ(radio->eventsStartingWith(QStringLiteral("read ext")),
              (QStringList{QStringLiteral("read ext 0000 1488"), QStringLiteral("read ext 05D0 1328")}));
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Read Successful"));

    for (std::size_t a = 0; a < ExtRamDat.size(); ++a)
        ExtRamDat[a] = static_cast<uint8_t>(a * 11 + 3);
    frmMainState.wrExtRam = {0, ExtRamListSize - 1};
    cmdWrExtRam_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(ext(0, 0xB00), extImage(0, 0xB00));
    EXPECT_EQ(radio->eventsStartingWith(QStringLiteral("write ext")),
              (QStringList{QStringLiteral("write ext 0000 1488"), QStringLiteral("write ext 05D0 1328")}));
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Write Successful"));
    EXPECT_TRUE(frmMainState.cmdWrExtRamEnabled);
    EXPECT_TRUE(frmMainState.cmdRdExtRamEnabled);
}

// Internal RAM by list position (address = position + 0x30), and the bytes of a short frame.
TEST_F(RamTransfer, InternalRamAndTheFrameOfAShortWrite)
{
    frmMainState.rdInRam = {0, InRamListSize - 1};
    cmdRdInRam_Click();
    ASSERT_EQ(ComErr, 0);
    for (int a = 0x30; a <= 0xFF; ++a)
        ASSERT_EQ(InRamDat[a], radio->memory().internalRam[a]) << a;
    EXPECT_EQ(radio->eventsStartingWith(QStringLiteral("read int")), QStringList{QStringLiteral("read int 0030 208")});

    InRamDat[0x40] = 0xC3;
    frmMainState.wrInRam = {0x10, 0x10};
    cmdWrInRam_Click();
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(radio->memory().internalRam[0x40], 0xC3);
    EXPECT_EQ(radio->memory().internalRam[0x41], 0x41 * 3 + 7);

    ExtRamDat[0x100] = 0x12;
    ExtRamDat[0x101] = 0x34;
    frmMainState.wrExtRam = {0x100, 0x101};
    cmdWrExtRam_Click();
    ASSERT_EQ(ComErr, 0);
    const QByteArray &request = ports.line(Slot).requests.back();
    EXPECT_EQ(request.mid(0, 6), requestHeader(CmdWrMem));
    EXPECT_EQ(request.mid(6), QByteArray::fromHex("850100000212345AEB"));
}

// A reply whose echoed address differs from the request fails the attempt, which is made
// again; the image takes the range only from an answer that echoes it, and is untouched when
// every attempt failed.
TEST_F(RamTransfer, AReadWithAWrongEchoIsRepeatedAndNeverStored)
{
    for (int corrupted : {1, 8}) {
        SCOPED_TRACE(corrupted);
        ExtRamDat.fill(0);
        int reads = 0;
        Responder radioSide = radio->responder();
        ports.line(Slot).responder = [radioSide, &reads, corrupted](const QByteArray &request) {
            Reply reply = radioSide(request);
            const bool dataRead = request.size() == 13 && request.mid(6, 5) == QByteArray::fromHex("8502000020");
            if (dataRead && ++reads <= corrupted && !reply.empty())
                reply.front().bytes[8] = static_cast<char>(reply.front().bytes[8] ^ 0x01);
            return reply;
        };
        frmMainState.rdExtRam = {0x200, 0x21F};
        cmdRdExtRam_Click();
        if (corrupted < 8) {
            ASSERT_EQ(ComErr, 0);
            EXPECT_EQ(ComFailCount, corrupted);
            EXPECT_EQ(extImage(0x200, 0x20), ext(0x200, 0x20));
        } else {
            EXPECT_EQ(ComErr, -1);
            EXPECT_TRUE(ExtRamDat == (std::array<uint8_t, 0xB00>{}));
        }
    }
}

// Remote operations: the selector by flag, the value, then the closing operation.
TEST_F(RamTransfer, RemoteOperationsCarryTheSelectorAndValue)
{
    SendRemoteOp(0, 0x10);
    ASSERT_EQ(ComErr, 0);
    SendRemoteOp(3, 0x05);
    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(radio->eventsStartingWith(QStringLiteral("remote")),
              (QStringList{QStringLiteral("remote 2A 2A 10"), QStringLiteral("remote DC DC 05")}));
    EXPECT_EQ(radio->eventsStartingWith(QStringLiteral("close")).size(), 2);
    EXPECT_EQ(radio->events.last(), QStringLiteral("close"));
}

} // namespace
