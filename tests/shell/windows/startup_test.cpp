// Start-up from the settings file as a fresh machine, an installer or a user left it.
#include "shellfixture.h"

#include "platform/hostilepaths.h"
#include "platform/safefile.h"
#include "platform/windows/textbox.h"
#include "shell/errorlogcapture.h"

#include <QGroupBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST_F(ShellWindows, AMissingSettingsFileIsSeededAndTheProgramOpens)
{
    ASSERT_FALSE(QFile::exists(settingsPath));
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(IniFilePath, settingsPath);
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FirRun")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("Language")), QStringLiteral("3"));
    EXPECT_EQ(CurLanguage, 3);
    EXPECT_TRUE(item("mnuLangSel2")->isChecked());
    EXPECT_FALSE(item("mnuLangSel0")->isChecked());
    EXPECT_EQ(FaceFontName, QStringLiteral("Times New Roman"));

    EXPECT_EQ(main().windowTitle(), QStringLiteral("RT-36 V1.0"));
    EXPECT_EQ(main().panelText(1), QStringLiteral("Ready"));
    EXPECT_EQ(main().panelText(2), QStringLiteral("COM1"));
    const QString defaultFile = QDir(dataRoot).filePath(QStringLiteral("Data/Untitled.QN52"));
    EXPECT_EQ(DefFileName, defaultFile);
    EXPECT_EQ(CurFileName, defaultFile);
    EXPECT_EQ(main().panelText(3), QStringLiteral("File Name:") + defaultFile);
    EXPECT_TRUE(QDir(QDir(dataRoot).filePath(QStringLiteral("Data"))).exists());

    // The channel window lives inside, maximised, on the upper band with the template loaded.
    ASSERT_NE(main().chMemSubWindow, nullptr);
    EXPECT_EQ(main().chMemSubWindow->widget(), &ChMemWindow());
    EXPECT_TRUE(main().chMemSubWindow->isMaximized());
    EXPECT_EQ(main().mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(ChMemWindow().cboFrequency->currentIndex(), 1);
    EXPECT_EQ(IicDat[0xC800], 0xFF) << "no channels";
    EXPECT_EQ(NewRdWrCode, (std::array<uint8_t, 16>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    for (int ch : {1, 128, 260})
        for (int code = 0; code < 6; ++code)
            EXPECT_EQ(modChMem::NameBuf[size_t(ch)][size_t(code)], 0xFF) << ch;
    EXPECT_EQ(CurVolumeMode, 0);
    EXPECT_FALSE(item("mnuChLock")->isChecked());
}

// Every start writes the band keys; once they hold what it writes, a start saves nothing (each
// save rewrites and syncs the whole file, which a large settings file makes slow).
TEST_F(ShellWindows, ALaterStartLeavesAnUpToDateSettingsFileUntouched)
{
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre0")), QStringLiteral("004.60000"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre1")), QStringLiteral("004.70000"));
    QFile file(settingsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    struct stat was {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath).constData(), &was), 0);

    int saves = 0;
    safefile::setFolderSyncForTests([&](int fd) {
        ++saves;
        return ::fsync(fd);
    });
    const bool up = restartProgram();
    safefile::setFolderSyncForTests({});
    ASSERT_TRUE(up);
    EXPECT_EQ(saves, 0);
    struct stat is {};
    ASSERT_EQ(::stat(QFile::encodeName(settingsPath).constData(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino) << "the file was replaced";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ShellWindows, FirstRunStateTwoEndsAtOnceAndMovesTheStateOn)
{
    seedSettings({{"Setting", "FirRun", "2"}});
    EXPECT_FALSE(frmSplash::StartUp());
    EXPECT_FALSE(SplashWindowLoaded());
    EXPECT_FALSE(MainWindowLoaded()) << "nothing was shown";
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FirRun")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("Language")), QStringLiteral("(none)"));
    // The next start detects the language and opens.
    systemLcid = 2052;
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FirRun")), QStringLiteral("0"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("Language")), QStringLiteral("1"));
    EXPECT_EQ(CurLanguage, 3) << "the program always runs in English";
    EXPECT_EQ(item("mnuFile")->text(), QStringLiteral("&File"));
}

TEST_F(ShellWindows, TheLanguageDetectionRunsOnlyWhileTheFirstRunStateIsNotZero)
{
    const struct {
        const char *firstRun;
        int lcid;
        const char *language; // after the start-up
    } cases[] = {{"1", 1028, "2"}, {"7", 2052, "1"}, {"1", 1033, "3"}, {"0", 2052, "(none)"}, {"x", 1028, "2"}};
    for (const auto &c : cases) {
        seedSettings({{"Setting", "FirRun", QString::fromLatin1(c.firstRun)}});
        systemLcid = c.lcid;
        ASSERT_TRUE(startProgram()) << c.firstRun;
        EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("Language")), QString::fromLatin1(c.language)) << c.firstRun;
        EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FirRun")), QStringLiteral("0")) << c.firstRun;
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Values that are no number, or no port, used to stop the start-up half-way with the splash
// window above everything for ever. Each takes its key's default now.
TEST_F(ShellWindows, UnusableValuesTakeTheirDefaultsAndTheProgramStillComesUp)
{
    const struct {
        const char *com;
        const char *volumeMode;
        int16_t volume;
        int logged;
    } cases[] = {{"abc", "1", 1, 1}, {"0", "x", 0, 2}, {"17", "", 0, 1}, {"", "2.5", 0, 1}};
    for (const auto &c : cases) {
        seedSettings({{"Setting", "FirRun", "0"}, {"Config", "COM", QString::fromLatin1(c.com)},
                      {"Setting", "VolumeMode", QString::fromLatin1(c.volumeMode)}});
        ErrorLogCapture log;
        ASSERT_TRUE(startProgram()) << c.com;
        EXPECT_FALSE(SplashWindowLoaded());
        EXPECT_EQ(modCommun::CurComPort, 1) << c.com;
        EXPECT_EQ(main().panelText(2), QStringLiteral("COM1"));
        EXPECT_EQ(CurVolumeMode, c.volume) << c.volumeMode;
        EXPECT_EQ(log.logged().size(), c.logged) << log.logged().join(QLatin1Char('\n')).toStdString();
        for (const QString &entry : log.logged())
            EXPECT_TRUE(entry.startsWith(QStringLiteral("mdifrmMain->SoftInit"))) << entry.toStdString();
        EXPECT_TRUE(main().chMemSubWindow->isVisible()) << "the later steps ran";
        EXPECT_EQ(main().panelText(1), QStringLiteral("Ready"));
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ShellWindows, AnAbsentConfiguredPortIsReplacedByTheFirstPresentOne)
{
    ports->lines.clear();
    ports->line(3);
    ports->line(5);
    seedSettings({{"Setting", "FirRun", "0"}, {"Config", "COM", "4"}});
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(modCommun::CurComPort, 3);
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("COM")), QStringLiteral("3"));
    EXPECT_EQ(main().panelText(2), QStringLiteral("COM3"));

    // A present configured port stays, and nothing is written. Every port is probed once: the
    // start-up opens no device twice.
    seedSettings({{"Setting", "FirRun", "0"}, {"Config", "COM", "5"}});
    ports->line(3).opens = 0;
    ports->line(5).opens = 0;
    ASSERT_TRUE(restartProgram());
    EXPECT_EQ(modCommun::CurComPort, 5);
    EXPECT_EQ(main().panelText(2), QStringLiteral("COM5"));
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("COM")), QStringLiteral("5"));
    EXPECT_EQ(modCommun::ComPortState[3], 1) << "the other present ports are known for a transfer's fallback";
    EXPECT_EQ(modCommun::ComPortState[4], -1);
    EXPECT_EQ(ports->line(5).opens, 1);
    EXPECT_EQ(ports->line(3).opens, 1);
}

