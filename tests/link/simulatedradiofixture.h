#pragma once
// The link through the real port layer against the simulated radio program on a pseudo-terminal:
// the shipped key material, a settings file of its own, and what the dialog is shown. Tests over
// the real line assert outcomes, not counts.
#include "linkstate.h"

#include "link/commun.h"
#include "link/keymaterial.h"
#include "link/linkui.h"
#include "shell/settingsfile.h"

#include "tools/radiosim/radiosimprocess.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace linktest {

struct StatusUi : modCommun::LinkUi {
    QStringList status;
    int refusals = 0;
    void setCommunStatus(const QString &t) override { status << t; }
    void showRefusal(const QString &, const QString &) override { ++refusals; }
};

class SimulatedRadioFixture : public ::testing::Test {
protected:
    explicit SimulatedRadioFixture(int comSlot) : slot(comSlot) {}

    void SetUp() override
    {
        using namespace modCommun;
        ASSERT_TRUE(modLink::StartLinkCore(QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt")));
        ASSERT_TRUE(dir.isValid());
        IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
        setPortProvider(nullptr);
        setLinkUi(&ui);
        resetLinkState();
        CurComPort = static_cast<int16_t>(slot);
    }
    void TearDown() override
    {
        modCommun::CloseCom();
        modCommun::setLinkUi(nullptr);
        radio.stop();
        IniFilePath.clear();
    }

    // Starts the radio with these options on the slot and probes the slot as start-up does.
    void startRadio(const QStringList &options)
    {
        ASSERT_TRUE(radio.start(slot, options)) << radio.errorString().toStdString();
        modCommun::CheckComPort(static_cast<int16_t>(slot));
        ASSERT_EQ(modCommun::ComPortState[static_cast<std::size_t>(slot)], 1);
    }
    // The radio's events so far that begin with `prefix` ("link", "read page 58", ...).
    int eventsStartingWith(const QString &prefix)
    {
        int n = 0;
        for (const QString &e : radio.events())
            n += e.startsWith(prefix);
        return n;
    }

    const int slot;
    radiosim::RadioSimProcess radio;
    QTemporaryDir dir;
    StatusUi ui;
};

} // namespace linktest
