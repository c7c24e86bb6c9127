// The port chooser: every opening probes the sixteen ports; OK takes and saves the ticked port,
// Cancel puts back the port it found.
#include "communfixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace modCommun;

namespace {

// Fixture with a fake port line where only ports 3 and 5 answer, and the current port 4 is one
// that does not.
class PortChooser : public LinkWindows {
protected:
    void SetUp() override
    {
        LinkWindows::SetUp();
        // Ports 3 and 5 exist; no other device opens.
        ports.line(3);
        ports.line(5);
        CurComPort = 4;
    }

    // Collects the 1-based numbers of the port buttons left enabled, where button index i stands
    // for port i + 1.
    std::vector<int> enabledPorts(frmToolCom &chooser)
    {
        std::vector<int> enabled;
        for (int i = 0; i < 16; ++i)
            if (chooser.COM1[size_t(i)]->isEnabled())
                enabled.push_back(i + 1);
        return enabled;
    }
};

TEST_F(PortChooser, LoadingProbesEveryPortAndShowsTheCurrentOneEvenWhenAbsent)
{
    frmToolCom &chooser = ToolComWindow();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Communication Port"));
    EXPECT_EQ(chooser.cmdOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(chooser.cmdCancel->text(), QStringLiteral("Cancel"));
    // After the probe, only the present ports 3 and 5 may be enabled.
    EXPECT_EQ(enabledPorts(chooser), (std::vector<int>{3, 5}));
    EXPECT_EQ(chooser.tickedPort(), 4) << "ticked and disabled";
    // ComPortState is indexed by port number: 1 for a port that opened, -1 for one that did not.
    EXPECT_EQ(ComPortState[3], 1);
    EXPECT_EQ(ComPortState[4], -1);
    EXPECT_EQ(ComPortState[16], -1);
}

TEST_F(PortChooser, OkTakesAndSavesTheTickedPort)
{
    QString caption;
    modLinkWindows::ShowEngineeringPortCaption = [&](const QString &c) { caption = c; };
    frmToolCom &chooser = ToolComWindow();
    // Index 4 is port 5, so OK must store 5 in CurComPort, in the Config/COM setting and in the
    // caption.
    chooser.COM1[4]->click();
    chooser.cmdOk->click();
    EXPECT_EQ(CurComPort, 5);
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("COM")), QStringLiteral("5"));
    EXPECT_EQ(caption, QStringLiteral("端口 5"));
    EXPECT_FALSE(ToolComWindowLoaded());
}

TEST_F(PortChooser, OkWritesTheSettingAlsoWhenNothingChanged)
{
    CurComPort = 3;
    // OK writes the setting even though port 3 was already current.
    ToolComWindow().cmdOk->click();
    EXPECT_EQ(CurComPort, 3);
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("COM")), QStringLiteral("3"));
}

TEST_F(PortChooser, CancelAndTheCloseBoxLeaveThePortAndTheFile)
{
    for (const bool closeBox : {false, true}) {
        frmToolCom &chooser = ToolComWindow();
        // Index 2 ticks port 3, and neither Cancel nor the close box may let it replace the
        // current port 4.
        chooser.COM1[2]->click();
        chooser.show();
        if (closeBox)
            chooser.close();
        else
            chooser.cmdCancel->click();
        EXPECT_EQ(CurComPort, 4);
        EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("COM")), QStringLiteral("(none)"));
        EXPECT_FALSE(ToolComWindowLoaded());
    }
}

TEST_F(PortChooser, APortOutsideTheButtonsTicksNoneAndOkKeepsIt)
{
    // Port 20 has no button, so none is ticked and OK leaves CurComPort as it was instead of
    // taking 0.
    CurComPort = 20;
    frmToolCom &chooser = ToolComWindow();
    EXPECT_EQ(chooser.tickedPort(), 0);
    chooser.cmdOk->click();
    EXPECT_EQ(CurComPort, 20);
}

TEST_F(PortChooser, ShownModallyItReturnsWhenClosedAndProbesAfreshEachTime)
{
    for (int opening = 0; opening < 2; ++opening) {
        // Port 7 is present only on the second opening, so seeing it enabled then proves each
        // opening probes again.
        ports.line(7).present = opening == 1;
        bool sawPort7 = false;
        // ShowChooser blocks in its modal loop, so this zero-delay timer runs inside it, reads
        // port 7's button and cancels to end the loop.
        QTimer::singleShot(0, [&] {
            sawPort7 = ToolComWindow().COM1[6]->isEnabled();
            ToolComWindow().cmdCancel->click();
        });
        frmToolCom::ShowChooser(nullptr);
        EXPECT_EQ(sawPort7, opening == 1);
        EXPECT_FALSE(ToolComWindowLoaded());
    }
}

} // namespace
