#include "platform/paths.h"

#include "platform/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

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

bool isReadableFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

// Through the file rule (a regular file, at most ResourceSizeCap bytes), so a FIFO or device
// where a resource should be cannot hang or flood the program; a refusal is logged with its path
// and kind.
std::optional<QByteArray> bytesOf(const QString &path)
{
    QString why;
    std::optional<QByteArray> bytes = safefile::readWhole(path, ResourceSizeCap, &why);
    if (!bytes && safefile::kindAt(path) != safefile::Kind::Nothing)
        qCWarning(lcPaths).noquote() << "resource refused:" << why;
    return bytes;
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

} // namespace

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
    if (portableMode())
        return QDir(programFolder()).filePath(QStringLiteral("Data"));
    const QString data = overridden(&FolderOverrides::data, "RADIO_DATA_DIR");
    const QString base = data.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : data;
    return QDir(base).filePath(QStringLiteral("Data"));
}

QString findResource(const QString &name)
{
    if (!isBareFileName(name))
        return {};
    for (const QString &candidate : installedCandidates(name)) {
        if (isReadableFile(candidate))
            return candidate;
    }
    const std::optional<QByteArray> compiled = bytesOf(compiledInPath(name));
    if (!compiled)
        return {};
    // Callers that need a real file (pictures, file dialogs, the data-file reader) get a copy,
    // refreshed whenever it differs from the compiled-in bytes.
    const QString copy = QDir(cacheFolder()).filePath(name);
    if (bytesOf(copy) == compiled)
        return copy;
    QString why;
    if (!QDir().mkpath(cacheFolder()) || !writeWhole(copy, *compiled, &why)) {
        qCWarning(lcPaths).noquote() << "cannot copy the resource" << name << "to the cache:"
                                     << (why.isEmpty() ? cacheFolder() : why);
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
            if (std::optional<QByteArray> bytes = bytesOf(candidate))
                return bytes;
        }
    }
    return bytesOf(compiledInPath(name));
}

} // namespace paths
