// Every radio operation a factory window starts shows its own outcome in that window and in the
// engineering window's status label: the simulated radio's engine answers on a fake line of the
// virtual clock, then falls silent, and each operation's failure text must replace the success
// text its answered run left.
#include "link/windows/communfixture.h"

#include "factory/adjustdisplay.h"
#include "factory/windows/factorywindows.h"
#include "factory/windows/frmadjmode.h"
#include "factory/windows/frmadjmore.h"
#include "factory/windows/frmvitualkey.h"
#include "link/windows/frmmain.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class FactoryOutcomes : public LinkWindows {
protected:
    void SetUp() override
    {
        LinkWindows::SetUp();
        // If the base fixture's SetUp hit a fatal failure, the windows are not registered; gtest
        // still runs TearDown afterwards.
        if (HasFatalFailure())
            return;
        TmFlag = 0;
        registerFactoryWindows();
    }
    // The windows are unloaded before LinkWindows::TearDown, while the base fixture's ports and
    // clock still exist. The adjust-data handler is cleared so that no handler set during this
    // test reaches the next one.
    void TearDown() override
    {
        UnloadVitualKeyWindow();
        UnloadAdjModeWindow();
        UnloadAdjMoreWindow();
        UnloadEngineeringWindow();
        ShowAdjDatHandler() = nullptr;
        LinkWindows::TearDown();
    }

    // Only the responder of the line at Slot is cleared, so the line stays present. Requests sent
    // on it then get no answer until the operation gives up on the virtual clock. This differs
    // from the vanishing line used further down.
    void silenceRadio() { ports.line(Slot).responder = nullptr; }
};

} // namespace

TEST_F(FactoryOutcomes, FailureOnASilentPortReplacesTheEarlierSuccessText)
{
    frmAdjMode &adjust = AdjModeWindow();
    frmVitualKey &pad = VitualKeyWindow();
    frmMain &engineering = EngineeringWindow();
    // Ticking an external RAM address box and flash page 50, and switching online adjust on, gives
    // the engineering page and RAM operations and the live send something to act on.
    engineering.chkInitInExtRamAddr[0]->click();
    engineering.chkFlashPage[50]->click();
    adjust.chkOnlineAdj->setValue(1);

    const char *readOk = "Read Successful", *readFailed = "Read Failed";
    const char *writeOk = "Write Successful", *writeFailed = "Write Fail";
    const char *exchangeOk = "Communication success", *exchangeFailed = "Communication failed";
    // Each row names the label where the outcome is expected, the action that starts the
    // operation, and the texts for an answered run and a silent run. The lambdas capture the
    // window references by reference.
    const struct {
        const char *name;
        QLabel *label;
        std::function<void()> run;
        const char *success;
        const char *failure;
    } operations[] = {
        {"adjust Read", adjust.lblComStatus, [&] { adjust.optRwSort[2]->click(); adjust.cmdRead->click(); }, readOk, readFailed},
        {"adjust Write", adjust.lblComStatus, [&] { adjust.optRwSort[3]->click(); adjust.cmdWrite->click(); }, writeOk, writeFailed},
        {"auto-write step", adjust.lblComStatus, [&] { adjust.optRwSort[3]->click(); adjust.tmrAutoWr_Timer(); }, writeOk, writeFailed},
        {"live send", adjust.lblComStatus, [&] { adjust.cboPwrAdj[4]->setListIndex(33); }, exchangeOk, exchangeFailed},
        {"key press", pad.lblComStatus, [&] { pad.cmdKeyMa[5]->click(); }, exchangeOk, exchangeFailed},
        {"page read", engineering.lblComStatus, [&] { engineering.cmdReadFlash->click(); }, readOk, readFailed},
        {"page write", engineering.lblComStatus, [&] { engineering.cmdWriteFlash->click(); }, writeOk, writeFailed},
        {"engineering auto-write tick", engineering.lblComStatus, [&] { engineering.tmrAutoWr_Timer(); }, writeOk, writeFailed},
        {"internal RAM read", engineering.lblComStatus, [&] { engineering.cmdRdInRam->click(); }, readOk, readFailed},
        {"internal RAM write", engineering.lblComStatus, [&] { engineering.cmdWrInRam->click(); }, writeOk, writeFailed},
        {"external RAM read", engineering.lblComStatus, [&] { engineering.cmdRdExtRam->click(); }, readOk, readFailed},
        {"external RAM write", engineering.lblComStatus, [&] { engineering.cmdWrExtRam->click(); }, writeOk, writeFailed},
    };
    for (const auto &op : operations) {
        SCOPED_TRACE(op.name);
        // connectRadio comes first in each round because the previous round left the radio
        // silenced.
        connectRadio();
        op.run();
        // ASSERT ends the whole test here: a failed answered run leaves no success text for the
        // silent run to replace.
        ASSERT_EQ(modCommun::ComErr, 0);
        EXPECT_EQ(op.label->text(), QString::fromLatin1(op.success));
        silenceRadio();
        op.run();
        EXPECT_EQ(modCommun::ComErr, -1);
        EXPECT_EQ(op.label->text(), QString::fromLatin1(op.failure));
        // Where the link shows its texts, no earlier success stands either.
        EXPECT_EQ(engineering.lblComStatus->text(), QString::fromLatin1(op.failure));
    }
}

