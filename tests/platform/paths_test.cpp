#include "platform/paths.h"

#include "platform/datafolderenvironment.h"
#include "platform/hostilepaths.h"
#include "shell/errorlogcapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>


// Readable failure messages for texts.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Every folder redirected into one temporary tree: program, config, data, share and cache.
class Paths : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString folder(const char *name) const { return root.filePath(QString::fromLatin1(name)); }

    void SetUp() override
    {
        for (const char *name : {"bin", "config", "data", "share", "cache"})
            ASSERT_TRUE(QDir().mkpath(folder(name)));
        paths::setFolderOverrides({folder("bin"), folder("config"), folder("data"), folder("share"), folder("cache")});
    }
    void TearDown() override { paths::setFolderOverrides({}); }

    static void put(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// The settings file beside the executable keeps everything in the program folder; without it the
// per-user folders hold settings and data.
TEST_F(Paths, PortableModeFollowsTheSettingsFileBesideTheExecutable)
{
    EXPECT_FALSE(paths::portableMode());
    EXPECT_EQ(paths::settingsFilePath(), folder("config") + u"/tarnbex.def"_qs);
    EXPECT_EQ(paths::dataFolder(), folder("data") + u"/Data"_qs);

    put(folder("bin") + u"/tarnbex.def"_qs, "[Setting]\nFirRun=0\n");
    EXPECT_TRUE(paths::portableMode());
    EXPECT_EQ(paths::settingsFilePath(), folder("bin") + u"/tarnbex.def"_qs);
    EXPECT_EQ(paths::dataFolder(), folder("bin") + u"/Data"_qs);
    EXPECT_EQ(paths::ensureSettingsFile(), folder("bin") + u"/tarnbex.def"_qs);
    EXPECT_EQ(bytesOf(folder("bin") + u"/tarnbex.def"_qs), QByteArray("[Setting]\nFirRun=0\n"));

    // A write-protected settings file keeps nothing, for the superuser too.
    QFile::setPermissions(folder("bin") + u"/tarnbex.def"_qs, QFileDevice::ReadOwner);
    EXPECT_FALSE(paths::portableMode());
    EXPECT_EQ(paths::settingsFilePath(), folder("config") + u"/tarnbex.def"_qs);
}

// A missing per-user settings file is seeded from the shipped one (program folder first) and
// never overwritten once it exists.
TEST_F(Paths, MissingSettingsFileIsSeededOnceFromTheShippedOne)
{
    QDir(folder("config")).removeRecursively(); // created when the seed is written
    put(folder("share") + u"/tarnbex.def"_qs, "[Setting]\nFirRun=1\n");
    const QString path = paths::ensureSettingsFile();
    EXPECT_EQ(path, folder("config") + u"/tarnbex.def"_qs);
    EXPECT_EQ(bytesOf(path), QByteArray("[Setting]\nFirRun=1\n"));

    put(path, "[Setting]\nFirRun=0\n");
    put(folder("share") + u"/tarnbex.def"_qs, "[Setting]\nFirRun=2\n");
    QString problem;
    EXPECT_EQ(paths::ensureSettingsFile(&problem), path);
    EXPECT_EQ(bytesOf(path), QByteArray("[Setting]\nFirRun=0\n"));
    EXPECT_TRUE(problem.isEmpty());
}

// A seed that cannot be written leaves the path usable and says why.
TEST_F(Paths, UnwritableSettingsFolderIsReported)
{
    put(folder("share") + u"/tarnbex.def"_qs, "[Setting]\nFirRun=1\n");
    const QString blocker = folder("blocker");
    put(blocker, "a file where a folder should be");
    paths::setFolderOverrides({folder("bin"), blocker + u"/config"_qs, folder("data"), folder("share"), folder("cache")});
    QString problem;
    EXPECT_EQ(paths::ensureSettingsFile(&problem), blocker + u"/config/tarnbex.def"_qs);
    EXPECT_TRUE(problem.contains(blocker)) << problem.toStdString();
}

// Lookup order: program folder, then share folder, then the compiled-in copy (copied to the
// cache for callers that need a file). Names that are not bare file names find nothing.
TEST_F(Paths, ResourcesAreFoundInOrderAndNamesCannotEscape)
{
    const QByteArray compiled = bytesOf(u":/resources/keymaterial.txt"_qs);
    ASSERT_FALSE(compiled.isEmpty()) << "the compiled-in resources are not linked";

    const QString cached = paths::findResource(u"keymaterial.txt"_qs);
    EXPECT_EQ(cached, folder("cache") + u"/keymaterial.txt"_qs);
    EXPECT_EQ(bytesOf(cached), compiled);
    EXPECT_EQ(paths::readResource(u"keymaterial.txt"_qs), compiled);

    put(cached, "stale copy");
    EXPECT_EQ(bytesOf(paths::findResource(u"keymaterial.txt"_qs)), compiled);

    put(folder("share") + u"/keymaterial.txt"_qs, "share copy");
    EXPECT_EQ(paths::findResource(u"keymaterial.txt"_qs), folder("share") + u"/keymaterial.txt"_qs);
    EXPECT_EQ(paths::readResource(u"keymaterial.txt"_qs), QByteArray("share copy"));

    put(folder("bin") + u"/keymaterial.txt"_qs, "program copy");
    EXPECT_EQ(paths::findResource(u"keymaterial.txt"_qs), folder("bin") + u"/keymaterial.txt"_qs);
    EXPECT_EQ(paths::readResource(u"keymaterial.txt"_qs), QByteArray("program copy"));

    put(folder("share") + u"/secret"_qs, "outside the program folder");
    for (const QString &name : {u""_qs, u"."_qs, u".."_qs, u"../share/secret"_qs, u"..\\share\\secret"_qs,
                                folder("share") + u"/secret"_qs, u"no-such-resource.def"_qs}) {
        EXPECT_EQ(paths::findResource(name), QString()) << name.toStdString();
        EXPECT_FALSE(paths::readResource(name).has_value()) << name.toStdString();
    }
}

namespace {
// Collects the warnings of the paths layer while it lives.
class PathsLogCapture : public ErrorLogCapture {
public:
    PathsLogCapture() : ErrorLogCapture("radio.paths") {}
    QString all() const { return logged().join(u'\n'); }
};
} // namespace

// The template as a FIFO, a device or a link loop, in the program folder or as the cached copy of
// the compiled-in one: nothing blocks, the installed one is passed over for the compiled-in
// bytes, the cached copy is refused, and the template is then not found (its readers report it
// missing). Each is left as it was, and the log names each once with its path and kind (a link
// at the cached copy as a link, never followed), however often it is looked up.
TEST_F(Paths, ResourcesThatAreNoRegularFileArePassedOverAndLeftAlone)
{
    const QString name = u"rodeduv.def"_qs;
    const QByteArray compiled = bytesOf(u":/resources/rodeduv.def"_qs);
    ASSERT_FALSE(compiled.isEmpty()) << "the compiled-in template is not linked";
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        SCOPED_TRACE(kind.label);
        // Folders of the row's own: what was said about one path is not said again in a run.
        const QString bin = root.filePath(QStringLiteral("bin-%1").arg(kind.label));
        const QString cache = root.filePath(QStringLiteral("cache-%1").arg(kind.label));
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(cache));
        paths::setFolderOverrides({bin, folder("config"), folder("data"), folder("share"), cache});
        const hostile::Entry installed = hostile::makeEntry(kind, bin + u'/' + name);
        const hostile::Entry cached = hostile::makeEntry(kind, cache + u'/' + name);
        if (hostile::skipped(installed) || hostile::skipped(cached))
            continue;
        const QString installedBefore = hostile::fingerprint(installed.path);
        const QString cachedBefore = hostile::fingerprint(cached.path);
        PathsLogCapture log;
        hostile::withinTimeLimit(installed.label, [&] {
            for (int lookUp = 0; lookUp < 2; ++lookUp) {
                EXPECT_EQ(paths::readResource(name), compiled);
                EXPECT_EQ(paths::findResource(name), QString());
            }
        });
        EXPECT_EQ(log.all().count(QStringLiteral("file passed over: \"%1\": a %2,").arg(installed.path, installed.kind)), 1)
            << log.all().toStdString();
        const QString cachedKind = QFileInfo(cached.path).isSymLink() ? u"a link"_qs : u"a "_qs + cached.kind;
        EXPECT_EQ(log.all().count(QStringLiteral("cannot copy the resource %1 to the cache: \"%2\" is %3, not a regular "
                                                 "file; it is left alone")
                                      .arg(name, cached.path, cachedKind)),
                  1)
            << log.all().toStdString();
        EXPECT_EQ(log.all().count(QStringLiteral("cannot copy the resource")), 1) << log.all().toStdString();
        EXPECT_EQ(hostile::fingerprint(installed.path), installedBefore);
        EXPECT_EQ(hostile::fingerprint(cached.path), cachedBefore);
    }
}

