// Start-up from the settings file as a fresh machine, an installer or a user left it.
#include "shellfixture.h"

#include "platform/hostilepaths.h"
#include "platform/profilefile.h"
#include "platform/safefile.h"
#include "platform/windows/textbox.h"
#include "shell/errorlogcapture.h"

#include <QGroupBox>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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

// The data folder is made as written: through a folder that is not there and "..", the system
// resolves nothing, so no folder is made (neither the one passed through nor the one the tidied
// text names) and the log says why.
TEST_F(ShellWindows, ADataFolderThroughAMissingFolderAndDotDotIsNotMade)
{
    const QString spelled = dir.filePath(QStringLiteral("missing/../data"));
    paths::setFolderOverrides({programFolder, configFolder, spelled, dir.filePath(QStringLiteral("share")),
                               dir.filePath(QStringLiteral("cache"))});
    const ErrorLogCapture log;
    ASSERT_TRUE(startProgram());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(dataRoot).filePath(QStringLiteral("Data"))));
    EXPECT_TRUE(log.contains(QStringLiteral("mdifrmMain->GenerateDatFolder"))) << log.logged().join(u'\n').toStdString();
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
    // On a loaded machine the start-up may already have gone on and unloaded the splash; touching
    // SplashWindow() then would make a new one that nothing ever unloads.
    if (SplashWindowLoaded()) {
        EXPECT_FALSE(SplashWindow().picture->pixmap().size().isEmpty());
        EXPECT_TRUE(SplashWindow().windowFlags() & Qt::WindowStaysOnTopHint);
    }
    ASSERT_TRUE(waitUntil([] { return MainWindowLoaded() && MainWindow().isVisible(); }));

    QImage picture(123, 45, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QDir(programFolder).filePath(QStringLiteral("Movra_ENG_3.jpg"))));
    UnloadAllWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmSplash::StartUp());
    if (SplashWindowLoaded()) {
        EXPECT_EQ(SplashWindow().picture->pixmap().size(), QSize(123, 45));
    }
    ASSERT_TRUE(waitUntil([] { return !SplashWindowLoaded(); }));
}

// The per-user settings folder made read-only, as far as this machine allows: permission bits
// do not stop the superuser, the immutable flag does where the file system has it. Undone when
// it goes out of scope, so the temporary folder can be removed.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &folder) : folder_(QFile::encodeName(folder))
    {
        ::chmod(folder_.constData(), 0555);
        immutable_ = setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        if (immutable_)
            setImmutable(false);
        ::chmod(folder_.constData(), 0755);
    }
    // "" when nothing can be made in the folder now, else why the row cannot be run here.
    QString stillWritable() const
    {
        const QByteArray probe = folder_ + "/probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return {};
        ::close(fd);
        ::unlink(probe.constData());
        return QStringLiteral("this machine lets the test write into a read-only folder");
    }

private:
    bool setImmutable(bool on) const
    {
        const int fd = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QByteArray folder_;
    bool immutable_ = false;
};

// Entry names of a folder with what lies at each, to see that nothing on disk changed.
QStringList folderContents(const QString &folder)
{
    QStringList contents;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        contents << name + QStringLiteral(": ") + hostile::fingerprint(QDir(folder).filePath(name));
    return contents;
}

