// The engineering window's file command and the refresh after every HEX load: a file GNU objcopy
// made, a refused file, a cancelled dialog, a pipe, a production folder that cannot be made, and
// a firmware load from elsewhere.
#include "frmmainfixture.h"

#include "factory/hexrecords.h"
#include "link/hexloader.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/userprompts.h"
#include "shell/errorlogcapture.h"

#include <QLabel>
#include <QProcess>
#include <QStandardPaths>

#include <deque>
#include <sys/stat.h>

namespace {

struct FilePrompts : UserPrompts {
    std::deque<QString> files; // answers of the open dialog; "" (cancel) when none is left
    QStringList dialogs;       // "<initial file>|<filter>"
    QStringList errors;
    QString askOpenFile(QWidget *, const QString &initialFile, const QString &filter) override
    {
        dialogs << initialFile + QLatin1Char('|') + filter;
        if (files.empty())
            return {};
        const QString file = files.front();
        files.pop_front();
        return file;
    }
    void showError(QWidget *, const QString &text, const QString &) override { errors << text; }
};

class HexFileCommand : public EngineeringWindowTest {
protected:
    void SetUp() override
    {
        EngineeringWindowTest::SetUp();
        setUserPrompts(&prompts);
        modFlashSoft::FlashSoftLines.clear();
    }
    void TearDown() override
    {
        setUserPrompts(nullptr);
        EngineeringWindowTest::TearDown();
    }

    // A whole 64 KB image written by GNU objcopy; empty when objcopy is missing.
    QString objcopyFile(const MemoryImage &content)
    {
        const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
        if (objcopy.isEmpty())
            return {};
        QFile bin(dir.filePath(QStringLiteral("image.bin")));
        if (!bin.open(QIODevice::WriteOnly))
            return {};
        bin.write(reinterpret_cast<const char *>(content.data()), qint64(content.size()));
        bin.close();
        const QString hex = dir.filePath(QStringLiteral("image.HEX"));
        if (QProcess::execute(objcopy, {QStringLiteral("-I"), QStringLiteral("binary"), QStringLiteral("-O"),
                                        QStringLiteral("ihex"), bin.fileName(), hex}) != 0)
            return {};
        return hex;
    }

    FilePrompts prompts;
};

MemoryImage Pattern(uint8_t salt)
{
    MemoryImage image{};
    for (size_t a = 0; a < image.size(); ++a)
        image[a] = uint8_t(a * 11 + (a >> 9) + salt);
    return image;
}

} // namespace

TEST_F(HexFileCommand, ObjcopyFileLoadsShowsAndMarksThenOneEditChangesOneByte)
{
    MemoryImage content = Pattern(5);
    content[0xE907] = 0x10; // pages 58 and 62 take the file's bytes
    const QString file = objcopyFile(content);
    if (file.isEmpty())
        GTEST_SKIP() << "objcopy not installed";
    IicDat = Pattern(77);
    const MemoryImage before = IicDat;

    frmMain &w = window();
    w.chkSoftShowGrid->click();
    w.chkGridFlashColor->click();
    int adjustShown = 0;
    TmFlag = -1;
    ShowAdjDatHandler() = [&] { ++adjustShown; };
    modCommun::frmMainState.cmdWriteFlashEnabled = false;
    prompts.files = {file};
    w.cmdReadDat->click();

    ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('\n')).toStdString();
    // The dialog starts in the production folder's "测试模式", made on demand, and takes .hex in any case.
    ASSERT_EQ(prompts.dialogs.size(), 1);
    const QString folder = paths::productionFolder(QStringLiteral("测试模式")).path;
    EXPECT_TRUE(prompts.dialogs[0].startsWith(folder + QLatin1Char('/'))) << prompts.dialogs[0].toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(prompts.dialogs[0].endsWith(QStringLiteral("(*.[Hh][Ee][Xx])")));

    for (size_t a = 0; a < IicDat.size(); ++a) {
        const bool kept = (a >= 0xC800 && a <= 0xE7FF) || (a >= 0xEC00 && a <= 0xEFFF);
        ASSERT_EQ(IicDat[a], kept ? before[a] : content[a]) << a;
    }
    EXPECT_EQ(w.lblFileName->text(), QStringLiteral("文件名: ") + file);
    EXPECT_TRUE(w.cmdWriteFlash->isEnabled());
    ASSERT_FALSE(modFlashSoft::FlashSoftLines.isEmpty());
    EXPECT_EQ(modFlashSoft::FlashSoftLines.last(), QStringLiteral(":00000001FF"));
    // The cells show the loaded bytes, marked by column group; the adjust windows were refreshed.
    for (int32_t a : {0, 0x1C20, 0xC800, 0xE907, 0xFFFF})
        EXPECT_EQ(cellOf(*w.vsfgGridFlash, a), modMemoryGrid::ByteCellText(IicDat[size_t(a)])) << a;
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 0), rgbNumber(255, 0, 0));
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 0xFFFF), rgbNumber(245, 115, 10));
    EXPECT_EQ(adjustShown, 1);

    // One edit after the load changes its own byte and nothing else.
    const MemoryImage loaded = IicDat;
    editCell(*w.vsfgGridFlash, 2, 3, QStringLiteral("5a"));
    for (size_t a = 0; a < IicDat.size(); ++a) {
        if (a == 0x12)
            continue;
        ASSERT_EQ(IicDat[a], loaded[a]) << a;
    }
    EXPECT_EQ(IicDat[0x12], 0x5A);
}

