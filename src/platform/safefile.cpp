#include "platform/safefile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {
namespace {

std::function<int(int)> &folderSync()
{
    static std::function<int(int)> sync;
    return sync;
}

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QByteArray native(const QString &path) { return QFile::encodeName(path); }

QString failure(const QString &path, const QString &why)
{
    return QStringLiteral("\"%1\": %2").arg(path, why);
}

bool refuse(QString *error, const QString &path, const QString &why)
{
    if (error)
        *error = failure(path, why);
    return false;
}

Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::RegularFile;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISCHR(mode))
        return Kind::CharacterDevice;
    if (S_ISBLK(mode))
        return Kind::BlockDevice;
    return Kind::Socket;
}

// Why a path that is no regular file cannot be opened as one.
QString notRegularText(Kind kind, const QString &cause)
{
    switch (kind) {
    case Kind::Nothing: return QStringLiteral("no such file");
    case Kind::Unreachable: return cause;
    default: return QStringLiteral("%1, not a regular file").arg(kindName(kind));
    }
}

// Opens the regular file at path for reading without ever blocking: the kind is checked before
// the open (a FIFO or device is never opened at all) and again on the open descriptor, in case
// the entry changed in between.
int openRegular(const QString &path, struct stat *st, QString *error)
{
    QString cause;
    const Kind kind = kindAt(path, &cause);
    if (kind != Kind::RegularFile) {
        refuse(error, path, notRegularText(kind, cause));
        return -1;
    }
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(error, path, errnoText(errno));
        return -1;
    }
    QString why;
    if (::fstat(fd, st) != 0)
        why = errnoText(errno);
    else if (!S_ISREG(st->st_mode))
        why = notRegularText(kindOfMode(st->st_mode), {});
    if (!why.isEmpty()) {
        ::close(fd);
        refuse(error, path, why);
        return -1;
    }
    return fd;
}

bool readInto(int fd, QByteArray &buffer, QString *why)
{
    qsizetype done = 0;
    while (done < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + done, size_t(buffer.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = errnoText(errno);
            return false;
        }
        if (n == 0)
            break;
        done += n;
    }
    buffer.truncate(done);
    return true;
}

bool writeAll(int fd, const QByteArray &bytes, QString *why)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *why = n < 0 ? errnoText(errno) : QStringLiteral("short write");
            return false;
        }
        done += n;
    }
    return true;
}

// A new, empty file beside target with a name nobody else uses; -1 with the reason on failure.
int createBeside(const SavedEntry &target, QString *temporary, QString *why)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.name)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        *temporary = SavedEntry{target.folder, name}.path();
        const int fd = ::open(native(*temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            *why = errnoText(errno);
            return -1;
        }
    }
    *why = QStringLiteral("no free temporary name");
    return -1;
}

// ".<name>.<8 hex digits>.tmp", as createBeside names them.
bool isTemporaryNameOf(const QByteArray &entry, const QByteArray &prefix)
{
    static const QByteArray suffix = QByteArrayLiteral(".tmp");
    constexpr qsizetype digits = 8;
    if (entry.size() != prefix.size() + digits + suffix.size() || !entry.startsWith(prefix) || !entry.endsWith(suffix))
        return false;
    const QByteArray middle = entry.mid(prefix.size(), digits);
    return std::all_of(middle.begin(), middle.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A save killed between creating its temporary file and the rename (power loss, kill -9)
// leaves that file behind for ever. The next save of the same name removes such leftovers:
// only regular files named exactly as its temporary files, and only once they have not changed
// for StaleTemporaryAge, so a save still running (another instance) keeps its own.
void removeStaleTemporaries(const SavedEntry &target)
{
    const QByteArray prefix = native(QStringLiteral(".%1.").arg(target.name));
    DIR *folder = ::opendir(native(target.folder).constData());
    if (!folder)
        return;
    const time_t now = ::time(nullptr);
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (!isTemporaryNameOf(name, prefix))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime > StaleTemporaryAge.count())
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

int syncFolder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = folderSync() ? folderSync()(fd) : ::fsync(fd);
    const int err = errno;
    ::close(fd);
    errno = err;
    // A file system that cannot sync folders has nothing to sync.
    if (result != 0 && err == EINVAL)
        return 0;
    return result;
}

// A save by another user than the file's (the superuser, say) leaves the file with the owner and
// group it had; the mode is set after this, as a change of owner may clear its set-id bits.
void keepOwner(int fd, const struct stat &old)
{
    // Where the owner cannot be given, the group may still be, by an owner who belongs to it.
    // Where neither can, the new file is the process's own, as any file it makes, and the save
    // goes on.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        return;
}

// Why the system cannot resolve the folder of a save.
QString unresolvedFolder(const QString &folder, int err)
{
    if (err == ENOENT)
        return QStringLiteral("the folder \"%1\" does not exist").arg(folder);
    return QStringLiteral("the folder \"%1\" cannot be reached: %2").arg(folder, errnoText(err));
}

} // namespace

