#include "platform/paths.h"

#include "platform/profilefile.h"
#include "platform/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include <sys/stat.h>
#include <vector>

Q_LOGGING_CATEGORY(lcPaths, "radio.paths", QtWarningMsg)

namespace paths {
namespace {

FolderOverrides activeOverrides;

QString overridden(const QString FolderOverrides::*field, const char *variable)
{
    if (!(activeOverrides.*field).isEmpty())
        return activeOverrides.*field;
    return qEnvironmentVariable(variable);
}

const QString settingsName = QString::fromLatin1(SettingsFileName);

// Resource names come from the program itself, but a name that reaches outside the resource
// folders (a separator, "..") must never be looked up.
bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

// A warning said once in a run, however often the same file is looked up.
void warnOnce(const QString &text)
{
    static QMutex lock;
    static QSet<QString> said;
    const QMutexLocker guard(&lock);
    if (said.contains(text))
        return;
    said.insert(text);
    qCWarning(lcPaths).noquote() << text;
}

// Says once for each path and reason that what lies there was passed over.
void reportPassedOver(const QString &why)
{
    warnOnce(QStringLiteral("file passed over: ") + why);
}

// True for a regular file that opens; anything else at the path but nothing at all is passed
// over, and said once.
bool isReadableFile(const QString &path)
{
    if (safefile::kindAt(path) == safefile::Kind::Nothing)
        return false;
    QString why;
    if (safefile::readStart(path, 0, &why))
        return true;
    reportPassedOver(why);
    return false;
}

QString compiledInPath(const QString &name)
{
    return QStringLiteral(":/resources/") + name;
}

// The folders a shipped resource is looked up in, in order, before its compiled-in copy: the
// program folder, the installed share folder and, unless that is redirected, "radioprog" in each
// of the system's data folders (the per-user one first).
QStringList installedFolders()
{
    QStringList folders{programFolder(), shareFolder()};
    if (overridden(&FolderOverrides::share, "RADIO_SHARE_DIR").isEmpty()) {
        for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            folders << QDir(data).filePath(QStringLiteral("radioprog"));
    }
    return folders;
}

// The installed places of a resource in lookup order, the compiled-in copy not included.
QStringList installedCandidates(const QString &name)
{
    QStringList candidates;
    for (const QString &folder : installedFolders())
        candidates << QDir(folder).filePath(name);
    return candidates;
}

// The names of the resources compiled into the program: the names the lookup takes.
QStringList compiledInNames()
{
    return QDir(QStringLiteral(":/resources")).entryList(QDir::Files);
}

// Every lookup of the program's own files: the folders it reads and the names it takes there.
// The save guard is derived from this list, so a save can never put a file where a lookup
// would then find it.
struct OwnFileLookup {
    QStringList folders;
    QStringList names;
};

QStringList programFolderOnlyNames()
{
    QStringList names;
    for (const auto *table : {&HelpFileNames, &SplashPictureNames}) {
        for (const char *name : *table)
            names << QString::fromLatin1(name);
    }
    return names;
}

std::vector<OwnFileLookup> ownFileLookups()
{
    return {
        {installedFolders(), compiledInNames()},            // findResource and readResource
        {{cacheFolder()}, compiledInNames()},               // the compiled-in copies findResource refreshes
        {{programFolder(), configFolder()}, {settingsName}}, // the settings file, portable or per-user
        {{programFolder()}, programFolderOnlyNames()},      // help files and language pictures
    };
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *problem)
{
    return safefile::replace(path, bytes, problem);
}

// The folder that holds "Data": the program folder in portable mode, else the per-user data folder.
QString dataParent()
{
    if (portableMode())
        return programFolder();
    const QString data = overridden(&FolderOverrides::data, "RADIO_DATA_DIR");
    return data.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : data;
}

// Makes every missing folder of `path` as written (safefile::makeFolders); "" when it exists,
// else which folder could not be made and why.
QString makeFolders(const QString &path)
{
    QString why;
    if (safefile::makeFolders(path, &why))
        return {};
    return QStringLiteral("cannot create the folder %1: %2").arg(path, why);
}

// The path as written, made absolute from the current folder when it is relative; never tidied.
QString absoluteAsWritten(const QString &path)
{
    return QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
}

// The same folder, however each path reaches it (links, "..", another case on a file system
// that ignores it): compared by device and node.
bool sameFolder(const QString &a, const QString &b)
{
    return safefile::kindAt(a) == safefile::Kind::Folder && safefile::sameFile(a, b);
}

// What lies at path itself, links not followed: "" when nothing or a regular file does, else its
// kind for a message ("a link" for a link of any kind).
QString notRegularEntry(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("a link");
    return safefile::kindName(safefile::kindAt(path));
}

} // namespace

std::optional<QByteArray> readOptionalFile(const QString &path)
{
    QString why;
    std::optional<QByteArray> bytes = safefile::readWhole(path, ResourceSizeCap, &why);
    if (!bytes && safefile::kindAt(path) != safefile::Kind::Nothing)
        reportPassedOver(why);
    return bytes;
}

void setFolderOverrides(const FolderOverrides &overrides)
{
    activeOverrides = overrides;
}

QString programFolder()
{
    const QString folder = overridden(&FolderOverrides::program, "RADIO_PROGRAM_DIR");
    if (!folder.isEmpty())
        return folder;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (tools, early start-up) the kernel still knows.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

QString configFolder()
{
    const QString folder = overridden(&FolderOverrides::config, "RADIO_CONFIG_DIR");
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) : folder;
}

QString shareFolder()
{
    const QString folder = overridden(&FolderOverrides::share, "RADIO_SHARE_DIR");
    return folder.isEmpty() ? QDir::cleanPath(programFolder() + QStringLiteral("/../share/radioprog")) : folder;
}

QString cacheFolder()
{
    const QString folder = overridden(&FolderOverrides::cache, "RADIO_CACHE_DIR");
    return folder.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/resources")
               : folder;
}

bool portableMode()
{
    // A write replaces the file through a temporary file beside it, so the folder must take
    // new files too. A settings file the user write-protected is never replaced, so it keeps
    // nothing: the program then keeps its settings in the per-user folder, for the superuser too.
    const QString path = QDir(programFolder()).filePath(settingsName);
    const QFileInfo folder(programFolder());
    return safefile::kindAt(path) == safefile::Kind::RegularFile && !safefile::isWriteProtected(path) && folder.isWritable();
}

QString settingsFilePath()
{
    return QDir(portableMode() ? programFolder() : configFolder()).filePath(settingsName);
}

QString ensureSettingsFile(QString *problem)
{
    const QString path = settingsFilePath();
    if (QFileInfo::exists(path))
        return path;
    const std::optional<QByteArray> seed = readResource(settingsName);
    if (!seed) {
        if (problem)
            *problem = QStringLiteral("no shipped %1 to seed %2 from").arg(settingsName, path);
        return path;
    }
    QString why;
    if (!safefile::makeFolders(safefile::folderAsWritten(path), &why)) {
        if (problem)
            *problem = QStringLiteral("cannot create the folder of %1: %2").arg(path, why);
        return path;
    }
    writeWhole(path, *seed, problem);
    return path;
}

QString dataFolder()
{
    return QDir(dataParent()).filePath(QStringLiteral("Data"));
}

FolderResult productionFolder(const QString &subFolder)
{
    // Read as every [Config] key is; a path needs more room than the short keys.
    constexpr int32_t pathLength = 4096;
    const QString settings = settingsFilePath();
    const QString configured = profilefile::readString(QStringLiteral("Config"), QStringLiteral("ProductionFolder"),
                                                       QString(), pathLength, settings);
    // Paths are joined as written and never tidied: ".." in them is the system's to resolve, as it
    // will be for every file saved there.
    const QString base = configured.isEmpty()                ? QDir(dataParent()).filePath(QStringLiteral("生产文件"))
                         : QDir::isAbsolutePath(configured) ? configured
                                                            : safefile::folderAsWritten(settings) + u'/' + configured;
    FolderResult result{absoluteAsWritten(base), QString()};
    if (!subFolder.isEmpty()) {
        if (QDir::isAbsolutePath(subFolder) || subFolder.split(u'/').contains(QStringLiteral(".."))) {
            result.error = QStringLiteral("the production sub-folder %1 lies outside %2").arg(subFolder, result.path);
            return result;
        }
        result.path = QDir(result.path).filePath(subFolder);
    }
    result.error = makeFolders(result.path);
    return result;
}

QString findResource(const QString &name)
{
    if (!isBareFileName(name))
        return {};
    for (const QString &candidate : installedCandidates(name)) {
        if (isReadableFile(candidate))
            return candidate;
    }
    const std::optional<QByteArray> compiled = readOptionalFile(compiledInPath(name));
    if (!compiled)
        return {};
    // Callers that need a real file (pictures, file dialogs, the data-file reader) get a copy,
    // refreshed whenever it differs from the compiled-in bytes. A cached copy is the program's
    // own only as a regular file: anything else there (a link of any kind included) is someone
    // else's, and a refresh through it would replace what it leads to. It is left alone and the
    // resource is not found.
    const QString copy = QDir(cacheFolder()).filePath(name);
    if (const QString kind = notRegularEntry(copy); !kind.isEmpty()) {
        warnOnce(QStringLiteral("cannot copy the resource %1 to the cache: \"%2\" is %3, not a regular file; it is left alone")
                     .arg(name, copy, kind));
        return {};
    }
    if (readOptionalFile(copy) == compiled)
        return copy;
    QString why;
    if (!safefile::makeFolders(cacheFolder(), &why) || !writeWhole(copy, *compiled, &why)) {
        warnOnce(QStringLiteral("cannot copy the resource %1 to the cache: %2").arg(name, why));
        return {};
    }
    return copy;
}

std::optional<QByteArray> readResource(const QString &name)
{
    if (!isBareFileName(name))
        return std::nullopt;
    for (const QString &candidate : installedCandidates(name)) {
        if (isReadableFile(candidate)) {
            if (std::optional<QByteArray> bytes = readOptionalFile(candidate))
                return bytes;
        }
    }
    return readOptionalFile(compiledInPath(name));
}

QStringList resourcePlaces(const QString &name)
{
    if (!isBareFileName(name))
        return {};
    return installedCandidates(name) << compiledInPath(name);
}

bool isProgramFile(const QString &path)
{
    // The entry the save itself would write, as the system resolves it. A path it cannot resolve
    // is no file of the program's own, and the save refuses it for that.
    const std::optional<safefile::SavedEntry> entry = safefile::savedEntry(path);
    if (!entry)
        return false;
    // Names match in any case: on a file system that ignores case (a portable copy on a memory
    // stick) the lookup would take the file whatever its case.
    for (const OwnFileLookup &lookup : ownFileLookups()) {
        if (!lookup.names.contains(entry->name, Qt::CaseInsensitive))
            continue;
        for (const QString &folder : lookup.folders) {
            if (sameFolder(folder, entry->folder))
                return true;
        }
    }
    return false;
}

} // namespace paths
