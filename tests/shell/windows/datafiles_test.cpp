// New, Open, Save, Save As and the restore-defaults path, with the user's answers scripted.
#include "shellfixture.h"

#include "model/datafile.h"
#include "platform/hostilepaths.h"
#include "platform/windows/combolist.h"
#include "shell/datafilecommands.h"

#include <QFileInfo>

namespace {

// Channel 1 at 436.125 MHz, named "CH001".
const QByteArray Channel1Record = QByteArray::fromHex("0025614300256143FFFFFFFF34102020");

class DataFiles : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(startProgram());
        enterCell(1, 1, QStringLiteral("436.125"));
        ASSERT_EQ(imageBytes(0xC800, 16), Channel1Record);
    }

    static QByteArray imageBytes(uint32_t first, int count)
    {
        return QByteArray(reinterpret_cast<const char *>(IicDat.data() + first), count);
    }
    QString rx(int row) { return grid().TextMatrix(row, modChMem::RxColumn); }
    QString file(const char *name) { return dir.filePath(QString::fromLatin1(name)); }

    // A data file holding the current image with channel 2 at 445.5 MHz in place of channel 1.
    QString otherFile()
    {
        MemoryImage image = IicDat;
        std::fill_n(image.begin() + 0xC800, 16, 0xFF);
        const QByteArray record = QByteArray::fromHex("0000554400005544FFFFFFFF34102020");
        std::copy(record.begin(), record.end(), image.begin() + 0xC810);
        const QString path = file("other.QN52");
        EXPECT_TRUE(modChMem::WriteDatFile(path, image));
        return path;
    }

    const QString fileName = QStringLiteral("File Name:");
};

TEST_F(DataFiles, NewAsksAndOnYesStartsFromTheTemplateKeepingTheBand)
{
    CurFileName = file("mine.QN52");
    IicDat[0xE710] = 0;
    const QByteArray band = imageBytes(0xE700, 17);
    item("mnuFileNew")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{"question: Notice: All data will be cleared,continue?"});
    EXPECT_EQ(rx(1), QStringLiteral("436.125")) << "No changes nothing";
    EXPECT_EQ(CurFileName, file("mine.QN52"));

    prompts.answers = {true};
    main().toolButton(QStringLiteral("FileNew"))->trigger();
    EXPECT_EQ(CurFileName, DefFileName);
    EXPECT_EQ(main().panelText(3), fileName + DefFileName);
    EXPECT_EQ(imageBytes(0xC800, 16), QByteArray(16, '\xFF'));
    EXPECT_TRUE(rx(1).isEmpty());
    EXPECT_EQ(imageBytes(0xE700, 17), band);
}

TEST_F(DataFiles, OpenLoadsTheChosenFileAndShowsIt)
{
    const QString path = otherFile();
    item("mnuFileOpen")->trigger();
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("open: ") + DefFileName});
    EXPECT_EQ(rx(1), QStringLiteral("436.125")) << "cancelled: nothing changes";
    EXPECT_EQ(CurFileName, DefFileName);

    prompts.files = {path};
    main().toolButton(QStringLiteral("FileOpen"))->trigger();
    EXPECT_TRUE(rx(1).isEmpty());
    EXPECT_EQ(rx(2), QStringLiteral("445.5"));
    EXPECT_EQ(CurFileName, path);
    EXPECT_EQ(main().panelText(3), fileName + path);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A file that is missing or too short used to be read as far as it went (or created empty)
// and shown as if it were a data file.
TEST_F(DataFiles, AMissingOrShortFileIsRefusedAndChangesNothing)
{
    QFile shortFile(file("short.QN52"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    shortFile.write(QByteArray(100, 'x'));
    shortFile.close();
    const MemoryImage before = IicDat;
    for (const QString &path : {file("missing.QN52"), file("short.QN52")}) {
        prompts.shown.clear();
        prompts.files = {path};
        ErrorLogCapture log;
        item("mnuFileOpen")->trigger();
        EXPECT_EQ(prompts.shown, QStringList{"error: Notice: Wrong file type!"}) << path.toStdString();
        EXPECT_TRUE(IicDat == before);
        EXPECT_EQ(rx(1), QStringLiteral("436.125"));
        EXPECT_EQ(CurFileName, DefFileName);
        EXPECT_EQ(main().panelText(3), fileName + DefFileName);
        EXPECT_TRUE(log.contains(QStringLiteral("mdifrmMain->OpenFile")));
    }
    EXPECT_FALSE(QFile::exists(file("missing.QN52"))) << "nothing is created";
}

TEST_F(DataFiles, SaveAsksFirstAndSaveAsStoresUnderTheChosenName)
{
    item("mnuFileSave")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{"question: Notice: TempData has changed,Do you want to save it now?"});
    EXPECT_TRUE(prompts.fileDialogs.isEmpty()) << "No saves nothing";

    // Typed without an extension: the data file extension is added.
    prompts.answers = {true};
    prompts.files = {file("radio1")};
    main().toolButton(QStringLiteral("FileSave"))->trigger();
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("save: %1 QN52").arg(DefFileName)});
    const QString saved = file("radio1.QN52");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(QFileInfo(saved).size(), 12800);
    EXPECT_EQ(CurFileName, saved);
    EXPECT_EQ(main().panelText(3), fileName + saved);
    MemoryImage loaded{};
    ASSERT_TRUE(modChMem::ReadDatFile(saved, loaded));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(loaded.data() + 0xC800), 16), Channel1Record);

    // Save As starts from the current file; cancelling changes nothing.
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.fileDialogs.last(), QStringLiteral("save: %1 QN52").arg(saved));
    EXPECT_EQ(CurFileName, saved);
}

