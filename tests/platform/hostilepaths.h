#pragma once
// What a careless user or a broken machine leaves where the program expects a file: a FIFO, a
// device, a folder, a link loop, a dangling link, a huge sparse file. Each is made in a folder
// of the test's own, and every case runs under a time limit, so a reader that blocks fails its
// test instead of stalling the run.
#include "hanglimit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hostile {

struct Entry {
    QString label;      // for the trace
    QString path;
    QString kind;       // the word a refusal must name
    QString skipReason; // not made on this machine, and why
};

// Something at path that is no regular file, in a form a test can compare before and after:
// its type, its device number and, for a link, where it points.
inline QString fingerprint(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    QString print = QStringLiteral("mode %1 rdev %2 size %3").arg(st.st_mode, 0, 8).arg(st.st_rdev).arg(st.st_size);
    if (S_ISLNK(st.st_mode))
        print += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    return print;
}

inline QString systemError(const char *call)
{
    return QString::fromLatin1(call) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// One kind of thing that must be refused: what it is, the word a refusal names, and how to make
// it at a path ("" when made, else why not).
struct Kind {
    const char *label;
    const char *kind;
    QString (*make)(const QByteArray &path);
};

inline const std::vector<Kind> &refusedKinds()
{
    static const std::vector<Kind> kinds{
        {"FIFO", "FIFO",
         [](const QByteArray &p) { return ::mkfifo(p.constData(), 0644) == 0 ? QString() : systemError("mkfifo"); }},
        {"link to /dev/zero", "character device",
         [](const QByteArray &p) { return ::symlink("/dev/zero", p.constData()) == 0 ? QString() : systemError("symlink"); }},
        {"character device node", "character device",
         [](const QByteArray &p) {
             return ::mknod(p.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 ? QString() : systemError("mknod refused here");
         }},
        {"folder", "folder", [](const QByteArray &p) { return ::mkdir(p.constData(), 0755) == 0 ? QString() : systemError("mkdir"); }},
        {"link loop", "link loop",
         [](const QByteArray &p) { return ::symlink(p.constData(), p.constData()) == 0 ? QString() : systemError("symlink"); }},
        {"dangling link", "dangling link",
         [](const QByteArray &p) {
             return ::symlink((p + ".nowhere").constData(), p.constData()) == 0 ? QString() : systemError("symlink");
         }},
    };
    return kinds;
}

// Makes one thing of that kind at path.
inline Entry makeEntry(const Kind &kind, const QString &path)
{
    return Entry{QString::fromLatin1(kind.label), path, QString::fromLatin1(kind.kind), kind.make(QFile::encodeName(path))};
}

// One thing of every kind, named `<stem>-<n><suffix>` in folder.
inline std::vector<Entry> makeRefusedEntries(const QString &folder, const QString &stem, const QString &suffix = {})
{
    std::vector<Entry> entries;
    for (const Kind &kind : refusedKinds())
        entries.push_back(makeEntry(kind, QDir(folder).filePath(QStringLiteral("%1-%2%3").arg(stem).arg(entries.size()).arg(suffix))));
    return entries;
}

// True, with the reason printed, when the entry could not be made on this machine.
inline bool skipped(const Entry &entry)
{
    if (entry.skipReason.isEmpty())
        return false;
    std::printf("skipped the %s row: %s\n", qPrintable(entry.label), qPrintable(entry.skipReason));
    return true;
}

// A sparse file of the given size whose first bytes are start.
inline bool makeSparseFile(const QString &path, const QByteArray &start, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size);
}

// Runs work on the calling thread (windows must be made on theirs) while a watchdog waits. A
// case that has not ended within the limit hangs: the watchdog ends the test process with a
// failure, as a thread stuck in a system call cannot be taken back.
inline void withinTimeLimit(const QString &label, const std::function<void()> &work,
                            std::chrono::milliseconds limit = HangLimit)
{
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    const std::string name = label.toStdString();
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> guard(lock);
        if (!finished.wait_for(guard, limit, [&] { return done; })) {
            std::fprintf(stderr, "FAILED: \"%s\" did not finish within %lld ms: it hangs\n", name.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    work();
    {
        const std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
}

} // namespace hostile
