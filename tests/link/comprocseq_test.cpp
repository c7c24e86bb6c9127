// Runs with attempts: how many times a script goes out, what the windows are told, how a stop
// request ends a run, and that the port and the busy flag are released on every way out.
#include "linkfixture.h"
#include "testlogging.h"

#include <optional>

using namespace modCommun;
using namespace linktest;

namespace {

const QString script = QStringLiteral("TX0102RX0304EN");
const QByteArray request = bytesOf("0102");
const QByteArray answer = bytesOf("0304");

class ScriptRuns : public LinkFixture {
protected:
    // A radio on COM1 that answers the script's request from the given attempt on (0 = never).
    void radioAnsweringFromAttempt(int first)
    {
        // Resets the counter so each case counts only its own run's script requests.
        attempts = 0;
        radioOn(1, [this, first](const QByteArray &r) -> Reply {
            // Any other request, such as the port probe, gets no reply and is not counted, so the
            // count is script sends only.
            if (r != request)
                return {};
            ++attempts;
            // With first = 3, attempts 1 and 2 go unanswered and attempt 3 gets the answer 5 ms
            // after it was sent; with first = 0 no attempt is ever answered.
            return first > 0 && attempts >= first ? promptly(answer) : Reply{};
        });
    }
    // Checks that the busy flag is cleared, no fake port is left open and no link session remains,
    // whatever the run's outcome.
    void expectReleased()
    {
        EXPECT_EQ(TransferBusy, 0);
        EXPECT_EQ(ports.openNow, 0);
        EXPECT_FALSE(LinkSessionActive());
    }
    int attempts = 0;
};

TEST_F(ScriptRuns, AttemptsUntilTheRadioAnswersAtMostEight)
{
    const struct {
        int answersFrom;
        int attempts;
        int16_t err;
        QStringList tryTexts;
        const char *result;
    } cases[] = {
        {1, 1, 0, {}, "Communication success"},
        {3, 3, 0, {}, "Communication success"},
        {8, 8, 0, {"Try Times 6", "Try Times 7"}, "Communication success"},
        {0, 8, -1, {"Try Times 6", "Try Times 7", "Try Times 8"}, "Communication failed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answersFrom);
        // The lists are cleared because each case compares the whole transferStatus list and the
        // last communStatus entry with its own expectations.
        ui.communStatus.clear();
        ui.transferStatus.clear();
        radioAnsweringFromAttempt(c.answersFrom);
        ComProcSeq(script);
        EXPECT_EQ(ComErr, c.err);
        EXPECT_EQ(attempts, c.attempts);
        // A successful attempt is not counted as a failure. For example, answersFrom 3 gives 3
        // attempts and ComFailCount 2, while the silent case gives 8 failures.
        EXPECT_EQ(ComFailCount, c.attempts - (c.err == 0 ? 1 : 0));
        // "Try Times" texts appear only from the sixth attempt on. The expected list is those
        // texts followed by the result text.
        QStringList expected = c.tryTexts;
        expected << QString::fromLatin1(c.result);
        EXPECT_EQ(ui.transferStatus, expected);
        EXPECT_EQ(ui.communStatus.last(), QString::fromLatin1(c.result));
        expectReleased();
    }
}

TEST_F(ScriptRuns, FailuresShowTheStopBoxAndATickedBoxEndsTheRunFromTheThirdFailure)
{
    radioAnsweringFromAttempt(0);
    // StopComFlag stays 0, so the run must read the box itself. It does so from the third failure,
    // which is why attempts stops at 3.
    ui.communStopTicked = true; // the box only, as if its handler had not reached the flag
    ComProcSeq(script);
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(ComErr, -1);
    EXPECT_TRUE(ui.communStopVisible);
    expectReleased();
}

TEST_F(ScriptRuns, AStopRequestEndsTheRunBeforeTheNextAttemptButAnAnsweredAttemptStands)
{
    const struct {
        const char *what;
        int answersFrom;
        bool stopBeforeRun;
        int attempts;
        int16_t err;
    } cases[] = {
        {"stop before the run: nothing is sent, not even the probe", 1, true, 0, -1},
        {"stop during an attempt the radio answers: success", 1, false, 1, 0},
        {"stop during a failed attempt: no further attempt", 0, false, 1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        radioAnsweringFromAttempt(c.answersFrom);
        ports.openLog.clear();
        ui.communStatus.clear();
        // -1 requests a stop before anything is sent. 0 leaves the stop to the pump hook below.
        StopComFlag = c.stopBeforeRun ? -1 : 0;
        // The user ticks the stop box while the first attempt waits for its reply.
        clock.onPump = [](uint32_t) {
            // TransferBusy is -1 only inside a run, so the flag is set while an attempt waits and
            // never between cases.
            if (TransferBusy == -1)
                StopComFlag = -1;
        };
        ComProcSeq(script);
        // The hook is cleared so that later cases and tests run without it.
        clock.onPump = nullptr;
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(ComErr, c.err);
        // The open log is empty only when the stop came before the run; otherwise the port was
        // opened for the first attempt.
        EXPECT_EQ(ports.openLog.empty(), c.stopBeforeRun);
        EXPECT_EQ(ui.communStatus.last(), QString::fromLatin1(c.err == 0 ? "Communication success" : "Communication failed"));
        expectReleased();
    }
}

TEST_F(ScriptRuns, AnErrorInsideARunClosesThePortAndClearsTheFlags)
{
    const QuietErrorLog quiet;
    radioAnsweringFromAttempt(1);
    ui.throwOnRunStart = true;
    ComProcSeq(script);
    EXPECT_EQ(ComErr, -1);
    // The thrown error still ends the run once, so the UI's end-of-run handling is not skipped.
    EXPECT_EQ(ui.runsEnded, 1);
    expectReleased();

    ui.throwOnRunStart = false;
    ComProcSeq(script);
    EXPECT_EQ(ComErr, 0) << "the next run finds the port free";
}

TEST_F(ScriptRuns, ATransferRequestedDuringAWaitIsRefusedNotNested)
{
    // Held in an optional so the error log can be restored at reset(), before the expectations are
    // checked.
    std::optional<QuietErrorLog> quiet(std::in_place);
    radioAnsweringFromAttempt(1);
    // Creating slot 2's line makes it present, so a refused OpenPortCom(2, …) is not caused by a
    // missing device.
    ports.line(2);
    int16_t errBefore = 0;
    int16_t nestedErr = 0;
    int nestedRuns = 0;
    clock.onPump = [&](uint32_t) {
        // nestedRuns limits the nested attempt to the first wait, since the nested calls may pump
        // again themselves.
        if (TransferBusy == -1 && nestedRuns == 0) {
            ++nestedRuns;
            const std::size_t opensBefore = ports.openLog.size();
            // ComErr is taken just before the nested call so the check can show that the refused
            // run left it unchanged.
            errBefore = ComErr;
            ComProcSeq(script);
            nestedErr = ComErr;
            // Nor may a handler reopen, probe or close the port under the running transfer.
            EXPECT_FALSE(OpenPortCom(2, 38400));
            EXPECT_FALSE(ProbePort(1, 0));
            CloseCom();
            EXPECT_EQ(ports.openLog.size(), opensBefore) << "the refused calls touch no port";
            EXPECT_EQ(ports.openNow, 1) << "the transfer's port stays open";
            EXPECT_TRUE(LinkSessionActive());
        }
    };
    ComProcSeq(script);
    clock.onPump = nullptr;
    quiet.reset();
    ASSERT_EQ(nestedRuns, 1);
    EXPECT_EQ(nestedErr, errBefore) << "the refused run leaves ComErr to the running one";
    EXPECT_EQ(ComErr, 0) << "the running transfer's outcome is its own";
    EXPECT_EQ(attempts, 1);
    expectReleased();
}

TEST_F(ScriptRuns, ATransferStartedFromAHandlerOutsideAnyTransferRuns)
{
    // The communication dialog waits after a read; a click handled meanwhile starts a transfer.
    radioAnsweringFromAttempt(1);
    int handled = 0;
    clock.onPump = [&](uint32_t) {
        // handled is incremented on every pump, including pumps inside the started run, so only
        // the first pump starts a transfer and no recursion follows.
        if (handled++ == 0)
            ComProcSeq(script);
    };
    DelayNms(250);
    clock.onPump = nullptr;
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(attempts, 1);
    expectReleased();
}

TEST_F(ScriptRuns, NoPortMeansNoAttemptAndNoResultText)
{
    ports.line(1).present = false;
    // Slot 1 is made absent in both the fake provider and ComPortState, so no attempt is made and
    // only the missing-port text is shown.
    ComPortState[1] = 1;
    ComProcSeq(script);
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(ui.runsStarted, 0);
    EXPECT_TRUE(ui.transferStatus.isEmpty());
    EXPECT_EQ(ui.communStatus.last(), ui.faceText(79));
    expectReleased();
}

TEST_F(ScriptRuns, WithoutKeyMaterialEveryScriptFails)
{
    radioAnsweringFromAttempt(1);
    // The key material is cleared before InitCmdTable so the command tables are rebuilt without
    // it.
    modLink::setKeyMaterial(std::nullopt);
    InitCmdTable();
    ComProcSeq(CmdScript[0]);
    EXPECT_EQ(ComErr, -1);
    EXPECT_TRUE(ports.line(1).requests.empty()) << "nothing is sent when the tables are empty";
    expectReleased();
}

} // namespace
