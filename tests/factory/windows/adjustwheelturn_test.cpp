// A wheel turn in the adjust window with live adjust ticked: a turn that starts beside the focused
// power list goes on to the window when the pointer comes over the list, and sends nothing; a new
// turn that starts on the list steps it and sends its level.
#include "factoryradiofixture.h"

#include "editor/wheelinput.h"
#include "platform/windows/checkbox.h"

namespace {

using namespace wheelinput;

class AdjustWindowWheelTurn : public FactoryRadio {
protected:
    AdjustWindowWheelTurn() : FactoryRadio(8) {}

    QStringList remoteEvents() const { return radio.events().filter(QStringLiteral("remote")); }
};

TEST_F(AdjustWindowWheelTurn, TurnStartedBesideTheFocusedLiveListSendsNothingWhenThePointerComesOverIt)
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

    const MemoryImage before = IicDat;
    const int level = high400->ListIndex();
    ASSERT_LT(level + 1, high400->ListCount());
    pauseWheel();
    notchAt(&w, beside, -1, 0);
    for (int n = 0; n < 3; ++n)
        notchAt(&w, onList, -1, 100);
    EXPECT_EQ(high400->ListIndex(), level);
    EXPECT_EQ(FirstDifference(IicDat, before), "");
    EXPECT_TRUE(remoteEvents().isEmpty()) << remoteEvents().join(QLatin1Char(',')).toStdString();

    notchAt(&w, onList, -1, WheelTurnGapMs + 100);
    EXPECT_EQ(high400->ListIndex(), level + 1);
    EXPECT_EQ(IicDat[0xF80E], level + 1);
    EXPECT_EQ(remoteEvents().size(), 1);
}

} // namespace
