// Start-up reads the factory display's switch, [Config] Tm, beside the link core; with it on, the
// template of New shows in the adjust windows; the channel window's factory button opens them.
#include "shellfixture.h"

#include "factory/adjustdisplay.h"
#include "factory/windows/frmadjmode.h"
#include "factory/windows/frmadjmore.h"
#include "factory/windows/frminputcode.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "shell/errorlogcapture.h"

#include <QPushButton>
#include <QTimer>

namespace {

TEST_F(ShellWindows, StartUpReadsTheFactoryDisplaySwitch)
{
    // Each case pairs the text stored under [Config] Tm with the TmFlag value start-up must leave.
    // Only "1" gives -1; "0", an empty value and "on" all give 0.
    const struct {
        const char *tm;
        int16_t flag;
    } cases[] = {{"1", -1}, {"0", 0}, {"", 0}, {"on", 0}};
    for (const auto &c : cases) {
        seedSettings({{"Setting", "FirRun", "0"}, {"Config", "Tm", QString::fromLatin1(c.tm)}});
        // TmFlag starts at 5, which no case expects, so each check shows that start-up wrote the
        // flag rather than leaving a value from an earlier case.
        TmFlag = 5;
        ASSERT_TRUE(startProgram()) << c.tm;
        EXPECT_EQ(TmFlag, c.flag) << c.tm;
        // The windows are unloaded and deferred deletes are flushed so that the next case's
        // startProgram builds its windows afresh.
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // TmFlag is global and outlives the test, so it is reset to keep the switch off for later
    // tests.
    TmFlag = 0;
}

} // namespace

namespace {

TEST_F(ShellWindows, NewWithTheSwitchOnShowsTheTemplateInTheAdjustWindows)
{
    seedSettings({{"Setting", "FirRun", "0"}, {"Config", "Tm", "1"}});
    ASSERT_TRUE(startProgram());
    ErrorLogCapture log;
    // The byte is cleared first, so the expected 150 afterwards can only have been written by
    // NewFileSol.
    IicDat[0xE890] = 0;
    main().NewFileSol();
    EXPECT_TRUE(log.logged().isEmpty()) << log.logged().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(AdjMoreLoading, 0);
    EXPECT_EQ(IicDat[0xE890], 150);
    ASSERT_TRUE(AdjModeWindowLoaded());
    // The adjust mode window is loaded with the template but not shown. Two sample lists, one in
    // each adjust window, must show the indexes held in the template data.
    EXPECT_FALSE(AdjModeWindow().isVisible());
    EXPECT_EQ(AdjModeWindow().cboPwrAdj[20]->ListIndex(), IicDat[0xF814]);
    EXPECT_EQ(AdjMoreWindow().list("cboTimeTone", 2)->ListIndex(), IicDat[0xE92D]);
    UnloadAllWindows();
    EXPECT_FALSE(AdjModeWindowLoaded());
    EXPECT_FALSE(AdjMoreWindowLoaded());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TmFlag = 0;
}

} // namespace

namespace {

TEST_F(ShellWindows, FactoryButtonOpensTheAdjustWindowBehindTheBaseCode)
{
    seedSettings({{"Setting", "FirRun", "0"}});
    ASSERT_TRUE(startProgram());
    // Two codes are typed in turn. The code dialog must be gone after each click, and only the
    // second code leaves the adjust mode window loaded and shown.
    for (const char *typed : {"58203942", "58203941"}) {
        // The zero-delay timer fires inside the modal loop that the factory button starts. It
        // fills the code box and runs the auto-exit timer handler to submit it.
        QTimer::singleShot(0, [typed] {
            frmInputCode *dialog = InputCodeWindowIfLoaded();
            ASSERT_NE(dialog, nullptr);
            dialog->txtInputCode->setText(QString::fromLatin1(typed));
            dialog->tmrAutoExit_Timer();
        });
        ChMemWindow().cmdPc[4]->click();
        EXPECT_FALSE(InputCodeWindowLoaded());
        EXPECT_EQ(AdjModeWindowLoaded() && AdjModeWindow().isVisible(), QByteArray(typed) == "58203941") << typed;
    }
    UnloadAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
