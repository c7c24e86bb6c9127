#pragma once
// The communication dialog and the port chooser with the windows' side of the link installed,
// the channel window set up on the shipped settings file and template, and the simulated radio's
// engine on a fake line of the virtual clock: a whole Read or Write takes no real time.
#include "editor/editortestsupport.h"
#include "link/inprocessradio.h"
#include "link/linkstate.h"
#include "link/transferfixture.h"

#include "editor/frmautoinput.h"
#include "editor/frmchmem.h"
#include "factory/firmwarecatalogue.h"
#include "link/commun.h"
#include "link/keymaterial.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "link/windows/frmcommun.h"
#include "link/windows/frmtoolcom.h"
#include "link/windows/linkwindows.h"
#include "model/memoryimage.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/windowtablescope.h"
#include "radiosim/shippedkeys.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class LinkWindows : public ::testing::Test {
protected:
    static constexpr int Slot = 1;

    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(modLink::StartLinkCore(QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt")));
        UseShippedSettings(dir, savedIniPath);
        if (HasFatalFailure())
            return;
        SoftExiting = 0;

        linktest::resetLinkState();
        modCommun::CurComPort = Slot;
        IicDat.fill(0);
        modFlashSoft::InitFlashSoftTbl();
        modCommun::setPortProvider(&ports);
        modLinkWindows::installLinkWindows();
        modCommun::registerTransferView(&view);
        modLinkWindows::CommunStampClock = [this] { return stampTime; };

        frmChMem &window = ChMemWindow();
        window.resize(1200, 800);
        window.InitChMem();
    }

    void TearDown() override
    {
        clock.onPump = nullptr;
        UnloadCommunWindow();
        UnloadToolComWindow();
        // The fill window too: the channel window's tone lists make it.
        UnloadAutoInputWindow();
        UnloadChMemWindow();
        modLinkWindows::CommunStampClock = nullptr;
        modLinkWindows::ShowStatusCom = nullptr;
        modLinkWindows::ShowEngineeringPortCaption = nullptr;
        modCommun::unregisterTransferView(&view);
        modLinkWindows::uninstallLinkWindows();
        modCommun::CloseCom();
        modCommun::setPortProvider(nullptr);
        paths::setFolderOverrides({});
        IniFilePath = savedIniPath;
        modCommun::StopComFlag = 0;
    }

    // Puts the simulated radio on the line of `slot`; it answers until the test ends.
    linktest::InProcessRadio &connectRadio(int slot = Slot, const radiosim::RadioIdentity &identity = {})
    {
        radio = std::make_unique<linktest::InProcessRadio>(radiosim::testing::shippedKeys(), identity);
        ports.line(slot).responder = radio->responder();
        modCommun::ComPortState[size_t(slot)] = 1;
        return *radio;
    }

    QString setting(const QString &section, const QString &key)
    {
        return modMain::ReadIniString(section, key, QStringLiteral("(none)"), 100, IniFilePath);
    }

    static QByteArray imageBytes(uint32_t first, int count)
    {
        return QByteArray(reinterpret_cast<const char *>(IicDat.data() + first), count);
    }

    // First, so it ends last: the windows a test registers go with it.
    WindowTableScope windowTableScope;
    QTemporaryDir dir;
    QString savedIniPath;
    platform::VirtualClock clock{1000};
    platform::ScopedClock useClock{clock};
    linktest::FakePortProvider ports{clock};
    linktest::RecordingView view;
    std::unique_ptr<linktest::InProcessRadio> radio;
    QDateTime stampTime{QDate(2024, 3, 5), QTime(14, 7, 33)};
};
