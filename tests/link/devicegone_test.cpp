// A serial adapter unplugged in the middle of a transfer, on the virtual clock: the running
// operation fails at once, without another attempt or another open, the error log names the
// device and the cause once, the screen shows only the operation's own texts, and the next
// operation opens the port again as usual.
#include "transferfixture.h"

#include "shell/errorlogcapture.h"

using namespace modCommun;
using namespace linktest;

namespace {

class DeviceGone : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        for (int p = 0; p < 64; ++p)
            FillPage(IicDat.data() + p * 0x400, p, 0x21);
        InProcessRadio &r = connect();
        for (int p = 0; p < 64; ++p)
            FillPage(r.memory().flash.data() + p * 0x400, p, 0x77);
        initialRadio = r.memory().flash;
        UserModeFlag = -1;
        // Notes the open attempts made so far with every request, so a test can tell whether any
        // open came after the request at which the device went away.
        const Responder radioReplies = ports.line(Slot).responder;
        ports.line(Slot).responder = [this, radioReplies](const QByteArray &request) {
            openAttemptsAtRequest.push_back(ports.openLog.size());
            return radioReplies(request);
        };
    }

    // The requests of a whole Read or Write that meets no fault.
    std::size_t requestsOfACleanRun(void (*operation)())
    {
        operation();
        EXPECT_EQ(ComErr, 0);
        const std::size_t count = ports.line(Slot).requests.size();
        ports.line(Slot).requests.clear();
        openAttemptsAtRequest.clear();
        ports.openLog.clear();
        return count;
    }

    // After an operation that lost its device at request `vanishAt`: nothing more was sent or
    // opened, one log entry names the device and the cause, no new text was shown.
    void expectStoppedAtOnce(std::size_t vanishAt, const ErrorLogCapture &log, qsizetype statusBefore)
    {
        FakeLine &line = ports.line(Slot);
        EXPECT_EQ(ComErr, -1);
        EXPECT_EQ(line.requests.size(), vanishAt) << "a request went out after the device was gone";
        EXPECT_EQ(line.callsWhileGone, 1) << "the port was used again after it reported the device gone";
        ASSERT_EQ(openAttemptsAtRequest.size(), vanishAt);
        EXPECT_EQ(ports.openLog.size(), openAttemptsAtRequest.back()) << "a port was opened after the device was gone";
        QStringList gone;
        for (const QString &entry : log.logged())
            if (entry.contains(QStringLiteral("is gone")))
                gone << entry;
        ASSERT_EQ(gone.size(), 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(gone[0].startsWith(QStringLiteral("modCommun->"))) << gone[0].toStdString();
        EXPECT_TRUE(gone[0].contains(line.device)) << gone[0].toStdString();
        EXPECT_TRUE(gone[0].contains(line.vanishCause)) << gone[0].toStdString();
        for (const QString &text : ui.communStatus.mid(statusBefore))
            EXPECT_FALSE(text.contains(line.device) || text.contains(QStringLiteral("gone"))) << text.toStdString();
        EXPECT_EQ(TransferBusy, 0);
        EXPECT_FALSE(LinkSessionActive());
        EXPECT_EQ(ports.openNow, 0);
    }

    QByteArray page(const std::array<uint8_t, 0x10000> &memory, int p) const
    {
        return QByteArray(reinterpret_cast<const char *>(memory.data() + p * 0x400), 0x400);
    }

    std::array<uint8_t, 0x10000> initialRadio{};
    std::vector<std::size_t> openAttemptsAtRequest;
};

// Lost during the first probe, during the identification, among the pages and at the last
// script: each time the Read fails at once and leaves the image as it was; plugged back in, the
// next Read opens the port and brings the radio's pages.
TEST_F(DeviceGone, AReadFailsAtOnceAndTheNextReadOpensThePortAgain)
{
    const std::size_t all = requestsOfACleanRun(&cmdRead_Click);
    ASSERT_GT(all, 12u);
    const struct {
        std::size_t vanishAt;
        const char *cause;
    } cases[] = {{1, "Input/output error"}, {3, "hang-up"}, {all / 2, "No such device"}, {all, "Input/output error"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vanishAt);
        FakeLine &line = ports.line(Slot);
        line.vanishAfterRequests = c.vanishAt;
        line.vanishCause = QString::fromLatin1(c.cause);
        const MemoryImage before = IicDat;
        const qsizetype statusBefore = ui.communStatus.size();
        {
            ErrorLogCapture log;
            cmdRead_Click();
            expectStoppedAtOnce(c.vanishAt, log, statusBefore);
        }
        EXPECT_TRUE(IicDat == before) << "a failed Read changed the image";

        // Plugged back in.
        line.gone = false;
        line.callsWhileGone = 0;
        line.vanishAfterRequests.reset();
        line.requests.clear();
        openAttemptsAtRequest.clear();
        ports.openLog.clear();
        cmdRead_Click();
        EXPECT_EQ(ComErr, 0);
        EXPECT_EQ(line.requests.size(), all);
        EXPECT_EQ(page(radio->memory().flash, 50), QByteArray(reinterpret_cast<const char *>(IicDat.data() + 50 * 0x400), 0x400));
        line.requests.clear();
        openAttemptsAtRequest.clear();
        ports.openLog.clear();
    }
}

// A Write that loses its device among the pages stops there: no pass after it, the radio keeps
// what it had received, and the next Write completes.
TEST_F(DeviceGone, AWriteFailsAtOnceAndTheNextWriteCompletes)
{
    const std::size_t all = requestsOfACleanRun(&cmdWrite_Click);
    const std::array<uint8_t, 0x10000> written = radio->memory().flash;
    radio->memory().flash = initialRadio;
    FakeLine &line = ports.line(Slot);
    line.vanishAfterRequests = all - 3;
    const qsizetype statusBefore = ui.communStatus.size();
    {
        ErrorLogCapture log;
        cmdWrite_Click();
        expectStoppedAtOnce(all - 3, log, statusBefore);
    }

    line.gone = false;
    line.callsWhileGone = 0;
    line.vanishAfterRequests.reset();
    cmdWrite_Click();
    EXPECT_EQ(ComErr, 0);
    EXPECT_TRUE(radio->memory().flash == written);
}

} // namespace
