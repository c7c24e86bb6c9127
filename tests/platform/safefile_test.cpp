#include "platform/safefile.h"

#include "platform/hostilepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class SafeFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    void TearDown() override { safefile::setFolderSyncForTests({}); }
};

} // namespace

// Reads and saves refuse everything that is not a regular file, name its kind and path, return
// at once and leave the entry as it was.
TEST_F(SafeFile, RefusesWhatIsNoRegularFileWithoutBlockingOrChangingIt)
{
    for (const hostile::Entry &entry : hostile::makeRefusedEntries(dir.path(), QStringLiteral("target"))) {
        SCOPED_TRACE(entry.label.toStdString());
        if (hostile::skipped(entry))
            continue;
        const QString before = hostile::fingerprint(entry.path);
        hostile::withinTimeLimit(entry.label, [&] {
            QString readError, wholeError, saveError;
            EXPECT_FALSE(safefile::readStart(entry.path, 100, &readError));
            EXPECT_FALSE(safefile::readWhole(entry.path, 100, &wholeError));
            EXPECT_FALSE(safefile::replace(entry.path, "new", &saveError));
            for (const QString &error : {readError, wholeError, saveError}) {
                EXPECT_TRUE(error.contains(entry.kind)) << error.toStdString();
                EXPECT_TRUE(error.contains(entry.path)) << error.toStdString();
            }
        });
        EXPECT_EQ(hostile::fingerprint(entry.path), before);
    }
    // Nothing was left behind by the refused saves.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A huge file is read only as far as asked, and refused whole when over the limit.
TEST_F(SafeFile, ReadsStopAtTheLimitOfAHugeFile)
{
    const QString huge = path(QStringLiteral("huge.bin"));
    ASSERT_TRUE(hostile::makeSparseFile(huge, "head", qint64(1) << 30));
    hostile::withinTimeLimit(QStringLiteral("huge file"), [&] {
        int64_t size = 0;
        const std::optional<QByteArray> start = safefile::readStart(huge, 6, nullptr, &size);
        ASSERT_TRUE(start);
        EXPECT_EQ(*start, QByteArray("head\0\0", 6));
        EXPECT_EQ(size, int64_t(1) << 30);
        QString error;
        EXPECT_FALSE(safefile::readWhole(huge, 1024 * 1024, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("1073741824"))) << error.toStdString();
    });
    EXPECT_EQ(QFileInfo(huge).size(), qint64(1) << 30);
}

// A save through a link replaces the file the link leads to, keeps the link and the file's
// permission bits, and creates a missing file.
TEST_F(SafeFile, ReplacesThroughALinkAndKeepsPermissions)
{
    put(path(QStringLiteral("real.def")), "old");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("real.def")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("real.def")), path(QStringLiteral("link.def"))));

    QString error;
    ASSERT_TRUE(safefile::replace(path(QStringLiteral("link.def")), "new", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("link.def"))).isSymLink());
    EXPECT_EQ(contentsOf(path(QStringLiteral("real.def"))), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path(QStringLiteral("real.def"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(safefile::replace(path(QStringLiteral("fresh.def")), "made", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(path(QStringLiteral("fresh.def"))), QByteArray("made"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("fresh.def"), QStringLiteral("link.def"), QStringLiteral("real.def")}));
}

// A file the user took the write permission away from is never replaced, although its folder
// would let the rename of a save through: not directly, not through a link, whatever the mode
// (also as the superuser, whom the bits do not stop). Its bytes and bits stay, nothing is left
// beside it, and the refusal names the path and why. A file its owner may write is replaced.
TEST_F(SafeFile, AWriteProtectedFileIsLeftAsItIs)
{
    const QString target = path(u"radio.QN52"_qs);
    const QString link = path(u"link.QN52"_qs);
    ASSERT_TRUE(QFile::link(target, link));
    const auto mode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(target).constData(), &st);
        return st.st_mode & 07777;
    };
    const struct {
        mode_t mode;
        bool isProtected;
    } cases[] = {{0444, true}, {0400, true}, {0555, true}, {0466, true}, {0644, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        ::chmod(QFile::encodeName(target).constData(), 0600); // writable again for the fixture
        put(target, "user's bytes");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
        EXPECT_EQ(safefile::isWriteProtected(target), c.isProtected);
        for (const QString &through : {target, link}) {
            QString mayError, error;
            EXPECT_EQ(safefile::mayReplace(through, &mayError), !c.isProtected);
            EXPECT_EQ(safefile::replace(through, "new", &error), !c.isProtected);
            if (!c.isProtected)
                continue;
            for (const QString &refusal : {mayError, error})
                EXPECT_EQ(refusal, QStringLiteral("\"%1\": the file is write-protected").arg(through));
            EXPECT_EQ(contentsOf(target), QByteArray("user's bytes"));
        }
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(contentsOf(target), QByteArray(c.isProtected ? "user's bytes" : "new"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{u"link.QN52"_qs, u"radio.QN52"_qs}));
    }
}

// The folder is synced once the new file stands under its name, and a failed folder sync fails
// the save: a save reported as done must survive a power loss.
TEST_F(SafeFile, SyncsTheFolderAfterTheRenameAndReportsAFailedSync)
{
    const QString target = path(QStringLiteral("data.def"));
    put(target, "old");
    QByteArray seenAtSync;
    int syncs = 0;
    safefile::setFolderSyncForTests([&](int) {
        ++syncs;
        seenAtSync = contentsOf(target);
        return 0;
    });
    ASSERT_TRUE(safefile::replace(target, "new"));
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(seenAtSync, QByteArray("new"));

    safefile::setFolderSyncForTests([](int) {
        errno = EIO;
        return -1;
    });
    QString error;
    EXPECT_FALSE(safefile::replace(target, "newer", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("sync"))) << error.toStdString();
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
}

namespace {
// Marks an entry (a link itself, not what it leads to) as last changed the given time ago, as a
// save killed that long ago leaves its file.
void ageBy(const QString &path, std::chrono::seconds age)
{
    timespec times[2]{};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - age.count();
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0) << path.toStdString();
}
} // namespace