TEST_F(ShellWindows, TheSplashShowsTheLanguagePictureFromTheProgramFolderOrItsOwn)
{
    seedSettings({{"Setting", "FirRun", "0"}});
    ASSERT_TRUE(frmSplash::StartUp());
    const QSize designed = SplashWindow().picture->pixmap().size();
    EXPECT_FALSE(designed.isEmpty());
    EXPECT_TRUE(SplashWindow().windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(waitUntil([] { return MainWindowLoaded() && MainWindow().isVisible(); }));

    QImage picture(123, 45, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QDir(programFolder).filePath(QStringLiteral("Movra_ENG_3.jpg"))));
    UnloadAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmSplash::StartUp());
    EXPECT_EQ(SplashWindow().picture->pixmap().size(), QSize(123, 45));
    ASSERT_TRUE(waitUntil([] { return !SplashWindowLoaded(); }));
}

// Settings that cannot be stored (the settings folder's path is a file, which stops even the
// superuser): the first start must not end silently every time. The program comes up on its
// defaults and the log says once why nothing is kept.
TEST_F(ShellWindows, SettingsThatCannotBeStoredStillLetTheProgramStart)
{
    {
        QFile blocker(configFolder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    ErrorLogCapture log;
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(CurLanguage, 3);
    EXPECT_EQ(main().panelText(1), QStringLiteral("Ready"));
    EXPECT_FALSE(QFileInfo::exists(settingsPath));

    int notKept = 0;
    for (const QString &entry : log.logged()) {
        if (entry.contains(QStringLiteral("none will be kept"))) {
            ++notKept;
            EXPECT_TRUE(entry.startsWith(QStringLiteral("frmSplash->Form_Load"))) << entry.toStdString();
            EXPECT_TRUE(entry.contains(settingsPath)) << entry.toStdString();
        }
    }
    EXPECT_EQ(notKept, 1) << log.logged().join(u'\n').toStdString();
}

// A picture file that is a FIFO or a device where the language's picture should be is passed
// over at once: the splash keeps its designed picture and the program comes up.
TEST_F(ShellWindows, TheSplashPassesOverAPictureThatIsNoRegularFile)
{
    seedSettings({{"Setting", "FirRun", "0"}});
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        SCOPED_TRACE(kind.label);
        const QString picturePath = QDir(programFolder).filePath(QStringLiteral("Movra_ENG_3.jpg"));
        QFile::remove(picturePath);
        QDir(picturePath).removeRecursively();
        if (hostile::skipped(hostile::makeEntry(kind, picturePath)))
            continue;
        // A generous limit: it only tells a hang from a slow machine.
        hostile::withinTimeLimit(QString::fromLatin1(kind.label), [] { ASSERT_TRUE(frmSplash::StartUp()); },
                                 std::chrono::seconds(30));
        EXPECT_FALSE(SplashWindow().picture->pixmap().isNull());
        ASSERT_TRUE(waitUntil([] { return MainWindowLoaded() && MainWindow().isVisible() && !SplashWindowLoaded(); }));
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The cached copy of the compiled-in template as a FIFO or a link to /dev/zero (a stale or
// hostile cache): the start-up neither hangs nor floods memory, the main window comes up, and
// the thing in the cache is left as it was.
TEST_F(ShellWindows, AHostileCachedTemplateDoesNotStopTheStartUp)
{
    seedSettings({{"Setting", "FirRun", "0"}});
    const QString cache = dir.filePath(QStringLiteral("cache"));
    const QString copy = QDir(cache).filePath(QStringLiteral("rodeduv.def"));
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        SCOPED_TRACE(kind.label);
        QDir(cache).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(cache));
        const hostile::Entry entry = hostile::makeEntry(kind, copy);
        if (hostile::skipped(entry))
            continue;
        const QString before = hostile::fingerprint(copy);
        hostile::withinTimeLimit(entry.label, [this] { ASSERT_TRUE(startProgram()); }, std::chrono::seconds(30));
        EXPECT_TRUE(MainWindow().isVisible());
        EXPECT_EQ(hostile::fingerprint(copy), before);
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
