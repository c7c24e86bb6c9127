// The adjust window against the simulated radio on a pseudo-terminal: live power sends, the
// busy rule during a running Read, the factory Read's refresh of the channel window and the
// factory Write.
#include "factoryradiofixture.h"

#include "editor/frmchmem.h"
#include "link/commun.h"
#include "link/transfers.h"
#include "model/channeltable.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

class AdjLiveAdjust : public FactoryRadio {
protected:
    AdjLiveAdjust() : FactoryRadio(5) {}

    void TearDown() override
    {
        UnloadChMemWindow();
        FactoryRadio::TearDown();
    }
    QStringList remoteEvents() const
    {
        return radio.events().filter(QStringLiteral("remote"));
    }
    // The simulated radio started with its memory holding `memory`.
    void startRadioWith(const MemoryImage &memory)
    {
        QFile file(dir.filePath(QStringLiteral("radio.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(memory.data()), memory.size());
        file.close();
        startRadio({QStringLiteral("--image"), file.fileName()});
    }
};

} // namespace

TEST_F(AdjLiveAdjust, LiveListsSendTheirOperationAndValue)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    w.cboPwrAdj[0]->setListIndex(0x10);
    EXPECT_TRUE(remoteEvents().isEmpty()) << "sent without live adjust";
    w.chkOnlineAdj->setValue(1);
    w.cboPwrAdj[0]->setListIndex(0x10);
    EXPECT_EQ(modCommun::ComErr, 0);
    w.cboPwrAdj[14]->setListIndex(100);
    EXPECT_EQ(modCommun::ComErr, 0);
    // Each frame carries its operation's selector and the chosen level, not the list.
    EXPECT_EQ(remoteEvents(), (QStringList{QStringLiteral("remote DC DC 10"), QStringLiteral("remote 2A 2A 64")}));
    EXPECT_TRUE(w.cboPwrAdj[14]->isEnabled());
    EXPECT_EQ(IicDat[0xF80E], 100);
}

TEST_F(AdjLiveAdjust, DisplaySendsNothingWithLiveAdjustTicked)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    w.chkOnlineAdj->setValue(1);
    TmFlag = -1;
    IicDat.fill(0x21);
    ShowAdjDat();
    EXPECT_EQ(w.cboPwrAdj[7]->ListIndex(), 0x21);
    EXPECT_TRUE(remoteEvents().isEmpty());
}

TEST_F(AdjLiveAdjust, FailedSendEnablesTheListAgainAndKeepsTheValue)
{
    // No radio on any port: the send fails at once.
    frmAdjMode &w = AdjModeWindow();
    w.chkOnlineAdj->setValue(1);
    w.cboPwrAdj[3]->setListIndex(77);
    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_TRUE(w.cboPwrAdj[3]->isEnabled());
    EXPECT_EQ(w.cboPwrAdj[3]->ListIndex(), 77);
    EXPECT_EQ(IicDat[0xF803], 77);
}

// A level picked in another list while a live send runs is kept in the image and its list,
// unsent: only the first list's frame reaches the radio.
TEST_F(AdjLiveAdjust, PickDuringARunningSendIsStoredAndNotSent)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    w.chkOnlineAdj->setValue(1);
    bool picked = false;
    platform::setEventPump([&](uint32_t ms) {
        if (!picked && modCommun::LinkSessionActive()) {
            picked = true;
            w.cboPwrAdj[20]->setCurrentIndex(0x47);
            emit w.cboPwrAdj[20]->activated(0x47);
        }
        platform::pumpQtEvents(ms);
    });
    w.cboPwrAdj[14]->setListIndex(0x64);
    ASSERT_TRUE(picked);
    EXPECT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(remoteEvents(), QStringList{QStringLiteral("remote 2A 2A 64")});
    EXPECT_EQ(w.cboPwrAdj[20]->ListIndex(), 0x47);
    EXPECT_EQ(IicDat[0xF814], 0x47);
    EXPECT_EQ(IicDat[0xF80E], 0x64);
    // The table's sum covers both levels.
    EXPECT_EQ(IicDat[0xF833] | IicDat[0xF834] << 8, 0x5A5A + 0x47 + 0x64);
}

