// The adjust window's auto-write loop: the interval box, its double click, the tick's steps with
// and without verify, the busy rule, the good-write counter and the stop box, against the
// simulated radio on a pseudo-terminal where a step reaches the radio.
#include "factoryradiofixture.h"

#include "link/radiooperation.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/textbox.h"
#include "shell/settingsfile.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

class AutoWriteLoop : public FactoryRadio {
protected:
    AutoWriteLoop() : FactoryRadio(7) {}

    // What each operation did to the radio since the last call: "read", "write" or "none". A page
    // sent again after a failed exchange (a busy machine) is still the one operation.
    QString nextOperation()
    {
        const QStringList events = radio.events();
        const QStringList fresh = events.mid(seen);
        seen = static_cast<int>(events.size());
        const bool wrote = !fresh.filter(u"write page 50 "_qs).isEmpty();
        const bool read = !fresh.filter(u"read page 50 "_qs).isEmpty();
        if (wrote != read)
            return wrote ? u"write"_qs : u"read"_qs;
        return fresh.isEmpty() ? u"none"_qs : u"other: "_qs + fresh.join(u", "_qs);
    }
    void skipEventsSoFar() { seen = static_cast<int>(radio.events().size()); }

    int seen = 0;
};

} // namespace

TEST_F(AutoWriteLoop, OnlyAWholeNumberIntervalRunsTheTimer)
{
    frmAdjMode &w = AdjModeWindow();
    EXPECT_EQ(w.txtWrInterval->text(), u"3000"_qs);
    EXPECT_FALSE(w.tmrAutoWr->isActive());
    const struct {
        const char *text;
        int interval; // 0: stays stopped
    } cases[] = {{"3000", 3000}, {"0", 0}, {"-5", 0}, {"40000", 0}, {"abc", 0}, {"250", 250}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        w.lblComStatus->clear();
        w.txtWrInterval->setText(QString::fromLatin1(c.text));
        w.chkAutoWr->setValue(1);
        EXPECT_EQ(w.tmrAutoWr->isActive(), c.interval != 0);
        if (c.interval != 0) {
            EXPECT_EQ(w.tmrAutoWr->interval(), c.interval);
            EXPECT_EQ(w.chkAutoWr->Value(), 1);
            EXPECT_TRUE(w.lblComStatus->text().isEmpty());
        } else {
            // A loop that cannot run leaves no box ticked, and the window says why.
            EXPECT_EQ(w.chkAutoWr->Value(), 0);
            EXPECT_EQ(w.lblComStatus->text(), u"Interval must be 1-32767 ms"_qs);
        }
        w.chkAutoWr->setValue(0);
        EXPECT_FALSE(w.tmrAutoWr->isActive());
    }
}

// The refusal of an interval stands only until a valid one starts the loop; an operation's outcome
// stays until the next operation replaces it.
TEST_F(AutoWriteLoop, ValidStartTakesAwayTheIntervalRefusal)
{
    frmAdjMode &w = AdjModeWindow();
    w.txtWrInterval->setText(u"0"_qs);
    w.chkAutoWr->setValue(1);
    ASSERT_EQ(w.lblComStatus->text(), u"Interval must be 1-32767 ms"_qs);
    w.txtWrInterval->setText(u"60000"_qs);
    w.chkAutoWr->setValue(1);
    EXPECT_EQ(w.lblComStatus->text(), u"Interval must be 1-32767 ms"_qs);
    w.txtWrInterval->setText(u"60"_qs);
    w.chkAutoWr->setValue(1);
    EXPECT_TRUE(w.tmrAutoWr->isActive());
    EXPECT_TRUE(w.lblComStatus->text().isEmpty());
    w.chkAutoWr->setValue(0);

    w.lblComStatus->setText(u"Write Successful"_qs);
    w.chkAutoWr->setValue(1);
    EXPECT_TRUE(w.tmrAutoWr->isActive());
    EXPECT_EQ(w.lblComStatus->text(), u"Write Successful"_qs);
    w.chkAutoWr->setValue(0);
}

