#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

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

std::optional<QByteArray> bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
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
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    if (problem)
        *problem = path + QStringLiteral(": ") + out.errorString();
    return false;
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
    if (!QDir().mkpath(cacheFolder()) || !writeWhole(copy, *compiled, nullptr))
        return {};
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