// A link at a cached copy is someone else's, wherever it leads: a refresh would replace the file
// it leads to with the compiled-in bytes. It is left alone, never followed - also when what it
// leads to holds those very bytes - the log names it once, and the resource is not found.
TEST_F(Paths, ALinkAtACachedCopyIsLeftAloneWithWhatItLeadsTo)
{
    const QString name = u"DefRadioSet.def"_qs;
    const QByteArray compiled = bytesOf(u":/resources/DefRadioSet.def"_qs);
    ASSERT_FALSE(compiled.isEmpty()) << "the compiled-in defaults are not linked";
    ASSERT_TRUE(QDir().mkpath(folder("user")));
    const struct {
        const char *label;
        QString leadsTo; // as the link holds it
        QString target;  // the file it reaches
        QByteArray bytes;
    } cases[] = {
        {"to a user's file", folder("user") + u"/radio.QN52"_qs, folder("user") + u"/radio.QN52"_qs, "a user's radio"},
        {"relative, to a user's file", u"../user/relative.QN52"_qs, folder("user") + u"/relative.QN52"_qs, "another radio"},
        {"to a file holding the compiled-in bytes", folder("user") + u"/same.def"_qs, folder("user") + u"/same.def"_qs, compiled},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // A cache of the row's own: what was said about one path is not said again in a run.
        const QString cache = root.filePath(QStringLiteral("cache-%1").arg(&c - cases));
        ASSERT_TRUE(QDir().mkpath(cache));
        paths::setFolderOverrides({folder("bin"), folder("config"), folder("data"), folder("share"), cache});
        put(c.target, c.bytes);
        const QString copy = cache + u'/' + name;
        ASSERT_TRUE(QFile::link(c.leadsTo, copy));
        const QString linkBefore = hostile::fingerprint(copy);
        PathsLogCapture log;
        for (int lookUp = 0; lookUp < 2; ++lookUp)
            EXPECT_EQ(paths::findResource(name), QString());
        EXPECT_EQ(paths::readResource(name), compiled) << "reads take the compiled-in bytes";
        EXPECT_EQ(hostile::fingerprint(copy), linkBefore);
        EXPECT_EQ(bytesOf(c.target), c.bytes);
        EXPECT_EQ(log.all(), QStringLiteral("cannot copy the resource %1 to the cache: \"%2\" is a link, not a regular file; "
                                            "it is left alone")
                                 .arg(name, copy));
    }
}