TEST_F(HexFileCommand, RefusedFileShowsWhyAndChangesNothing)
{
    IicDat = Pattern(9);
    const MemoryImage before = IicDat;
    modFlashSoft::FlashSoftLines = {QStringLiteral(":00000001FF")};
    frmMain &w = window();
    w.lblFileName->setText(QStringLiteral("文件名: old.hex"));

    QFile bad(dir.filePath(QStringLiteral("bad.hex")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(":0400000001020304F1\r\n:00000001FF\r\n"); // the sum would be F2
    bad.close();
    ASSERT_EQ(mkfifo(dir.filePath(QStringLiteral("pipe.hex")).toLocal8Bit().constData(), 0600), 0);

    prompts.files = {bad.fileName(), dir.filePath(QStringLiteral("pipe.hex")), dir.filePath(QStringLiteral("gone.hex"))};
    for (int i = 0; i < 3; ++i)
        w.cmdReadDat->click();
    ASSERT_EQ(prompts.errors.size(), 3);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("Line 1"))) << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].startsWith(bad.fileName()));
    EXPECT_TRUE(prompts.errors[1].contains(QStringLiteral("not a regular file")));
    EXPECT_TRUE(prompts.errors[2].contains(QStringLiteral("no such file")));
    EXPECT_EQ(IicDat, before);
    EXPECT_EQ(modFlashSoft::FlashSoftLines, QStringList{QStringLiteral(":00000001FF")});
    EXPECT_EQ(w.lblFileName->text(), QStringLiteral("文件名: old.hex"));

    // A cancelled dialog changes nothing and says nothing.
    w.cmdReadDat->click();
    EXPECT_EQ(prompts.errors.size(), 3);
    EXPECT_EQ(IicDat, before);
}

// Each refused file is logged once, as the data-file commands log theirs: the command's name,
// then the path and the cause on one line.
TEST_F(HexFileCommand, ARefusedFileIsLoggedOnceWithItsPathAndCause)
{
    const auto put = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString pipe = dir.filePath(QStringLiteral("pipe.hex"));
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.hex"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString huge = put(QStringLiteral("huge.hex"), {});
    ASSERT_TRUE(QFile::resize(huge, MaxHexFileBytes + 1));
    const struct {
        QString path;
        QString cause;
    } cases[] = {
        {put(QStringLiteral("bad.hex"), ":0400000001020304F1\r\n:00000001FF\r\n"), QStringLiteral("Line 1")},
        {put(QStringLiteral("endless.hex"), ":0100000000FF\r\n"), QStringLiteral("no end record")},
        {pipe, QStringLiteral("not a regular file")},
        {folder, QStringLiteral("not a regular file")},
        {huge, QStringLiteral("more than the %1").arg(MaxHexFileBytes)},
        {dir.filePath(QStringLiteral("gone.hex")), QStringLiteral("no such file")},
    };
    frmMain &w = window();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        prompts.errors.clear();
        prompts.files = {c.path};
        ErrorLogCapture log;

        w.cmdReadDat->click();

        ASSERT_EQ(prompts.errors.size(), 1);
        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(QLatin1Char('\n')).toStdString();
        const QString entry = log.logged()[0];
        EXPECT_TRUE(entry.startsWith(QStringLiteral("frmMain->cmdReadDat_Click - \"") + c.path + QStringLiteral("\": ")))
            << entry.toStdString();
        EXPECT_TRUE(entry.contains(c.cause)) << entry.toStdString();
        EXPECT_FALSE(entry.contains(QLatin1Char('\n')));
    }
    // A cancelled dialog refuses nothing and logs nothing.
    ErrorLogCapture log;
    w.cmdReadDat->click();
    EXPECT_TRUE(log.logged().isEmpty());
}

