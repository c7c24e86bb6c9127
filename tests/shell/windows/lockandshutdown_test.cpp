// The interface lock and its persistence; closing the program, the language switch and help.
#include "shellfixture.h"

#include "link/inprocessradio.h"
#include "radiosim/shippedkeys.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

namespace {

// The fixture starts the program past first run before each test. It also offers a helper that
// checks every place where the lock state appears.
class Running : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(startProgram());
    }

    // Reads the state from mnuChLock and asserts that everything else matches it: mnuLockFace,
    // ChLockState, the settings frames, fraNoVisiable, the blink timer and the grid's selection
    // colour. The model frame fraPc[0] must stay enabled either way. Returning the state lets a
    // test assert it in one line.
    bool locked()
    {
        const bool lock = item("mnuChLock")->isChecked();
        EXPECT_EQ(item("mnuLockFace")->isChecked(), lock) << "the two items agree";
        EXPECT_EQ(ChLockState, lock ? QStringLiteral("ShowLock") : QStringLiteral("ShowNo"));
        for (QGroupBox *frame : ChMemWindow().fraSysSet)
            EXPECT_EQ(frame->isEnabled(), !lock);
        EXPECT_EQ(ChMemWindow().fraNoVisiable->isEnabled(), !lock);
        EXPECT_TRUE(ChMemWindow().fraPc[0]->isEnabled()) << "the model frame stays usable";
        EXPECT_EQ(main().tmrChLockBlink->isActive(), lock);
        EXPECT_EQ(grid().BackColorSel(), uint32_t(lock ? GridChBackColor : GridChColorSave));
        return lock;
    }
};

TEST_F(Running, TheTwoTogglesLockAndUnlockAndSaveTheState)
{
    EXPECT_FALSE(locked());
    // The two items share one state, so triggering either flips it. Each flip writes ChannelLock
    // to the settings file and sets the text of status panel 1.
    item("mnuLockFace")->trigger();
    EXPECT_TRUE(locked());
    EXPECT_EQ(main().panelText(1), QStringLiteral("Interface Locked"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("ChannelLock")), QStringLiteral("ShowLock"));
    item("mnuChLock")->trigger();
    EXPECT_FALSE(locked());
    EXPECT_EQ(main().panelText(1), QStringLiteral("Ready"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("ChannelLock")), QStringLiteral("ShowNo"));
}

TEST_F(Running, TheLockSurvivesARestartOnlyAsTheExactText)
{
    item("mnuChLock")->trigger();
    // restartProgram reloads from the saved settings, so the lock can only come back through the
    // stored ChannelLock text.
    ASSERT_TRUE(restartProgram());
    EXPECT_TRUE(locked());
    EXPECT_EQ(main().panelText(1), QStringLiteral("Interface Locked"));

    // Stored texts that differ only in letter case, or are another word, leave the interface
    // unlocked after a restart.
    for (const char *stored : {"showlock", "NoMenu", "ShowLock "}) {
        modMain::WriteIni(QStringLiteral("Setting"), QStringLiteral("ChannelLock"), QString::fromLatin1(stored), settingsPath);
        ASSERT_TRUE(restartProgram());
        // The reader trims blanks around a value: "ShowLock " is "ShowLock".
        EXPECT_EQ(locked(), QByteArray(stored) == "ShowLock ") << stored;
    }
}

TEST_F(Running, WhileLockedThePanelBlinksAndTheLockTimerPullsItBack)
{
    item("mnuLockFace")->trigger();
    QStringList panel;
    // Four ticks of the blink handler make the panel alternate between "Ready" and the lock
    // notice. Entries 0 and 2 therefore match and entries 0 and 1 differ, whichever text comes
    // first.
    for (int tick = 0; tick < 4; ++tick) {
        main().tmrChLockBlink_Timer();
        panel << main().panelText(1);
    }
    EXPECT_EQ(panel[0] == QStringLiteral("Ready") ? panel[1] : panel[0], QStringLiteral("Interface Locked"));
    EXPECT_NE(panel[0], panel[1]);
    EXPECT_EQ(panel[0], panel[2]);
    // One more tick is given if needed, so the lock timer is tested starting from "Ready".
    if (main().panelText(1) != QStringLiteral("Ready"))
        main().tmrChLockBlink_Timer();
    ASSERT_EQ(main().panelText(1), QStringLiteral("Ready"));
    main().tmrChLock_Timer();
    EXPECT_EQ(main().panelText(1), QStringLiteral("Interface Locked"));

    // Another notice in the panel is left alone; unlocked, the timers do nothing.
    main().setPanelText(1, QStringLiteral("Something else"));
    // Panel text other than "Ready" or the lock notice is not touched by the blink.
    main().tmrChLockBlink_Timer();
    EXPECT_EQ(main().panelText(1), QStringLiteral("Something else"));
    // Unlocking sets the panel back to "Ready", and after that neither timer changes it.
    item("mnuLockFace")->trigger();
    main().tmrChLock_Timer();
    main().tmrChLockBlink_Timer();
    EXPECT_EQ(main().panelText(1), QStringLiteral("Ready"));
}

TEST_F(Running, CommandsStillWorkWhileLocked)
{
    item("mnuLockFace")->trigger();
    // One yes answer is queued for the single question New asks. The lock does not block the
    // command, and it is still on afterwards.
    prompts.answers = {true};
    item("mnuFileNew")->trigger();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(locked());
}