QString folderAsWritten(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString SavedEntry::path() const
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

std::optional<SavedEntry> savedEntry(const QString &path, QString *error)
{
    constexpr int MaxLinkHops = 40; // as the system's own limit
    if (path.isEmpty()) {
        refuse(error, path, QStringLiteral("no path"));
        return std::nullopt;
    }
    QString current = path;
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        const QString folder = folderAsWritten(current);
        const QString name = current.mid(current.lastIndexOf(u'/') + 1);
        if (name.isEmpty() || name == u"." || name == u"..") {
            refuse(error, path, QStringLiteral("names a folder, not a file"));
            return std::nullopt;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(native(current).constData(), target, sizeof target);
        if (length >= 0) {
            const QString leadsTo = QFile::decodeName(QByteArray(target, static_cast<qsizetype>(length)));
            // Joined without tidying: ".." after a linked folder is the system's to resolve.
            current = leadsTo.startsWith(u'/') ? leadsTo : folder + u'/' + leadsTo;
            continue;
        }
        // No link (or nothing there): this entry is what the save creates or replaces, in the
        // folder the system reaches by the text as written.
        char resolved[PATH_MAX];
        if (!::realpath(native(folder).constData(), resolved)) {
            refuse(error, path, unresolvedFolder(folder, errno));
            return std::nullopt;
        }
        struct stat st {};
        if (::stat(resolved, &st) != 0) {
            refuse(error, path, unresolvedFolder(folder, errno));
            return std::nullopt;
        }
        if (!S_ISDIR(st.st_mode)) {
            refuse(error, path, QStringLiteral("the folder \"%1\" is %2, not a folder").arg(folder, kindName(kindOfMode(st.st_mode))));
            return std::nullopt;
        }
        return SavedEntry{QFile::decodeName(resolved), name};
    }
    refuse(error, path, kindName(Kind::LinkLoop));
    return std::nullopt;
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(native(a).constData(), &first) == 0 && ::stat(native(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool makeFolders(const QString &folder, QString *why, const std::function<bool(const QString &, QString *)> &mayMake)
{
    const auto stop = [&](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    if (folder.isEmpty())
        return stop(QStringLiteral("no folder"));
    // Each component joined to the text before it as written; repeated separators mean nothing
    // to the system and are passed over.
    QString walked = folder.startsWith(u'/') ? QStringLiteral("/") : QString();
    QStringList missing;
    for (const QString &part : folder.split(u'/', Qt::SkipEmptyParts)) {
        const QString next = walked.isEmpty() ? part : walked.endsWith(u'/') ? walked + part : walked + u'/' + part;
        if (!missing.isEmpty()) {
            // The system would look for "." or ".." in a folder that is not there: nothing it
            // could resolve, and making the folder first would make one the path only passes through.
            if (part == u"." || part == u"..")
                return stop(QStringLiteral("%1 does not exist, so %2 cannot be resolved").arg(missing.constFirst(), next));
            missing << next;
        } else {
            QString cause;
            const Kind kind = kindAt(next, &cause);
            if (kind == Kind::Nothing)
                missing << next;
            else if (kind == Kind::Unreachable)
                return stop(QStringLiteral("%1: %2").arg(next, cause));
            else if (kind != Kind::Folder)
                return stop(QStringLiteral("%1 is %2, not a folder").arg(next, kindName(kind)));
        }
        walked = next;
    }
    for (const QString &made : missing) {
        if (mayMake && !mayMake(made, why))
            return false;
        if (::mkdir(native(made).constData(), 0777) != 0) {
            const int err = errno;
            if (!(err == EEXIST && kindAt(made) == Kind::Folder))
                return stop(QStringLiteral("%1: %2").arg(made, errnoText(err)));
        }
    }
    return true;
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Nothing: return QStringLiteral("nothing");
    case Kind::RegularFile: return QStringLiteral("a regular file");
    case Kind::Folder: return QStringLiteral("a folder");
    case Kind::Fifo: return QStringLiteral("a FIFO");
    case Kind::CharacterDevice: return QStringLiteral("a character device");
    case Kind::BlockDevice: return QStringLiteral("a block device");
    case Kind::Socket: return QStringLiteral("a socket");
    case Kind::LinkLoop: return QStringLiteral("a link loop");
    case Kind::DanglingLink: return QStringLiteral("a dangling link");
    case Kind::Unreachable: return QStringLiteral("unreachable");
    }
    return {};
}

Kind kindAt(const QString &path, QString *cause)
{
    if (path.isEmpty()) {
        if (cause)
            *cause = QStringLiteral("no path");
        return Kind::Unreachable;
    }
    const QByteArray name = native(path);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0)
        return kindOfMode(st.st_mode);
    const int err = errno;
    if (err == ELOOP)
        return Kind::LinkLoop;
    if (err == ENOENT) {
        struct stat link {};
        return ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode) ? Kind::DanglingLink : Kind::Nothing;
    }
    if (cause)
        *cause = errnoText(err);
    return Kind::Unreachable;
}

namespace {

// readStart and readWhole: wholeOnly refuses a file larger than maxBytes before reading it.
std::optional<QByteArray> readRegular(const QString &path, int64_t maxBytes, bool wholeOnly, QString *error,
                                      int64_t *fileSize)
{
    const auto tooLarge = [&](int64_t size) {
        refuse(error, path, QStringLiteral("%1 bytes, more than the %2 this file may hold").arg(size).arg(maxBytes));
        return std::nullopt;
    };
    // The copies compiled into the program are its own, and always plain bytes.
    if (path.startsWith(QStringLiteral(":/"))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly)) {
            refuse(error, path, QStringLiteral("no such file"));
            return std::nullopt;
        }
        if (fileSize)
            *fileSize = resource.size();
        if (wholeOnly && resource.size() > maxBytes)
            return tooLarge(resource.size());
        return resource.read(std::max<int64_t>(0, maxBytes));
    }
    struct stat st {};
    const int fd = openRegular(path, &st, error);
    if (fd < 0)
        return std::nullopt;
    if (fileSize)
        *fileSize = st.st_size;
    if (wholeOnly && st.st_size > maxBytes) {
        ::close(fd);
        return tooLarge(st.st_size);
    }
    // Never past the size seen: a file that grows meanwhile cannot draw the read on.
    QByteArray bytes(qsizetype(std::max<int64_t>(0, std::min<int64_t>(maxBytes, st.st_size))), Qt::Uninitialized);
    QString why;
    const bool read = readInto(fd, bytes, &why);
    ::close(fd);
    if (!read) {
        refuse(error, path, why);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readStart(const QString &path, int64_t maxBytes, QString *error, int64_t *fileSize)
{
    return readRegular(path, maxBytes, false, error, fileSize);
}

std::optional<QByteArray> readWhole(const QString &path, int64_t maxBytes, QString *error)
{
    return readRegular(path, maxBytes, true, error, nullptr);
}

bool holds(const QString &path, const QByteArray &bytes)
{
    struct stat st {};
    const int fd = openRegular(path, &st, nullptr);
    if (fd < 0)
        return false;
    bool same = st.st_size == bytes.size();
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (qsizetype offset = 0; same && offset < bytes.size();) {
        piece.resize(std::min<qsizetype>(64 * 1024, bytes.size() - offset));
        QString why;
        if (!readInto(fd, piece, &why) || piece.isEmpty() ||
            std::memcmp(piece.constData(), bytes.constData() + offset, size_t(piece.size())) != 0)
            same = false;
        offset += piece.size();
    }
    ::close(fd);
    return same;
}

bool isWriteProtected(const QString &path)
{
    const QByteArray name = native(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (::geteuid() == 0)
        return (st.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

namespace {

// What mayReplace judges, and the entry a save then writes: one resolution for both.
std::optional<SavedEntry> replaceableEntry(const QString &path, QString *error)
{
    QString cause;
    const Kind kind = kindAt(path, &cause);
    if (kind == Kind::RegularFile && isWriteProtected(path)) {
        refuse(error, path, QStringLiteral("the file is write-protected"));
        return std::nullopt;
    }
    if (kind == Kind::Nothing || kind == Kind::RegularFile)
        return savedEntry(path, error);
    refuse(error, path,
           kind == Kind::Unreachable ? cause : QStringLiteral("%1; only a regular file is replaced").arg(kindName(kind)));
    return std::nullopt;
}

} // namespace

bool mayReplace(const QString &path, QString *error)
{
    return replaceableEntry(path, error).has_value();
}

bool replace(const QString &path, const QByteArray &bytes, QString *error)
{
    // The one entry the checks judged: never the path tidied as text.
    const std::optional<SavedEntry> entry = replaceableEntry(path, error);
    if (!entry)
        return false;
    const QString target = entry->path();
    const QString &folder = entry->folder;

    removeStaleTemporaries(*entry);
    QString temporary;
    QString why;
    const int fd = createBeside(*entry, &temporary, &why);
    if (fd < 0)
        return refuse(error, path, QStringLiteral("cannot create a file in %1: %2").arg(folder, why));
    const auto abandon = [&](const QString &reason) {
        ::close(fd);
        ::unlink(native(temporary).constData());
        return refuse(error, path, reason);
    };
    struct stat old {};
    if (::stat(native(target).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
        keepOwner(fd, old);
        ::fchmod(fd, old.st_mode & 07777);
    }
    if (!writeAll(fd, bytes, &why))
        return abandon(QStringLiteral("cannot write: %1").arg(why));
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("cannot sync: %1").arg(errnoText(errno)));
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(native(temporary).constData());
        return refuse(error, path, QStringLiteral("cannot write: %1").arg(errnoText(err)));
    }
    if (::rename(native(temporary).constData(), native(target).constData()) != 0) {
        const int err = errno;
        ::unlink(native(temporary).constData());
        return refuse(error, path, QStringLiteral("cannot replace: %1").arg(errnoText(err)));
    }
    // Until the folder is synced the rename lives only in memory: a power loss could bring the
    // old file back or lose a new one although the save was reported as done.
    if (syncFolder(folder) != 0)
        return refuse(error, path, QStringLiteral("cannot sync the folder %1: %2").arg(folder, errnoText(errno)));
    return true;
}

void setFolderSyncForTests(std::function<int(int fd)> sync)
{
    folderSync() = std::move(sync);
}

} // namespace safefile
