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

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

// The installed places in lookup order, the compiled-in copy not included.
QStringList installedCandidates(const QString &name)
{
    QStringList candidates{QDir(programFolder()).filePath(name), QDir(shareFolder()).filePath(name)};
    if (overridden(&FolderOverrides::share, "RADIO_SHARE_DIR").isEmpty()) {
        const QString systemCopy =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("radioprog/") + name);
        if (!systemCopy.isEmpty())
            candidates << systemCopy;
    }
    return candidates;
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

// Where path leads once links are followed: the file itself when it exists, else its name in
// its folder; "" when not even the folder exists.
QString resolvedPlace(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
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
    // new files too.
    const QFileInfo settings(QDir(programFolder()).filePath(settingsName));
    const QFileInfo folder(programFolder());
    return settings.isFile() && settings.isWritable() && folder.isWritable();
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

bool isProgramFile(const QString &path)
{
    const QString place = resolvedPlace(path);
    if (place.isEmpty())
        return false;
    if (place == resolvedPlace(settingsFilePath()))
        return true;
    // A shipped resource's name in a folder the lookup reads it from, or in the cache its
    // compiled-in copy is refreshed into.
    const QString name = QFileInfo(place).fileName();
    if (!QFileInfo::exists(compiledInPath(name)))
        return false;
    QStringList places = installedCandidates(name);
    places << QDir(cacheFolder()).filePath(name);
    return std::any_of(places.cbegin(), places.cend(),
                       [&](const QString &candidate) { return resolvedPlace(candidate) == place; });
}

} // namespace paths
