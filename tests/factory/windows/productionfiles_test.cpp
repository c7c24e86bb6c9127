// The adjust window's production files through the dialog seam: where the dialogs start and what
// they offer, and what an open or save changes when it succeeds, is cancelled, fails, or comes
// while a radio operation runs.
#include "adjwindowsfixture.h"

#include "platform/hostilepaths.h"
#include "platform/paths.h"

#include "editor/frmchmem.h"
#include "link/linkstate.h"
#include "link/radiooperation.h"
#include "model/datafile.h"
#include "platform/windows/combolist.h"
#include "platform/windows/userprompts.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <deque>
#include <functional>

namespace {

struct ProductionPrompts : UserPrompts {
    QString answer; // the path the user picks, "" for cancel
    QStringList dialogs; // "open|save <start folder> <filter> <suffix>"
    QStringList errors;  // "<title>: <text>"
    std::function<void()> whileShown;

    QString askOpenFile(QWidget *, const QString &initialFile, const QString &filter) override
    {
        dialogs << QStringLiteral("open %1 %2").arg(QFileInfo(initialFile).absolutePath(), filter);
        if (whileShown)
            whileShown();
        return answer;
    }
    QString askSaveFile(QWidget *, const QString &initialFile, const QString &filter, const QString &suffix) override
    {
        dialogs << QStringLiteral("save %1 %2 %3").arg(QFileInfo(initialFile).absolutePath(), filter, suffix);
        if (whileShown)
            whileShown();
        return answer;
    }
    void showError(QWidget *, const QString &text, const QString &title) override { errors << title + u": "_qs + text; }
    QStringList questions;    // "<title>: <text>"
    std::deque<bool> answers; // No when none is left
    bool askYesNo(QWidget *, const QString &text, const QString &title, Default byDefault) override
    {
        questions << title + u": "_qs + text + (byDefault == Default::No ? u" [No]"_qs : QString());
        const bool answer = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
};

// The specified texts of the messages shown; the cause below each is checked apart.
QStringList firstLines(const QStringList &messages)
{
    QStringList lines;
    for (const QString &message : messages)
        lines << message.section(u'\n', 0, 0);
    return lines;
}

// The cause line under a message names the file.
bool causeNames(const QStringList &messages, const QString &path)
{
    return messages.size() == 1 && messages[0].section(u'\n', 1).contains(path);
}

class ProductionFiles : public AdjWindows {
protected:
    void SetUp() override
    {
        AdjWindows::SetUp();
        linktest::resetLinkState();
        setUserPrompts(&prompts);
        series1845 = dir.filePath(u"生产文件/1845系列"_qs);
    }
    void TearDown() override
    {
        setUserPrompts(nullptr);
        linktest::resetLinkState();
        UnloadChMemWindow();
        AdjWindows::TearDown();
    }

    // A production file of an image with the 400-470 MHz band and power level `level` first.
    QString productionFile(const QString &name, uint8_t level)
    {
        MemoryImage image{};
        const std::array<uint8_t, 8> bandB{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47};
        std::copy(bandB.begin(), bandB.end(), image.begin() + 0xE708);
        image[0xF800] = level;
        const QString path = QDir(series1845).filePath(name);
        QDir().mkpath(series1845);
        QString error;
        EXPECT_TRUE(modChMem::WriteDatFile(path, image, &error)) << error.toStdString();
        return path;
    }

