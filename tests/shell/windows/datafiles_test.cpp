// New, Open, Save, Save As and the restore-defaults path, with the user's answers scripted.
#include "shellfixture.h"

#include "model/datafile.h"
#include "platform/datafolderenvironment.h"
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
    EXPECT_EQ(prompts.noByDefault, QStringList{"All data will be cleared,continue?"}) << "Enter must not clear the data";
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

// A template that is no data file (random bytes of the right size) is refused by the reader:
// New logs it once and refreshes from the image as it was, instead of showing junk.
TEST_F(DataFiles, NewWithAForeignTemplateKeepsTheImage)
{
    QByteArray foreign(12800, '\0');
    for (int i = 0; i < foreign.size(); ++i)
        foreign[i] = static_cast<char>((i * 2654435761u) >> 13);
    QFile shipped(QDir(programFolder).filePath(datafilecommands::TemplateFileName));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.write(foreign);
    shipped.close();
    const MemoryImage before = IicDat;
    prompts.answers = {true};
    ErrorLogCapture log;
    item("mnuFileNew")->trigger();
    EXPECT_TRUE(IicDat == before);
    EXPECT_EQ(rx(1), QStringLiteral("436.125"));
    EXPECT_EQ(prompts.shown.size(), 1) << "the question only";
    ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
    EXPECT_TRUE(log.logged()[0].startsWith(QStringLiteral("mdifrmMain->InitTempArray")));
    EXPECT_TRUE(log.logged()[0].contains(QStringLiteral("is no data file")));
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

// A file that is missing, too short or of another kind used to be read as far as it went (or
// created empty) and shown as if it were a data file. Each is refused before the image changes,
// logged once, and the message says why under the specified text.
TEST_F(DataFiles, AMissingShortOrForeignFileIsRefusedAndChangesNothing)
{
    const auto put = [this](const char *name, const QByteArray &bytes) {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    QByteArray zeroedKeys = modChMem::EncodeDatFile(IicDat, [n = 0]() mutable { return n++; });
    zeroedKeys.replace(12288, 512, QByteArray(512, '\0'));
    QByteArray text;
    while (text.size() < 12800)
        text += "not a data file\n";
    text.truncate(12800);
    const struct {
        QString path;
        QString cause;
    } cases[] = {
        {file("missing.QN52"), QStringLiteral("Cannot open \"%1\": no such file").arg(file("missing.QN52"))},
        {put("short.QN52", QByteArray(5000, 'x')),
         QStringLiteral("\"%1\" holds 5,000 bytes, a data file holds 12,800").arg(file("short.QN52"))},
        {put("text.QN52", text), QStringLiteral("\"%1\" is no data file: ").arg(file("text.QN52"))},
        {put("zeroed.QN52", zeroedKeys), QStringLiteral("\"%1\" is no data file: ").arg(file("zeroed.QN52"))},
    };
    const MemoryImage before = IicDat;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        prompts.shown.clear();
        prompts.files = {c.path};
        ErrorLogCapture log;
        item("mnuFileOpen")->trigger();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].section(u'\n', 0, 0), QStringLiteral("error: Notice: Wrong file type!"));
        EXPECT_TRUE(prompts.shown[0].section(u'\n', 1).startsWith(c.cause)) << prompts.shown[0].toStdString();
        EXPECT_TRUE(IicDat == before);
        EXPECT_EQ(rx(1), QStringLiteral("436.125"));
        EXPECT_EQ(CurFileName, DefFileName);
        EXPECT_EQ(main().panelText(3), fileName + DefFileName);
        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged()[0].startsWith(QStringLiteral("mdifrmMain->OpenFile")));
        EXPECT_TRUE(log.logged()[0].contains(c.cause.section(u'"', 1, 1)));
    }
    EXPECT_FALSE(QFile::exists(file("missing.QN52"))) << "nothing is created";
}

TEST_F(DataFiles, SaveAsksFirstAndSaveAsStoresUnderTheChosenName)
{
    item("mnuFileSave")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{"question: Notice: TempData has changed,Do you want to save it now?"});
    EXPECT_TRUE(prompts.noByDefault.isEmpty()) << "Yes only opens the save dialog, so Enter may take it";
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

