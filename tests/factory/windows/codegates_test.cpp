// The access-code dialog and the gates that compare its text.
#include "adjwindowsfixture.h"

#include "factory/accesscodes.h"
#include "link/windows/linkwindowentries.h"
#include "platform/windows/hscrollbar.h"
#include "platform/windows/windowtable.h"

#include <memory>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TEST_F(AdjWindows, CodeDialogUpperCasesMasksAndWaitsForTheLastChange)
{
    // ShowModal blocks until the dialog closes, so the checks are queued to run once its event
    // loop starts; run earlier, the dialog would not be loaded yet.
    QTimer::singleShot(0, [] {
        frmInputCode *dialog = InputCodeWindowIfLoaded();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("输入密码"));
        EXPECT_EQ(dialog->lblInputCode->text(), QStringLiteral("请输入密码"));
        // InputCodeText held "left from before" (set below), so showing the dialog empties it
        // before any typing.
        EXPECT_EQ(InputCodeText, QString());
        EXPECT_EQ(dialog->tmrAutoExit->interval(), 2500);
        EXPECT_TRUE(dialog->tmrAutoExit->isActive());
        EXPECT_EQ(dialog->txtInputCode->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog->txtInputCode), '#');
        // The typed "ab1" is kept as "AB1", and each change restarts the auto-exit timer at 1000
        // ms instead of the opening 2500 ms.
        input::type(dialog->txtInputCode, QStringLiteral("ab1"));
        EXPECT_EQ(InputCodeText, QStringLiteral("AB1"));
        EXPECT_EQ(dialog->tmrAutoExit->interval(), 1000);
        EXPECT_TRUE(dialog->tmrAutoExit->isActive());
        // 150 nines store only 100, so the kept text is cut at 100 characters.
        dialog->txtInputCode->setText(QString(150, QLatin1Char('9')));
        EXPECT_EQ(InputCodeText, QString(100, QLatin1Char('9')));
        // Calling the timer handler directly closes the dialog, which ends the modal loop and lets
        // ShowModal return.
        dialog->tmrAutoExit_Timer();
    });
    InputCodeText = QStringLiteral("left from before");
    frmInputCode::ShowModal(nullptr);
    // After closing, the dialog is unloaded but the text it kept stays in InputCodeText.
    EXPECT_FALSE(InputCodeWindowLoaded());
    EXPECT_EQ(InputCodeText, QString(100, QLatin1Char('9')));
}

TEST_F(AdjWindows, AdjustGateOpensTheMoreAdjustWindowOnlyForTheExactCode)
{
    // Only the exact eight digits open the window, whether the dialog ends by timeout or by its
    // close box. A missing digit, a leading or trailing space, an empty answer or extra letters
    // keep it shut.
    const struct {
        const char *typed;
        DialogEnd end;
        bool opens;
    } cases[] = {
        {"58203941", DialogEnd::Timeout, true},   {"58203941", DialogEnd::CloseBox, true},
        {"5820394", DialogEnd::Timeout, false},   {" 58203941", DialogEnd::Timeout, false},
        {"58203941 ", DialogEnd::Timeout, false}, {"", DialogEnd::Timeout, false},
        {"58203941KEY", DialogEnd::Timeout, false},
    };
    for (const auto &c : cases) {
        // Each case starts with the window unloaded, so a window opened by an earlier case cannot
        // pass a later one.
        UnloadAdjMoreWindow();
        AnswerNextCodeDialog(QString::fromUtf8(c.typed), c.end);
        AdjModeWindow().cmdAdjDevSql_Click();
        EXPECT_EQ(AdjMoreWindowLoaded() && AdjMoreWindow().isVisible(), c.opens) << c.typed;
    }
}

TEST_F(AdjWindows, AutoTestAsksForACodeAndOpensNothing)
{
    AnswerNextCodeDialog(QStringLiteral("58203941"));
    AdjModeWindow().cmdAutoTest_Click();
    // The gate keeps the typed text in InputCodeText even though it opens no window.
    EXPECT_EQ(InputCodeText, QStringLiteral("58203941"));
    EXPECT_FALSE(AdjMoreWindowLoaded());
}