// Settings that cannot be read or stored: the program comes up as on a first start, with the
// shipped channel-grid layout; the log says once, at start, that no setting will be kept and
// why, and later settings writes refused for the same reason add nothing. A value written is
// still what the next read in this run returns, and nothing on disk changes.
TEST_F(ShellWindows, SettingsThatCannotBeKeptAreSaidOnceAndTheShippedOnesAreUsed)
{
    const QString shipped = QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def");
    const QStringList headers = modMain::ReadIniString(QStringLiteral("ChInfo"), QStringLiteral("5003"), QString(), 200, shipped)
                                    .split(QLatin1Char('|'));
    ASSERT_GT(headers.size(), 10);
    ports->line(6);

    struct Row {
        QString label;
        QString said; // what the log entry names besides the path
        std::function<QString()> make; // "" when made, else why the row cannot run here
        bool readOnly = false;
    };
    std::vector<Row> rows;
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        rows.push_back({QString::fromLatin1(kind.label), QString::fromLatin1(kind.kind), [this, &kind] {
                            EXPECT_TRUE(QDir().mkpath(configFolder));
                            return hostile::makeEntry(kind, settingsPath).skipReason;
                        }});
    }
    rows.push_back({QStringLiteral("file larger than any settings file"), QStringLiteral("more than the"), [this] {
                        EXPECT_TRUE(QDir().mkpath(configFolder));
                        return hostile::makeSparseFile(settingsPath, "[Setting]\nFirRun=0\n", profilefile::MaxFileSize + 1)
                                   ? QString()
                                   : QStringLiteral("no room for a sparse file");
                    }});
    rows.push_back({QStringLiteral("settings folder that cannot be made"), QStringLiteral("Not a directory"), [this] {
                        QFile blocker(configFolder);
                        return blocker.open(QIODevice::WriteOnly) ? QString() : blocker.errorString();
                    }});
    rows.push_back({QStringLiteral("read-only settings folder"), QStringLiteral("takes no new file"),
                    [this] { return QDir().mkpath(configFolder) ? QString() : QStringLiteral("mkpath"); }, true});
    rows.push_back({QStringLiteral("read-only settings folder holding the settings"), QStringLiteral("takes no new file"),
                    [this] {
                        seedSettings({{"Setting", "FirRun", "0"}});
                        return QString();
                    },
                    true});

    for (const Row &row : rows) {
        SCOPED_TRACE(row.label.toStdString());
        QFile::remove(configFolder);
        QDir(configFolder).removeRecursively();
        const QString skipReason = row.make();
        std::optional<ReadOnlyFolder> readOnly;
        if (row.readOnly)
            readOnly.emplace(configFolder);
        if (hostile::skipped({row.label, settingsPath, row.said, readOnly ? readOnly->stillWritable() : skipReason}))
            continue;
        const QString before = hostile::fingerprint(settingsPath);
        const QStringList folderBefore = folderContents(configFolder);

        ErrorLogCapture log;
        hostile::withinTimeLimit(row.label, [this] { ASSERT_TRUE(startProgram()); });
        ASSERT_TRUE(MainWindowLoaded());
        EXPECT_EQ(grid().Cols(), headers.size());
        QStringList shown;
        for (int c = 0; c < grid().Cols(); ++c)
            shown << grid().TextMatrix(0, c);
        EXPECT_EQ(shown, headers);
        EXPECT_EQ(grid().Rows() - 1, modChMem::ChRowCount);
        EXPECT_EQ(QString::number(modChMem::ChRowCount), modMain::ReadIniString(QStringLiteral("ChInfo"), QStringLiteral("5000"), QString(), 5, shipped));

        // Later settings writes: Port > OK twice, and the interface lock.
        for (const int port : {6, 1}) {
            QTimer::singleShot(0, [port] {
                frmToolCom &chooser = ToolComWindow();
                chooser.COM1[size_t(port - 1)]->click();
                chooser.cmdOk->click();
            });
            item("mnuCommunicate")->trigger();
            EXPECT_EQ(modMain::ReadIniString(SettingsKeys::Com), QString::number(port));
        }
        item("mnuChLock")->trigger();
        EXPECT_EQ(modMain::ReadIniString(SettingsKeys::ChannelLock), QStringLiteral("ShowLock"));

        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
        const QString entry = log.logged().first();
        EXPECT_TRUE(entry.startsWith(QStringLiteral("frmSplash->Form_Load - no setting will be kept"))) << entry.toStdString();
        EXPECT_TRUE(entry.contains(configFolder) && entry.contains(row.said)) << entry.toStdString();
        EXPECT_EQ(hostile::fingerprint(settingsPath), before);
        EXPECT_EQ(folderContents(configFolder), folderBefore);

        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A key file, splash picture or language picture in the program folder that is a FIFO, a device,
// a folder or a link to nothing is passed over at once for the built-in copy (the designed
// picture): the program comes up, and the log names each file once with its path and kind, even
// when the program is started again.
TEST_F(ShellWindows, FilesInTheProgramFolderThatAreNoRegularFileArePassedOverAndSaidOnce)
{
    seedSettings({{"Setting", "FirRun", "0"}});
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        SCOPED_TRACE(kind.label);
        // A program folder of the row's own: what was said about one path is not said again.
        const QString folder = dir.filePath(QStringLiteral("program-%1").arg(kind.label));
        ASSERT_TRUE(QDir().mkpath(folder));
        paths::setFolderOverrides({folder, configFolder, dataRoot, dir.filePath(QStringLiteral("share")),
                                   dir.filePath(QStringLiteral("cache"))});
        std::vector<hostile::Entry> entries;
        for (const char *name : {"keymaterial.txt", "splash.png", "Movra_ENG_3.jpg"})
            entries.push_back(hostile::makeEntry(kind, QDir(folder).filePath(QString::fromLatin1(name))));
        if (hostile::skipped(entries.front()))
            continue;

        ErrorLogCapture log("radio.paths");
        for (int start = 0; start < 2; ++start) {
            hostile::withinTimeLimit(QString::fromLatin1(kind.label), [] { ASSERT_TRUE(frmSplash::StartUp()); });
            // On a loaded machine the start-up may already have gone on and unloaded the splash;
            // touching SplashWindow() then would make a new one that nothing ever unloads.
            if (SplashWindowLoaded()) {
                EXPECT_FALSE(SplashWindow().picture->pixmap().isNull());
            }
            ASSERT_TRUE(waitUntil([] { return MainWindowLoaded() && MainWindow().isVisible() && !SplashWindowLoaded(); }));
            EXPECT_TRUE(modLink::LoadedKeyMaterialIsGenerated());
            UnloadAllWindows();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const QString logged = log.logged().join(u'\n');
        for (const hostile::Entry &entry : entries)
            EXPECT_EQ(logged.count(QStringLiteral("file passed over: \"%1\": a %2,").arg(entry.path, entry.kind)), 1)
                << logged.toStdString();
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
        hostile::withinTimeLimit(entry.label, [this] { ASSERT_TRUE(startProgram()); });
        EXPECT_TRUE(MainWindow().isVisible());
        EXPECT_EQ(hostile::fingerprint(copy), before);
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
