#include "platform/profilefile.h"
#include "platform/largesettingsfile.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>

// Readable failure messages for texts.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using profilefile::readString;
using profilefile::valueIn;
using profilefile::withValue;
using profilefile::writeString;

namespace {
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const QByteArray Settings = "; settings\n"
                            "Orphan=before any section\n"
                            "[Config]\n"
                            "COM=3\n"
                            "\n"
                            "[Setting]\n"
                            "  Language = 1  \n"
                            "Empty=\n"
                            "Format=<Ch|Rx=1;Tx|>\n"
                            ";Hidden=comment\n"
                            "NoEquals\n"
                            "ChsFont=\xE5\xAE\x8B\xE4\xBD\x93\n"
                            "Language=second\n"
                            "[setting]\n"
                            "Late=in a repeated section\n"
                            "[ChInfo]\n"
                            "5000=16";
} // namespace

TEST(ProfileFileParse, FindsValues)
{
    const struct {
        QByteArray contents;
        const char *section;
        const char *key;
        std::optional<QString> value;
    } cases[] = {
        {Settings, "Config", "COM", u"3"_qs},
        {Settings, "CONFIG", "com", u"3"_qs},                   // names ignore case
        {Settings, "Setting", "Language", u"1"_qs},             // trimmed, first key wins
        {Settings, "Setting", "Empty", u""_qs},
        {Settings, "Setting", "Format", u"<Ch|Rx=1;Tx|>"_qs},   // after the first "=", whole
        {Settings, "Setting", "ChsFont", u"\u5B8B\u4F53"_qs},
        {Settings, "ChInfo", "5000", u"16"_qs},                 // last line without a line end
        {Settings, "Setting", "Hidden", std::nullopt},          // comment
        {Settings, ";Hidden", "x", std::nullopt},
        {Settings, "Setting", "NoEquals", std::nullopt},
        {Settings, "Setting", "Late", std::nullopt},            // only the first [Setting] counts
        {Settings, "Setting", "COM", std::nullopt},             // key of another section
        {Settings, "Config", "Orphan", std::nullopt},
        {Settings, "Soft", "Update", std::nullopt},
        {Settings, "Setting", "", std::nullopt},
        {QByteArray(), "Config", "COM", std::nullopt},
        {"[Config]\r\nCOM=4\r\nTm=1\r\n", "Config", "COM", u"4"_qs},
        {"[Config]\r\nCOM=4\r\nTm=1", "Config", "Tm", u"1"_qs},
        {"\xEF\xBB\xBF[Config]\nCOM=5\n", "Config", "COM", u"5"_qs},
        {"[ Config ]\n\tCOM\t=\t6\t\n", "Config", "COM", u"6"_qs},
        {"[Config\nCOM=7\n", "Config", "COM", u"7"_qs},            // unclosed header
        {"[Config]\nCOM=\xFF\xFE\n", "Config", "COM", u"\uFFFD\uFFFD"_qs}, // bad UTF-8 stays readable
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contents.toStdString() + " / " + c.section + " / " + c.key);
        EXPECT_EQ(valueIn(c.contents, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.value);
    }
}

