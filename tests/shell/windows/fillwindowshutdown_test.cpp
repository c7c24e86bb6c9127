// The main window's close while the automatic fill window is open or one of its fills runs, and
// the fill, volume and custom band windows going with the shutdown.
#include "shellfixture.h"

#include "editor/frmautoinput.h"
#include "editor/frmcustomfre.h"
#include "editor/frmsetvolume.h"
#include "platform/windows/textbox.h"
#include "platform/windows/windowtable.h"

#include <QPushButton>

namespace {

// The fixture starts the program past its first-run step before each test. Every test therefore
// begins with the main window up and the fill window already created but hidden.
class FillWindowShutdown : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(startProgram());
    }
};

TEST_F(FillWindowShutdown, CloseIsRefusedWithoutAQuestionWhileTheFillWindowIsOpen)
{
    ASSERT_TRUE(AutoInputWindowLoaded()) << "start-up created it hidden";
    EXPECT_FALSE(AutoInputWindow().isVisible());
    // Opening the window by name through the window table shows the fill window and sets
    // AutoInputOpen to 255, the marker that the close checks.
    ASSERT_TRUE(windowTable::Open(QStringLiteral("frmAutoInput"), &main()));
    EXPECT_EQ(AutoInputOpen, 255);
    // While AutoInputOpen is set, the close is refused before any exit question. The prompt list
    // stays empty and both windows stay visible.
    main().close();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(main().isVisible());
    EXPECT_TRUE(AutoInputWindow().isVisible());

    // Closing the fill window drops AutoInputOpen to 0, so the next close reaches the exit
    // question, answered yes here, and unloads every window.
    AutoInputWindow().close();
    EXPECT_EQ(AutoInputOpen, 0);
    prompts.answers = {true};
    main().close();
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(AutoInputWindowLoaded()) << "unloaded with the other windows";
    EXPECT_FALSE(ChMemWindowLoaded());
}

// "Set All" pumps events in its pause: hiding the fill window there and closing the main window
// would unload the windows under the running fill.
TEST_F(FillWindowShutdown, CloseIsRefusedWhileSetAllRuns)
{
    windowTable::Open(QStringLiteral("frmAutoInput"), &main());
    frmAutoInput &fill = AutoInputWindow();
    fill.txtAutoInput[0]->setText(QStringLiteral("440"));
    prompts.answers = {true, true};
    std::vector<bool> refused;
    // The pump hook runs during the fill's pause. The refused vector records each attempt's
    // outcome and limits the attempts to one, made at the first pump where a fill is running.
    clock->onPump = [&](uint32_t) {
        if (refused.empty() && AutoInputFillRunning()) {
            AutoInputWindow().close();
            main().close();
            refused.push_back(main().isVisible() && ChMemWindowLoaded() && AutoInputWindowLoaded());
        }
    };
    fill.cmdAutoInput[18]->click();
    EXPECT_EQ(refused, std::vector<bool>{true});
    EXPECT_TRUE(prompts.shown.isEmpty()) << "no question while refused";
    // The last row's stored value shows that the attempted close did not cut the fill short.
    EXPECT_EQ(modChMem::ChInfo[16][1], 44'037'500) << "the fill went on to its last row";
    EXPECT_EQ(AutoInputOpen, 0);

    // The hook is cleared so that the final close does not run it again.
    clock->onPump = nullptr;
    main().close();
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(AutoInputWindowLoaded());
}

TEST_F(FillWindowShutdown, VolumeWindowOpensByNameModallyAndIsUnloadedWhenItCloses)
{
    QString shown;
    // The zero-delay timer runs inside the volume window's modal loop. It notes the active modal
    // widget's title and closes it so that Open can return.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        shown = modal ? modal->windowTitle() : QString();
        if (modal)
            modal->close();
    });
    ASSERT_TRUE(windowTable::Open(QStringLiteral("frmSetVolume"), &main()));
    EXPECT_EQ(shown, QStringLiteral("Set Volume"));
    // Closing the modal volume window also unloads it, so the table no longer reports it as
    // loaded.
    EXPECT_FALSE(windowTable::Loaded(QStringLiteral("frmSetVolume")));
}

TEST_F(FillWindowShutdown, ShutdownUnloadsTheCustomBandAndVolumeWindows)
{
    ASSERT_TRUE(windowTable::Registered(QStringLiteral("frmCustomFre")));
    windowTable::Window(QStringLiteral("frmCustomFre"))->show();
    // Asking the table for the window by name loads it without showing it, which gives the
    // shutdown a loaded but hidden window to unload.
    windowTable::Window(QStringLiteral("frmSetVolume"));
    EXPECT_TRUE(SetVolumeWindowLoaded());
    prompts.answers = {true};
    main().close();
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(CustomFreWindowLoaded());
    EXPECT_FALSE(SetVolumeWindowLoaded());
}

TEST_F(FillWindowShutdown, CustomBandWindowShowsTheDefaultFileInTheStatusBar)
{
    // The current file is set to another name, so the panel check proves that OK shows DefFileName
    // and not the current file.
    CurFileName = QStringLiteral("elsewhere.QN52");
    CustomFreWindow().cmdOk->click();
    EXPECT_EQ(main().panelText(3), QStringLiteral("File Name:") + DefFileName);
}

} // namespace
