#include "shell/settingsfile.h"

#include "platform/largesettingsfile.h"
#include "platform/paths.h"
#include "platform/profilefile.h"
#include "platform/safefile.h"
#include "shell/errorlogcapture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

// Readable failure messages for texts.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace modMain;

namespace {
class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(u"tarnbex.def"_qs); }
    void put(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
};

// The shipped settings file, in its shipped form (CR LF), with a user's own values in it.
QByteArray usersSettings()
{
    QFile shipped(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray contents = shipped.readAll();
    contents.replace("FirRun=1\r\n", "FirRun=0\r\nChannelLock=NoMenu\r\n");
    contents.replace("5000=256\r\n", "5000=40\r\n");
    return contents;
}
} // namespace

TEST_F(SettingsFile, MissingFileGivesTheDefaultAndStaysMissing)
{
    EXPECT_EQ(GetIniInt(u"Soft"_qs, u"Update"_qs, u"1"_qs, 5, path()), 1);
    EXPECT_EQ(ReadIniString(u"Setting"_qs, u"ChannelLock"_qs, u"ShowNo"_qs, 15, path()), u"ShowNo"_qs);
    EXPECT_FALSE(QFileInfo::exists(path()));
}

// GetIniInt: an empty value gives the default's number, "0" gives 0, text that is not a whole
// decimal number (or does not fit 32 bits) gives no number; the value is cut to the buffer first.
TEST_F(SettingsFile, GetIniIntConvertsTheValueOrTheDefault)
{
    const struct {
        const char *stored; // nullptr: key missing
        const char *defaultValue;
        int32_t buffer;
        std::optional<int32_t> number;
    } cases[] = {
        {nullptr, "1", 5, 1},
        {"", "1", 5, 1},
        {"", "", 5, std::nullopt},
        {"", "x", 5, std::nullopt},
        {"0", "1", 5, 0},
        {"-12", "1", 5, -12},
        {"+7", "1", 5, 7},
        {"12345", "1", 5, 1234},
        {"2147483647", "0", 20, 2147483647},
        {"-2147483648", "0", 20, INT32_MIN},
        {"2147483648", "0", 20, std::nullopt},
        {"99999999999999999999", "0", 30, std::nullopt},
        {"abc", "1", 5, std::nullopt},
        {"12abc", "1", 9, std::nullopt},
        {"1.5", "1", 5, std::nullopt},
        {"1 2", "1", 5, std::nullopt},
        {"-", "1", 5, std::nullopt},
        {"&H10", "1", 9, std::nullopt},
        {"\xEF\xBC\x91", "1", 5, std::nullopt}, // full-width digit one
    };
    for (const auto &c : cases) {
        put(c.stored ? QByteArray("[Soft]\nUpdate=") + c.stored + "\n" : QByteArray("[Soft]\n"));
        EXPECT_EQ(GetIniInt(u"Soft"_qs, u"Update"_qs, QString::fromUtf8(c.defaultValue), c.buffer, path()),
                  c.number)
            << (c.stored ? c.stored : "(missing)") << " / " << c.defaultValue << " / " << c.buffer;
    }
}

TEST_F(SettingsFile, ReadConventionGivesTheValueCutToTheBuffer)
{
    put("[Setting]\nChannelLock=ABCDEFGHIJKLMNOPQRST\nVolumeMode=\nEngFont= Times New Roman \n");
    EXPECT_EQ(ReadIniString(u"Setting"_qs, u"ChannelLock"_qs, u"ShowNo"_qs, 15, path()), u"ABCDEFGHIJKLMN"_qs);
    EXPECT_EQ(ReadIniString(u"Setting"_qs, u"VolumeMode"_qs, u"0"_qs, 30, path()), u""_qs);
    EXPECT_EQ(ReadIniString(u"Setting"_qs, u"EngFont"_qs, u"x"_qs, 30, path()), u"Times New Roman"_qs);
}

// WriteIni returns 0 whatever happens; a refused write leaves a log entry with path and cause.
TEST_F(SettingsFile, WriteIniReturnsZeroAndLogsARefusal)
{
    ErrorLogCapture log;
    const int32_t written = WriteIni(u"Setting"_qs, u"FirRun"_qs, u"1"_qs, path());
    const int32_t writtenApiRet = ApiRet;
    const QString badPath = dir.filePath(u"missing/tarnbex.def"_qs);
    const int32_t refused = WriteIni(u"Setting"_qs, u"FirRun"_qs, u"1"_qs, badPath);
    const int32_t refusedApiRet = ApiRet;
    const QStringList logged = log.logged();

    EXPECT_EQ(written, 0);
    EXPECT_EQ(refused, 0);
    EXPECT_NE(writtenApiRet, 0);
    EXPECT_EQ(refusedApiRet, 0);
    EXPECT_EQ(ReadIniString(u"Setting"_qs, u"FirRun"_qs, u"2"_qs, 3, path()), u"1"_qs);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(u"modMain->WriteIni"_qs));
    EXPECT_TRUE(logged[0].contains(badPath));
}

