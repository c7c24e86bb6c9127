#pragma once
// The one rule for every file the program opens by path: it must be a regular file once links
// are followed. Anything else (a FIFO, a device, a folder, a link loop, a dangling link) is
// refused with its path and kind before anything could block on it, and no read goes past the
// size its caller can use. A save replaces only a regular file the user has not write-protected,
// or nothing, through a new file beside it that is synced, renamed over the old one, and made
// durable by syncing the folder.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace safefile {

// What lies at a path, links followed.
enum class Kind {
    Nothing,         // no entry at all
    RegularFile,
    Folder,
    Fifo,
    CharacterDevice,
    BlockDevice,
    Socket,
    LinkLoop,        // links that lead back to themselves
    DanglingLink,    // a link to nothing
    Unreachable,     // the path cannot be looked at (permission, a file where a folder should be)
};

// "a FIFO", "a character device", ... for messages.
QString kindName(Kind kind);
// Looks without opening; *cause gets the system's reason for Unreachable.
Kind kindAt(const QString &path, QString *cause = nullptr);

// At most maxBytes from the start of the regular file at path; the file's whole size in
// *fileSize. Refused without blocking (std::nullopt, "<path>: <why>" in *error) when path is
// not a regular file or cannot be read. *fileSize is set as soon as the file is open, so a
// caller that starts it at -1 tells a refused open from a failed read. A path starting with
// ":/" names a copy compiled into the program and is read as one.
std::optional<QByteArray> readStart(const QString &path, int64_t maxBytes, QString *error = nullptr,
                                    int64_t *fileSize = nullptr);
// The whole regular file at path, refused like readStart and also when it holds more than
// maxBytes.
std::optional<QByteArray> readWhole(const QString &path, int64_t maxBytes, QString *error = nullptr);

// True when the regular file at path holds exactly bytes; read in pieces and compared, never
// kept whole, and false for anything that is no regular file.
bool holds(const QString &path, const QByteArray &bytes);

// The folder of path as written, never tidied: the text left of its last "/" ("." for a bare name,
// "/" for a name at the root). Whatever ".." or link it holds is left for the system to resolve.
QString folderAsWritten(const QString &path);

// The folder entry a save to a path creates or replaces, as the system resolves that path.
struct SavedEntry {
    QString folder; // as the system resolves it: absolute, no link, no "." or ".." left
    QString name;
    QString path() const; // folder and name joined
};

// The entry a save to path creates or replaces. Its own links are followed as far as they go (a
// dangling one to what it would create), then its folder - the text left of the last "/", never
// tidied, so ".." after a link or a missing folder is left to the system - is resolved by the
// system. Every check of a save and the save itself judge this one entry. std::nullopt, with
// "\"<path>\": <why>" in *error, when path names no entry of a folder (it ends in "/", "." or
// ".."), its links loop, or the system cannot resolve its folder (missing, no folder, unreachable):
// the cause says so.
std::optional<SavedEntry> savedEntry(const QString &path, QString *error = nullptr);

// True when both paths reach one and the same existing file or folder, however each reaches it
// (links, "..", another case): compared by device and node as the system resolves them.
bool sameFile(const QString &a, const QString &b);

// Makes every missing folder of `folder`, taking its components left to right as written, never
// tidied: the system resolves each link and ".." where it stands. A "." or ".." after a missing
// folder cannot be resolved by the system, so it is refused before anything is made, as is
// anything but a folder in the way. mayMake, when given, is asked about each folder just before it
// is made (its parent exists then, so it resolves) and may refuse it with *why. On failure: false
// and in *why what stopped it, naming the folder; folders made before a later failure stay.
bool makeFolders(const QString &folder, QString *why,
                 const std::function<bool(const QString &folder, QString *why)> &mayMake = {});

// Refused with "<path>: <why>" in *error unless a save may replace what lies at path: nothing,
// in a folder the system resolves (see savedEntry), or a regular file (through links) that is not
// write-protected (see isWriteProtected).
bool mayReplace(const QString &path, QString *error = nullptr);

// True when the user took the write permission away from the regular file at path (through
// links): the rename of a save would replace it all the same, as long as the folder is writable,
// so every save asks this first. For the superuser, whom permission bits never stop, the owner's
// write bit decides: a file its owner made read-only was protected on purpose. For anybody else
// the system decides, as it would for a write into the file.
bool isWriteProtected(const QString &path);

// A temporary file of a save that has not changed for this long belongs to no running save.
inline constexpr std::chrono::seconds StaleTemporaryAge{60};

// Replaces the file at path with bytes in one step, as mayReplace allows (a write-protected file
// is refused with "the file is write-protected" and left as it is). What is written is the entry
// savedEntry gives: a link keeps pointing where it did and the file it leads to is replaced. An
// existing file keeps its permission bits, and its owner and group where the process may give
// them (a save by the superuser leaves a user's file the user's; where they cannot be given, the
// save goes on as the process's own file). The new bytes go first into
// ".<name>.<8 hex digits>.tmp" beside the file; leftovers of that name from killed saves (regular
// files older than StaleTemporaryAge) are removed first, and nothing else is. On failure: false,
// "<path>: <why>" in *error, and the old file as it was - except
// when only the final folder sync fails, which is reported as a failed save all the same because
// the new file may not survive a power loss.
bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The call that syncs a folder after a rename (fsync by default); tests replace it to see that
// it runs after the rename and that its failure fails the save. An empty function restores it.
void setFolderSyncForTests(std::function<int(int fd)> sync);

} // namespace safefile