// A write changes the key's line or adds one line (or the section at the end) and keeps every
// other byte: line ends, byte-order mark, comments, blank lines, unknown keys, the key's spelling.
TEST(ProfileFileParse, WritesOneLineAndKeepsEveryOtherByte)
{
    const struct {
        QByteArray before;
        const char *section;
        const char *key;
        QString value;
        QByteArray after;
    } cases[] = {
        {"", "Setting", "FirRun", u"1"_qs, "[Setting]\nFirRun=1\n"},
        {"[Config]\nCOM=3\n; note\n\n[Setting]\nA=1\n", "config", "com", u"12"_qs,
         "[Config]\nCOM=12\n; note\n\n[Setting]\nA=1\n"},
        {"[Config]\r\nCOM = 3  \r\nTm=0\r\n", "Config", "COM", u"4"_qs, "[Config]\r\nCOM = 4\r\nTm=0\r\n"},
        {"[Config]\nCOM=3\n\n[Setting]\nA=1\n", "Config", "Tm", u"1"_qs,
         "[Config]\nCOM=3\nTm=1\n\n[Setting]\nA=1\n"},
        {"[Config]\r\n[Setting]\r\n", "Config", "Tm", u"1"_qs, "[Config]\r\nTm=1\r\n[Setting]\r\n"},
        {"[Config]\nCOM=3", "Config", "Tm", u"1"_qs, "[Config]\nCOM=3\nTm=1"},
        {"[Config]\nCOM=3", "Setting", "A", u"x"_qs, "[Config]\nCOM=3\n[Setting]\nA=x\n"},
        {"\xEF\xBB\xBF", "Setting", "A", u"x"_qs, "\xEF\xBB\xBF[Setting]\nA=x\n"},
        {"\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", u"2"_qs, "\xEF\xBB\xBF[S]\r\nA=2\r\n"},
        {"[S]\nA=1\n[S]\nA=2\n", "S", "A", u"3"_qs, "[S]\nA=3\n[S]\nA=2\n"},
        {"[S]\nA=1\n", "S", "A", u"  =|; \u5B8B  "_qs, "[S]\nA==|; \xE5\xAE\x8B\n"},
        {"[S]\nA=old\n", "S", "A", u""_qs, "[S]\nA=\n"},
        {"[S]\nX=\xFF\nA=1\n", "S", "A", u"2"_qs, "[S]\nX=\xFF\nA=2\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.toStdString() + " / " + c.section + " / " + c.key);
        const auto after = withValue(c.before, QString::fromUtf8(c.section), QString::fromUtf8(c.key), c.value);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after, c.after);
        EXPECT_EQ(valueIn(*after, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.value.trimmed());
    }
    // A U+FEFF that starts a key is a character of the key, not a byte-order mark to drop.
    const auto withMark = withValue("[S]\n", u"S"_qs, u"\uFEFFA"_qs, u"1"_qs);
    ASSERT_TRUE(withMark.has_value());
    EXPECT_EQ(valueIn(*withMark, u"S"_qs, u"\uFEFFA"_qs), u"1"_qs);
    EXPECT_EQ(valueIn(*withMark, u"S"_qs, u"A"_qs), std::nullopt);
}

// Names and values that would not read back as written (or would plant other keys) are refused.
TEST(ProfileFileParse, RefusesWhatCouldNotBeReadBack)
{
    const struct {
        const char *section;
        const char *key;
        const char *value;
    } cases[] = {
        {"", "A", "1"},  {" ", "A", "1"},      {"S", "", "1"},         {"S", "A", "1\nB=2"},
        {"S", "A", "1\r"}, {"S]", "A", "1"},   {"S\n[T", "A", "1"},    {"S", "A=B", "1"},
        {"S", ";A", "1"}, {"S", "[A", "1"},    {"S", "A\nB", "1"},
    };
    for (const auto &c : cases) {
        QString cause;
        EXPECT_FALSE(withValue("[S]\nA=0\n", QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                               QString::fromUtf8(c.value), &cause)
                         .has_value())
            << c.section << " / " << c.key << " / " << c.value;
        EXPECT_FALSE(cause.isEmpty());
    }
    EXPECT_FALSE(withValue("", u"S"_qs, u"A"_qs, QString(QChar(0xD800))).has_value());
}

class ProfileFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"tarnbex.def"_qs); }
};

