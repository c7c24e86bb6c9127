// One radio operation at a time: every starter called from a handler that runs during a Write's
// waits is refused before it changes anything, the Write ends with the right bytes in the radio,
// and the mark is released however its holder leaves.
#include "transferfixture.h"

#include "link/radiooperation.h"
#include "shell/errorlogcapture.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace modCommun;
using namespace linktest;

namespace {

struct Starter {
    const char *procedure;
    std::function<void()> start;
};


std::vector<Starter> Starters()
{
    return {
        {"modCommun->ReadRadioVer", [] { ReadRadioVer(); }},
        {"modCommun->LinkRadio", [] { LinkRadio(); }},
        {"modCommun->CheckBlankFlag", [] { CheckBlankFlag(); }},
        {"modCommun->ReadMemBlock", [] { ReadMemBlock(QStringLiteral("85"), QStringLiteral("02F6"), QStringLiteral("000A"), 10); }},
        {"modCommun->SendRemoteOp", [] { SendRemoteOp(0, 0x10); }},
        {"modCommun->ComProcSeq", [] { ComProcSeq(TxHead[CmdLink] + RxHead[CmdLink] + QStringLiteral("EN")); }},
        {"frmAdjMode->cmdRead_Click", [] { cmdRead_Click(); }},
        {"frmAdjMode->cmdWrite_Click", [] { cmdWrite_Click(); }},
        {"modCommun->ComReadFlash", [] { ComReadFlash(); }},
        {"modCommun->ComWriteFlash", [] { ComWriteFlash(); }},
        {"modCommun->ComReadInRam", [] { ComReadInRam(); }},
        {"modCommun->ComReadExtRam", [] { ComReadExtRam(); }},
        {"modCommun->ComWriteInRam", [] { ComWriteInRam(); }},
        {"modCommun->ComWriteExtRam", [] { ComWriteExtRam(); }},
    };
}

// Everything of a running Write that a nested operation could move.
struct WriteState {
    std::array<uint8_t, 5> verCode, softId;
    int16_t softIdMatch, blank, comErr, comPercent, comFailCount, stop, page58, userMode, autoUpdate, transferBusy;
    bool verConfirmed;
    std::array<QString, 51> txHead, rxHead, cmdPara, cmdScript;
    std::vector<std::tuple<bool, bool, int>> boxes;
    MemoryImage image;
    std::array<uint8_t, 0x100> inRam;
    std::array<uint8_t, 0xB00> extRam;
    std::array<uint8_t, ComDatSize + 1> comDat;

    static WriteState Take()
    {
        WriteState s{RadioVerCode, RadioSoftId, SoftIdMatchFlag, BlankRadioFlag, ComErr, ComPercent, ComFailCount,
                     StopComFlag, Page58ReRead, UserModeFlag, AutoUpdateFlag, TransferBusy, RadioVerConfirmed,
                     TxHead, RxHead, CmdPara, CmdScript, {}, IicDat, InRamDat, ExtRamDat, ComDat};
        for (const PageBox &b : frmMainState.chkFlashPage)
            s.boxes.emplace_back(b.ticked, b.enabled, static_cast<int>(b.colour));
        return s;
    }
    bool operator==(const WriteState &) const = default;
};

class BusyRule : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        for (int p = 0; p < 64; ++p)
            FillPage(IicDat.data() + p * 0x400, p, 0x21);
    }
    InProcessRadio &connectFilled()
    {
        InProcessRadio &r = connect();
        for (int p = 0; p < 64; ++p)
            FillPage(r.memory().flash.data() + p * 0x400, p, 0x77);
        initialRadio = r.memory().flash;
        return r;
    }
    // A user-mode Write with the firmware check on, and RAM ranges chosen so that every RAM
    // transfer would run if it were let.
    void prepareWrite()
    {
        UserModeFlag = -1;
        AutoUpdateFlag = -1;
        frmMainState.rdInRam = {0, 3};
        frmMainState.wrInRam = {0, 3};
        frmMainState.rdExtRam = {0x10, 0x1F};
        frmMainState.wrExtRam = {0x10, 0x1F};
    }

    std::array<uint8_t, 0x10000> initialRadio{};
};

