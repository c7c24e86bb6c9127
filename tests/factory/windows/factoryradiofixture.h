#pragma once
// The factory windows against the simulated radio program on a pseudo-terminal: the shipped key
// material, the link's shared state as a fresh program has it, events pumped during waits, and
// the radio started on the test's own port slot.
#include "adjwindowsfixture.h"

#include "factory/autowrite.h"
#include "factory/windows/frmvitualkey.h"
#include "link/commun.h"
#include "link/keymaterial.h"
#include "link/linkstate.h"
#include "platform/clock.h"

#include "tools/radiosim/radiosimprocess.h"

class FactoryRadio : public AdjWindows {
protected:
    explicit FactoryRadio(int comSlot) : slot(comSlot) {}

    void SetUp() override
    {
        AdjWindows::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(modLink::StartLinkCore(QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt")));
        modCommun::setPortProvider(nullptr);
        linktest::resetLinkState();
        modCommun::CurComPort = static_cast<int16_t>(slot);
        autowrite::AutoRwToggle = 0;
        platform::setEventPump(platform::pumpQtEvents);
    }
    void TearDown() override
    {
        platform::setEventPump(nullptr);
        modCommun::CloseCom();
        radio.stop();
        UnloadVitualKeyWindow();
        linktest::resetLinkState();
        autowrite::AutoRwToggle = 0;
        AdjWindows::TearDown();
    }

    void startRadio(const QStringList &options = {})
    {
        ASSERT_TRUE(radio.start(slot, options)) << radio.errorString().toStdString();
        modCommun::CheckComPort(static_cast<int16_t>(slot));
        ASSERT_EQ(modCommun::ComPortState[static_cast<size_t>(slot)], 1);
    }

    const int slot;
    radiosim::RadioSimProcess radio;
};