// The cache folder and the settings folder are made as their paths are written: through ".." after
// a folder that does not exist, nothing is made - neither the folder the path passes through nor
// the one its tidied text names - nothing is written, and the reason names the missing folder.
TEST_F(Paths, FoldersMadeOnDemandAreNeverMadeThroughAMissingFolder)
{
    const QString missing = folder("missing");
    const QString because = QStringLiteral("%1 does not exist, so %1/.. cannot be resolved").arg(missing);
    put(folder("share") + u"/tarnbex.def"_qs, "[Setting]\nFirRun=1\n");
    paths::setFolderOverrides({folder("bin"), missing + u"/../new-config"_qs, folder("data"), folder("share"),
                               missing + u"/../new-cache"_qs});
    PathsLogCapture log;
    EXPECT_EQ(paths::findResource(u"keymaterial.txt"_qs), QString());
    EXPECT_TRUE(log.all().contains(because)) << log.all().toStdString();
    QString problem;
    paths::ensureSettingsFile(&problem);
    EXPECT_TRUE(problem.contains(because)) << problem.toStdString();
    for (const char *name : {"missing", "new-config", "new-cache"})
        EXPECT_FALSE(QFileInfo::exists(folder(name))) << name;
}

// A resource file past the size any resource has is refused, not read: the compiled-in copy
// serves instead, and a name with none is not found.
TEST_F(Paths, AResourcePastItsCapIsRefused)
{
    ASSERT_TRUE(hostile::makeSparseFile(folder("bin") + u"/keymaterial.txt"_qs, "huge", qint64(1) << 30));
    ASSERT_TRUE(hostile::makeSparseFile(folder("bin") + u"/huge.png"_qs, "huge", paths::ResourceSizeCap + 1));
    PathsLogCapture log;
    hostile::withinTimeLimit(u"huge resource"_qs, [&] {
        EXPECT_EQ(paths::readResource(u"keymaterial.txt"_qs), bytesOf(u":/resources/keymaterial.txt"_qs));
        EXPECT_FALSE(paths::readResource(u"huge.png"_qs).has_value());
    });
    EXPECT_TRUE(log.all().contains(folder("bin") + u"/huge.png"_qs)) << log.all().toStdString();
}

