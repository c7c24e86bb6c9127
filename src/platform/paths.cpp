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

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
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

// Makes every missing folder of the absolute `path`; "" when it exists, else which folder could
// not be made and why. mkpath alone would not say why.
QString makeFolders(const QString &path)
{
    const QStringList parts = QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts);
    QString folder;
    for (const QString &part : parts) {
        folder += u'/' + part;
        const safefile::Kind kind = safefile::kindAt(folder);
        if (kind == safefile::Kind::Folder)
            continue;
        if (kind != safefile::Kind::Nothing && kind != safefile::Kind::Unreachable)
            return QStringLiteral("cannot create the folder %1: %2 is %3, not a folder")
                .arg(path, folder, safefile::kindName(kind));
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && !(errno == EEXIST && QFileInfo(folder).isDir()))
            return QStringLiteral("cannot create the folder %1: %2: %3")
                .arg(path, folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return {};
}

// The folder entry that a save to a path creates or replaces.
struct SavedEntry {
    QString folder; // as reached; its links are resolved when folders are compared
    QString name;
};

// A save writes through links to the file they lead to, and through a dangling link creates
// the file it names, so the links of the file itself are followed as far as they go. std::nullopt
// when the path names no entry of a folder (a trailing "/", ".", "..") or its links loop.
std::optional<SavedEntry> savedEntry(const QString &path)
{
    constexpr int MaxLinkHops = 40; // as the system's own limit
    QString current = QDir::isAbsolutePath(path) ? path : QDir::current().filePath(path);
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        const qsizetype slash = current.lastIndexOf(u'/');
        SavedEntry entry{slash <= 0 ? QStringLiteral("/") : current.left(slash), current.mid(slash + 1)};
        if (entry.name.isEmpty() || entry.name == u"." || entry.name == u"..")
            return std::nullopt;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(current).constData(), target, sizeof target);
        if (length < 0)
            return entry; // no link: this entry is what the save creates or replaces
        const QString leadsTo = QFile::decodeName(QByteArray(target, static_cast<int>(length)));
        // Joined without tidying: ".." after a linked folder must be left to the system.
        current = QDir::isAbsolutePath(leadsTo) ? leadsTo : entry.folder + u'/' + leadsTo;
    }
    return std::nullopt;
}

// The same folder, however each path reaches it (links, "..", another case on a file system
// that ignores it): compared by device and node.
bool sameFolder(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 && S_ISDIR(first.st_mode) &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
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
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (problem)
            *problem = QStringLiteral("cannot create the folder of %1").arg(path);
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
    const QString base = configured.isEmpty()
                             ? QDir(dataParent()).filePath(QStringLiteral("生产文件"))
                             : QFileInfo(settings).dir().absoluteFilePath(configured);
    FolderResult result{QDir::cleanPath(base), QString()};
    if (!subFolder.isEmpty()) {
        const QString sub = QDir::cleanPath(subFolder);
        if (QDir::isAbsolutePath(sub) || sub == u".." || sub.startsWith(u"../")) {
            result.error = QStringLiteral("the production sub-folder %1 lies outside %2").arg(subFolder, result.path);
            return result;
        }
        result.path = QDir::cleanPath(result.path + u'/' + sub);
    }
    if (!QDir::isAbsolutePath(result.path))
        result.path = QDir(result.path).absolutePath();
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
    // refreshed whenever it differs from the compiled-in bytes.
    const QString copy = QDir(cacheFolder()).filePath(name);
    if (readOptionalFile(copy) == compiled)
        return copy;
    QString why;
    if (!QDir().mkpath(cacheFolder()) || !writeWhole(copy, *compiled, &why)) {
        warnOnce(QStringLiteral("cannot copy the resource %1 to the cache: %2").arg(name, why.isEmpty() ? cacheFolder() : why));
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
    const std::optional<SavedEntry> entry = savedEntry(path);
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