    ProductionPrompts prompts;
    QString series1845;
};

} // namespace

TEST_F(ProductionFiles, OpenLoadsTheFileAndRefreshesBothWindows)
{
    TmFlag = -1;
    frmChMem &channels = ChMemWindow();
    channels.InitChMem();
    channels.txtFreBand[2]->setText(u"136.00000"_qs);
    frmAdjMode &w = AdjModeWindow();
    prompts.answer = productionFile(u"radio1.Dat5i0"_qs, 0x37);

    w.cmdReadDat->click();
    EXPECT_EQ(prompts.dialogs, QStringList{u"open "_qs + series1845 + u" Dat5i0 (*.Dat5i0)"_qs});
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'\n').toStdString();
    EXPECT_EQ(IicDat[0xF800], 0x37);
    EXPECT_EQ(w.lblFileName->text(), prompts.answer);
    EXPECT_EQ(OpenFileName, prompts.answer);
    // The adjust display ran inside the reader, and the channel window shows the loaded band.
    EXPECT_EQ(w.cboPwrAdj[0]->ListIndex(), 0x37);
    EXPECT_EQ(channels.txtFreBand[2]->text(), u"400.00000"_qs);
    // Every series folder was made before the dialog opened.
    for (const char16_t *series : {u"1846S系列", u"1846系列", u"1845系列"})
        EXPECT_TRUE(QFileInfo(dir.filePath(u"生产文件/"_qs + QString::fromUtf16(series))).isDir());
}