// The shipped resources where the lookup reads them, their cached copies (made yet or not), the
// settings file, and the help files and splash pictures of the program folder are the program's
// own, however a path reaches their folder and in whatever case; a user's file of the same name
// elsewhere, or of another name beside them, is not.
TEST_F(Paths, TheProgramsOwnFilesAreKnownWhereverAPathLeads)
{
    put(folder("bin") + u"/DefRadioSet.def"_qs, "shipped");
    put(folder("share") + u"/rodeduv.def"_qs, "installed");
    ASSERT_FALSE(paths::findResource(u"DefRadioSet.def"_qs).isEmpty());
    ASSERT_FALSE(paths::findResource(u"tarnbex.def"_qs).isEmpty()) << "cached from the compiled-in copy";
    ASSERT_TRUE(QDir().mkpath(folder("data") + u"/Data"_qs));
    ASSERT_TRUE(QFile::link(folder("cache") + u"/tarnbex.def"_qs, folder("data") + u"/Data/shortcut.QN52"_qs));
    ASSERT_TRUE(QFile::link(folder("bin"), folder("data") + u"/Data/program"_qs));
    // A link to nowhere: a save through it would create its target.
    ASSERT_TRUE(QFile::link(u"../../share/keymaterial.txt"_qs, folder("data") + u"/Data/dangling.QN52"_qs));
    ASSERT_TRUE(QFile::link(u"../../share/radio.QN52"_qs, folder("data") + u"/Data/elsewhere.QN52"_qs));
    // The installed folder the lookup reads is itself a link to where the files lie.
    ASSERT_TRUE(QDir().mkpath(folder("installed")));
    ASSERT_TRUE(QFile::link(folder("installed"), folder("share-link")));
    paths::setFolderOverrides({folder("bin"), folder("config"), folder("data"), folder("share-link"), folder("cache")});

    const struct {
        const char *path;
        bool own;
    } cases[] = {
        {"bin/DefRadioSet.def", true},
        {"bin/rodeduv.def", true},             // not there, but the lookup would read it there
        {"share/rodeduv.def", false},          // no longer a folder the lookup reads
        {"installed/rodeduv.def", true},       // the folder the link leads to
        {"share-link/keymaterial.txt", true},
        {"cache/tarnbex.def", true},
        {"cache/DefRadioSet.def", true},       // its copy is not made yet
        {"config/tarnbex.def", true},          // the settings file
        {"bin/tarnbex.def", true},             // it would make the program portable
        {"bin/EngHelp.CHM", true},
        {"bin/Movra_CHS_3.jpg", true},
        {"installed/EngHelp.CHM", false},      // help is read from the program folder alone
        {"bin/defradioset.DEF", true},         // the lookup takes it where case is ignored
        {"config/TARNBEX.DEF", true},
        {"data/Data/shortcut.QN52", true},     // a link to a cached copy
        {"data/Data/program/DefRadioSet.def", true},
        {"data/Data/program/splash.png", true}, // a new name in a folder reached through a link
        {"data/Data/program/../bin/rodeduv.def", true}, // ".." taken after the link, as the system does
        {"data/Data/dangling.QN52", false},    // "share" is no folder the lookup reads now
        {"data/Data/elsewhere.QN52", false},
        {"data/Data/DefRadioSet.def", false},  // a user's own file of that name
        {"bin/radio.QN52", false},
        {"bin/DefRadioSet.def.QN52", false},
        {"cache/radio.QN52", false},
        {"nowhere/DefRadioSet.def", false},
        {"bin/", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(paths::isProgramFile(root.filePath(QString::fromLatin1(c.path))), c.own);
    }

    // Once "share" is the installed folder again, the dangling link leads into it.
    paths::setFolderOverrides({folder("bin"), folder("config"), folder("data"), folder("share"), folder("cache")});
    EXPECT_TRUE(paths::isProgramFile(folder("data") + u"/Data/dangling.QN52"_qs));
    EXPECT_FALSE(paths::isProgramFile(folder("data") + u"/Data/elsewhere.QN52"_qs));
}

// Without a redirected share folder the lookup also reads "radioprog" in the system's data
// folders, the per-user one first - the folder that holds "Data". A file of the program's own
// name there, made yet or not, is the program's own: saved there, Restore Default would load it.
TEST_F(Paths, ResourceNamesInTheSystemsDataFoldersAreTheProgramsOwn)
{
    const QString home = folder("xdg-home");
    const QString perUser = home + u"/radioprog"_qs;
    const QString system = folder("xdg-system") + u"/radioprog"_qs;
    ASSERT_TRUE(QDir().mkpath(perUser + u"/Data"_qs) && QDir().mkpath(system));
    DataFolderEnvironment environment(home, folder("xdg-system"));
    paths::setFolderOverrides({folder("bin"), folder("config"), perUser, {}, folder("cache")});
    ASSERT_EQ(paths::dataFolder(), perUser + u"/Data"_qs);

    for (const QString &path : {perUser + u"/DefRadioSet.def"_qs, system + u"/rodeduv.def"_qs, perUser + u"/tool_new.png"_qs})
        EXPECT_TRUE(paths::isProgramFile(path)) << path.toStdString();
    for (const QString &path : {perUser + u"/Data/DefRadioSet.def"_qs, perUser + u"/radio.QN52"_qs})
        EXPECT_FALSE(paths::isProgramFile(path)) << path.toStdString();

    // What the guard protects is what the lookup would take.
    put(system + u"/DefRadioSet.def"_qs, "system copy");
    EXPECT_EQ(paths::findResource(u"DefRadioSet.def"_qs), system + u"/DefRadioSet.def"_qs);
    put(perUser + u"/DefRadioSet.def"_qs, "saved by a user");
    EXPECT_EQ(paths::findResource(u"DefRadioSet.def"_qs), perUser + u"/DefRadioSet.def"_qs);
}

// Scripted runs redirect the folders through the environment; a setter override wins.
TEST_F(Paths, EnvironmentRedirectsFolders)
{
    paths::setFolderOverrides({});
    qputenv("RADIO_PROGRAM_DIR", folder("bin").toUtf8());
    qputenv("RADIO_CONFIG_DIR", folder("config").toUtf8());
    EXPECT_EQ(paths::programFolder(), folder("bin"));
    EXPECT_EQ(paths::settingsFilePath(), folder("config") + u"/tarnbex.def"_qs);
    EXPECT_EQ(paths::shareFolder(), QDir::cleanPath(folder("bin") + u"/../share/radioprog"_qs));
    paths::setFolderOverrides({folder("share"), {}, {}, {}, {}});
    EXPECT_EQ(paths::programFolder(), folder("share"));
    qunsetenv("RADIO_PROGRAM_DIR");
    qunsetenv("RADIO_CONFIG_DIR");
}

// The production folder lies beside "Data" wherever "Data" lies, unless [Config] ProductionFolder
// names another; the folder and the sub-folder asked for are made.
TEST_F(Paths, ProductionFolderFollowsTheDataFolderOrTheSettingsKey)
{
    const QString production = u"生产文件"_qs;
    struct Case {
        const char *name;
        bool portable;
        QString configured; // [Config] ProductionFolder, "" for none
        QString subFolder;
        QString expected;
    };
    const Case cases[] = {
        {"per-user", false, {}, {}, folder("data") + u'/' + production},
        {"per-user, a sub-folder", false, {}, u"HEX/Test"_qs, folder("data") + u'/' + production + u"/HEX/Test"_qs},
        {"portable", true, {}, u"Firmware"_qs, folder("bin") + u'/' + production + u"/Firmware"_qs},
        {"configured", false, folder("factory"), u"Firmware"_qs, folder("factory") + u"/Firmware"_qs},
        {"configured relative to the settings file", false, u"made/here"_qs, {}, folder("config") + u"/made/here"_qs},
        {"configured, portable", true, folder("elsewhere"), {}, folder("elsewhere")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings = folder(c.portable ? "bin" : "config") + u"/tarnbex.def"_qs;
        QFile::remove(folder("bin") + u"/tarnbex.def"_qs);
        QByteArray text = "[Config]\nCOM=1\n";
        if (!c.configured.isEmpty())
            text += "ProductionFolder=" + c.configured.toUtf8() + "\n";
        put(settings, text);

        const paths::FolderResult result = paths::productionFolder(c.subFolder);
        EXPECT_TRUE(result) << result.error.toStdString();
        EXPECT_EQ(result.path, c.expected);
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
    }
}

// A folder that cannot be made is reported with its path and the cause, and nothing outside the
// production folder is made for a sub-folder that climbs out of it.
TEST_F(Paths, ProductionFolderThatCannotBeMadeIsReported)
{
    put(folder("config") + u"/tarnbex.def"_qs, "[Config]\nProductionFolder=" + folder("blocker").toUtf8() + "/prod\n");
    put(folder("blocker"), "a file where a folder should go");
    paths::FolderResult result = paths::productionFolder(u"Firmware"_qs);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.path, folder("blocker") + u"/prod/Firmware"_qs);
    EXPECT_TRUE(result.error.contains(result.path)) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(folder("blocker") + u" is a regular file, not a folder"_qs)) << result.error.toStdString();

    // Anything else in the way is named by its kind, not called a file.
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        if (QString::fromLatin1(kind.kind) == u"folder"_qs)
            continue; // a folder is what the production folder should be
        SCOPED_TRACE(kind.label);
        const hostile::Entry entry = hostile::makeEntry(kind, folder("odd-") + QString::number(&kind - hostile::refusedKinds().data()));
        if (hostile::skipped(entry))
            continue;
        put(folder("config") + u"/tarnbex.def"_qs, "[Config]\nProductionFolder=" + entry.path.toUtf8() + "/prod\n");
        hostile::withinTimeLimit(entry.label, [&] { result = paths::productionFolder(); }, std::chrono::minutes(1));
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.contains(entry.path + u" is a "_qs + entry.kind + u", not a folder"_qs)) << result.error.toStdString();
    }

    // A folder the system cannot resolve: ".." after one that does not exist. Nothing is made,
    // neither the folder it passes through nor the one the text would name once tidied.
    put(folder("config") + u"/tarnbex.def"_qs, "[Config]\nProductionFolder=" + folder("missing").toUtf8() + "/../prod\n");
    result = paths::productionFolder(u"Firmware"_qs);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains(QStringLiteral("%1 does not exist, so %1/.. cannot be resolved").arg(folder("missing"))))
        << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder("missing")));
    EXPECT_FALSE(QFileInfo::exists(folder("prod")));

    // The file is the production folder itself.
    put(folder("config") + u"/tarnbex.def"_qs, "[Config]\nProductionFolder=" + folder("blocker").toUtf8() + "\n");
    result = paths::productionFolder();
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.error.contains(folder("blocker"))) << result.error.toStdString();

    put(folder("config") + u"/tarnbex.def"_qs, "[Config]\n");
    for (const QString &outside : {u"../escaped"_qs, u"HEX/../../escaped"_qs, folder("escaped")}) {
        SCOPED_TRACE(outside.toStdString());
        result = paths::productionFolder(outside);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.contains(outside)) << result.error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder("data") + u"/escaped"_qs));
        EXPECT_FALSE(QFileInfo::exists(folder("escaped")));
    }
}
