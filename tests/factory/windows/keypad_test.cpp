// The virtual key pad against the simulated radio on a pseudo-terminal: every key sends the code
// the radio knows it by (the radio ignores a frame with a wrong sum, so an event proves the sum),
// the pad is disabled while its exchange runs and enabled again after a failed one, and nothing
// is sent while another operation runs.
#include "factoryradiofixture.h"

#include "factory/windows/keypadscripts.h"
#include "link/radiooperation.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/elidedlabel.h"
#include "platform/windows/windowtable.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

class KeyPad : public FactoryRadio {
protected:
    KeyPad() : FactoryRadio(6) {}

    // The key frames the radio took: "remote …" and "key …" events, the closing exchange left out.
    QStringList keyEvents() const
    {
        QStringList keys;
        for (const QString &e : radio.events())
            if (e.startsWith(u"remote "_qs) || e.startsWith(u"key "_qs))
                keys << e;
        return keys;
    }
};

} // namespace

TEST_F(KeyPad, EachButtonSendsItsKeyCode)
{
    startRadio();
    frmVitualKey &pad = VitualKeyWindow();
    struct Press {
        const char *what;
        std::function<void()> click;
        const char *event;
    };
    const Press presses[] = {
        {"SK1 clear", [&] { pad.cmdKeyPf[1]->click(); }, "remote 57 57 04"},
        {"SK1 ticked", [&] { pad.chkKeyPf[1]->setValue(1); pad.cmdKeyPf[1]->click(); }, "remote 57 57 08"},
        {"PTT ticked", [&] { pad.chkKeyPf[0]->setValue(1); pad.cmdKeyPf[0]->click(); }, "remote 57 57 02"},
        {"SK2 clear", [&] { pad.cmdKeyPf[2]->click(); }, "remote 57 57 10"},
        {"Menu", [&] { pad.cmdKeyMa[12]->click(); }, "key 2C 2C 2C"},
        {"0", [&] { pad.cmdKeyMa[0]->click(); }, "key 20 20 20"},
        {"*", [&] { pad.cmdKeyMa[17]->click(); }, "key 31 31 31"},
        {"0 with KeyUp and KeyDown ticked", [&] { pad.chkKeyUp->setValue(1); pad.chkKeyDown->setValue(1); pad.cmdKeyMa[0]->click(); }, "key 20 20 20"},
    };
    QStringList expected;
    for (const Press &press : presses) {
        SCOPED_TRACE(press.what);
        press.click();
        EXPECT_EQ(modCommun::ComErr, 0);
        EXPECT_TRUE(pad.isEnabled());
        expected << QString::fromLatin1(press.event);
        EXPECT_EQ(keyEvents(), expected);
    }
    // Each press is a whole exchange: link, key, closing.
    EXPECT_EQ(radio.events().filter(u"close"_qs).size(), expected.size());
}