// During the Write's page writes (identity read, tables built, boxes ticked) a handler tries each
// starter: it is refused and logged, no byte goes out and nothing moves; the Write ends with
// exactly its pages in the radio, and the same starter run afterwards works.
TEST_F(BusyRule, OperationsStartedDuringAWriteAreRefusedAndRunAfterIt)
{
    for (const Starter &s : Starters()) {
        SCOPED_TRACE(s.procedure);
        resetLinkState();
        connectFilled();
        prepareWrite();
        const MemoryImage before = IicDat;
        ErrorLogCapture log;
        bool tried = false;
        clock.onPump = [&](uint32_t) {
            if (tried || radio->eventsStartingWith(QStringLiteral("write page ")).isEmpty())
                return;
            tried = true;
            EXPECT_TRUE(TransferRunning());
            ASSERT_EQ(SoftIdMatchFlag, -1) << "the Write has identified the radio";
            const WriteState held = WriteState::Take();
            const qsizetype events = radio->events.size();
            const std::size_t opens = ports.openLog.size();
            s.start();
            EXPECT_TRUE(WriteState::Take() == held) << "the refused call moved the Write's state";
            EXPECT_EQ(radio->events.size(), events) << "the refused call reached the radio";
            EXPECT_EQ(ports.openLog.size(), opens);
            EXPECT_TRUE(log.contains(QString::fromLatin1(s.procedure))) << log.logged().join(QLatin1Char('\n')).toStdString();
        };
        cmdWrite_Click();
        clock.onPump = nullptr;
        ASSERT_TRUE(tried);
        ASSERT_EQ(ComErr, 0);
        EXPECT_FALSE(TransferRunning());
        for (int p = 0; p < 64; ++p) {
            const bool written = p >= 50 && p <= 59;
            const uint8_t *expected = written ? IicDat.data() + p * 0x400 : initialRadio.data() + p * 0x400;
            ASSERT_EQ(radio->flashPage(p), QByteArray(reinterpret_cast<const char *>(expected), 0x400)) << "page " << p;
            if (p != 58) {
                ASSERT_TRUE(std::equal(IicDat.begin() + p * 0x400, IicDat.begin() + (p + 1) * 0x400, before.begin() + p * 0x400))
                    << "image page " << p;
            }
        }

        const qsizetype events = radio->events.size();
        s.start();
        EXPECT_EQ(ComErr, 0) << "started after the Write, it runs";
        EXPECT_GT(radio->events.size(), events);
        EXPECT_FALSE(TransferRunning());
    }
}

// The holder's own steps nest, and a handler outside any operation may start one.
TEST_F(BusyRule, TheHolderNestsItsOwnStepsAndAHandlerOutsideAnOperationMayStartOne)
{
    connectFilled();
    {
        const RadioOperation holder(QStringLiteral("test->holder"));
        ASSERT_FALSE(holder.refused());
        EXPECT_TRUE(TransferRunning());
        ReadRadioVer();
        EXPECT_EQ(ComErr, 0);
        EXPECT_EQ(SoftIdMatchFlag, -1);
    }
    EXPECT_FALSE(TransferRunning());

    const qsizetype linksBefore = radio->eventsStartingWith(QStringLiteral("link")).size();
    int runs = 0;
    clock.onPump = [&](uint32_t) {
        if (runs++ == 0) {
            LinkRadio();
            EXPECT_EQ(ComErr, 0);
        }
    };
    DelayNms(10);
    clock.onPump = nullptr;
    EXPECT_GE(runs, 1);
    EXPECT_GT(radio->eventsStartingWith(QStringLiteral("link")).size(), linksBefore);
}

// A watch of the mark is told once when an operation starts and once when it ends, each time
// with TransferRunning() already changed; the holder's own nested steps and a starter refused
// during its wait tell it nothing, and a destroyed watch hears no more.
TEST_F(BusyRule, AWatchIsToldWhenEachOperationStartsAndEnds)
{
    connectFilled();
    std::vector<bool> seen;
    std::optional<BusyMarkWatch> watch(std::in_place, [&] { seen.push_back(TransferRunning()); });
    ReadRadioVer();
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    seen.clear();
    bool refusedRan = false;
    {
        const RadioOperation holder(QStringLiteral("test->holder"));
        clock.onPump = [&](uint32_t) {
            clock.onPump = nullptr;
            refusedRan = true;
            LinkRadio();
        };
        DelayNms(10);
        EXPECT_EQ(seen, std::vector<bool>{true});
    }
    EXPECT_TRUE(refusedRan);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    watch.reset();
    ReadRadioVer();
    EXPECT_EQ(seen.size(), 2u);
}

// A holder that throws releases the mark; the next operation runs.
TEST_F(BusyRule, AnOperationThatThrowsReleasesTheMark)
{
    struct ThrowingView : RecordingView {
        int throwsLeft = 0;
        void transferWindowChanged() override
        {
            if (throwsLeft > 0) {
                --throwsLeft;
                throw std::runtime_error("window gone");
            }
        }
    } throwing;
    unregisterTransferView(&view);
    registerTransferView(&throwing);
    connectFilled();
    TickPages(std::array<int32_t, 1>{50});
    throwing.throwsLeft = 1;
    EXPECT_THROW(ComReadFlash(), std::runtime_error);
    EXPECT_FALSE(TransferRunning());
    // The clean-up's own call throws as well: logged, and the transfer still ends.
    throwing.throwsLeft = 2;
    EXPECT_THROW(ComReadFlash(), std::runtime_error);
    EXPECT_FALSE(TransferRunning());
    EXPECT_EQ(throwing.throwsLeft, 0);

    ComReadFlash();
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(imagePage(50), radio->flashPage(50));
    unregisterTransferView(&throwing);
    registerTransferView(&view);

    try {
        const RadioOperation holder(QStringLiteral("test->holder"));
        throw std::runtime_error("failed mid-operation");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(TransferRunning());
}

} // namespace
