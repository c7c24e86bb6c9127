// The converter's two files: the HEX file it reads and the text file it writes.
#include "factory/softconvert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace modSoftConvert {

namespace {

std::optional<QByteArray> refused(const QString &path, const QString &why, QString *error)
{
    if (error)
        *error = path + QStringLiteral(": ") + why;
    return std::nullopt;
}

bool failed(const QString &path, const QString &why, QString *error)
{
    if (error)
        *error = path + QStringLiteral(": ") + why;
    return false;
}

// Makes a rename in the folder durable.
QString SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const int synced = ::fsync(fd);
    const int cause = errno;
    ::close(fd);
    return synced == 0 ? QString() : QString::fromLocal8Bit(std::strerror(cause));
}

} // namespace

std::optional<QByteArray> ReadHexFile(const QString &path, QString *error)
{
    // Looked at before it is opened: opening a FIFO or a device could block or never end.
    const QFileInfo info(path);
    if (!info.exists())
        return refused(path, QStringLiteral("no such file"), error);
    if (!info.isFile())
        return refused(path, QStringLiteral("not a regular file"), error);
    if (info.size() > MaxHexFileBytes)
        return refused(path, QStringLiteral("%1 bytes, more than a HEX file of the radio's memory can hold (%2)")
                                 .arg(info.size())
                                 .arg(MaxHexFileBytes),
                       error);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(path, file.errorString(), error);
    // Read one byte past the limit, in case the file grew since it was looked at.
    QByteArray bytes = file.read(MaxHexFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(path, file.errorString(), error);
    if (bytes.size() > MaxHexFileBytes)
        return refused(path, QStringLiteral("more than %1 bytes").arg(MaxHexFileBytes), error);
    return bytes;
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty())
        return failed(path, QStringLiteral("names a folder, not a file"), error);
    if (info.exists() && !info.isFile())
        return failed(path, QStringLiteral("not a regular file"), error);
    // A link keeps pointing where it did: the file it leads to is replaced.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(path, QStringLiteral("the folder %1 cannot be made").arg(folder), error);

    // Unbuffered, so a short write (disk full, size limit) shows in write()'s count.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(path, out.errorString(), error);
    if (out.write(bytes) != bytes.size()) {
        const QString why = out.error() != QFileDevice::NoError ? out.errorString() : QStringLiteral("short write");
        out.cancelWriting();
        return failed(path, why, error);
    }
    if (!out.commit())
        return failed(path, out.errorString(), error);
    const QString unsynced = SyncFolder(folder);
    if (!unsynced.isEmpty())
        return failed(path, QStringLiteral("written, but the folder %1 could not be synced: %2").arg(folder, unsynced), error);
    return true;
}

} // namespace modSoftConvert