TEST_F(AdjLiveAdjust, NothingStartsDuringARunningRead)
{
    startRadio();
    frmAdjMode &w = AdjModeWindow();
    w.chkOnlineAdj->setValue(1);
    w.show();
    w.optRwSort[2]->click();
    IicDat[0xF805] = 9;
    IicDat[0xECA2] = 0x40;
    // The port chooser as the link registers it, so that the port button has something to open.
    FakeWindow chooser;
    chooser.registerAs(QStringLiteral("frmToolCom"));
    bool tried = false;
    // Once the Read has begun, the user chooses a level, changes an option and presses the
    // buttons; none of them may start a frame or change the image.
    platform::setEventPump([&](uint32_t ms) {
        if (!tried && modCommun::LinkSessionActive()) {
            tried = true;
            w.cboPwrAdj[5]->setCurrentIndex(50);
            emit w.cboPwrAdj[5]->activated(50);
            EXPECT_EQ(w.cboPwrAdj[5]->ListIndex(), 9);
            w.cboCryFre->setCurrentIndex(3);
            emit w.cboCryFre->activated(3);
            EXPECT_EQ(IicDat[0xECA2], 0x40);
            ComboList *squelch = AdjMoreWindow().list("cboSqlWide", 0);
            squelch->setCurrentIndex(12);
            emit squelch->activated(12);
            EXPECT_EQ(IicDat[0xF840], 0);
            EXPECT_EQ(squelch->ListIndex(), 0);
            w.cmdWrite_Click();
            w.cmdRead_Click();
            w.chkOnlineAdj->click();
            w.cmdPort_Click();
            EXPECT_EQ(chooser.opened, 0) << "the port chooser opened during the Read";
            w.close();
            EXPECT_TRUE(w.isVisible()) << "closed while its Read ran";
        }
        platform::pumpQtEvents(ms);
    });
    w.cmdRead->click();
    EXPECT_TRUE(tried);
    EXPECT_EQ(modCommun::ComErr, 0);
    EXPECT_TRUE(remoteEvents().filter(QStringLiteral("remote 2A")).isEmpty());
    EXPECT_EQ(radio.events().filter(QStringLiteral("write page")).size(), 0);
    EXPECT_TRUE(AdjModeWindowLoaded());
    w.close();
    QApplication::processEvents();
    EXPECT_FALSE(AdjModeWindowLoaded());
}

TEST_F(AdjLiveAdjust, FactoryReadShowsTheRadioInTheChannelWindow)
{
    // A radio set to the 400-470 MHz band (band limits in BCD, lowest digit pair first).
    MemoryImage radioImage{};
    const std::array<uint8_t, 8> bandB{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47};
    std::copy(bandB.begin(), bandB.end(), radioImage.begin() + 0xE708);
    startRadioWith(radioImage);

    frmChMem &channels = ChMemWindow();
    channels.InitChMem();
    channels.txtFreBand[2]->setText(QStringLiteral("136.00000"));
    frmAdjMode &w = AdjModeWindow();
    w.optRwSort[2]->click();
    w.cmdRead->click();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(channels.txtFreBand[2]->text(), QStringLiteral("400.00000"));
    EXPECT_EQ(channels.txtFreBand[3]->text(), QStringLiteral("470.00000"));
}

// With the display switch on, a factory Read shows the radio's power table in the adjust window
// (its sum recomputed, as a file load does) and sends nothing back; with it off, nothing shows.
TEST_F(AdjLiveAdjust, FactoryReadShowsTheRadiosPowerTableWithTheSwitchOn)
{
    MemoryImage radioImage{};
    for (int i = 0; i < 51; ++i)
        radioImage[size_t(0xF800 + i)] = uint8_t(10 + i);
    radioImage[0xE890] = 0;
    startRadioWith(radioImage);

    frmAdjMode &w = AdjModeWindow();
    w.chkOnlineAdj->setValue(1);
    w.optRwSort[2]->click();
    for (const int16_t tm : {0, -1}) {
        SCOPED_TRACE(tm);
        TmFlag = tm;
        w.cmdRead->click();
        ASSERT_EQ(modCommun::ComErr, 0);
        if (tm == 0) {
            EXPECT_EQ(w.cboPwrAdj[14]->ListIndex(), -1);
            EXPECT_EQ(IicDat[0xE890], 0);
            continue;
        }
        for (int i : {0, 14, 50})
            EXPECT_EQ(w.cboPwrAdj[size_t(i)]->ListIndex(), 10 + i) << i;
        int sum = 0x5A5A;
        for (int i = 0; i < 51; ++i)
            sum += 10 + i;
        EXPECT_EQ(IicDat[0xF833] | IicDat[0xF834] << 8, sum);
        EXPECT_EQ(IicDat[0xE890], 150) << "the display's repair";
    }
    EXPECT_TRUE(remoteEvents().isEmpty());
}

TEST_F(AdjLiveAdjust, FactoryWriteCarriesTheToneBeingTypedAndThePowerTable)
{
    startRadio();
    frmChMem &channels = ChMemWindow();
    channels.resize(1200, 800);
    channels.InitChMem();
    gridinput::enterCell(*channels.vsfgGridCh, 1, 1, QStringLiteral("145"));
    gridinput::clickCell(*channels.vsfgGridCh, 1, 4);
    channels.cboGridChCtdcs->setText(QStringLiteral("67.0"));
    ASSERT_EQ(channels.CtdcsEditCol, 4) << "the tone edit is pending";

    frmAdjMode &w = AdjModeWindow();
    w.cboPwrAdj[14]->setListIndex(0x64);
    w.optRwSort[3]->click();
    w.cmdWrite->click();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(radio.peek(radiosim::MemorySpace::Flash, 0xC80A, 2), QByteArray::fromHex("9E02"));
    EXPECT_EQ(radio.peek(radiosim::MemorySpace::Flash, 0xF80E, 1), QByteArray::fromHex("64"));
    // At least once: a busy machine may make the line restart the transfer, which writes it again.
    EXPECT_GE(radio.events().filter(QStringLiteral("write page 62")).size(), 1);
}