// A failed Save As used to say nothing while the status bar already named the new file.
TEST_F(DataFiles, AFailedSaveAsSaysSoAndKeepsThePreviousName)
{
    const QString unwritable = file("no/such/folder/radio.QN52");
    prompts.files = {unwritable};
    ErrorLogCapture log;
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{"error: Notice: Save file failed!"});
    EXPECT_EQ(CurFileName, DefFileName);
    EXPECT_EQ(main().panelText(3), fileName + DefFileName);
    EXPECT_TRUE(log.contains(QStringLiteral("mdifrmMain->SaveDatFile")));
}

// Open and Save As on a FIFO, a device, a folder or a broken link, and the program folder's
// defaults file as one: nothing blocks, Open and Save As say they failed and change nothing,
// and restoring the defaults passes the installed thing over for the program's own copy.
TEST_F(DataFiles, OpenSaveAsAndRestoreDefaultsPassOverWhatIsNoRegularFile)
{
    const QString defaults = QDir(programFolder).filePath(QStringLiteral("DefRadioSet.def"));
    int row = 0;
    for (const hostile::Kind &kind : hostile::refusedKinds()) {
        SCOPED_TRACE(kind.label);
        const hostile::Entry entry = hostile::makeEntry(kind, file("radio-") + QString::number(++row) + QStringLiteral(".QN52"));
        QFile::remove(defaults);
        QDir(defaults).removeRecursively();
        const hostile::Entry installed = hostile::makeEntry(kind, defaults);
        if (hostile::skipped(entry) || hostile::skipped(installed))
            continue;
        const QString thing = hostile::fingerprint(entry.path);
        const QString installedThing = hostile::fingerprint(installed.path);
        CurFileName = DefFileName;
        prompts.shown.clear();
        prompts.files = {entry.path, entry.path};
        const MemoryImage before = IicDat;
        // Generous limits: they only tell a hang from a slow machine.
        hostile::withinTimeLimit(entry.label, [&] { item("mnuFileOpen")->trigger(); }, std::chrono::seconds(10));
        EXPECT_TRUE(IicDat == before);
        hostile::withinTimeLimit(entry.label, [&] { item("mnuFileSaveAs")->trigger(); }, std::chrono::seconds(10));
        EXPECT_EQ(prompts.shown, (QStringList{"error: Notice: Wrong file type!", "error: Notice: Save file failed!"}));
        EXPECT_EQ(CurFileName, DefFileName);
        EXPECT_EQ(hostile::fingerprint(entry.path), thing);

        hostile::withinTimeLimit(installed.label, [&] { main().RestoreDefaults(); }, std::chrono::seconds(30));
        EXPECT_EQ(QFileInfo(CurFileName).fileName(), QStringLiteral("DefRadioSet.def"));
        EXPECT_NE(CurFileName, defaults);
        EXPECT_EQ(hostile::fingerprint(installed.path), installedThing);
    }
}

TEST_F(DataFiles, RestoreDefaultsOpensTheShippedDefaultsWithoutADialog)
{
    // The channel window's button reaches it through the hook the main window installs.
    IicDat[0xEC0C] = 7;
    ChMemWindow().cmdPc[0]->click();
    EXPECT_EQ(IicDat[0xEC0C], 2) << "the default time-out timer";
    EXPECT_EQ(ChMemWindow().cboPc[4]->ListIndex(), 2);
    EXPECT_TRUE(prompts.fileDialogs.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(QFileInfo(CurFileName).fileName(), QStringLiteral("DefRadioSet.def"));
    EXPECT_EQ(main().panelText(3), fileName + CurFileName);
    EXPECT_TRUE(rx(1).isEmpty());
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.fileDialogs.last(), QStringLiteral("save: %1 QN52").arg(CurFileName));

    // The program folder's own copy wins; a short one is refused like any other file.
    QFile own(QDir(programFolder).filePath(QStringLiteral("DefRadioSet.def")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(QByteArray(10, '\0'));
    own.close();
    const QString before = CurFileName;
    main().RestoreDefaults();
    EXPECT_EQ(prompts.shown.last(), QStringLiteral("error: Notice: Wrong file type!"));
    EXPECT_EQ(CurFileName, before);
}

TEST_F(DataFiles, SaveAndWriteCommitAPendingToneEditNewAndOpenDoNot)
{
    const auto typeTone = [this] {
        clickCell(1, 3);
        ASSERT_TRUE(ChMemWindow().cboGridChCtdcs->isVisible());
        ChMemWindow().cboGridChCtdcs->setText(QStringLiteral("D023"));
    };
    typeTone();
    item("mnuFileNew")->trigger();
    item("mnuFileOpen")->trigger();
    main().toolButton(QStringLiteral("FileNew"))->trigger();
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("None")) << "not committed";

    main().toolButton(QStringLiteral("FileSave"))->trigger();
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("D023N"));
    EXPECT_EQ(imageBytes(0xC808, 2), QByteArray::fromHex("1328"));

    // Read opens its dialog without committing; Write commits before its dialog opens. Each
    // types its own tone, so a commit left over from the one before cannot pass for its own.
    const struct {
        const char *command;
        const char *typed;
        const char *shown; // in the grid once the dialog has opened
        const char *dialog;
    } commands[] = {{"mnuReadFre", "D025", "D023N", "Communicate (read)"},
                    {"mnuWriteFre", "D026", "D026N", "Communicate (write)"}};
    for (const auto &c : commands) {
        typeTone();
        ChMemWindow().cboGridChCtdcs->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(noteDialogOf([&] { item(c.command)->trigger(); }), QString::fromLatin1(c.dialog));
        EXPECT_EQ(grid().TextMatrix(1, 3), QString::fromLatin1(c.shown)) << c.command;
    }
}

} // namespace