TEST_F(HexFileCommand, FolderThatCannotBeMadeStartsTheDialogAtHome)
{
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    modMain::WriteIni(QStringLiteral("Config"), QStringLiteral("ProductionFolder"), blocker.fileName() + QStringLiteral("/sub"),
                      IniFilePath);
    ErrorLogCapture log;
    window().cmdReadDat->click();
    ASSERT_EQ(prompts.dialogs.size(), 1);
    EXPECT_TRUE(prompts.dialogs[0].startsWith(QDir::homePath() + QLatin1Char('/')));
    EXPECT_TRUE(log.contains(QStringLiteral("frmMain->GenerateDatFolder")));
}

TEST_F(HexFileCommand, FirmwareLoadedElsewhereShowsInTheGrid)
{
    IicDat.fill(0);
    frmMain &w = window();
    ASSERT_TRUE(modFlashSoft::LoadFlashSoft(131, 10));
    for (int32_t a : {0, 0x1C20, 0xC7FF})
        EXPECT_EQ(cellOf(*w.vsfgGridFlash, a), modMemoryGrid::ByteCellText(IicDat[size_t(a)])) << a;
    // Without the grid box nothing is marked.
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 0), rgbNumber(0, 0, 0));
}

TEST_F(HexFileCommand, NothingLoadsWhileARadioOperationRuns)
{
    const QString file = objcopyFile(Pattern(1));
    if (file.isEmpty())
        GTEST_SKIP() << "objcopy not installed";
    IicDat.fill(0);
    prompts.files = {file};
    frmMain &w = window();
    modCommun::TransferBusy = -1;
    w.cmdReadDat->click();
    EXPECT_TRUE(prompts.dialogs.isEmpty());
    EXPECT_EQ(IicDat[0], 0);
}

// The file name shows on one line of one height whatever the path: none yet, a Latin one, a
// Chinese one (its glyphs, like the "文件名:" before every path, come from a fallback font taller
// than the window's) and one longer than the row. No control of the window moves, the window
// keeps its size, and a path longer than its room is shortened with the whole in the tool tip.
TEST_F(HexFileCommand, NoControlOfTheWindowMovesWhenALoadShowsItsFileName)
{
    const auto put = [&](const QString &folder, const QString &name) {
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(":0100000000FF\r\n:00000001FF\r\n");
        return file.fileName();
    };
    const QString paths[] = {
        put(dir.path(), QStringLiteral("plain.hex")),
        put(dir.filePath(QStringLiteral("生产文件/测试模式")), QStringLiteral("频道.hex")),
        put(dir.filePath(QStringLiteral("a folder name longer than the row has room for ").repeated(4).trimmed()),
            QStringLiteral("long.hex")),
    };
    frmMain &w = window();
    w.show();
    // Measured as the user sees it, painted: painting lays out the grids' scroll bars.
    const auto painted = [&w] {
        QApplication::processEvents();
        w.grab();
    };
    painted();
    ASSERT_TRUE(w.lblFileName->text().isEmpty());
    const std::map<QWidget *, QRect> before = PlacesOfAll(w);
    const QSize size = w.size();
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        prompts.files = {path};
        w.cmdReadDat->click();
        painted();
        ASSERT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(QLatin1Char('\n')).toStdString();
        const ElidedLabel *name = w.lblFileName;
        ASSERT_EQ(name->text(), QStringLiteral("文件名: ") + path);
        EXPECT_TRUE(w.size() == size) << "the window changed its size to " << w.width() << " x " << w.height();
        QStringList moved;
        for (const auto &[control, place] : PlacesOfAll(w))
            if (place != before.at(control))
                moved << QString::fromLatin1(control->metaObject()->className());
        EXPECT_TRUE(moved.isEmpty()) << moved.size() << " controls moved, the first " << moved.value(0).toStdString();
        EXPECT_LE(name->QLabel::sizeHint().height(), name->height()) << "the name is cut in height";
        EXPECT_TRUE(name->shownText() == name->text() || name->toolTip() == name->text());
    }
    EXPECT_NE(w.lblFileName->shownText(), w.lblFileName->text()) << "the long path was not shortened";
}