TEST_F(AutoWriteLoop, DoubleClickOnTheIntervalStoresIt)
{
    frmAdjMode &w = AdjModeWindow();
    w.show();
    w.txtWrInterval->setText(u"5"_qs);
    input::mouse(w.txtWrInterval, QEvent::MouseButtonDblClick, w.txtWrInterval->rect().center(), Qt::LeftButton);
    EXPECT_EQ(w.txtWrInterval->text(), u"2500"_qs);
    EXPECT_EQ(modMain::ReadIniString(SettingsKeys::AutoWrInterval), u"2500"_qs);
    w.txtWrInterval->setText(u"3000"_qs);
    w.txtWrInterval_DblClick();
    EXPECT_EQ(w.txtWrInterval->text(), u"3000"_qs);
    EXPECT_EQ(modMain::ReadIniString(SettingsKeys::AutoWrInterval), u"3000"_qs);
}

// A tick during a running operation does nothing: no button changes and the alternation stays.
TEST_F(AutoWriteLoop, TickWhileAnOperationRunsDoesNothing)
{
    frmAdjMode &w = AdjModeWindow();
    w.chkCheckRw->setValue(1);
    {
        const modCommun::RadioOperation running(u"test->running"_qs);
        w.tmrAutoWr_Timer();
    }
    EXPECT_EQ(autowrite::AutoRwToggle, 0);
    EXPECT_FALSE(w.cmdRead->isEnabled());
    EXPECT_FALSE(w.cmdWrite->isEnabled());
}

TEST_F(AutoWriteLoop, TicksWriteRadioAfterRadioAndCountTheGoodWrites)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    skipEventsSoFar();
    w.optRwSort[2]->click(); // read chosen, no verify: the loop rests
    w.tmrAutoWr_Timer();
    EXPECT_EQ(nextOperation(), u"none"_qs);

    w.optRwSort[3]->click();
    w.tmrAutoWr_Timer();
    EXPECT_EQ(nextOperation(), u"write"_qs);
    w.tmrAutoWr_Timer();
    EXPECT_EQ(nextOperation(), u"write"_qs);
    EXPECT_EQ(w.txtWrRightCnt->text(), u"2"_qs);

    // A Write the stop box ends fails before a frame goes out, and counts nothing.
    w.chkExitTryCom->setValue(1);
    EXPECT_EQ(modCommun::StopComFlag, -1);
    w.tmrAutoWr_Timer();
    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_EQ(nextOperation(), u"none"_qs);
    EXPECT_EQ(w.txtWrRightCnt->text(), u"2"_qs);
    w.chkExitTryCom->setValue(0);
    EXPECT_EQ(modCommun::StopComFlag, 0);
    w.cmdZero->click();
    EXPECT_EQ(w.txtWrRightCnt->text(), u"0"_qs);
}

TEST_F(AutoWriteLoop, VerifyReadsThenWritesAndResumesTheAlternationAfterAStop)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    skipEventsSoFar();
    w.optRwSort[2]->click();
    w.chkCheckRw->setValue(1);
    w.tmrAutoWr_Timer();
    EXPECT_TRUE(w.cmdRead->isEnabled() && w.cmdWrite->isEnabled());
    EXPECT_EQ(nextOperation(), u"read"_qs);
    w.chkAutoWr->setValue(1);
    w.chkAutoWr->setValue(0);
    w.tmrAutoWr_Timer();
    EXPECT_EQ(nextOperation(), u"write"_qs);
    w.tmrAutoWr_Timer();
    EXPECT_EQ(nextOperation(), u"read"_qs);
    // Only the Write counted.
    EXPECT_EQ(w.txtWrRightCnt->text(), u"1"_qs);
}

// The stop box holds for the key pad's presses too, and only while the adjust window is loaded.
TEST_F(AutoWriteLoop, KeyPressTakesTheStopBoxOfTheAdjustWindow)
{
    startRadio();
    frmVitualKey &pad = VitualKeyWindow();
    AdjModeWindow().chkExitTryCom->setValue(1);
    skipEventsSoFar();
    pad.cmdKeyMa[3]->click();
    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_EQ(nextOperation(), u"none"_qs);

    UnloadAdjModeWindow();
    ASSERT_EQ(modCommun::StopComFlag, -1);
    pad.cmdKeyMa[3]->click();
    EXPECT_EQ(modCommun::ComErr, 0);
    // Sent again after a reply lost on a busy machine it is still the one press.
    EXPECT_FALSE(radio.events().filter(u"key 23 23 23"_qs).isEmpty());
}
