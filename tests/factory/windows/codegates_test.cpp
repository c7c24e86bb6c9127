// The access-code dialog and the gates that compare its text.
#include "adjwindowsfixture.h"

#include "factory/accesscodes.h"
#include "platform/windows/hscrollbar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TEST_F(AdjWindows, CodeDialogUpperCasesMasksAndWaitsForTheLastChange)
{
    QTimer::singleShot(0, [] {
        frmInputCode *dialog = InputCodeWindowIfLoaded();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("输入密码"));
        EXPECT_EQ(dialog->lblInputCode->text(), QStringLiteral("请输入密码"));
        EXPECT_EQ(InputCodeText, QString());
        EXPECT_EQ(dialog->tmrAutoExit->interval(), 2500);
        EXPECT_TRUE(dialog->tmrAutoExit->isActive());
        EXPECT_EQ(dialog->txtInputCode->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog->txtInputCode), '#');
        input::type(dialog->txtInputCode, QStringLiteral("ab1"));
        EXPECT_EQ(InputCodeText, QStringLiteral("AB1"));
        EXPECT_EQ(dialog->tmrAutoExit->interval(), 1000);
        EXPECT_TRUE(dialog->tmrAutoExit->isActive());
        dialog->txtInputCode->setText(QString(150, QLatin1Char('9')));
        EXPECT_EQ(InputCodeText, QString(100, QLatin1Char('9')));
        dialog->tmrAutoExit_Timer();
    });
    InputCodeText = QStringLiteral("left from before");
    frmInputCode::ShowModal(nullptr);
    EXPECT_FALSE(InputCodeWindowLoaded());
    EXPECT_EQ(InputCodeText, QString(100, QLatin1Char('9')));
}

TEST_F(AdjWindows, AdjustGateOpensTheMoreAdjustWindowOnlyForTheExactCode)
{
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
    EXPECT_EQ(InputCodeText, QStringLiteral("58203941"));
    EXPECT_FALSE(AdjMoreWindowLoaded());
}

TEST_F(AdjWindows, FrameGatesShowOnTheirCodeAndHideOnAnyOther)
{
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    const std::vector<QGroupBox *> respFrames{more.fraRxRespDev, more.fraReg34H, more.fraReg65H, more.fraAdjMenu};
    EXPECT_TRUE(more.fraRxRespDev->isHidden());
    EXPECT_TRUE(more.fraSqlPara->isHidden());
    EXPECT_FALSE(more.fraAdjMenu->isHidden());

    AnswerNextCodeDialog(QStringLiteral("91736405"));
    more.cmdRespDevSql_Click();
    for (QGroupBox *f : respFrames)
        EXPECT_FALSE(f->isHidden()) << f->title().toStdString();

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
    AnswerNextCodeDialog(QString());
    more.cmdSqlPara_Click();
    EXPECT_TRUE(more.fraSqlPara->isHidden());
}

TEST_F(AdjWindows, HorizontalBarReportsOnlyChangedValues)
{
    HScrollBar bar;
    bar.setRange(0, 31);
    int changes = 0;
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
