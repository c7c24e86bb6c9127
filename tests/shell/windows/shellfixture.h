#pragma once
// The whole program started as main() starts it, in temporary folders: the splash window's
// start-up, the main window's SoftInit, the channel window inside. The user's answers to message
// boxes and file dialogs are scripted; serial ports are fake lines on a virtual clock unless a
// test brings the simulated radio.
#include "editor/editortestsupport.h"
#include "hanglimit.h"
#include "link/fakeport.h"
#include "link/linkstate.h"

#include "editor/frmchmem.h"
#include "link/commun.h"
#include "link/transfers.h"
#include "link/transferwindow.h"
#include "link/windows/frmcommun.h"
#include "link/windows/frmtoolcom.h"
#include "link/windows/linkwindows.h"
#include "model/channeltable.h"
#include "model/memoryimage.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/userprompts.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"
#include "shell/windows/frmaboutsoft.h"
#include "shell/windows/frmsplash.h"
#include "shell/windows/mdifrmmain.h"
#include "shell/windows/shellwindowentries.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

// Answers the program's questions as the test says and notes everything it was shown.
struct ScriptedPrompts : UserPrompts {
    QStringList shown;           // "question|error|notice|information: <title>: <text>"
    std::deque<bool> answers;    // for the Yes/No questions, in order; No when none is left
    QStringList noByDefault;     // the questions asked with No for Enter
    std::deque<QString> files;   // for the file dialogs, in order; "" (cancel) when none is left
    QStringList fileDialogs;     // "open: <initial file>" or "save: <initial file> <suffix>"
    QStringList started;
    QStringList opened;

    bool askYesNo(QWidget *, const QString &text, const QString &title, Default byDefault) override
    {
        shown << QStringLiteral("question: %1: %2").arg(title, text);
        if (byDefault == Default::No)
            noByDefault << text;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showError(QWidget *, const QString &text, const QString &title) override
    {
        shown << QStringLiteral("error: %1: %2").arg(title, text);
    }
    void showQuestionNotice(QWidget *, const QString &text, const QString &title) override
    {
        shown << QStringLiteral("notice: %1: %2").arg(title, text);
    }
    void showInformation(QWidget *, const QString &text, const QString &title) override
    {
        shown << QStringLiteral("information: %1: %2").arg(title, text);
    }
    QString askOpenFile(QWidget *, const QString &initialFile, const QString &) override
    {
        fileDialogs << QStringLiteral("open: ") + initialFile;
        return nextFile();
    }
    QString askSaveFile(QWidget *, const QString &initialFile, const QString &, const QString &suffix) override
    {
        fileDialogs << QStringLiteral("save: %1 %2").arg(initialFile, suffix);
        return nextFile();
    }
    bool startProgram(const QString &program) override
    {
        started << program;
        return true;
    }
    bool openDocument(const QString &path) override
    {
        opened << path;
        return true;
    }

private:
    QString nextFile()
    {
        if (files.empty())
            return {};
        const QString file = files.front();
        files.pop_front();
        return file;
    }
};

// Processes events until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = HangLimit)
{
    QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

class ShellWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(dir.isValid());
        programFolder = dir.filePath(QStringLiteral("program"));
        configFolder = dir.filePath(QStringLiteral("config"));
        dataRoot = dir.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(programFolder));
        paths::setFolderOverrides({programFolder, configFolder, dataRoot, dir.filePath(QStringLiteral("share")),
                                   dir.filePath(QStringLiteral("cache"))});
        settingsPath = QDir(configFolder).filePath(QStringLiteral("tarnbex.def"));
        savedIniPath = IniFilePath;

        CurLanguage = 3;
        ChLockState = QStringLiteral("ShowNo");
        CurFileName.clear();
        DefFileName.clear();
        SoftExiting = 0;
        SilentExit = 0;
        AutoInputOpen = 0;
        CurVolumeMode = 0;
        IicDat.fill(0);
        linktest::resetLinkState();

        SystemDefaultLcid = [this] { return systemLcid; };
        setUserPrompts(&prompts);
        registerProgramWindows();
        modLinkWindows::installLinkWindows();
        if (useFakePorts) {
            clock.emplace(1000);
            useClock.emplace(*clock);
            ports.emplace(*clock);
            ports->line(1);
            modCommun::setPortProvider(&*ports);
        }
    }

    void TearDown() override
    {
        if (clock)
            clock->onPump = nullptr;
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modLinkWindows::uninstallLinkWindows();
        setUserPrompts(nullptr);
        modCommun::CloseCom();
        modCommun::setPortProvider(nullptr);
        useClock.reset();
        SystemDefaultLcid = nullptr;
        paths::setFolderOverrides({});
        IniFilePath = savedIniPath;
        SoftExiting = 0;
        SilentExit = 0;
        AutoInputOpen = 0;
        modCommun::TransferBusy = 0;
        modCommun::CommunBusy = 0;
    }

    // The shipped settings file in the per-user folder, with these changes.
    void seedSettings(const std::vector<std::array<QString, 3>> &changes = {})
    {
        ASSERT_TRUE(QDir().mkpath(configFolder));
        QFile::remove(settingsPath);
        ASSERT_TRUE(QFile::copy(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"), settingsPath));
        QFile::setPermissions(settingsPath, QFile::ReadOwner | QFile::WriteOwner);
        for (const auto &[section, key, value] : changes)
            modMain::WriteIni(section, key, value, settingsPath);
    }

    // Starts the program as main() does and waits for the main window. False when the start-up
    // ended the program instead.
    bool startProgram()
    {
        if (!frmSplash::StartUp())
            return false;
        const bool up = waitUntil([] { return MainWindowLoaded() && MainWindow().isVisible() && !SplashWindowLoaded(); });
        EXPECT_TRUE(up) << "the main window did not come up";
        return up;
    }

    // Ends the program as a confirmed close does and starts it again.
    bool restartProgram()
    {
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SoftExiting = 0;
        return startProgram();
    }

    QString setting(const QString &section, const QString &key)
    {
        return modMain::ReadIniString(section, key, QStringLiteral("(none)"), 100, settingsPath);
    }

    // Runs a command; the modal dialog it opens, if any, is noted by its caption (the
    // communication dialog also by its mode) and closed.
    QString noteDialogOf(const std::function<void()> &command)
    {
        QString opened;
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->windowTitle();
                if (auto *commun = qobject_cast<frmCommun *>(modal))
                    opened += commun->cmdWrite->isVisibleTo(commun) ? QStringLiteral(" (write)") : QStringLiteral(" (read)");
                modal->close();
            }
        });
        command();
        return opened;
    }

    mdifrmMain &main() { return MainWindow(); }
    QAction *item(const char *name) { return MainWindow().menuItem(QString::fromLatin1(name)); }
    FlexGrid &grid() { return *ChMemWindow().vsfgGridCh; }

    // The channel grid as the user works it: a click on a cell, then typing and Enter.
    void clickCell(int row, int col) { gridinput::clickCell(grid(), row, col); }
    void enterCell(int row, int col, const QString &text) { gridinput::enterCell(grid(), row, col, text); }

    QTemporaryDir dir;
    QString programFolder;
    QString configFolder;
    QString dataRoot;
    QString settingsPath;
    QString savedIniPath;
    int systemLcid = 1033;
    ScriptedPrompts prompts;
    // A test with the simulated radio sets this false before SetUp runs (in its constructor).
    bool useFakePorts = true;
    std::optional<platform::VirtualClock> clock;
    std::optional<platform::ScopedClock> useClock;
    std::optional<linktest::FakePortProvider> ports;
};