// The named entries reach the file at IniFilePath, with their own default and buffer.
TEST_F(SettingsFile, NamedEntriesUseTheSettingsFile)
{
    IniFilePath = path();
    EXPECT_EQ(GetIniInt(SettingsKeys::FirRun), 2);
    EXPECT_EQ(GetIniInt(SettingsKeys::FirRunInLanguageDetection), 1);
    EXPECT_EQ(ReadIniString(SettingsKeys::ChsFont), u"\u5B8B\u4F53"_qs);
    EXPECT_TRUE(GetIniInt(SettingsKeys::DefColor).has_value());
    WriteIni(SettingsKeys::FreBandFre2, u"410.1234567890123"_qs);
    EXPECT_EQ(ReadIniString(SettingsKeys::FreBandFre2), u"410.1234567890"_qs);
    EXPECT_EQ(ReadIniString(u"setting"_qs, u"frebandfre2"_qs, QString(), 100, path()), u"410.1234567890123"_qs);
    IniFilePath.clear();
}

// Held writes reach the file once, each key with its last value; a key that ends where it
// started costs no save at all, and a read in between sees what was written before it.
TEST_F(SettingsFile, HeldWritesStoreEachKeyOnceWithItsLastValue)
{
    put("[Setting]\nFreBandFre0=004.60000\n");
    int saves = 0;
    safefile::setFolderSyncForTests([&](int fd) {
        ++saves;
        return ::fsync(fd);
    });
    {
        const HeldIniWrites outer;
        {
            const HeldIniWrites inner;
            WriteIni(u"Setting"_qs, u"FreBandFre0"_qs, u"069.00000"_qs, path());
            WriteIni(u"Setting"_qs, u"NewKey"_qs, u"a"_qs, path());
            WriteIni(u"Setting"_qs, u"Later"_qs, u"1"_qs, path());
        }
        EXPECT_EQ(saves, 0) << "the inner hold ended inside the outer one";
        WriteIni(u" setting "_qs, u"FREBANDFRE0"_qs, u"004.60000"_qs, path());
        WriteIni(u"Setting"_qs, u"NewKey"_qs, u"b"_qs, path());
        EXPECT_EQ(saves, 0);
    }
    EXPECT_EQ(saves, 2) << "NewKey and Later added, FreBandFre0 back where it was";
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Setting]\nFreBandFre0=004.60000\nNewKey=b\nLater=1\n"));

    saves = 0;
    {
        const HeldIniWrites hold;
        WriteIni(u"Setting"_qs, u"Later"_qs, u"2"_qs, path());
        EXPECT_EQ(ReadIniString(u"Setting"_qs, u"Later"_qs, QString(), 10, path()), u"2"_qs);
        EXPECT_EQ(saves, 1) << "the read stored the held write first";
        WriteIni(u"Setting"_qs, u"Later"_qs, u"3"_qs, path());
    }
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(ReadIniString(u"Setting"_qs, u"Later"_qs, QString(), 10, path()), u"3"_qs);
    safefile::setFolderSyncForTests({});
}

// A held write that cannot be stored is reported when the hold ends, as an unheld one is.
TEST_F(SettingsFile, AHeldWriteThatFailsIsLoggedWhenTheHoldEnds)
{
    ErrorLogCapture log;
    const QString badPath = dir.filePath(u"missing/tarnbex.def"_qs);
    {
        const HeldIniWrites hold;
        WriteIni(u"Setting"_qs, u"FirRun"_qs, u"1"_qs, badPath);
        EXPECT_TRUE(log.logged().isEmpty());
    }
    EXPECT_EQ(ApiRet, 0);
    const QStringList logged = log.logged();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(u"modMain->WriteIni"_qs));
    EXPECT_TRUE(logged[0].contains(badPath));
}