TEST_F(ProductionFiles, CancelledOrRefusedFilesLeaveImageAndLabelAsTheyWere)
{
    frmAdjMode &w = AdjModeWindow();
    w.lblFileName->setText(u"earlier.Dat5i0"_qs);
    IicDat[0xF800] = 0x11;
    QFile shortFile(QDir(dir.path()).filePath(u"short.Dat5i0"_qs));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(100, 'x'));
    shortFile.close();
    // The right size, but no data file: a text.
    QFile foreignFile(QDir(dir.path()).filePath(u"foreign.Dat5i0"_qs));
    ASSERT_TRUE(foreignFile.open(QIODevice::WriteOnly));
    foreignFile.write(QByteArray(12800, 'x'));
    foreignFile.close();
    struct Case {
        const char *what;
        QString answer;
        QStringList errors;
    };
    const Case cases[] = {
        {"cancelled", QString(), {}},
        {"short file", shortFile.fileName(), {u"Notice: Wrong file type!"_qs}},
        {"foreign file", foreignFile.fileName(), {u"Notice: Wrong file type!"_qs}},
        {"missing file", dir.filePath(u"gone.Dat5i0"_qs), {u"Notice: Wrong file type!"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.errors.clear();
        prompts.answer = c.answer;
        w.cmdReadDat->click();
        EXPECT_EQ(firstLines(prompts.errors), c.errors);
        if (!c.answer.isEmpty()) {
            EXPECT_TRUE(causeNames(prompts.errors, c.answer)) << prompts.errors.join(u'\n').toStdString();
        }
        EXPECT_EQ(IicDat[0xF800], 0x11);
        EXPECT_EQ(w.lblFileName->text(), u"earlier.Dat5i0"_qs);
    }
    // A FIFO, a device, a folder, a link loop picked in the dialog: refused without a hang.
    for (const hostile::Entry &entry : hostile::makeRefusedEntries(dir.path(), u"hostile"_qs, u".Dat5i0"_qs)) {
        if (hostile::skipped(entry))
            continue;
        SCOPED_TRACE(entry.label.toStdString());
        prompts.errors.clear();
        prompts.answer = entry.path;
        hostile::withinTimeLimit(entry.label, [&] { w.cmdReadDat->click(); });
        EXPECT_EQ(firstLines(prompts.errors), QStringList{u"Notice: Wrong file type!"_qs});
        EXPECT_TRUE(causeNames(prompts.errors, entry.path)) << prompts.errors.join(u'\n').toStdString();
        EXPECT_EQ(IicDat[0xF800], 0x11);
        EXPECT_EQ(w.lblFileName->text(), u"earlier.Dat5i0"_qs);
    }
}

TEST_F(ProductionFiles, SaveWritesTheImageUnderTheTypedNameWithItsExtension)
{
    frmAdjMode &w = AdjModeWindow();
    IicDat[0xF800] = 0x5C;
    IicDat[0xC800] = 0x42;
    prompts.answer = QDir(series1845).filePath(u"line7"_qs);
    w.cmdSaveDat->click();
    EXPECT_EQ(prompts.dialogs, QStringList{u"save "_qs + series1845 + u" Dat5i0 (*.Dat5i0) Dat5i0"_qs});
    const QString saved = prompts.answer + u".Dat5i0"_qs;
    EXPECT_EQ(w.lblFileName->text(), saved);
    MemoryImage back{};
    ASSERT_TRUE(modChMem::ReadDatFile(saved, back));
    EXPECT_EQ(back[0xF800], 0x5C);
    EXPECT_EQ(back[0xC800], 0x42);
}

TEST_F(ProductionFiles, FailedSaveShowsItAndKeepsTheLabel)
{
    frmAdjMode &w = AdjModeWindow();
    const QString old = productionFile(u"kept.Dat5i0"_qs, 0x21);
    w.lblFileName->setText(old);
    // A folder that cannot hold the file, whoever runs the test: its path runs through a file.
    QFile blocker(dir.filePath(u"blocker"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.answer = dir.filePath(u"blocker/line8.Dat5i0"_qs);
    w.cmdSaveDat->click();
    EXPECT_EQ(firstLines(prompts.errors), QStringList{u"Notice: Save file failed!"_qs});
    EXPECT_TRUE(causeNames(prompts.errors, prompts.answer)) << prompts.errors.join(u'\n').toStdString();
    EXPECT_EQ(w.lblFileName->text(), old);
}

// A name typed through a folder that does not exist and then ".." is no name the system can
// resolve: whichever file of the program's own its text names once tidied (the settings file, the
// shipped defaults, the key material, the cached template), the save is refused with that cause,
// the file keeps its bytes, no folder is made and the label stays.
TEST_F(ProductionFiles, SaveThroughAMissingFolderAndDotDotIsRefused)
{
    frmAdjMode &w = AdjModeWindow();
    w.lblFileName->setText(u"earlier.Dat5i0"_qs);
    const QString bin = dir.filePath(u"bin"_qs);
    ASSERT_TRUE(QDir().mkpath(bin));
    paths::setFolderOverrides({bin, dir.path(), dir.path(), dir.filePath(u"share"_qs), dir.filePath(u"cache"_qs)});
    const QString defaults = bin + u"/DefRadioSet.def"_qs;
    const QString keyMaterial = bin + u"/keymaterial.txt"_qs;
    ASSERT_TRUE(QFile::copy(u":/resources/DefRadioSet.def"_qs, defaults));
    ASSERT_TRUE(QFile::copy(u":/resources/keymaterial.txt"_qs, keyMaterial));
    const QString cachedTemplate = paths::findResource(u"rodeduv.def"_qs);
    ASSERT_EQ(cachedTemplate, dir.filePath(u"cache/rodeduv.def"_qs));
    ASSERT_EQ(paths::settingsFilePath(), IniFilePath);
    const auto bytesOf = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("nothing");
    };
    for (const QString &own : {IniFilePath, defaults, keyMaterial, cachedTemplate}) {
        SCOPED_TRACE(own.toStdString());
        const QString folder = QFileInfo(own).path();
        const QByteArray before = bytesOf(own);
        prompts.errors.clear();
        prompts.answer = folder + u"/missing/../"_qs + QFileInfo(own).fileName();
        w.cmdSaveDat->click();
        EXPECT_EQ(firstLines(prompts.errors), QStringList{u"Notice: Save file failed!"_qs});
        EXPECT_TRUE(causeNames(prompts.errors, QStringLiteral("\"%1\": the folder \"%2/missing/..\" does not exist")
                                                   .arg(prompts.answer, folder)))
            << prompts.errors.join(u'\n').toStdString();
        EXPECT_EQ(bytesOf(own), before);
        EXPECT_FALSE(QFileInfo::exists(folder + u"/missing"_qs));
        EXPECT_EQ(w.lblFileName->text(), u"earlier.Dat5i0"_qs);
    }
}

// A folder handed back by the dialog is refused, not saved as "<folder>.Dat5i0" beside it; the
// extension added to a typed name asks before it replaces a file there, and No keeps it.
TEST_F(ProductionFiles, SaveNeverReachesAFileTheUserDidNotName)
{
    frmAdjMode &w = AdjModeWindow();
    const QString existing = productionFile(u"line9.Dat5i0"_qs, 0x21);
    w.lblFileName->setText(u"earlier.Dat5i0"_qs);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    IicDat[0xF800] = 0x5C;

    const QString folder = QDir(series1845).filePath(u"line9"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    prompts.answer = folder;
    w.cmdSaveDat->click();
    EXPECT_EQ(firstLines(prompts.errors), QStringList{u"Notice: Save file failed!"_qs});
    EXPECT_TRUE(causeNames(prompts.errors, folder + u"\": a folder"_qs)) << prompts.errors.join(u'\n').toStdString();
    EXPECT_TRUE(prompts.questions.isEmpty());
    ASSERT_TRUE(QDir(folder).removeRecursively());

    prompts.errors.clear();
    prompts.answer = QDir(series1845).filePath(u"line9"_qs);
    prompts.answers = {false};
    w.cmdSaveDat->click();
    // Asked with No for Enter: Yes throws the file's bytes away.
    const QString question = u"Notice: "_qs + existing + u" already exists.\nDo you want to replace it? [No]"_qs;
    EXPECT_EQ(prompts.questions, QStringList{question});
    EXPECT_TRUE(prompts.errors.isEmpty());
    EXPECT_EQ(w.lblFileName->text(), u"earlier.Dat5i0"_qs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    prompts.answers = {true};
    w.cmdSaveDat->click();
    EXPECT_EQ(prompts.questions, QStringList({question, question}));
    EXPECT_EQ(w.lblFileName->text(), existing);
    MemoryImage back{};
    ASSERT_TRUE(modChMem::ReadDatFile(existing, back));
    EXPECT_EQ(back[0xF800], 0x5C);
}

// While a radio operation runs, open and save are refused before their dialog, and again when
// the dialog returns into a running operation.
TEST_F(ProductionFiles, RefusedWhileARadioOperationRuns)
{
    frmAdjMode &w = AdjModeWindow();
    IicDat[0xF800] = 0x11;
    prompts.answer = productionFile(u"radio2.Dat5i0"_qs, 0x37);
    {
        const modCommun::RadioOperation running(u"test->running"_qs);
        w.cmdReadDat->click();
        w.cmdSaveDat->click();
    }
    EXPECT_TRUE(prompts.dialogs.isEmpty());

    prompts.whileShown = [] { modCommun::TransferBusy = -1; };
    w.cmdReadDat->click();
    EXPECT_EQ(IicDat[0xF800], 0x11);
    EXPECT_TRUE(w.lblFileName->text().isEmpty());
    modCommun::TransferBusy = 0;
    const QString target = QDir(series1845).filePath(u"never.Dat5i0"_qs);
    prompts.answer = target;
    w.cmdSaveDat->click();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(prompts.dialogs.size(), 2);
}

// A tone typed into the channel grid and not yet committed goes into the saved file.
TEST_F(ProductionFiles, SaveCommitsThePendingToneEdit)
{
    frmChMem &channels = ChMemWindow();
    channels.InitChMem();
    channels.show();
    gridinput::enterCell(*channels.vsfgGridCh, 1, 1, u"436.125"_qs);
    gridinput::clickCell(*channels.vsfgGridCh, 1, 3);
    ASSERT_TRUE(channels.cboGridChCtdcs->isVisible());
    channels.cboGridChCtdcs->setText(u"D023"_qs);
    prompts.answer = QDir(series1845).filePath(u"tone.Dat5i0"_qs);
    AdjModeWindow().cmdSaveDat->click();
    EXPECT_EQ(channels.vsfgGridCh->TextMatrix(1, 3), u"D023N"_qs);
    MemoryImage back{};
    ASSERT_TRUE(modChMem::ReadDatFile(prompts.answer, back));
    EXPECT_EQ(back[0xC808], 0x13);
    EXPECT_EQ(back[0xC809], 0x28);
}
