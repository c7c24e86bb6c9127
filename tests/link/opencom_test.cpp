// Opening the radio's port: the configured port first, then the other present ports; and the
// presence probing behind it.
#include "linkfixture.h"

using namespace modCommun;
using namespace linktest;

namespace {

// Drives port opening and probing through the fixture's fake lines, counting each slot's
// link-exchange requests to see how often that port was tried. A slot set up with radioOn answers
// the exchange, and a slot made with ports.line alone stays silent. ComPortState marks a slot
// present (1), absent (-1) or not known (0) before each call. The tests then check the chosen
// port, the saved setting, the window callbacks and how many ports are still open.
class PortOpening : public LinkFixture {
protected:
    int linkRuns(int slot) { return countRequests(slot, requestHeader(CmdLink)); }
};

TEST_F(PortOpening, TheConfiguredPortThatAnswersIsKeptAndNothingIsSaved)
{
    radioOn(1);
    radioOn(2);
    OpenCom();
    EXPECT_EQ(ComOpenErr, 0);
    // The configured port is opened once to probe it and once more for the session.
    EXPECT_EQ(ports.openLog, (std::vector<int>{1, 1})) << "probed, then opened again";
    EXPECT_EQ(linkRuns(1), 1);
    EXPECT_EQ(CurComPort, 1);
    EXPECT_EQ(iniCom(), QStringLiteral("unset"));
    EXPECT_TRUE(ui.switched.empty());
    EXPECT_EQ(CommunBusy, 0);
    EXPECT_EQ(ports.openNow, 1);
    CloseCom();
    EXPECT_EQ(ports.openNow, 0);
}

TEST_F(PortOpening, FallsBackToTheFirstOtherPresentPortThatAnswersAndSavesIt)
{
    // Configured COM1 is absent; COM2 is present but silent, the radio sits on COM5.
    ComPortState[1] = -1;
    ports.line(2);
    ComPortState[2] = 1;
    radioOn(5);
    radioOn(7);
    OpenCom();
    EXPECT_EQ(ComOpenErr, 0);
    // Silent COM2 gets 9 link exchanges before it is given up, COM5 answers its first, and COM7 is
    // never tried because the search stops at the first answering port.
    EXPECT_EQ(linkRuns(2), 9);
    EXPECT_EQ(linkRuns(5), 1);
    EXPECT_EQ(linkRuns(7), 0);
    EXPECT_EQ(CurComPort, 5);
    // Only a port found by falling back is saved to the settings and reported through
    // portSwitched.
    EXPECT_EQ(iniCom(), QStringLiteral("5"));
    EXPECT_EQ(ui.switched, std::vector<int>{5});
    // Only the probed ports are opened: showing the choice probes nothing while COM5 is held.
    EXPECT_EQ(ports.openLog, (std::vector<int>{2, 5, 5}));
    EXPECT_TRUE(ui.probed.empty());
    CloseCom();
}

TEST_F(PortOpening, NoAnsweringPresentPortLeavesEverythingAsItWas)
{
    // The configured port is present but silent; the radio sits on a port never probed.
    ports.line(1);
    ComPortState[1] = 1;
    radioOn(4);
    ComPortState[4] = 0;
    OpenCom();
    EXPECT_EQ(ComOpenErr, -1);
    // The configured port gets 13 tries here, while COM4, marked 0, is never tried.
    EXPECT_EQ(linkRuns(1), 13);
    EXPECT_EQ(linkRuns(4), 0);
    EXPECT_EQ(CurComPort, 1);
    EXPECT_EQ(iniCom(), QStringLiteral("unset"));
    EXPECT_EQ(ui.communStatus.last(), ui.faceText(79));
    EXPECT_EQ(ports.openNow, 0);
    // A failed open leaves no session, no open port and no busy flag.
    EXPECT_FALSE(LinkSessionActive());
    EXPECT_EQ(CommunBusy, 0);
}

TEST_F(PortOpening, AConfiguredPortOutsideTheTableCountsAsAbsent)
{
    for (int16_t configured : {int16_t(0), int16_t(17), int16_t(-3), int16_t(300)}) {
        SCOPED_TRACE(configured);
        ComPortState.fill(0);
        radioOn(3);
        CurComPort = configured;
        // Slots below 1 or above 16 read as absent, so the search falls back to the present COM3.
        EXPECT_EQ(PortState(configured), -1);
        OpenCom();
        EXPECT_EQ(ComOpenErr, 0);
        EXPECT_EQ(CurComPort, 3);
        CloseCom();
    }
}

TEST_F(PortOpening, ProbingThePortATransferHoldsFindsItPresentWithoutOpeningItAgain)
{
    radioOn(1);
    OpenCom();
    ASSERT_EQ(ComOpenErr, 0);
    const std::size_t opens = ports.openLog.size();
    // After its state is cleared, the held port is still found present, with no further open.
    ComPortState[1] = 0;
    CheckComPort(1);
    EXPECT_EQ(ComPortState[1], 1);
    EXPECT_EQ(ports.openLog.size(), opens);
    CloseCom();
}

TEST_F(PortOpening, ProbingRecordsWhichPortsOpenAndClosesThemAgain)
{
    ports.line(2);
    ports.line(16);
    ports.line(9).present = false;
    // COM9's line exists but is marked not present, so it probes as absent like the slots with no
    // line.
    ScanComPorts();
    for (int p = 1; p <= 16; ++p)
        EXPECT_EQ(ComPortState[p], (p == 2 || p == 16) ? 1 : -1) << "COM" << p;
    EXPECT_EQ(ui.probed.size(), 16u);
    EXPECT_EQ(ui.probed[1], std::make_pair(2, true));
    EXPECT_EQ(ui.probed[0], std::make_pair(1, false));
    EXPECT_EQ(ports.openNow, 0);

    ports.openLog.clear();
    // Slots outside 1-16 are not opened at all.
    for (int16_t outside : {int16_t(0), int16_t(17), int16_t(-1)})
        CheckComPort(outside);
    EXPECT_TRUE(ports.openLog.empty());
}

TEST_F(PortOpening, StartUpSelectionKeepsAPresentPortElseTakesTheFirstPresentOne)
{
    const struct {
        const char *what;
        std::vector<int> present;
        int16_t configured;
        int16_t chosen;
        const char *saved;
    } cases[] = {
        {"absent configured port: first present one", {3, 5}, 4, 3, "3"},
        {"present configured port stays, nothing saved", {3, 5}, 5, 5, "unset"},
        {"no port present: nothing changes", {}, 4, 4, "unset"},
        {"configured port outside 1-16: first present one", {6}, 42, 6, "6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ports.lines.clear();
        ui.selected.clear();
        QFile::remove(IniFilePath);
        for (int p : c.present)
            ports.line(p);
        CurComPort = c.configured;
        // A choice is saved and reported only when it differs from the configured port.
        AutoSelectCom();
        EXPECT_EQ(CurComPort, c.chosen);
        EXPECT_EQ(iniCom(), QString::fromLatin1(c.saved));
        EXPECT_EQ(ui.selected.empty(), c.chosen == c.configured);
    }
}

TEST_F(PortOpening, AProbeRunsTheLinkExchangeAtMostTriesPlusOneTimesAndClosesThePort)
{
    ports.line(2);
    // With 4 tries, the silent port sees 5 link exchanges, while the answering COM3 needs just
    // one.
    EXPECT_FALSE(ProbePort(2, 4));
    EXPECT_EQ(linkRuns(2), 5);
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Detecting Port 2"));
    radioOn(3);
    EXPECT_TRUE(ProbePort(3, 4));
    EXPECT_EQ(linkRuns(3), 1);
    EXPECT_FALSE(ProbePort(11, 4)) << "a port that does not open";
    EXPECT_EQ(ports.openNow, 0);
}

} // namespace