// The stop box ends the adjust window's Read before it reaches the radio: it says so too.
TEST_F(FactoryOutcomes, StopBoxTickedShowsTheReadAsFailed)
{
    connectRadio();
    frmAdjMode &adjust = AdjModeWindow();
    adjust.optRwSort[2]->click();
    adjust.cmdRead->click();
    ASSERT_EQ(adjust.lblComStatus->text(), QStringLiteral("Read Successful"));
    // The event count is taken before the stop box is ticked, so an unchanged count proves the
    // refused Read sent nothing to the radio.
    const qsizetype framesBefore = radio->events.size();
    adjust.chkExitTryCom->setValue(1);
    adjust.cmdRead->click();
    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_EQ(adjust.lblComStatus->text(), QStringLiteral("Read Failed"));
    EXPECT_EQ(radio->events.size(), framesBefore);
}

// While a radio operation runs (an adjust Read, Write or live send, or a key press of the pad),
// the buttons whose start the busy rule refuses are disabled in both windows, the stop box stays
// usable, and however the operation ends (the radio answers, stays silent, vanishes, or the stop
// box ends it) every button is back as the user left it.
TEST_F(FactoryOutcomes, ButtonsTheBusyRuleRefusesAreDisabledWhileARadioOperationRuns)
{
    frmAdjMode &adjust = AdjModeWindow();
    frmVitualKey &pad = VitualKeyWindow();
    adjust.chkOnlineAdj->setValue(1);
    // The names label the failures. Every pad key, taken from both key arrays, joins the five
    // adjust buttons.
    std::vector<std::pair<std::string, QPushButton *>> refused{
        {"R", adjust.cmdRead}, {"write", adjust.cmdWrite}, {"read file", adjust.cmdReadDat},
        {"save file", adjust.cmdSaveDat}, {"port", adjust.cmdPort}};
    std::vector<QPushButton *> padKeys(pad.cmdKeyPf.begin(), pad.cmdKeyPf.end());
    padKeys.insert(padKeys.end(), pad.cmdKeyMa.begin(), pad.cmdKeyMa.end());
    for (QPushButton *key : padKeys)
        refused.emplace_back("pad key " + key->text().toStdString(), key);
    // readAfter and writeAfter give the Read and Write enabled states expected afterwards. They
    // follow the optRwSort choice: index 2 enables Read and index 3 enables Write. The verifying
    // auto-write step expects both.
    const struct {
        const char *name;
        std::function<void()> run;
        bool readAfter;
        bool writeAfter;
    } operations[] = {
        {"Read", [&] { adjust.optRwSort[2]->click(); adjust.cmdRead->click(); }, true, false},
        {"Write", [&] { adjust.optRwSort[3]->click(); adjust.cmdWrite->click(); }, false, true},
        {"live send", [&] { adjust.optRwSort[2]->click(); adjust.cboPwrAdj[4]->setListIndex(33); }, true, false},
        {"verifying auto-write step", [&] { adjust.chkCheckRw->setValue(1); adjust.tmrAutoWr_Timer(); }, true, true},
        {"key press", [&] { adjust.optRwSort[3]->click(); pad.cmdKeyMa[5]->click(); }, false, true},
    };
    enum class Radio { Answers, Silent, Vanishes, StopBoxTicked };
    for (const Radio state : {Radio::Answers, Radio::Silent, Radio::Vanishes, Radio::StopBoxTicked}) {
        for (const auto &op : operations) {
            SCOPED_TRACE(::testing::Message() << op.name << ", radio state " << static_cast<int>(state));
            // Each round first undoes what the previous round set. The boxes are unticked, the
            // line is present again, and its vanish count is cleared, so a Vanishes round cannot
            // end the next one early.
            adjust.chkCheckRw->setValue(0);
            adjust.chkExitTryCom->setValue(0);
            linktest::FakeLine &line = ports.line(Slot);
            line.gone = false;
            line.vanishAfterRequests.reset();
            connectRadio();
            if (state == Radio::Silent)
                silenceRadio();
            if (state == Radio::Vanishes)
                line.vanishAfterRequests = line.requests.size() + 2;
            int pumps = 0;
            std::set<std::string> enabledDuring;
            // onPump runs at each wait of the virtual clock, which is the only time the buttons
            // can be seen while the operation is still running. Any refused button that is
            // enabled, and a disabled stop box, are recorded. In the StopBoxTicked state the stop
            // box is clicked at the first wait only.
            clock.onPump = [&](uint32_t) {
                ++pumps;
                for (const auto &[name, button] : refused)
                    if (button->isEnabled())
                        enabledDuring.insert(name);
                if (!adjust.chkExitTryCom->isEnabled())
                    enabledDuring.insert("stop box disabled");
                if (state == Radio::StopBoxTicked && pumps == 1)
                    adjust.chkExitTryCom->click();
            };
            op.run();
            // The hook captures this round's locals, so it is cleared before they go out of scope.
            clock.onPump = nullptr;
            // Only an answered operation leaves ComErr at 0; silent, vanished and stopped runs all
            // leave -1.
            EXPECT_EQ(modCommun::ComErr, state == Radio::Answers ? 0 : -1);
            // Without at least one wait, an empty enabledDuring would prove nothing.
            EXPECT_GT(pumps, 0) << "the operation never waited";
            EXPECT_TRUE(enabledDuring.empty()) << ::testing::PrintToString(enabledDuring);
            EXPECT_EQ(adjust.cmdRead->isEnabled(), op.readAfter);
            EXPECT_EQ(adjust.cmdWrite->isEnabled(), op.writeAfter);
            for (QPushButton *button : {adjust.cmdReadDat, adjust.cmdSaveDat, adjust.cmdPort})
                EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
            for (QPushButton *key : padKeys)
                EXPECT_TRUE(key->isEnabled()) << "pad key " << key->text().toStdString();
        }
    }
}

// The Read/Write choice made while an operation runs enables nothing then, and holds after it.
TEST_F(FactoryOutcomes, ReadWriteChoiceMadeDuringAnOperationShowsWhenItEnds)
{
    frmAdjMode &adjust = AdjModeWindow();
    connectRadio();
    // The silenced radio keeps the Read waiting through several pumps, and each pump clicks the
    // Write choice again.
    silenceRadio();
    bool writeEnabledDuring = false;
    clock.onPump = [&](uint32_t) {
        adjust.optRwSort[3]->click();
        writeEnabledDuring = writeEnabledDuring || adjust.cmdWrite->isEnabled() || adjust.cmdRead->isEnabled();
    };
    adjust.optRwSort[2]->click();
    adjust.cmdRead->click();
    clock.onPump = nullptr;
    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_FALSE(writeEnabledDuring);
    // Once the Read ends, the last choice made (Write) decides the buttons: Read stays disabled
    // and Write is enabled.
    EXPECT_FALSE(adjust.cmdRead->isEnabled());
    EXPECT_TRUE(adjust.cmdWrite->isEnabled());
}