TEST_F(ProfileFile, ReadingAMissingFileGivesTheDefaultAndCreatesNothing)
{
    EXPECT_EQ(readString(u"Soft"_qs, u"Update"_qs, u" 1 "_qs, 5, path()), u"1"_qs);
    EXPECT_EQ(readString(u"Soft"_qs, u"Update"_qs, u"1"_qs, 5, dir.path()), u"1"_qs); // a folder
    EXPECT_FALSE(QFileInfo::exists(path()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A value keeps at most bufferLength - 1 characters, counted as characters, not bytes.
TEST_F(ProfileFile, ValuesAreCutToTheBuffer)
{
    put(path(), "[Setting]\nChannelLock=ShowLockShowLock12\nChsFont=\xE5\xAE\x8B\xE4\xBD\x93\xE5\xAE\x8B\n"
                "Emoji=a\xF0\x9F\x98\x80z\n");
    const struct {
        const char *key;
        int32_t buffer;
        QString value;
    } cases[] = {
        {"ChannelLock", 15, u"ShowLockShowLoc"_qs.left(14)},
        {"ChannelLock", 30, u"ShowLockShowLock12"_qs},
        {"ChannelLock", 1, u""_qs},
        {"ChannelLock", 0, u""_qs},
        {"ChannelLock", -5, u""_qs},
        {"ChsFont", 3, u"\u5B8B\u4F53"_qs},
        {"Emoji", 3, u"a\U0001F600"_qs},
        {"Emoji", 4, u"a\U0001F600z"_qs},
        {"Missing", 4, u"def"_qs},
        {"Missing", 3, u"de"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readString(u"Setting"_qs, QString::fromUtf8(c.key), u"default"_qs.left(3), c.buffer, path()),
                  c.value)
            << c.key << " / " << c.buffer;
}

// One read gives every key of a section as single reads would give them.
TEST_F(ProfileFile, ASectionReadsAsItsKeysWouldEachRead)
{
    put(path(), "[SerialNo]\n1 = first \n2=\nTWO=later\nTwo=ignored\n;3=comment\n"
                "Long=123456789\n[Other]\n4=x\n[serialno]\n5=second section\n");
    QString cause;
    const auto read = profilefile::readSection(u"serialno"_qs, 6, path(), 1000, &cause);
    ASSERT_TRUE(read.has_value()) << cause.toStdString();
    const QHash<QString, QString> &keys = *read;
    EXPECT_EQ(keys.size(), 4);
    for (const QString &key : {u"1"_qs, u"2"_qs, u"two"_qs, u"Long"_qs, u"4"_qs, u"5"_qs, u"3"_qs})
        EXPECT_EQ(keys.value(profilefile::sectionKey(key), u"-"_qs),
                  readString(u"SerialNo"_qs, key, u"-"_qs, 6, path()))
            << key.toStdString();

    // A file without the section reads as an empty section.
    EXPECT_TRUE(profilefile::readSection(u"None"_qs, 6, path(), 1000, &cause).value_or(keys).isEmpty());

    // Nothing that is no readable file, and no file larger than the caller takes: refused, with
    // the path and what lies there.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(u"fifo"_qs)).constData(), 0600), 0);
    const struct {
        QString path;
        int64_t maxBytes;
        const char *why;
    } refused[] = {
        {dir.filePath(u"missing"_qs), 1000, "no such file"},
        {dir.path(), 1000, "a folder"},
        {dir.filePath(u"fifo"_qs), 1000, "a FIFO"},
        {path(), 20, "more than the 20"},
    };
    for (const auto &c : refused) {
        cause.clear();
        EXPECT_FALSE(profilefile::readSection(u"SerialNo"_qs, 6, c.path, c.maxBytes, &cause).has_value()) << c.why;
        EXPECT_TRUE(cause.contains(c.path) && cause.contains(QString::fromLatin1(c.why))) << cause.toStdString();
    }
}

TEST_F(ProfileFile, WriteCreatesTheFileThenChangesOnlyItsKey)
{
    ASSERT_TRUE(writeString(u"Setting"_qs, u"FirRun"_qs, u"1"_qs, path()));
    EXPECT_EQ(bytesOf(path()), QByteArray("[Setting]\nFirRun=1\n"));

    const QByteArray fixture = "\xEF\xBB\xBF; kept\r\n[Config]\r\nCOM=3\r\n\r\n[Setting]\r\nFirRun=1\r\n"
                               "Unknown=\xFF kept\r\n[ChInfo]\r\n5003=a|b|c\r\n";
    put(path(), fixture);
    ASSERT_TRUE(writeString(u"setting"_qs, u"firrun"_qs, u"0"_qs, path()));
    QByteArray expected = fixture;
    expected.replace("FirRun=1", "FirRun=0");
    EXPECT_EQ(bytesOf(path()), expected);
    EXPECT_EQ(readString(u"Setting"_qs, u"FirRun"_qs, u"2"_qs, 3, path()), u"0"_qs);
}

// Writing the value a key already reads as touches nothing: no new file, no sync, the same file
// with its bytes and times. Anything the reads would tell apart is written: another value (case
// and blanks inside it count), a missing key or section, a key only a later section of the name
// holds.
TEST_F(ProfileFile, WritingTheValueAKeyHoldsTouchesNothing)
{
    const auto stamp = [this] {
        struct stat st {};
        ::stat(QFile::encodeName(path()).constData(), &st);
        return std::tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    };
    int syncs = 0;
    safefile::setFolderSyncForTests([&](int fd) {
        ++syncs;
        return ::fsync(fd);
    });
    const struct {
        const char *contents;
        const char *section, *key, *value;
        const char *written; // nullptr: the file is left alone
    } cases[] = {
        {"[S]\nA=1\nB=x\n", "S", "A", "1", nullptr},
        {"[S]\nA= 1\nB=x\n", "s", "a", " 1 ", nullptr},
        {"[S]\r\nA = 1 \t\r\nB=x\r\n", "S", "A", "1", nullptr},
        {"[S]\nFont=Times New Roman\n", "S", "Font", "Times New Roman", nullptr},
        {"[S]\nA=1\na=2\n", "S", "A", "1", nullptr},
        {"[S]\nA= 1\nB=x\n", "S", "A", "2", "[S]\nA= 2\nB=x\n"},
        {"[S]\nLock=ShowNo\n", "S", "Lock", "showno", "[S]\nLock=showno\n"},
        {"[S]\nFont=Times New Roman\n", "S", "Font", "Times  New Roman", "[S]\nFont=Times  New Roman\n"},
        {"[S]\nA=1\na=2\n", "S", "A", "2", "[S]\nA=2\na=2\n"},
        {"[S]\nB=x\n", "S", "A", "1", "[S]\nB=x\nA=1\n"},
        {"[T]\nA=1\n", "S", "A", "1", "[T]\nA=1\n[S]\nA=1\n"},
        {"[S]\nB=x\n[S]\nA=1\n", "S", "A", "1", "[S]\nB=x\nA=1\n[S]\nA=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.contents) + " <- " + c.key + "=" + c.value);
        put(path(), c.contents);
        const auto before = stamp();
        syncs = 0;
        EXPECT_TRUE(writeString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QString::fromLatin1(c.value), path()));
        if (c.written) {
            EXPECT_EQ(bytesOf(path()), QByteArray(c.written));
            EXPECT_EQ(syncs, 1);
            continue;
        }
        EXPECT_EQ(bytesOf(path()), QByteArray(c.contents));
        EXPECT_EQ(stamp(), before);
        EXPECT_EQ(syncs, 0);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{u"tarnbex.def"_qs});
    }
    safefile::setFolderSyncForTests({});
}

// A refused write reports why, names the path and leaves whatever was there untouched.
TEST_F(ProfileFile, RefusedWritesSayWhyAndChangeNothing)
{
    put(path(), "[S]\nA=1\n");
    const QString inMissingFolder = dir.filePath(u"missing/tarnbex.def"_qs);
    const QString underAFile = path() + u"/tarnbex.def"_qs;
    const struct {
        QString path;
        QString key;
    } cases[] = {
        {dir.path(), u"A"_qs}, {inMissingFolder, u"A"_qs}, {underAFile, u"A"_qs}, {path(), u"A=B"_qs},
    };
    for (const auto &c : cases) {
        const profilefile::WriteResult result = writeString(u"S"_qs, c.key, u"2"_qs, c.path);
        EXPECT_FALSE(result) << c.path.toStdString();
        EXPECT_TRUE(result.cause.contains(c.path)) << result.cause.toStdString();
    }
    EXPECT_EQ(bytesOf(path()), QByteArray("[S]\nA=1\n"));
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{u"tarnbex.def"_qs});
}

// A write may take the file up to the size limit, exactly: the file reads back whole. One that
// would take it a byte past the limit (where the next read would refuse the whole file) is
// refused for every key with one cause naming the path, and leaves the file as it was; a changed
// value that keeps the size is still written.
TEST_F(ProfileFile, WritesTakeTheFileUpToTheSizeLimitAndNoFurther)
{
    const QByteArray head = "[Setting]\r\nFirRun=0\r\n";
    const qint64 added = QByteArray("VolumeMode=1\r\n").size();

    put(path(), settingsOfSize(head, profilefile::MaxFileSize - added));
    ASSERT_TRUE(writeString(u"Setting"_qs, u"VolumeMode"_qs, u"1"_qs, path()));
    EXPECT_EQ(QFileInfo(path()).size(), profilefile::MaxFileSize);
    EXPECT_EQ(valueIn(bytesOf(path()), u"Setting"_qs, u"VolumeMode"_qs), u"1"_qs);
    EXPECT_TRUE(profilefile::canRead(path()));

    const QByteArray full = settingsOfSize(head, profilefile::MaxFileSize - added + 1);
    put(path(), full);
    const profilefile::WriteResult inSection = writeString(u"Setting"_qs, u"VolumeMode"_qs, u"1"_qs, path());
    const profilefile::WriteResult newSection = writeString(u"Soft"_qs, u"Update"_qs, u"0"_qs, path());
    EXPECT_FALSE(inSection);
    EXPECT_FALSE(newSection);
    EXPECT_TRUE(inSection.cause.startsWith(path()) && inSection.cause.contains(QString::number(profilefile::MaxFileSize)))
        << inSection.cause.toStdString();
    EXPECT_EQ(newSection.cause, inSection.cause);
    EXPECT_EQ(bytesOf(path()), full);
    EXPECT_EQ(readString(u"Setting"_qs, u"FirRun"_qs, u"2"_qs, 3, path()), u"0"_qs);
    EXPECT_EQ(readString(u"Setting"_qs, u"VolumeMode"_qs, u"-"_qs, 3, path()), u"-"_qs);

    ASSERT_TRUE(writeString(u"Setting"_qs, u"FirRun"_qs, u"1"_qs, path()));
    EXPECT_EQ(QFileInfo(path()).size(), full.size());
    EXPECT_EQ(readString(u"Setting"_qs, u"FirRun"_qs, u"2"_qs, 3, path()), u"1"_qs);
}

// Reads through the parsed file find what the parser finds in the contents: first section and
// first key of a name, names without regard to case, keys before any section ignored.
TEST_F(ProfileFile, FileReadsFindWhatTheParserFinds)
{
    put(path(), Settings);
    const char *const lookups[][2] = {
        {"Setting", "Language"}, {"SETTING", "language"}, {"Config", "COM"},    {"Setting", "Late"},
        {"Setting", "Empty"},    {"Setting", "Format"},   {"Setting", "Hidden"}, {"Setting", "ChsFont"},
        {"ChInfo", "5000"},      {"", "Orphan"},          {"Setting", "NoEquals"}, {" Config ", " COM "},
    };
    for (const auto &lookup : lookups) {
        const QString section = QString::fromLatin1(lookup[0]);
        const QString key = QString::fromLatin1(lookup[1]);
        EXPECT_EQ(readString(section, key, u"<none>"_qs, 256, path()), valueIn(Settings, section, key).value_or(u"<none>"_qs))
            << lookup[0] << " / " << lookup[1];
    }

    // Headers of every shape: blanks around and inside, no closing bracket, no name, text
    // outside ASCII, an ideographic space before the bracket, a byte that is no UTF-8.
    const QByteArray odd = "\xEF\xBB\xBF[]\nA=empty\n  [ Mixed Case ]  \nA=mixed\n[NoClose\nA=open\n"
                           "[\xC3\x84" "b]\nA=umlaut\n\xE3\x80\x80[Wide]\nA=wide\n[Bad\xFF]\nA=bad\n[mixed case]\nA=late\n";
    put(path(), odd);
    const char *const sections[] = {"", "mixed case", "MIXED CASE", "NoClose", "\xC3\xA4" "B", "Wide", "Bad\xEF\xBF\xBD"};
    for (const char *section : sections) {
        const QString name = QString::fromUtf8(section);
        EXPECT_EQ(readString(name, u"A"_qs, u"<none>"_qs, 256, path()), valueIn(odd, name, u"A"_qs).value_or(u"<none>"_qs))
            << section;
    }
}

// A settings file near the size limit is parsed once for any number of reads; a change that
// another writer makes at once between two reads, keeping the size, is seen by the next read.
TEST_F(ProfileFile, ALargeFileIsParsedOnceAndAChangeBetweenReadsIsSeen)
{
    QByteArray contents = "[Setting]\nLanguage=3\n";
    for (int n = 0; contents.size() < profilefile::MaxFileSize - 1024; ++n)
        contents += "[Filler" + QByteArray::number(n) + "]\nKey=" + QByteArray(60, 'x') + "\n";
    contents += "[Last]\nKey=end\n";
    put(path(), contents);

    const uint64_t parsesBefore = profilefile::wholeFileParses();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(readString(u"Setting"_qs, u"Language"_qs, u"0"_qs, 3, path()), u"3"_qs);
        EXPECT_EQ(readString(u"Last"_qs, u"Key"_qs, {}, 10, path()), u"end"_qs);
    }
    EXPECT_EQ(profilefile::wholeFileParses() - parsesBefore, 1u);

    // Another writer changes one byte in place: same file, same size, within the same moment.
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(contents.indexOf("Language=3") + 9));
        ASSERT_EQ(file.write("1"), 1);
    }
    EXPECT_EQ(readString(u"Setting"_qs, u"Language"_qs, u"0"_qs, 3, path()), u"1"_qs);
    EXPECT_EQ(profilefile::wholeFileParses() - parsesBefore, 2u);

    // A replacement by our own writer is seen too.
    ASSERT_TRUE(writeString(u"Setting"_qs, u"Language"_qs, u"2"_qs, path()));
    EXPECT_EQ(readString(u"Setting"_qs, u"Language"_qs, u"0"_qs, 3, path()), u"2"_qs);
}