// A settings file that cannot be stored is reported once for each reason, however often the
// program writes to it, and what was written is what the next read returns. One that cannot be
// read reads as the shipped settings file.
TEST_F(SettingsFile, SettingsThatCannotBeKeptAreReportedOnceForEachReason)
{
    put("[Config]\nCOM=3\n");
    IniFilePath = path();
    const QByteArray native = QFile::encodeName(path());
    {
        ErrorLogCapture log;
        EXPECT_TRUE(UseSettingsFile(u"test->start"_qs));
        EXPECT_EQ(ReadIniString(SettingsKeys::Com), u"3"_qs);
        ASSERT_TRUE(QFile::remove(path()));
        ASSERT_EQ(::mkfifo(native.constData(), 0644), 0);
        WriteIni(SettingsKeys::Com, u"5"_qs);
        WriteIni(SettingsKeys::Com, u"6"_qs);
        EXPECT_EQ(ReadIniString(SettingsKeys::Com), u"6"_qs);
        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged()[0].startsWith(u"modMain->WriteIni"_qs) && log.logged()[0].contains(u"FIFO"_qs))
            << log.logged()[0].toStdString();

        ASSERT_EQ(::unlink(native.constData()), 0);
        ASSERT_EQ(::mkdir(native.constData(), 0755), 0);
        WriteIni(SettingsKeys::Com, u"7"_qs);
        WriteIni(SettingsKeys::ChannelLock, u"ShowLock"_qs);
        EXPECT_EQ(ReadIniString(SettingsKeys::Com), u"7"_qs);
        ASSERT_EQ(log.logged().size(), 2) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged()[1].contains(u"folder"_qs)) << log.logged()[1].toStdString();
    }

    ErrorLogCapture log;
    EXPECT_FALSE(UseSettingsFile(u"test->start"_qs));
    ASSERT_EQ(log.logged().size(), 1);
    EXPECT_TRUE(log.logged()[0].startsWith(u"test->start - no setting will be kept and the shipped settings are used"_qs) &&
                log.logged()[0].contains(path()))
        << log.logged()[0].toStdString();
    const QString shipped = QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def");
    for (const char *key : {"5000", "5002", "5003", "5400"})
        EXPECT_EQ(ReadIniString(u"ChInfo"_qs, QString::fromLatin1(key), u"0"_qs, 200, IniFilePath),
                  ReadIniString(u"ChInfo"_qs, QString::fromLatin1(key), u"-"_qs, 200, shipped))
            << key;
    EXPECT_EQ(GetIniInt(SettingsKeys::Update), 1) << "a key the shipped file lacks gives its default";
    WriteIni(SettingsKeys::Update, u"0"_qs);
    EXPECT_EQ(GetIniInt(SettingsKeys::Update), 0);
    EXPECT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo(path()).isDir());
    IniFilePath.clear();
}