TEST_F(AdjWindows, FrameGatesShowOnTheirCodeAndHideOnAnyOther)
{
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    // One code must reveal all four of these frames together.
    const std::vector<QGroupBox *> respFrames{more.fraRxRespDev, more.fraReg34H, more.fraReg65H, more.fraAdjMenu};
    EXPECT_TRUE(more.fraRxRespDev->isHidden());
    EXPECT_TRUE(more.fraSqlPara->isHidden());
    EXPECT_FALSE(more.fraAdjMenu->isHidden());

    AnswerNextCodeDialog(QStringLiteral("91736405"));
    more.cmdRespDevSql_Click();
    for (QGroupBox *f : respFrames)
        EXPECT_FALSE(f->isHidden()) << f->title().toStdString();

    // This code hides the menu frame and leaves the three frames shown by the earlier code
    // visible. The next, different text shows the menu frame again.
    AnswerNextCodeDialog(QStringLiteral("86359287OYK"));
    more.cmdMenuAdjust_Click();
    EXPECT_TRUE(more.fraAdjMenu->isHidden());
    for (QGroupBox *f : {more.fraRxRespDev, more.fraReg34H, more.fraReg65H})
        EXPECT_FALSE(f->isHidden());

    AnswerNextCodeDialog(QStringLiteral("86359287oykm"));
    more.cmdMenuAdjust_Click();
    EXPECT_FALSE(more.fraAdjMenu->isHidden());

    AnswerNextCodeDialog(QStringLiteral("604917382"));
    more.cmdSqlPara_Click();
    EXPECT_FALSE(more.fraSqlPara->isHidden());
    // An empty answer hides the frame that the right code showed.
    AnswerNextCodeDialog(QString());
    more.cmdSqlPara_Click();
    EXPECT_TRUE(more.fraSqlPara->isHidden());
}

TEST_F(AdjWindows, HorizontalBarReportsOnlyChangedValues)
{
    HScrollBar bar;
    bar.setRange(0, 31);
    int changes = 0;
    // onChange fires only when the stored value changes. Setting 5 twice counts once. 40 is
    // clamped to the maximum 31 and counts. A single step down from 31 to 30 counts again.
    bar.onChange = [&] { ++changes; };
    bar.setValue(5);
    bar.setValue(5);
    EXPECT_EQ(changes, 1);
    bar.setValue(40);
    EXPECT_EQ(bar.Value(), 31);
    EXPECT_EQ(changes, 2);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(changes, 3);
}

TEST_F(AdjWindows, GatesOpenOtherSubsystemsWindowsByNameOnceRegistered)
{
    const struct {
        const char *window;
        // A pointer to member lets each case call its own button handler on the same window.
        void (frmAdjMode::*button)();
        const char *typed; // nullptr: the button asks for no code
        bool opens;
    } cases[] = {
        {"frmVitualKey", &frmAdjMode::cmdKey_Click, "58203941key", true},
        {"frmVitualKey", &frmAdjMode::cmdKey_Click, "58203941", false},
        {"frmVitualKey", &frmAdjMode::cmdKey_Click, "58203941KEY ", false},
        {"frmMain", &frmAdjMode::cmdFlash_Click, "93045326ordck", true},
        {"frmMain", &frmAdjMode::cmdFlash_Click, "93045326ORDC", false},
        {"frmFlashSoft", &frmAdjMode::cmdSoft_Click, nullptr, true},
    };
    frmAdjMode &w = AdjModeWindow();
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.window);
        // Not registered yet: the gate opens nothing and fails no other way.
        windowTable::Unregister(name);
        // Only gates that ask for a code get an answer queued. nullptr marks the firmware button,
        // which asks none.
        if (c.typed)
            AnswerNextCodeDialog(QString::fromUtf8(c.typed));
        (w.*c.button)();

        // FakeWindow records how often it was opened and by which owner, so the check can see
        // whether the gate reached it.
        FakeWindow fake;
        fake.registerAs(name);
        if (c.typed)
            AnswerNextCodeDialog(QString::fromUtf8(c.typed));
        (w.*c.button)();
        EXPECT_EQ(fake.opened, c.opens ? 1 : 0) << c.window << " " << (c.typed ? c.typed : "");
        if (c.opens) {
            EXPECT_EQ(fake.owner, &w);
        }
        // Unregistering leaves the table as the next case and later tests expect it.
        windowTable::Unregister(name);
    }
    EXPECT_EQ(InputCodeText, QStringLiteral("62344505KFNU"));
}

