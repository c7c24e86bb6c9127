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

// A save judges the path as the system resolves it, never as text tidied beforehand: ".." after a
// linked folder climbs from where the link leads, and ".." after a folder that does not exist
// cannot be resolved at all. Such a path is refused with that cause, and neither the file its
// tidied text would name nor the missing folder is written or made.
TEST_F(SafeFile, ASaveWritesTheEntryTheSystemResolvesNeverTheTidiedText)
{
    const QString home = path(u"home"_qs);
    const QString inner = path(u"deep/inner"_qs);
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(inner));
    ASSERT_TRUE(QFile::link(inner, home + u"/inner-link"_qs));
    const QString victim = home + u"/victim.def"_qs;
    const QString deep = QFileInfo(path(u"deep"_qs)).canonicalFilePath();
    const QString resolvedHome = QFileInfo(home).canonicalFilePath();

    const struct {
        const char *label;
        QString path;
        QString resolved; // the file written; "" when refused
        QString cause;
    } cases[] = {
        {"a missing folder, then ..", home + u"/missing/../victim.def"_qs, {},
         QStringLiteral("the folder \"%1/missing/..\" does not exist").arg(home)},
        {"a missing folder, then . and ..", home + u"/missing/./../victim.def"_qs, {},
         QStringLiteral("the folder \"%1/missing/./..\" does not exist").arg(home)},
        {"a linked folder, then ..", home + u"/inner-link/../made.def"_qs, deep + u"/made.def"_qs, {}},
        {"a plain ..", home + u"/../home/made.def"_qs, resolvedHome + u"/made.def"_qs, {}},
        {"a linked folder, then .. to the name of a file beside the link", home + u"/inner-link/../victim.def"_qs,
         deep + u"/victim.def"_qs, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        put(victim, "precious");
        QFile::remove(deep + u"/made.def"_qs);
        QFile::remove(resolvedHome + u"/made.def"_qs);
        QString entryError, mayError, error;
        const std::optional<safefile::SavedEntry> entry = safefile::savedEntry(c.path, &entryError);
        const bool may = safefile::mayReplace(c.path, &mayError);
        const bool saved = safefile::replace(c.path, "new", &error);
        if (c.resolved.isEmpty()) {
            EXPECT_FALSE(entry);
            EXPECT_FALSE(may);
            EXPECT_FALSE(saved);
            for (const QString &refusal : {entryError, mayError, error})
                EXPECT_EQ(refusal, QStringLiteral("\"%1\": %2").arg(c.path, c.cause));
            EXPECT_EQ(contentsOf(victim), QByteArray("precious"));
            EXPECT_FALSE(QFileInfo::exists(home + u"/missing"_qs));
        } else {
            ASSERT_TRUE(entry) << entryError.toStdString();
            EXPECT_EQ(entry->path(), c.resolved);
            EXPECT_TRUE(may) << mayError.toStdString();
            EXPECT_TRUE(saved) << error.toStdString();
            EXPECT_EQ(contentsOf(c.resolved), QByteArray("new"));
            // The path tidied as text names another file, which is left as it was.
            const QString tidied = QDir::cleanPath(c.path);
            if (tidied != c.resolved) {
                EXPECT_EQ(contentsOf(tidied), tidied == victim ? QByteArray("precious") : QByteArray("<unreadable>"));
            }
            QFile::remove(c.resolved);
        }
    }
}

// Folders are made as the path is written, each link and ".." resolved by the system where it
// stands. A "." or ".." after a missing folder is refused before anything is made: making the
// missing folder first would leave one the path only passes through. Anything else in the way is
// named with its kind; the caller's check is asked before each folder is made.
TEST_F(SafeFile, FoldersAreMadeAsWrittenNeverThroughAMissingFolder)
{
    const QString home = path(u"home"_qs);
    const QString inner = path(u"deep/inner"_qs);
    ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(inner));
    ASSERT_TRUE(QFile::link(inner, home + u"/inner-link"_qs));
    put(home + u"/file"_qs, "x");

    const struct {
        const char *label;
        QString folder;
        QStringList made;
        QStringList notMade;
        QString cause; // "" when made
    } cases[] = {
        {"new folders", home + u"/new/deeper"_qs, {home + u"/new/deeper"_qs}, {}, {}},
        {"a linked folder, then ..", home + u"/inner-link/../made"_qs, {path(u"deep/made"_qs)}, {home + u"/made"_qs}, {}},
        {"a missing folder, then ..", home + u"/missing/../made"_qs, {}, {home + u"/missing"_qs, home + u"/made"_qs},
         QStringLiteral("%1/missing does not exist, so %1/missing/.. cannot be resolved").arg(home)},
        {"a missing folder, then .", home + u"/missing/./made"_qs, {}, {home + u"/missing"_qs},
         QStringLiteral("%1/missing does not exist, so %1/missing/. cannot be resolved").arg(home)},
        {"a file in the way", home + u"/file/sub"_qs, {}, {}, QStringLiteral("%1/file is a regular file, not a folder").arg(home)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QString why;
        EXPECT_EQ(safefile::makeFolders(c.folder, &why), c.cause.isEmpty());
        EXPECT_EQ(why, c.cause);
        for (const QString &made : c.made)
            EXPECT_TRUE(QFileInfo(made).isDir()) << made.toStdString();
        for (const QString &notMade : c.notMade)
            EXPECT_FALSE(QFileInfo::exists(notMade)) << notMade.toStdString();
    }

    QStringList asked;
    QString why;
    const auto refuseSecond = [&](const QString &folder, QString *refusal) {
        asked << folder;
        if (!folder.endsWith(u"second"_qs))
            return true;
        *refusal = u"not there"_qs;
        return false;
    };
    EXPECT_FALSE(safefile::makeFolders(home + u"/first/second/third"_qs, &why, refuseSecond));
    EXPECT_EQ(why, u"not there"_qs);
    EXPECT_EQ(asked, (QStringList{home + u"/first"_qs, home + u"/first/second"_qs}));
    EXPECT_TRUE(QFileInfo(home + u"/first"_qs).isDir());
    EXPECT_FALSE(QFileInfo::exists(home + u"/first/second"_qs));
}

// A save by the superuser leaves a user's file the user's: owner, group and mode as they were,
// whether the file is named directly or through a link. The mode is set after the owner, as a
// change of owner clears the set-group-id bit of an executable file.
TEST_F(SafeFile, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file another owner for a save to keep";
    const uid_t owner = 4321;
    const gid_t group = 8765;
    const QString target = path(u"radio.QN52"_qs);
    const QString link = path(u"link.QN52"_qs);
    ASSERT_TRUE(QFile::link(target, link));
    const struct {
        QString through;
        mode_t mode;
    } cases[] = {{target, 0640}, {link, 0604}, {target, 02750}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.through).arg(c.mode, 0, 8).toStdString());
        put(target, "user's bytes");
        ASSERT_EQ(::chown(QFile::encodeName(target).constData(), owner, group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
        QString error;
        ASSERT_TRUE(safefile::replace(c.through, "new", &error)) << error.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
        EXPECT_EQ(contentsOf(target), QByteArray("new"));
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}