// The script a press runs, as the link's tables and its sum make it.
TEST_F(KeyPad, ScriptIsLinkExchangeKeyRequestWithSumReplyAndClosing)
{
    using namespace modCommun;
    const QString request = TxHead[7] + CmdPara[5] + u"2C2C2C"_qs;
    uint32_t sum = 0x5AA5;
    const QByteArray bytes = QByteArray::fromHex(request.mid(2).toLatin1());
    for (char b : bytes)
        sum += static_cast<uint8_t>(b);
    const QString sumText = QStringLiteral("%1").arg(sum & 0xFFFF, 4, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(modKeyPad::KeyPadScript(12), TxHead[0] + RxHead[0] + request + sumText + RxHead[7] + CmdScript[1] + u"EN"_qs);
    EXPECT_EQ(SumHi, (sum >> 8) & 0xFF);
    EXPECT_EQ(SumLo, sum & 0xFF);
    EXPECT_TRUE(modKeyPad::SideKeyScript(1, true).contains(TxHead[7] + CmdPara[2] + u"575708"_qs));
}

TEST_F(KeyPad, SilentRadioLeavesThePadEnabledAfterTheLinkGivesUp)
{
    startRadio({u"--fault"_qs, u"silence"_qs});
    frmVitualKey &pad = VitualKeyWindow();
    bool disabledDuringExchange = false;
    platform::setEventPump([&](uint32_t ms) {
        disabledDuringExchange = disabledDuringExchange || !pad.isEnabled();
        platform::pumpQtEvents(ms);
    });
    pad.cmdKeyMa[5]->click();
    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_TRUE(disabledDuringExchange);
    EXPECT_TRUE(pad.isEnabled());
    EXPECT_TRUE(keyEvents().isEmpty());
}

// While another operation holds the link, the keys are disabled, a press sends nothing and the
// pad stays as it was; the pad cannot be closed while its own exchange runs.
TEST_F(KeyPad, PressDuringAnotherOperationSendsNothingAndTheRunningPadStaysOpen)
{
    startRadio();
    frmVitualKey &pad = VitualKeyWindow();
    ShowVitualKeyWindow();
    {
        const modCommun::RadioOperation other(u"test->other"_qs);
        const int before = radio.events().size();
        modCommun::ComErr = 0;
        EXPECT_FALSE(pad.cmdKeyMa[1]->isEnabled());
        EXPECT_FALSE(pad.cmdKeyPf[0]->isEnabled());
        pad.cmdKeyMa[1]->click();
        EXPECT_EQ(radio.events().size(), before);
        EXPECT_EQ(modCommun::ComErr, 0);
        EXPECT_TRUE(pad.isEnabled());
    }
    EXPECT_TRUE(pad.cmdKeyMa[1]->isEnabled());
    EXPECT_TRUE(pad.cmdKeyPf[0]->isEnabled());
    bool closedDuringExchange = true;
    platform::setEventPump([&](uint32_t ms) {
        if (pad.exchangeRunning())
            closedDuringExchange = pad.close();
        platform::pumpQtEvents(ms);
    });
    pad.cmdKeyMa[2]->click();
    EXPECT_FALSE(closedDuringExchange);
    EXPECT_TRUE(pad.isVisible());
    EXPECT_EQ(keyEvents(), QStringList{u"key 22 22 22"_qs});
    EXPECT_TRUE(pad.close());
}

// A key pressed while the adjust window's Read waits for the radio: the key shows disabled, and a
// press that comes all the same (from code, or in a race) sends no frame and replaces the earlier
// press's success with the refusal. No text of the label moves a key.
TEST_F(KeyPad, KeyPressedDuringAnAdjustReadSendsNothingAndShowsTheRefusal)
{
    startRadio();
    frmVitualKey &pad = VitualKeyWindow();
    ShowVitualKeyWindow();
    QApplication::processEvents();
    const auto keyPlaces = [&pad] {
        std::vector<QRect> places;
        for (QPushButton *key : pad.findChildren<QPushButton *>())
            places.emplace_back(key->mapTo(&pad, QPoint(0, 0)), key->size());
        return places;
    };
    const std::vector<QRect> placesBefore = keyPlaces();
    pad.cmdKeyMa[0]->click();
    ASSERT_EQ(pad.lblComStatus->text(), u"Communication success"_qs);
    frmAdjMode &adjust = AdjModeWindow();
    adjust.optRwSort[2]->click();
    bool pressed = false;
    bool keyEnabledDuringRead = true;
    platform::setEventPump([&](uint32_t ms) {
        if (!pressed && modCommun::TransferRunning()) {
            pressed = true;
            keyEnabledDuringRead = pad.cmdKeyMa[1]->isEnabled();
            pad.cmdKeyMa_Click(1);
        }
        platform::pumpQtEvents(ms);
    });
    adjust.cmdRead->click();
    platform::setEventPump(platform::pumpQtEvents);
    EXPECT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(adjust.lblComStatus->text(), u"Read Successful"_qs);
    ASSERT_TRUE(pressed);
    EXPECT_FALSE(keyEnabledDuringRead);
    EXPECT_EQ(keyEvents(), QStringList{u"key 20 20 20"_qs});
    EXPECT_EQ(pad.lblComStatus->text(), u"Communication failed: radio busy"_qs);
    EXPECT_EQ(pad.lblComStatus->shownText(), pad.lblComStatus->text());
    EXPECT_TRUE(pad.cmdKeyMa[1]->isEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(keyPlaces() == placesBefore) << "a key moved";
}

// Closing unloads the pad: a side key ticked before the close sends its unticked code after the
// pad is opened again, and the last outcome is gone with it.
TEST_F(KeyPad, ReopenedAfterACloseThePadSendsTheUntickedCode)
{
    startRadio();
    ShowVitualKeyWindow();
    frmVitualKey &pad = VitualKeyWindow();
    pad.chkKeyPf[1]->setValue(1);
    pad.cmdKeyPf[1]->click();
    ASSERT_EQ(pad.lblComStatus->text(), u"Communication success"_qs);
    EXPECT_TRUE(pad.close());
    QApplication::processEvents();
    EXPECT_FALSE(VitualKeyWindowLoaded());

    ShowVitualKeyWindow();
    frmVitualKey &reopened = VitualKeyWindow();
    EXPECT_EQ(reopened.chkKeyPf[1]->Value(), 0);
    EXPECT_TRUE(reopened.lblComStatus->text().isEmpty());
    reopened.cmdKeyPf[1]->click();
    EXPECT_EQ(keyEvents(), (QStringList{u"remote 57 57 08"_qs, u"remote 57 57 04"_qs}));
}

TEST_F(KeyPad, AdjustWindowsKeyGateOpensThePadOnItsCode)
{
    frmAdjMode &w = AdjModeWindow();
    AnswerNextCodeDialog(u"58203941"_qs);
    w.cmdKey->click();
    EXPECT_FALSE(VitualKeyWindowLoaded());
    AnswerNextCodeDialog(u"58203941KEY"_qs);
    w.cmdKey->click();
    ASSERT_TRUE(VitualKeyWindowLoaded());
    EXPECT_TRUE(VitualKeyWindow().isVisible());
}

TEST_F(KeyPad, OpensByNameThroughTheWindowTable)
{
    ASSERT_TRUE(windowTable::Registered(u"frmVitualKey"_qs));
    EXPECT_FALSE(windowTable::Loaded(u"frmVitualKey"_qs));
    EXPECT_TRUE(windowTable::Open(u"frmVitualKey"_qs, nullptr));
    ASSERT_TRUE(VitualKeyWindowLoaded());
    EXPECT_TRUE(VitualKeyWindow().isVisible());
    EXPECT_EQ(VitualKeyWindow().windowTitle(), u"键盘"_qs);
    windowTable::Unload(u"frmVitualKey"_qs);
    EXPECT_FALSE(VitualKeyWindowLoaded());
}