TEST_F(AdjWindows, PortChooserBelongsToTheEngineeringWindowWhenItIsOpen)
{
    FakeWindow chooser;
    chooser.registerAs(QStringLiteral("frmToolCom"));
    FakeWindow engineering;
    engineering.registerAs(QStringLiteral("frmMain"));
    frmAdjMode &w = AdjModeWindow();
    w.cmdPort_Click();
    EXPECT_EQ(chooser.opened, 1);
    EXPECT_EQ(chooser.owner, &w);
    // Looking up frmMain loads the registered engineering window. From then on the port chooser is
    // opened with that window as owner instead of the adjust window.
    windowTable::Window(QStringLiteral("frmMain"));
    w.cmdPort_Click();
    EXPECT_EQ(chooser.opened, 2);
    EXPECT_EQ(chooser.owner, engineering.widget.get());
    windowTable::Unregister(QStringLiteral("frmToolCom"));
    windowTable::Unregister(QStringLiteral("frmMain"));
}

TEST_F(AdjWindows, FactoryWindowsAreInTheWindowTable)
{
    for (const char *name : {"frmAdjMode", "frmAdjMore", "frmInputCode"})
        EXPECT_TRUE(windowTable::Registered(QString::fromLatin1(name))) << name;
    // Unloading every window from inside the dialog's modal loop ends that loop, so Open returns.
    // The next line checks that the dialog went away too.
    QTimer::singleShot(0, [] {
        EXPECT_TRUE(windowTable::Loaded(QStringLiteral("frmInputCode")));
        windowTable::UnloadInCloseOrder();
    });
    windowTable::Open(QStringLiteral("frmInputCode"), nullptr);
    EXPECT_FALSE(InputCodeWindowLoaded());
    windowTable::Open(QStringLiteral("frmAdjMode"), nullptr);
    EXPECT_TRUE(AdjModeWindow().isVisible());
    // UnloadInCloseOrder also takes down the adjust window that Open showed.
    windowTable::UnloadInCloseOrder();
    EXPECT_FALSE(AdjModeWindowLoaded());
}

// The gates reach the windows the other subsystems registered under their names: the
// engineering window behind its code, the firmware window without one, the key pad behind its own.
TEST_F(AdjWindows, GatesOpenTheRegisteredEngineeringFirmwareAndKeyPadWindows)
{
    // Registering the link windows puts the real engineering, firmware and key pad windows under
    // their names.
    modLinkWindows::registerLinkWindows();
    frmAdjMode &w = AdjModeWindow();
    const struct {
        const char *window;
        void (frmAdjMode::*button)();
        const char *typed;
    } cases[] = {
        {"frmMain", &frmAdjMode::cmdFlash_Click, "93045326ordck"},
        {"frmFlashSoft", &frmAdjMode::cmdSoft_Click, nullptr},
        {"frmVitualKey", &frmAdjMode::cmdKey_Click, "58203941key"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.window);
        ASSERT_TRUE(windowTable::Registered(name)) << c.window;
        // None may be loaded before its button, so Loaded afterwards shows that the gate loaded
        // it.
        EXPECT_FALSE(windowTable::Loaded(name)) << c.window;
        if (c.typed)
            AnswerNextCodeDialog(QString::fromUtf8(c.typed));
        (w.*c.button)();
        EXPECT_TRUE(windowTable::Loaded(name)) << c.window;
        EXPECT_TRUE(windowTable::Window(name)->isVisible()) << c.window;
        // Each opened window is unloaded so the next case and later tests start without it.
        windowTable::Unload(name);
        EXPECT_FALSE(windowTable::Loaded(name)) << c.window;
    }
}