// A failed Save As used to say nothing while the status bar already named the new file; then it
// said only "Save file failed!" while the log knew the folder could not be written.
TEST_F(DataFiles, AFailedSaveAsSaysWhyAndKeepsThePreviousName)
{
    const QString unwritable = file("no/such/folder/radio.QN52");
    prompts.files = {unwritable};
    ErrorLogCapture log;
    item("mnuFileSaveAs")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].section(u'\n', 0, 0), QStringLiteral("error: Notice: Save file failed!"));
    EXPECT_TRUE(prompts.shown[0].section(u'\n', 1).startsWith(QStringLiteral("Cannot save \"%1\": the folder \"%2\" does not exist")
                                                                   .arg(unwritable, file("no/such/folder"))))
        << prompts.shown[0].toStdString();
    EXPECT_EQ(CurFileName, DefFileName);
    EXPECT_EQ(main().panelText(3), fileName + DefFileName);
    ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
    EXPECT_TRUE(log.logged()[0].startsWith(QStringLiteral("mdifrmMain->SaveDatFile")));
}

// A dialog that hands back a folder (a name typed through "..", the overwrite question
// confirmed) used to get the extension added, and "<folder>.QN52" beside it was replaced without
// a word. The folder is refused as what it is; the file beside it keeps its bytes.
TEST_F(DataFiles, SaveAsOfAFolderWritesNothingAndSaysWhy)
{
    const QString folder = file("radios");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString beside = otherFile();
    ASSERT_TRUE(QFile::rename(beside, file("radios.QN52")));
    QFile besideFile(file("radios.QN52"));
    ASSERT_TRUE(besideFile.open(QIODevice::ReadOnly));
    const QByteArray before = besideFile.readAll();
    besideFile.close();
    for (const QString &answer : {folder, folder + QStringLiteral("/../radios")}) {
        SCOPED_TRACE(answer.toStdString());
        prompts.shown.clear();
        prompts.files = {answer};
        item("mnuFileSaveAs")->trigger();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].section(u'\n', 0, 0), QStringLiteral("error: Notice: Save file failed!"));
        EXPECT_TRUE(prompts.shown[0].section(u'\n', 1).startsWith(QStringLiteral("Cannot save \"%1\": a folder").arg(answer)))
            << prompts.shown[0].toStdString();
        EXPECT_EQ(CurFileName, DefFileName);
    }
    ASSERT_TRUE(besideFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(besideFile.readAll(), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

// The extension added to a name typed without one may reach a file the user never named: the
// program asks first, as the dialog does for a name typed whole. No leaves the file as it was
// and the current file unchanged; Yes replaces it. A name typed whole is not asked again.
TEST_F(DataFiles, AnAddedExtensionThatMeetsAFileAsksBeforeReplacingIt)
{
    const QString existing = otherFile();
    QFile existingFile(existing);
    ASSERT_TRUE(existingFile.open(QIODevice::ReadOnly));
    const QByteArray before = existingFile.readAll();
    existingFile.close();
    const QString question =
        QStringLiteral("question: Notice: %1 already exists.\nDo you want to replace it?").arg(existing);

    prompts.files = {file("other")};
    prompts.answers = {false};
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{question});
    EXPECT_EQ(prompts.noByDefault, QStringList{question.section(QStringLiteral(": "), 2)}) << "Enter must not replace it";
    EXPECT_EQ(CurFileName, DefFileName);
    ASSERT_TRUE(existingFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(existingFile.readAll(), before);
    existingFile.close();

    prompts.shown.clear();
    prompts.files = {file("other")};
    prompts.answers = {true};
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{question});
    EXPECT_EQ(CurFileName, existing);
    MemoryImage loaded{};
    ASSERT_TRUE(modChMem::ReadDatFile(existing, loaded));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(loaded.data() + 0xC800), 16), Channel1Record);

    prompts.shown.clear();
    prompts.files = {existing};
    item("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompts.shown, QStringList{});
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
        hostile::withinTimeLimit(entry.label, [&] { item("mnuFileOpen")->trigger(); });
        EXPECT_TRUE(IicDat == before);
        hostile::withinTimeLimit(entry.label, [&] { item("mnuFileSaveAs")->trigger(); });
        ASSERT_EQ(prompts.shown.size(), 2);
        EXPECT_EQ(prompts.shown[0].section(u'\n', 0, 0), QStringLiteral("error: Notice: Wrong file type!"));
        EXPECT_EQ(prompts.shown[1].section(u'\n', 0, 0), QStringLiteral("error: Notice: Save file failed!"));
        for (const QString &shown : prompts.shown)
            EXPECT_TRUE(shown.section(u'\n', 1).contains(entry.kind)) << shown.toStdString();
        EXPECT_EQ(CurFileName, DefFileName);
        EXPECT_EQ(hostile::fingerprint(entry.path), thing);

        IicDat[0xEC0C] = 7;
        hostile::withinTimeLimit(installed.label, [&] { main().RestoreDefaults(); });
        EXPECT_EQ(IicDat[0xEC0C], 2) << "the compiled-in defaults were loaded";
        EXPECT_EQ(prompts.shown.size(), 2) << prompts.shown.join(u'\n').toStdString();
        EXPECT_EQ(hostile::fingerprint(installed.path), installedThing);
    }
}

