// The mouse wheel over the adjust windows' lists and value bars: with the focus elsewhere it
// changes no tuning value, sends nothing to the radio with live adjust ticked, and scrolls the
// more-adjust window; the control the user clicked or tabbed into steps and stores as before.
#include "factoryradiofixture.h"

#include "editor/wheelinput.h"
#include "platform/windows/checkbox.h"

#include <QGroupBox>
#include <QTimer>

namespace {

using namespace wheelinput;

TEST_F(AdjWindows, WheelOverTheMoreAdjustWindowScrollsItAndChangesNoValueButTheFocusedBarSteps)
{
    frmAdjMore &more = AdjMoreWindow();
    // Every frame shown, as the right access codes leave them; smaller than a laptop screen.
    for (const char *name : {"fraRxRespDev", "fraSqlPara", "fraReg65H", "fraReg34H", "fraAdjMenu"})
        more.frame(name)->show();
    showActive(more, QSize(700, 450));

    const std::vector<QWidget *> turned = turnWheelOverUnfocusedValueControls(&more);
    for (QWidget *control : std::initializer_list<QWidget *>{more.bar("hscWideDev134174", 0), more.list("cboSqlWide", 0),
                                                             more.list("cboRxResp42L", -1)})
        EXPECT_TRUE(contains(turned, control)) << describe(control) << " was not reached";

    // The bar the user clicked steps with the wheel and stores its value, as a drag does.
    HScrollBar *bar = more.bar("hscWideDev134174", 0);
    bringIntoView(bar);
    bar->setValue(40);
    clickAsUser(bar, handleCentre(bar));
    ASSERT_TRUE(bar->hasFocus());
    ASSERT_EQ(bar->Value(), 40);
    turnWheel(bar, -1);
    EXPECT_EQ(bar->Value(), 41);
    EXPECT_EQ(IicDat[0xE800], 41);
    EXPECT_EQ(more.barText("hscWideDev134174", 0)->text(), QStringLiteral("41"));
}

class AdjustWindowWheel : public FactoryRadio {
protected:
    AdjustWindowWheel() : FactoryRadio(8) {}

    QStringList remoteEvents() const { return radio.events().filter(QStringLiteral("remote")); }
};

TEST_F(AdjustWindowWheel, WheelWithLiveAdjustTickedSendsOnlyForTheFocusedList)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    showActive(w, w.size());
    w.chkOnlineAdj->setValue(1);

    const std::vector<QWidget *> turned = turnWheelOverUnfocusedValueControls(&w);
    EXPECT_TRUE(contains(turned, w.cboPwrAdj[0]));
    EXPECT_TRUE(contains(turned, w.cboPwrAdj[50]));
    EXPECT_TRUE(remoteEvents().isEmpty()) << remoteEvents().join(QLatin1Char(',')).toStdString();

    // The list the user tabbed into steps, stores its level and the sum, and sends it.
    ComboList *high400 = w.cboPwrAdj[14];
    high400->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(high400->hasFocus());
    const int before = high400->ListIndex();
    turnWheel(high400, -1);
    EXPECT_EQ(high400->ListIndex(), before + 1);
    EXPECT_EQ(IicDat[0xF80E], before + 1);
    EXPECT_EQ(modCommun::ComErr, 0);
    const QString level = QStringLiteral("%1").arg(before + 1, 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(remoteEvents(), QStringList{QStringLiteral("remote 2A 2A ") + level});
}

// Disabling the list whose level goes out must not hand the focus, and with it the wheel, to
// another list: a notch there during the send would change a level the technician never picked.
TEST_F(AdjustWindowWheel, WheelDuringALiveSendChangesNoOtherList)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    showActive(w, w.size());
    w.chkOnlineAdj->setValue(1);
    ComboList *sending = w.cboPwrAdj[14];
    sending->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(sending->hasFocus());
    std::vector<int> levels;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < w.cboPwrAdj.size(); ++i) {
        levels.push_back(w.cboPwrAdj[i]->ListIndex());
        bytes.push_back(IicDat[static_cast<size_t>(ImageMap::PwrAdjTbl.entry(static_cast<int>(i)))]);
    }

    bool turnedDuringSend = false;
    QTimer::singleShot(0, &w, [&] {
        turnedDuringSend = !sending->isEnabled();
        if (QWidget *holder = QApplication::focusWidget(); holder && holder != sending)
            turnWheel(holder, -1);
    });
    turnWheel(sending, -1);

    EXPECT_TRUE(turnedDuringSend) << "the wheel was not turned while the level went out";
    for (size_t i = 0; i < w.cboPwrAdj.size(); ++i) {
        if (i == 14)
            continue;
        EXPECT_EQ(w.cboPwrAdj[i]->ListIndex(), levels[i]) << "list " << i;
        EXPECT_EQ(IicDat[static_cast<size_t>(ImageMap::PwrAdjTbl.entry(static_cast<int>(i)))], bytes[i]) << "list " << i;
    }
    EXPECT_EQ(remoteEvents().size(), 1);
    EXPECT_TRUE(sending->hasFocus());
}

// A turn beside the focused power list, however slow, sends nothing; when the user moves the
// pointer onto the list a new turn starts there, which steps the list and sends its level.
TEST_F(AdjustWindowWheel, TurnBesideTheFocusedLiveListSendsNothingAndMovingThePointerOntoItStepsIt)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    showActive(w, w.size());
    w.chkOnlineAdj->setValue(1);
    ComboList *high400 = w.cboPwrAdj[14];
    high400->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(high400->hasFocus());

    // Blank window straight above the list, the nearest to it.
    const QPoint onList = high400->mapTo(&w, pointerOn(high400));
    QPoint beside;
    for (int up = 1; up < onList.y() && beside.isNull(); ++up)
        if (blankPage(w.childAt(onList - QPoint(0, up))))
            beside = onList - QPoint(0, up);
    ASSERT_FALSE(beside.isNull()) << "no blank window above the list";
    ASSERT_GT((onList - beside).manhattanLength(), WheelTurnSlackPx) << "the pointer does not move onto the list";

    const MemoryImage before = IicDat;
    const int level = high400->ListIndex();
    ASSERT_LT(level + 1, high400->ListCount());
    pauseWheel();
    for (const quint64 after : {quint64(0), quint64(700), quint64(1400)})
        notchAt(&w, beside, -1, after);
    EXPECT_EQ(high400->ListIndex(), level);
    EXPECT_EQ(FirstDifference(IicDat, before), "");
    EXPECT_TRUE(remoteEvents().isEmpty()) << remoteEvents().join(QLatin1Char(',')).toStdString();

    notchAt(&w, onList, -1, 100);
    EXPECT_EQ(high400->ListIndex(), level + 1);
    EXPECT_EQ(IicDat[0xF80E], level + 1);
    EXPECT_EQ(remoteEvents().size(), 1);
}

} // namespace