// After each of our own writes the reads find what the parser finds in the written file, and
// the writes cost no new parse of it.
TEST_F(ProfileFile, ReadsAfterWritesFindWhatTheFileHolds)
{
    put(path(), Settings);
    readString(u"Setting"_qs, u"Language"_qs, {}, 10, path());
    const uint64_t parsesBefore = profilefile::wholeFileParses();
    const char *const writes[][3] = {
        {"Setting", "Language", "  2 "}, {"SETTING", "newkey", "x=y"}, {"Fresh", "A", "1"},
        {"Setting", "Late", "now first"}, {"chinfo", "5000", "17"},   {"Fresh", "a", ""},
    };
    const char *const lookups[][2] = {
        {"Setting", "Language"}, {"Setting", "NewKey"}, {"Fresh", "A"}, {"Setting", "Late"},
        {"ChInfo", "5000"},      {"Config", "COM"},     {"setting", "Format"},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write[1]);
        ASSERT_TRUE(writeString(QString::fromLatin1(write[0]), QString::fromLatin1(write[1]), QString::fromLatin1(write[2]), path()));
        const QByteArray now = bytesOf(path());
        for (const auto &lookup : lookups) {
            const QString section = QString::fromLatin1(lookup[0]);
            const QString key = QString::fromLatin1(lookup[1]);
            EXPECT_EQ(readString(section, key, u"<none>"_qs, 256, path()), valueIn(now, section, key).value_or(u"<none>"_qs))
                << lookup[0] << " / " << lookup[1];
        }
    }
    EXPECT_EQ(profilefile::wholeFileParses(), parsesBefore);

    // Sections after an edit move with it, also those not looked up before it.
    put(path(), Settings + "\n[Tail]\nZ=9\n");
    EXPECT_EQ(readString(u"Config"_qs, u"COM"_qs, {}, 10, path()), u"3"_qs);
    ASSERT_TRUE(writeString(u"Setting"_qs, u"Language"_qs, u"a much longer value than before"_qs, path()));
    ASSERT_TRUE(writeString(u"Config"_qs, u"Added"_qs, u"1"_qs, path()));
    const QByteArray now = bytesOf(path());
    for (const auto &[section, key] : {std::pair{"Tail", "Z"}, {"ChInfo", "5000"}, {"Setting", "Late"}, {"Config", "Added"}})
        EXPECT_EQ(readString(QString::fromLatin1(section), QString::fromLatin1(key), u"<none>"_qs, 256, path()),
                  valueIn(now, QString::fromLatin1(section), QString::fromLatin1(key)).value_or(u"<none>"_qs))
            << section << " / " << key;
}