// A settings file larger than the program could have made (it writes a few kilobytes) is used as
// any settings file that cannot be read: the shipped values are read, never the file's (not even
// where the file lies in the program folder, beside the executable, as the shipped copy does),
// writes are kept for the run, the log says so once, and the file stays as it was. One at the
// size limit is used as it stands.
TEST_F(SettingsFile, ASettingsFileAboveTheSizeLimitIsUsedAsUnusable)
{
    paths::setFolderOverrides({dir.path(), dir.filePath(u"config"_qs), dir.filePath(u"data"_qs), dir.filePath(u"share"_qs),
                               dir.filePath(u"cache"_qs)});
    IniFilePath = path();
    const QString shipped = QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def");
    const QString shippedRows = ReadIniString(u"ChInfo"_qs, u"5000"_qs, QString(), 5, shipped);
    ASSERT_EQ(shippedRows, u"256"_qs);
    const struct {
        qint64 size;
        bool usable;
    } cases[] = {{profilefile::MaxFileSize, true}, {profilefile::MaxFileSize + 1, false}, {8 * 1024 * 1024, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        put("[Setting]\nChannelLock=NoMenu\n[ChInfo]\n5000=7\n");
        ASSERT_TRUE(QFile::resize(path(), c.size));
        const auto stamp = [this] {
            struct stat st {};
            ::stat(QFile::encodeName(path()).constData(), &st);
            return std::tuple(st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        };
        const auto before = stamp();
        ErrorLogCapture log;
        EXPECT_EQ(UseSettingsFile(u"test->start"_qs), c.usable);
        EXPECT_EQ(ReadIniString(u"ChInfo"_qs, u"5000"_qs, QString(), 5, IniFilePath), c.usable ? u"7"_qs : shippedRows);
        EXPECT_EQ(ReadIniString(SettingsKeys::ChannelLock), c.usable ? u"NoMenu"_qs : u"ShowNo"_qs);
        if (c.usable) {
            EXPECT_TRUE(log.logged().isEmpty()) << log.logged().join(u'\n').toStdString();
            continue;
        }
        WriteIni(SettingsKeys::ChannelLock, u"ShowLock"_qs);
        EXPECT_EQ(ReadIniString(SettingsKeys::ChannelLock), u"ShowLock"_qs);
        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged()[0].startsWith(u"test->start - no setting will be kept and the shipped settings are used"_qs) &&
                    log.logged()[0].contains(path()) && log.logged()[0].contains(u"more than the"_qs))
            << log.logged()[0].toStdString();
        EXPECT_EQ(stamp(), before);
    }
    paths::setFolderOverrides({});
    IniFilePath.clear();
}

// Settings writes are stored in a file of realistic size, and in one they take exactly to the
// size limit, and the next start reads them. A write that would take the file past the limit
// (where the next start would drop every setting in it) leaves the file byte for byte as it was:
// the value holds for the run, the log names the path once, and the next start reads the user's
// settings.
TEST_F(SettingsFile, WritesAreStoredUpToTheSizeLimitAndTheNextStartReadsTheUsersSettings)
{
    IniFilePath = path();
    const qint64 added = QByteArray("VolumeMode=1\r\n").size();
    const struct {
        qint64 size;
        bool stored;
    } cases[] = {{300 * 1024, true}, {profilefile::MaxFileSize - added, true}, {profilefile::MaxFileSize - added + 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray users = settingsOfSize(usersSettings(), c.size);
        ASSERT_EQ(users.size(), c.size);
        put(users);
        ErrorLogCapture log;
        ASSERT_TRUE(UseSettingsFile(u"test->start"_qs)) << log.logged().join(u'\n').toStdString();
        WriteIni(SettingsKeys::VolumeMode, u"1"_qs);
        if (!c.stored)
            WriteIni(SettingsKeys::Update, u"0"_qs);
        EXPECT_EQ(ReadIniString(SettingsKeys::VolumeMode), u"1"_qs);
        if (c.stored) {
            EXPECT_TRUE(log.logged().isEmpty()) << log.logged().join(u'\n').toStdString();
            EXPECT_EQ(profilefile::valueIn(bytes(), u"Setting"_qs, u"VolumeMode"_qs), u"1"_qs);
        } else {
            EXPECT_EQ(GetIniInt(SettingsKeys::Update), 0);
            EXPECT_TRUE(bytes() == users);
            ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
            EXPECT_TRUE(log.logged()[0].startsWith(u"modMain->WriteIni"_qs) && log.logged()[0].contains(path()))
                << log.logged()[0].toStdString();
        }
        // As long as the user's value: it fits in every case.
        WriteIni(SettingsKeys::ChannelLock, u"ShowNo"_qs);

        // The next start.
        ASSERT_TRUE(UseSettingsFile(u"test->start"_qs));
        EXPECT_EQ(ReadIniString(SettingsKeys::VolumeMode), c.stored ? u"1"_qs : u"0"_qs);
        EXPECT_EQ(GetIniInt(SettingsKeys::Update), 1);
        EXPECT_EQ(ReadIniString(SettingsKeys::ChannelLock), u"ShowNo"_qs);
        EXPECT_EQ(ReadIniString(u"ChInfo"_qs, u"5000"_qs, QString(), 5, IniFilePath), u"40"_qs);
        EXPECT_LE(QFileInfo(path()).size(), profilefile::MaxFileSize);
        EXPECT_EQ(log.logged().size(), c.stored ? 0 : 1);
    }
    IniFilePath.clear();
}

// A settings file the user write-protected is left as it is, bytes and bits, although its folder
// would let a write replace it. Each start says once, naming the path, that settings are not
// kept; values written hold for the run; the next start reads the file's own values.
TEST_F(SettingsFile, AWriteProtectedSettingsFileIsLeftAsItIs)
{
    IniFilePath = path();
    const QByteArray users = usersSettings();
    put(users);
    const QByteArray native = QFile::encodeName(path());
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    const auto stamp = [&] {
        struct stat st {};
        ::stat(native.constData(), &st);
        return std::tuple(st.st_ino, st.st_mode, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    };
    const auto before = stamp();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ErrorLogCapture log;
        EXPECT_FALSE(UseSettingsFile(u"test->start"_qs));
        EXPECT_EQ(ReadIniString(SettingsKeys::ChannelLock), u"NoMenu"_qs);
        WriteIni(SettingsKeys::ChannelLock, u"ShowLock"_qs);
        WriteIni(SettingsKeys::VolumeMode, u"1"_qs);
        WriteIni(SettingsKeys::FreBandFre2, u"400.00000"_qs); // the value it holds
        EXPECT_EQ(ReadIniString(SettingsKeys::ChannelLock), u"ShowLock"_qs);
        EXPECT_EQ(ReadIniString(SettingsKeys::VolumeMode), u"1"_qs);
        EXPECT_EQ(ReadIniString(u"ChInfo"_qs, u"5000"_qs, QString(), 5, IniFilePath), u"40"_qs);
        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged()[0].startsWith(u"test->start - no setting will be kept: "_qs) &&
                    log.logged()[0].contains(path()) && log.logged()[0].contains(u"write-protected"_qs))
            << log.logged()[0].toStdString();
        EXPECT_TRUE(bytes() == users);
        EXPECT_EQ(stamp(), before);
    }
    IniFilePath.clear();
}