// Saves killed between their temporary file and the rename leave ".<name>.<8 hex>.tmp" behind.
// The next save of that name removes those older than a minute and nothing else: not a fresh one
// (a save still running), not another file's, not a near miss of the name, not a link or folder.
TEST_F(SafeFile, ASaveRemovesStaleTemporaryFilesOfItsNameOnly)
{
    const auto old = safefile::StaleTemporaryAge + std::chrono::seconds(60);
    const QStringList stale{u".radio.QN52.0123abcd.tmp"_qs, u".radio.QN52.ffffffff.tmp"_qs};
    const QStringList kept{
        u".radio.QN52.89abcdef.tmp"_qs,     // fresh: a save in progress
        u".other.QN52.0123abcd.tmp"_qs,     // another file's
        u".radio.QN52.bak.0123abcd.tmp"_qs, // the file "radio.QN52.bak"'s
        u".radio.QN52.0123abc.tmp"_qs,      // seven digits
        u".radio.QN52.0123abcde.tmp"_qs,    // nine digits
        u".radio.QN52.0123ABCD.tmp"_qs,     // upper case: not as the program names them
        u".radio.QN52.0123abcg.tmp"_qs,     // not hex
        u".radio.QN52.0123abcdx.tmp"_qs,    // text between the digits and ".tmp"
        u".radio.QN52.0123abcd.tmp.keep"_qs,
        u".radio.QN52.0123abcd.tmp.bak"_qs,
        u"radio.QN52.0123abcd.tmp"_qs,      // no leading dot
    };
    for (const QString &name : stale + kept) {
        put(path(name), "left over");
        if (name != kept.first())
            ageBy(path(name), old);
    }
    // Named like leftovers but no regular files: a link (to a file that must survive) and a folder.
    put(path(u"target"_qs), "linked");
    ASSERT_TRUE(QFile::link(path(u"target"_qs), path(u".radio.QN52.11111111.tmp"_qs)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u".radio.QN52.22222222.tmp"_qs));
    ageBy(path(u".radio.QN52.11111111.tmp"_qs), old);
    ageBy(path(u".radio.QN52.22222222.tmp"_qs), old);

    QString error;
    ASSERT_TRUE(safefile::replace(path(u"radio.QN52"_qs), "new", &error)) << error.toStdString();
    EXPECT_EQ(contentsOf(path(u"radio.QN52"_qs)), "new");
    for (const QString &name : stale)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString &name : kept)
        EXPECT_EQ(contentsOf(path(name)), "left over") << name.toStdString();
    EXPECT_TRUE(QFileInfo(path(u".radio.QN52.11111111.tmp"_qs)).isSymLink());
    EXPECT_EQ(contentsOf(path(u"target"_qs)), "linked");
    EXPECT_TRUE(QFileInfo(path(u".radio.QN52.22222222.tmp"_qs)).isDir());
}