// A data file the user write-protected is not saved over, although its folder would let the
// save's rename replace it: Save As says why, and the file keeps its bytes and bits.
TEST_F(DataFiles, SaveAsOverAWriteProtectedFileIsRefusedAndLeavesIt)
{
    const QString target = otherFile();
    const QByteArray native = QFile::encodeName(target);
    ASSERT_EQ(::chmod(native.constData(), 0444), 0);
    QFile before(target);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    prompts.files = {target};
    item("mnuFileSaveAs")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0],
              QStringLiteral("error: Notice: Save file failed!\nCannot save \"%1\": the file is write-protected").arg(target));
    EXPECT_EQ(CurFileName, DefFileName);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Restoring the defaults used to make the cached (or the program folder's) defaults file the
// current file, so the next Save went into it and a refresh of the cache later threw the
// user's channels away. The restored data is untitled now, and no save goes over a file of the
// program's own.
TEST_F(DataFiles, RestoreDefaultsLoadsTheShippedDefaultsAsUntitledData)
{
    // The channel window's button reaches it through the hook the main window installs.
    CurFileName = file("mine.QN52");
    IicDat[0xEC0C] = 7;
    ChMemWindow().cmdPc[0]->click();
    EXPECT_EQ(IicDat[0xEC0C], 2) << "the default time-out timer";
    EXPECT_EQ(ChMemWindow().cboPc[4]->ListIndex(), 2);
    EXPECT_TRUE(prompts.fileDialogs.isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(CurFileName, DefFileName);
    EXPECT_EQ(main().panelText(3), fileName + DefFileName);
    EXPECT_TRUE(rx(1).isEmpty());

    // Save asks, then asks for a name starting from the untitled file; the user's answer goes to
    // the file they named and the cached defaults stay as they were.
    const QString cached = datafilecommands::DefaultsFilePath();
    ASSERT_TRUE(cached.startsWith(dir.filePath(QStringLiteral("cache")))) << cached.toStdString();
    QFile cachedFile(cached);
    ASSERT_TRUE(cachedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = cachedFile.readAll();
    cachedFile.close();
    enterCell(1, 1, QStringLiteral("436.125"));
    prompts.answers = {true};
    prompts.files = {file("restored.QN52")};
    item("mnuFileSave")->trigger();
    EXPECT_EQ(prompts.fileDialogs, QStringList{QStringLiteral("save: %1 QN52").arg(DefFileName)});
    EXPECT_EQ(CurFileName, file("restored.QN52"));
    ASSERT_TRUE(cachedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(cachedFile.readAll(), shipped);
    cachedFile.close();

    // The program folder's own copy wins; a short one is refused like any other file.
    QFile own(QDir(programFolder).filePath(QStringLiteral("DefRadioSet.def")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(QByteArray(10, '\0'));
    own.close();
    main().RestoreDefaults();
    EXPECT_EQ(prompts.shown.last().section(u'\n', 0, 0), QStringLiteral("error: Notice: Wrong file type!"));
    EXPECT_EQ(CurFileName, file("restored.QN52"));
}

// A Save As that names the settings file, a shipped file in the program folder or a cached copy
// (also through a link) is refused with the reason, and the file stays byte for byte.
TEST_F(DataFiles, SaveAsOverAFileOfTheProgramsOwnIsRefused)
{
    const QString cached = datafilecommands::DefaultsFilePath();
    ASSERT_FALSE(cached.isEmpty());
    const QString shipped = QDir(programFolder).filePath(QStringLiteral("rodeduv.def"));
    ASSERT_TRUE(QFile::copy(datafilecommands::TemplateFilePath(), shipped));
    ASSERT_TRUE(QFile::link(cached, file("defaults-link.QN52")));
    for (const QString &target : {cached, shipped, settingsPath, file("defaults-link.QN52")}) {
        SCOPED_TRACE(target.toStdString());
        QFile before(target);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        prompts.shown.clear();
        prompts.files = {target};
        ErrorLogCapture log;
        item("mnuFileSaveAs")->trigger();
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0],
                  QStringLiteral("error: Notice: Save file failed!\nCannot save \"%1\": it is one of the program's own "
                                 "files; save under another name")
                      .arg(target));
        EXPECT_EQ(CurFileName, DefFileName);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        EXPECT_EQ(before.readAll(), bytes);
        EXPECT_EQ(log.logged().size(), 1);
    }
}

// A name typed through a folder that does not exist and then ".." is no name the system can
// resolve, whatever file of the program's own its text names once tidied: the settings file (the
// next start would end at once), the shipped defaults, the key material, the cached template.
// Save As there is refused with that cause, the file keeps its bytes, and no folder is made.
TEST_F(DataFiles, SaveAsThroughAMissingFolderAndDotDotIsRefused)
{
    const QString defaults = QDir(programFolder).filePath(QStringLiteral("DefRadioSet.def"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/resources/DefRadioSet.def"), defaults));
    const QString keyMaterial = paths::findResource(QStringLiteral("keymaterial.txt"));
    const QString cachedTemplate = datafilecommands::TemplateFilePath();
    ASSERT_EQ(cachedTemplate, file("cache/rodeduv.def"));
    for (const QString &own : {settingsPath, defaults, keyMaterial, cachedTemplate}) {
        SCOPED_TRACE(own.toStdString());
        const QString folder = QFileInfo(own).path();
        const QString typed = folder + QStringLiteral("/missing/../") + QFileInfo(own).fileName();
        QFile ownFile(own);
        ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
        const QByteArray before = ownFile.readAll();
        ownFile.close();
        prompts.shown.clear();
        prompts.files = {typed};
        item("mnuFileSaveAs")->trigger();
        EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("error: Notice: Save file failed!\nCannot save \"%1\": the folder "
                                                            "\"%2/missing/..\" does not exist")
                                                 .arg(typed, folder)});
        ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(ownFile.readAll(), before);
        ownFile.close();
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/missing")));
        EXPECT_EQ(CurFileName, DefFileName);
    }
}

// Every name a lookup of the program's own files takes, in every folder that lookup reads, made
// yet or not: reached directly, through a linked folder, through a dangling link or in another
// case. Save As there is refused as over any file of the program's own and nothing is made or
// changed; Restore Default and New then still load the shipped bytes. A save was refused only
// over a file that was there, so a first save of DefRadioSet.def beside "Data" became the
// defaults.
TEST_F(DataFiles, SaveAsWhereALookupWouldFindTheFileIsRefused)
{
    // The folders as on an installed machine: "radioprog" in the system's data folders is read,
    // the per-user one being the folder that holds "Data", the system-wide one a link.
    const QString perUser = file("xdg-home/radioprog");
    const QString systemFiles = file("system-files");
    const QString share = file("share/radioprog"); // beside the program folder
    const QString cache = file("cache");
    for (const QString &folder : {perUser + QStringLiteral("/Data"), systemFiles, file("xdg-system"), share, cache})
        ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(systemFiles, file("xdg-system/radioprog")));
    ASSERT_TRUE(QFile::link(programFolder, file("program-link")));
    const QString dangling = perUser + QStringLiteral("/Data/defaults.QN52");
    ASSERT_TRUE(QFile::link(perUser + QStringLiteral("/DefRadioSet.def"), dangling));
    DataFolderEnvironment environment(file("xdg-home"), file("xdg-system"));
    paths::setFolderOverrides({programFolder, configFolder, perUser, {}, cache});

    const QStringList shipped = QDir(QStringLiteral(":/resources")).entryList(QDir::Files);
    for (const char *name : {"DefRadioSet.def", "rodeduv.def", "tarnbex.def", "keymaterial.txt", "splash.png"})
        ASSERT_TRUE(shipped.contains(QString::fromLatin1(name))) << name;
    const QStringList settings{QStringLiteral("tarnbex.def")};
    const QStringList programFolderOnly{"ChsHelp.CHM", "ChtHelp.CHM", "EngHelp.CHM",
                                        "Movra_CHS_3.jpg", "Movra_CHT_3.jpg", "Movra_ENG_3.jpg"};
    const struct {
        QString folder;
        QStringList names;
    } lookups[] = {
        {programFolder, shipped + settings + programFolderOnly},
        {share, shipped},
        {perUser, shipped},
        {systemFiles, shipped},
        {cache, shipped},
        {configFolder, settings},
    };
    QStringList targets{dangling,
                        file("program-link/DefRadioSet.def"),
                        file("program-link/EngHelp.CHM"),
                        QDir(programFolder).filePath(QStringLiteral("DEFRADIOSET.DEF")),
                        QDir(perUser).filePath(QStringLiteral("Rodeduv.def")),
                        QDir(configFolder).filePath(QStringLiteral("Tarnbex.DEF"))};
    for (const auto &lookup : lookups) {
        for (const QString &name : lookup.names)
            targets << QDir(lookup.folder).filePath(name);
    }

    // What lies at a path: its bytes, or that nothing does.
    const auto state = [](const QString &path) {
        QFile existing(path);
        return existing.open(QIODevice::ReadOnly) ? existing.readAll() : QByteArray("nothing");
    };
    IicDat[0xEC0C] = 7;
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        const QByteArray before = state(target);
        prompts.shown.clear();
        prompts.files = {target};
        item("mnuFileSaveAs")->trigger();
        EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("error: Notice: Save file failed!\nCannot save \"%1\": it is one of "
                                                            "the program's own files; save under another name")
                                                 .arg(target)});
        EXPECT_EQ(state(target), before);
        EXPECT_EQ(CurFileName, DefFileName);
    }

    const auto shippedImage = [](const char *name) {
        QFile resource(QStringLiteral(":/resources/") + QString::fromLatin1(name));
        MemoryImage image{};
        EXPECT_TRUE(resource.open(QIODevice::ReadOnly) && modChMem::DecodeDatFile(resource.readAll(), image)) << name;
        return image;
    };
    // The data area as it stands against a shipped file's, leaving out the bytes New keeps.
    const auto firstDifference = [](const MemoryImage &expected, uint32_t keptFirst, uint32_t keptLast) {
        for (int32_t i = 0; i < ImageMap::DatFileAreaSize; ++i) {
            const auto address = static_cast<uint32_t>(ImageMap::DatFileAreaAddress(i));
            if ((address < keptFirst || address > keptLast) && IicDat[address] != expected[address])
                return QString::number(address, 16);
        }
        return QString();
    };
    main().RestoreDefaults();
    EXPECT_EQ(firstDifference(shippedImage("DefRadioSet.def"), 1, 0), QString());
    EXPECT_EQ(IicDat[0xEC0C], 2);
    IicDat[0xEC0C] = 7;
    prompts.answers = {true};
    item("mnuFileNew")->trigger();
    EXPECT_EQ(firstDifference(shippedImage("rodeduv.def"), 0xE700, 0xE710), QString());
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
