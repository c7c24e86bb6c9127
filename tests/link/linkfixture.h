#pragma once
// The link with fake ports on a virtual clock, the shipped key material, a recording window
// interface and a settings file of its own. Every test starts from the same shared state.
#include "fakeport.h"
#include "linkstate.h"

#include "link/commun.h"
#include "link/keymaterial.h"
#include "link/linkui.h"
#include "shell/settingsfile.h"

#include <QTemporaryDir>
#include <stdexcept>
#include <gtest/gtest.h>

namespace linktest {

struct RecordingUi : modCommun::LinkUi {
    QStringList communStatus;
    QStringList transferStatus;
    bool communStopVisible = false;
    bool communStopTicked = false;
    int runsStarted = 0;
    int runsEnded = 0;
    std::vector<int> switched;
    std::vector<std::pair<int, bool>> probed;
    std::vector<int> selected;
    int choosers = 0;
    bool throwOnRunStart = false;

    void setCommunStatus(const QString &t) override { communStatus << t; }
    void setTransferWindowStatus(const QString &t) override { transferStatus << t; }
    void setCommunStopBoxVisible(bool v) override { communStopVisible = v; }
    bool communStopBoxTicked() override { return communStopTicked; }
    void scriptRunStarted() override
    {
        ++runsStarted;
        if (throwOnRunStart)
            throw std::runtime_error("window gone");
    }
    void scriptRunEnded() override { ++runsEnded; }
    void portSwitched(int p) override { switched.push_back(p); }
    void portProbed(int p, bool present) override { probed.emplace_back(p, present); }
    void portSelected(int p) override { selected.push_back(p); }
    void showPortChooser() override { ++choosers; }
};

inline QByteArray bytesOf(const QString &hexText) { return QByteArray::fromHex(hexText.toLatin1()); }

// Header bytes of command n as the script tables hold them (without "TX"/"RX").
inline QByteArray requestHeader(int n) { return bytesOf(modCommun::TxHead[n].mid(2)); }
inline QByteArray replyHeader(int n) { return bytesOf(modCommun::RxHead[n].mid(2)); }

// Answers the link exchange like a radio; everything else goes to `other` (silence if none).
inline Responder radioAnsweringLink(Responder other = {})
{
    return [other](const QByteArray &request) -> Reply {
        if (request == requestHeader(modCommun::CmdLink))
            return promptly(replyHeader(modCommun::CmdLink));
        return other ? other(request) : Reply{};
    };
}

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(modLink::StartLinkCore(QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt")));
        ASSERT_TRUE(dir.isValid());
        IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
        modCommun::setPortProvider(&ports);
        modCommun::setLinkUi(&ui);
        resetLinkState();
    }
    void TearDown() override
    {
        modCommun::CloseCom();
        modCommun::setPortProvider(nullptr);
        modCommun::setLinkUi(nullptr);
        IniFilePath.clear();
    }

    // A radio on `slot` that answers the link exchange, and `other` for any other request.
    FakeLine &radioOn(int slot, Responder other = {})
    {
        FakeLine &l = ports.line(slot);
        l.responder = radioAnsweringLink(std::move(other));
        modCommun::ComPortState[static_cast<std::size_t>(slot)] = 1;
        return l;
    }
    // Requests on `slot` equal to `request`.
    int countRequests(int slot, const QByteArray &request)
    {
        int n = 0;
        for (const QByteArray &r : ports.line(slot).requests)
            n += r == request;
        return n;
    }
    QString iniCom() { return modMain::ReadIniString(QStringLiteral("Config"), QStringLiteral("COM"), QStringLiteral("unset"), 20, IniFilePath); }

    platform::VirtualClock clock{1000};
    platform::ScopedClock useClock{clock};
    FakePortProvider ports{clock};
    RecordingUi ui;
    QTemporaryDir dir;
};

} // namespace linktest