TEST_F(Running, ClosingAsksAndOnNoEverythingStays)
{
    // No answer is queued, so the exit question gets No. The window, the channel window and
    // SoftExiting stay as they were, and the question must default to No.
    main().close();
    EXPECT_EQ(prompts.shown, QStringList{"question: Notice: Are you sure want to exit?"});
    EXPECT_EQ(prompts.noByDefault, QStringList{"Are you sure want to exit?"}) << "Enter must not drop unsaved edits";
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(ChMemWindowLoaded());
    EXPECT_EQ(SoftExiting, 0);

    prompts.answers = {true};
    // Exit from the menu with a yes answer sets SoftExiting to 1 and unloads the windows. The
    // shutdown must not create the communication window just to close it.
    item("mnuExit")->trigger();
    EXPECT_EQ(SoftExiting, 1);
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(ChMemWindowLoaded());
    EXPECT_FALSE(CommunWindowLoaded()) << "never opened, not created by the shutdown";
}

TEST_F(Running, ClosingIsRefusedWithoutAQuestionWhileTheFillWindowIsOpen)
{
    // Setting the flag directly refuses the toolbar's Exit the same way an open fill window does.
    // The flag is reset afterwards because it is global.
    AutoInputOpen = 255;
    main().toolButton(QStringLiteral("Exit"))->trigger();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(main().isVisible());
    AutoInputOpen = 0;
}

// A close during a transfer's wait used to destroy the windows under the handler that runs the
// transfer. It is refused, without a question, while the link holds or opens the port or the
// communication dialog works.
TEST_F(Running, ClosingIsRefusedWhileATransferRuns)
{
    linktest::InProcessRadio radio(radiosim::testing::shippedKeys());
    ports->line(1).responder = radio.responder();
    modCommun::ComPortState[1] = 1;
    prompts.answers = {true, true, true};
    std::vector<bool> refused;
    // On each pump during the dialog's transfer, the hook tries a close, up to three times. Every
    // try must leave the main window, the channel window and the dialog in place.
    clock->onPump = [&](uint32_t) {
        if (refused.size() < 3 && CommunWindowLoaded() && CommunWindow().communicating()) {
            main().close();
            refused.push_back(main().isVisible() && ChMemWindowLoaded() && CommunWindowLoaded());
        }
    };
    // The zero-delay timer presses Read inside the dialog's modal loop that mnuReadFre opens.
    QTimer::singleShot(0, [] { CommunWindow().cmdRead->click(); });
    item("mnuReadFre")->trigger();
    EXPECT_EQ(refused, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(prompts.shown.isEmpty()) << "no question while refused";
    EXPECT_EQ(modCommun::ComErr, 0) << "the read went on";

    // Either busy flag alone, set to -1, refuses the close without a question. With both back at
    // 0, the last close goes through.
    for (int16_t *flag : {&modCommun::TransferBusy, &modCommun::CommunBusy}) {
        *flag = -1;
        main().close();
        EXPECT_TRUE(main().isVisible());
        *flag = 0;
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
    main().close();
    EXPECT_FALSE(main().isVisible());
}

TEST_F(Running, TheLanguageSwitchSavesNotifiesRestartsAndClosesWithoutAsking)
{
    // Choosing the language already in use does nothing.
    item("mnuLangSel2")->trigger();
    EXPECT_TRUE(prompts.shown.isEmpty()) << "the running language: nothing";
    EXPECT_TRUE(item("mnuLangSel2")->isChecked());

    // Choosing another language stores its number under Language and shows the restart notice. It
    // then starts the program file again and closes without the exit question, leaving FirRun at
    // 0.
    item("mnuLangSel0")->trigger();
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("Language")), QStringLiteral("1"));
    EXPECT_EQ(prompts.shown,
              QStringList{"notice: Message: Language has changed, you need to restart the software."});
    EXPECT_EQ(prompts.started, QStringList{QCoreApplication::applicationFilePath()});
    EXPECT_TRUE(item("mnuLangSel0")->isChecked());
    EXPECT_FALSE(item("mnuLangSel2")->isChecked());
    EXPECT_FALSE(main().isVisible()) << "closed without the exit question";
    EXPECT_EQ(SoftExiting, 1);
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FirRun")), QStringLiteral("0"));
}

TEST_F(Running, HelpSaysSoWhenNoHelpFileIsInstalled)
{
    // Help replaces CurLanguage 0 with 3, and the help file it then looks for is EngHelp.CHM.
    CurLanguage = 0;
    main().Help();
    EXPECT_EQ(CurLanguage, 3);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].startsWith(QStringLiteral("information: Notice: No help file is installed: EngHelp.CHM")))
        << prompts.shown[0].toStdString();
    EXPECT_TRUE(prompts.opened.isEmpty());

    // An empty file with that name in the program folder is enough: the toolbar's Help opens it
    // instead of showing the notice.
    QFile help(QDir(programFolder).filePath(QStringLiteral("EngHelp.CHM")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    main().tlbMdiFrmMain_ButtonClick(QStringLiteral("Help"));
    EXPECT_EQ(prompts.opened, QStringList{help.fileName()});
}

} // namespace
