/*
 * Exercises the firmware window through the FirmwareWindow fixture: opening it with stored
 * settings, choosing a model and version, the write-selected-version box, the boot-loader check,
 * choices made while a radio operation runs, opening by name, and the HEX converter. Choosing a
 * version writes that version's lines into the shared image IicDat. The box trims the version list
 * and sets modCommun::WrSelectSoftVer. Most tests reset IicDat to PatternImage() before acting, so
 * any change in it must come from the window. The expected image is built with Loaded(lines,
 * PatternImage()). The converter's outcomes are read from the fixture's prompts record.
 */
#include "flashsoftfixture.h"

#include "factory/windows/factorywindows.h"
#include "link/radiooperation.h"
#include "link/transferwindow.h"
#include "platform/windows/windowtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <optional>

using namespace modFlashSoft;

namespace {

// Compares the inclusive range first..last, hence the end iterator at last + 1; both images must
// hold at least last + 1 bytes.
bool SamePages(const MemoryImage &a, const MemoryImage &b, int32_t first, int32_t last)
{
    return std::equal(a.begin() + first, a.begin() + last + 1, b.begin() + first);
}

// The radio's data pages, which no firmware load may change.
bool SameDataPages(const MemoryImage &a, const MemoryImage &b)
{
    // Bytes 0xF000-0xF7FF and everything below 0xC800 are not compared here.
    return SamePages(a, b, 0xC800, 0xEFFF) && SamePages(a, b, 0xF800, 0xFBFF);
}

} // namespace

// The stored model and path are selected when they name an item; anything else selects nothing,
// loads nothing and fails nowhere.
TEST_F(FirmwareWindow, LoadSelectsTheStoredModelAndPathOrNothing)
{
    // One row per stored setting: the keys written before opening and what the opened window must
    // show and store.
    struct Case {
        const char *model; // nullptr: no key
        // nullptr: no SoftFileAddr key is written.
        const char *file;
        // Expected model list index; -1 when nothing may be selected.
        int modelIndex;
        QStringList versions;
        bool loaded;
        int fileIndex;
        // Expected SoftFileAddr value after opening; "0" in the row with no key, so opening stores
        // the default path index.
        const char *storedFile;
    };
    // A model out of the list's range ("500") or not a number ("x") selects nothing, and the
    // stored keys are left as written.
    const Case cases[] = {
        {nullptr, nullptr, 0, {}, false, 0, "0"},
        {"131", "3", 131, {QStringLiteral("10")}, true, 3, "3"},
        {"500", "6", -1, {}, false, -1, "6"},
        {"x", "x", -1, {}, false, -1, "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model ? c.model : "absent");
        // Unloading makes the next FlashSoftWindow() build a new window that reads the settings
        // again.
        UnloadFlashSoftWindow();
        // The default settings are copied to a side name first because QFile::copy does not
        // overwrite; the remove and rename then replace the file, so no key from the previous case
        // carries over.
        QFile::copy(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"), IniFilePath + QStringLiteral(".new"));
        QFile::remove(IniFilePath);
        QFile::rename(IniFilePath + QStringLiteral(".new"), IniFilePath);
        if (c.model)
            storeSoft("ModelSelect", c.model);
        if (c.file)
            storeSoft("SoftFileAddr", c.file);
        // A pattern image shows whether opening loaded anything: it stays equal unless a version
        // was written into it.
        IicDat = PatternImage();

        frmFlashSoft &window = FlashSoftWindow();
        // 133 items, indices 0-132: 131 is a valid index and 500 is not.
        EXPECT_EQ(window.cboModelSelect->count(), 133);
        EXPECT_EQ(window.cboModelSelect->ListIndex(), c.modelIndex);
        EXPECT_EQ(Items(window.cboSoftVer), c.versions);
        EXPECT_EQ(window.txtSoftSpecial->text(), c.loaded ? QStringLiteral("10950F6883") : QString());
        EXPECT_EQ(IicDat, c.loaded ? Loaded(gstrFlashSoft(131, 10), PatternImage()) : PatternImage());
        // When no model key is written, the check expects "absent", the value it takes for a
        // missing key; the window does not store the model on open.
        EXPECT_EQ(storedSoft("ModelSelect"), QString::fromLatin1(c.model ? c.model : "absent"));
        EXPECT_EQ(window.cboSoftFileAddr->ListIndex(), c.fileIndex);
        EXPECT_EQ(storedSoft("SoftFileAddr"), QString::fromLatin1(c.storedFile));
        EXPECT_EQ(window.chkWrSelectSoftVer->Value(), 0);
        EXPECT_EQ(window.cmdChkLeadSoftVer->text(), QStringLiteral("校验引导程序"));
    }
}

TEST_F(FirmwareWindow, ControlsCarryTheirDesignTextsAndTheConverterPaths)
{
    frmFlashSoft &window = FlashSoftWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("软件"));
    EXPECT_EQ(window.fraMain->title(), QStringLiteral("软件版本"));
    EXPECT_EQ(window.lblModelSelect->text(), QStringLiteral("机型选择"));
    EXPECT_EQ(window.lblSoftVer->text(), QStringLiteral("软件版本"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("软件特征"));
    EXPECT_EQ(window.chkWrSelectSoftVer->text(), QStringLiteral("写入选择的软件版本"));
    EXPECT_EQ(window.fraSoftConvert->title(), QStringLiteral("软件转化"));
    EXPECT_EQ(window.lblSoftAddr->text(), QStringLiteral("软件路径"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("保存路径"));
    EXPECT_EQ(window.lblSoftCode->text(), QStringLiteral("软件代号"));
    EXPECT_EQ(window.lblSoftVersion->text(), QStringLiteral("软件版本"));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("软件时间"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("软件特征"));
    EXPECT_EQ(window.cmdSoftConvert->text(), QStringLiteral("软件转化"));
    EXPECT_FALSE(window.cboModelSelect->isEditable());
    EXPECT_FALSE(window.cboSoftVer->isEditable());
    EXPECT_TRUE(window.cboSaveAddr->isEditable());

    // The production folder lies under the fixture's temporary directory.
    const QString production = QDir(dir.path()).filePath(QStringLiteral("生产文件"));
    const QStringList files = Items(window.cboSoftFileAddr);
    // Entry 0 is a HEX file that exists; entries 1-5 are fixed names under the production folder's
    // firmware subfolder.
    ASSERT_EQ(files.size(), 6);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral("/firmware_131_10.hex")));
    EXPECT_TRUE(QFileInfo(files[0]).isFile());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(files[i], production + QStringLiteral("/firmware/firmware%1.hex").arg(i));
    EXPECT_EQ(window.cboSaveAddr->Text(), production + QStringLiteral("/其它/SoftConvert.txt"));
    // Opening the window leaves the folder of the default save path in place.
    EXPECT_TRUE(QFileInfo(production + QStringLiteral("/其它")).isDir());
}

TEST_F(FirmwareWindow, ChoosingQN52ListsItsVersionAndLoadsTheCodePagesOnly)
{
    frmFlashSoft &window = FlashSoftWindow();
    // The window opens on the placeholder at index 0 with nothing loaded.
    ASSERT_EQ(window.cboModelSelect->ListIndex(), 0);
    EXPECT_EQ(window.cboModelSelect->Text(), QStringLiteral("0--未分配"));
    ASSERT_EQ(IicDat, PatternImage());

    // Setting the index runs the selection handler as a click would.
    window.cboModelSelect->setListIndex(131);
    EXPECT_EQ(window.cboModelSelect->Text(), QStringLiteral("QN52"));
    EXPECT_EQ(Items(window.cboSoftVer), QStringList{QStringLiteral("10")});
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 0);
    EXPECT_EQ(window.txtSoftSpecial->text(), QStringLiteral("10950F6883"));
    EXPECT_EQ(storedSoft("ModelSelect"), QStringLiteral("131"));

    // The records cover the code pages only, so both data ranges keep the pattern.
    EXPECT_TRUE(SameDataPages(IicDat, PatternImage()));
    EXPECT_EQ(IicDat[0x0003], 0xA5); // no record covers it
    EXPECT_EQ(IicDat[0xBE40], 0xA5);
    // The loaded records put the version, 0x10, at 0x1C20 and the model number, 131, at 0x1C24.
    EXPECT_EQ(IicDat[0x1C20], 0x10);
    EXPECT_EQ(IicDat[0x1C24], 131);
    EXPECT_EQ(IicDat, Loaded(gstrFlashSoft(131, 10), PatternImage()));
}

// Placeholders and nameless models change nothing: not the version list, not the image, not the
// stored model, and the box cannot be ticked on them.
TEST_F(FirmwareWindow, PlaceholderOrEmptyItemChangesNothing)
{
    // Model 131 is stored first, so each pass must keep its version list and its stored value.
    storeSoft("ModelSelect", "131");
    frmFlashSoft &window = FlashSoftWindow();
    const MemoryImage before = PatternImage();
    for (int item : {5, 0, 99, 100, 130, 132}) {
        SCOPED_TRACE(item);
        // The image is reset on each pass, so a load by any item would show as a difference.
        IicDat = before;
        window.cboModelSelect->setListIndex(item);
        EXPECT_EQ(Items(window.cboSoftVer), QStringList{QStringLiteral("10")});
        // Neither picking the version again nor ticking the box may load, store or set the write
        // flag here.
        window.cboSoftVer->setListIndex(0);
        window.chkWrSelectSoftVer->setValue(1);
        EXPECT_EQ(window.chkWrSelectSoftVer->Value(), 0);
        EXPECT_EQ(modCommun::WrSelectSoftVer, 0);
        EXPECT_EQ(IicDat, before);
        EXPECT_EQ(storedSoft("ModelSelect"), QStringLiteral("131"));
    }
}

// Ticking the box makes the selected version the model's newest, which the next Write puts into
// the radio; clearing it restores the catalogue. The box is clear again after every load, while
// the catalogue keeps what the box cut.
TEST_F(FirmwareWindow, WriteSelectedVersionBoxCutsAndRestoresTheCatalogue)
{
    // Version 11 and version 12 differ only at 0x2000, so the image tells which one is loaded.
    const QStringList v11 = Version(0x11, {{0x2000, 0x5A}});
    const QStringList v12 = Version(0x12, {{0x2000, 0x6B}});
    AddVersion(11, v11);
    AddVersion(12, v12);
    storeSoft("ModelSelect", "131");
    frmFlashSoft &window = FlashSoftWindow();
    const QStringList all{QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};
    ASSERT_EQ(Items(window.cboSoftVer), all);
    // Opening selects and loads the newest version, at index 2.
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 2);
    EXPECT_EQ(IicDat, Loaded(v12, PatternImage()));

    window.cboSoftVer->setListIndex(1);
    EXPECT_EQ(IicDat, Loaded(v11, PatternImage()));
    EXPECT_EQ(window.txtSoftSpecial->text(), QStringLiteral("11950F6883"));

    // Reset so that the tick's own load of version 11 can be seen.
    IicDat = PatternImage();
    window.chkWrSelectSoftVer->setValue(1);
    // Versions above the selected one are cut from the list.
    EXPECT_EQ(Items(window.cboSoftVer), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 1);
    EXPECT_EQ(IicDat, Loaded(v11, PatternImage()));
    // The cut is written into the catalogue, not only into the list.
    EXPECT_EQ(NewestVersionColumn(131), 3);
    EXPECT_EQ(modCommun::WrSelectSoftVer, 1);

    // Clearing brings back all three versions and selects and loads the newest, 12.
    window.chkWrSelectSoftVer->setValue(0);
    EXPECT_EQ(Items(window.cboSoftVer), all);
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 2);
    EXPECT_EQ(IicDat, Loaded(v12, PatternImage()));
    EXPECT_EQ(modCommun::WrSelectSoftVer, 0);

    // Ticked on the newest version: nothing to cut, and that version is loaded again.
    IicDat = PatternImage();
    window.chkWrSelectSoftVer->setValue(1);
    EXPECT_EQ(Items(window.cboSoftVer), all);
    EXPECT_EQ(IicDat, Loaded(v12, PatternImage()));
    window.chkWrSelectSoftVer->setValue(0);

    // Box ticked on version 11, then the window closed: closing clears the write flag.
    window.cboSoftVer->setListIndex(1);
    window.chkWrSelectSoftVer->setValue(1);
    ASSERT_EQ(modCommun::WrSelectSoftVer, 1);
    window.close();
    EXPECT_FALSE(FlashSoftWindowLoaded());
    EXPECT_EQ(modCommun::WrSelectSoftVer, 0);
    // Runs the deferred deletion so the next call builds a new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmFlashSoft &again = FlashSoftWindow();
    EXPECT_EQ(again.chkWrSelectSoftVer->Value(), 0);
    EXPECT_EQ(Items(again.cboSoftVer), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    // On the new window, a tick followed by a clear is what restores the full list.
    again.chkWrSelectSoftVer->setValue(1);
    again.chkWrSelectSoftVer->setValue(0);
    EXPECT_EQ(Items(again.cboSoftVer), all);
}

// The boot-loader check loads every version in turn, compares 0x0000-0x17FF of neighbours and
// ends with the last version loaded.
TEST_F(FirmwareWindow, BootLoaderCheckComparesNeighbouringVersions)
{
    // The image as version 10 leaves it; other() flips every bit of a byte, so a patch made with
    // it always differs from version 10 there.
    const MemoryImage carried = Loaded(gstrFlashSoft(131, 10), PatternImage());
    auto other = [&](uint16_t address) { return static_cast<uint8_t>(carried[address] ^ 0xFF); };
    struct Case {
        const char *what;
        std::vector<std::pair<int, QStringList>> added;
        QString caption;
    };
    // Positions are reported in decimal: 0x17FF is 6143, the last compared byte, and 0x0250 is
    // 592. A difference at 0x1800 or above is outside the compared range and passes.
    const std::vector<Case> cases{
        {"one version", {}, QStringLiteral("版本唯一,无法校验")},
        {"differs at 0x17FF", {{11, Version(0x11, {{0x17FF, other(0x17FF)}})}},
         QStringLiteral("校验失败 位置:6143  版本10 11")},
        {"differs from 0x1800 on", {{11, Version(0x11, {{0x1800, other(0x1800)}, {0x3000, other(0x3000)}})}},
         QStringLiteral("校验成功")},
        {"second pair differs at 0x0250",
         {{11, Version(0x11)}, {12, Version(0x12, {{0x0250, other(0x0250)}})}},
         QStringLiteral("校验失败 位置:592  版本11 12")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UnloadFlashSoftWindow();
        // Each case starts from the catalogue with version 10 only, plus its own added versions.
        ResetCatalogue();
        for (const auto &[version, lines] : c.added)
            AddVersion(version, lines);
        storeSoft("ModelSelect", "131");
        frmFlashSoft &window = FlashSoftWindow();
        window.cboSoftVer->setListIndex(0);
        IicDat = PatternImage();

        window.cmdChkLeadSoftVer->click();
        EXPECT_EQ(window.cmdChkLeadSoftVer->text(), c.caption);
        // With a single version the check loads nothing.
        if (c.added.empty()) {
            EXPECT_EQ(IicDat, PatternImage());
        } else {
            // The check ends with the last version selected and its image loaded.
            EXPECT_EQ(window.cboSoftVer->ListIndex(), window.cboSoftVer->ListCount() - 1);
            EXPECT_EQ(IicDat, Loaded(c.added.back().second, PatternImage()));
        }
    }
}

// A version whose lines do not load is logged, leaves the image and the window as they were (the
// version and identity of what the image holds), and fails the check.
TEST_F(FirmwareWindow, VersionThatDoesNotLoadLeavesTheImageAndTheWindow)
{
    QStringList broken = Version(0x11);
    broken[20].replace(broken[20].size() - 2, 2, QStringLiteral("00"));
    ASSERT_NE(broken[20], Version(0x11)[20]);
    AddVersion(11, broken);
    storeSoft("ModelSelect", "131");
    ErrorLogCapture log;
    frmFlashSoft &window = FlashSoftWindow();
    // Opening tries the newest version, 11, which fails, so the image keeps the pattern.
    EXPECT_EQ(IicDat, PatternImage());
    EXPECT_TRUE(log.contains(QStringLiteral("frmFlashSoft->cboSoftVer_Click")));
    EXPECT_EQ(window.cboSoftVer->ListIndex(), -1) << "the newest version did not load";
    EXPECT_TRUE(window.txtSoftSpecial->text().isEmpty());

    // Version 10 loads; the later pick of 11 fails and the list, image and identity text return to
    // version 10.
    window.cboSoftVer->setListIndex(0);
    const MemoryImage loaded10 = Loaded(gstrFlashSoft(131, 10), PatternImage());
    ASSERT_EQ(IicDat, loaded10);
    window.cboSoftVer->setListIndex(1);
    EXPECT_EQ(IicDat, loaded10);
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 0);
    EXPECT_EQ(window.cboSoftVer->Text(), QStringLiteral("10"));
    EXPECT_EQ(window.txtSoftSpecial->text(), QStringLiteral("10950F6883"));
    IicDat = PatternImage();

    window.cmdChkLeadSoftVer->click();
    // A version that does not load is named without a position.
    EXPECT_EQ(window.cmdChkLeadSoftVer->text(), QStringLiteral("校验失败  版本11"));
    // The failed load of 11 leaves version 10's image, loaded by the check's first step.
    EXPECT_EQ(IicDat, Loaded(gstrFlashSoft(131, 10), PatternImage()));
}

// While a radio operation runs, the image is the one being sent: no choice in the window
// changes it, and the controls go back to what is loaded.
TEST_F(FirmwareWindow, ChoicesDuringARadioOperationChangeNothing)
{
    AddVersion(11, Version(0x11, {{0x2000, 0x5A}}));
    storeSoft("ModelSelect", "131");
    frmFlashSoft &window = FlashSoftWindow();
    window.cboSoftVer->setListIndex(0);
    IicDat = PatternImage();
    const QString caption = window.cmdChkLeadSoftVer->text();
    ErrorLogCapture log;
    {
        // The operation holds the link for the block's lifetime; TransferRunning() is true while
        // it lives.
        modCommun::RadioOperation running(QStringLiteral("test->running"));
        ASSERT_TRUE(modCommun::TransferRunning());
        window.cboSoftVer->setListIndex(1);
        EXPECT_EQ(window.cboSoftVer->ListIndex(), 0);
        window.cboModelSelect->setListIndex(5);
        // The model list snaps back to 131 instead of moving to item 5.
        EXPECT_EQ(window.cboModelSelect->ListIndex(), 131);
        window.chkWrSelectSoftVer->setValue(1);
        EXPECT_EQ(window.chkWrSelectSoftVer->Value(), 0);
        EXPECT_EQ(modCommun::WrSelectSoftVer, 0);
        window.cmdChkLeadSoftVer->click();
        // The check does not run: its caption is unchanged.
        EXPECT_EQ(window.cmdChkLeadSoftVer->text(), caption);
    }
    EXPECT_EQ(IicDat, PatternImage());
    // The refused tick did not cut the catalogue either.
    EXPECT_EQ(NewestVersionColumn(131), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("frmFlashSoft->cboSoftVer_Click")));

    // With the operation gone, the same pick loads version 11, whose version byte lands at 0x1C20.
    window.cboSoftVer->setListIndex(1);
    EXPECT_EQ(IicDat[0x1C20], 0x11);
}

// The Write's firmware check shows its choice; the check loads the image itself, so showing it
// loads nothing and stores nothing.
TEST_F(FirmwareWindow, WritesChoiceIsShownWithoutLoading)
{
    AddVersion(11, Version(0x11));
    frmFlashSoft &window = FlashSoftWindow();
    ASSERT_EQ(window.cboModelSelect->ListIndex(), 0);
    // Shows model 131 in the window; for this second argument the selected version is "10", at
    // index 0.
    modCommun::transferView().firmwareChosen(131, 2);
    EXPECT_EQ(window.cboModelSelect->ListIndex(), 131);
    EXPECT_EQ(Items(window.cboSoftVer), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 0);
    EXPECT_EQ(window.txtSoftSpecial->text(), QStringLiteral("10950F6883"));
    // Neither the image nor the stored model change, since the Write's check loads on its own.
    EXPECT_EQ(IicDat, PatternImage());
    EXPECT_EQ(storedSoft("ModelSelect"), QStringLiteral("absent"));

    // Closed, it hears nothing.
    UnloadFlashSoftWindow();
    // With the window unloaded, the notice must not load it again.
    modCommun::transferView().firmwareChosen(131, 3);
    EXPECT_FALSE(FlashSoftWindowLoaded());
}

// Other subsystems open the window by its name.
TEST_F(FirmwareWindow, OpensByNameThroughTheWindowTable)
{
    registerFactoryWindows();
    ASSERT_TRUE(windowTable::Registered(QStringLiteral("frmFlashSoft")));
    EXPECT_TRUE(windowTable::Open(QStringLiteral("frmFlashSoft"), nullptr));
    EXPECT_TRUE(FlashSoftWindowLoaded());
    EXPECT_TRUE(FlashSoftWindow().isVisible());
    // Set by hand so the check below shows that unloading by name clears it.
    modCommun::WrSelectSoftVer = 1;
    windowTable::Unload(QStringLiteral("frmFlashSoft"));
    EXPECT_FALSE(FlashSoftWindowLoaded());
    EXPECT_EQ(modCommun::WrSelectSoftVer, 0);
    // Unregistered so other tests see the table without this entry.
    windowTable::Unregister(QStringLiteral("frmFlashSoft"));
}

TEST_F(FirmwareWindow, ConverterShowsTheIdentityAndOpensTheResult)
{
    frmFlashSoft &window = FlashSoftWindow();
    // Entry 0 is the HEX file that exists.
    window.cboSoftFileAddr->setListIndex(0);
    const QString output = window.cboSaveAddr->Text();
    window.cmdSoftConvert->click();
    EXPECT_EQ(prompts.errors, QStringList{});
    // The viewer was asked to open exactly the output file.
    EXPECT_EQ(prompts.opened, QStringList{output});
    EXPECT_EQ(window.txtSoftSpe->text(), QStringLiteral("10950F6883"));
    EXPECT_EQ(window.txtSoftVersion->text(), QStringLiteral("10"));
    EXPECT_EQ(window.txtSoftDay->text(), QStringLiteral("15"));
    EXPECT_EQ(window.txtSoftCode->text(), QStringLiteral("131"));
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The output begins with the section header and the function line built from model, version
    // and identity.
    EXPECT_TRUE(file.readAll().startsWith("[SoftConvert]\nFunction FlashSoft_QN52_131_10H_1000()=###\n"));
    // Conversion reads the HEX file only; the image is untouched.
    EXPECT_EQ(IicDat, PatternImage());
}

// The file is written all the same when no viewer starts, and the user is told where it is.
TEST_F(FirmwareWindow, ConverterSaysSoWhenNoViewerCanShowTheResult)
{
    // The fixture's viewer now reports that it could not start.
    prompts.viewerStarts = false;
    frmFlashSoft &window = FlashSoftWindow();
    window.cboSoftFileAddr->setListIndex(0);
    const QString output = window.cboSaveAddr->Text();
    window.cmdSoftConvert->click();
    EXPECT_EQ(prompts.opened, QStringList{output});
    ASSERT_EQ(prompts.errors.size(), 1);
    // The message gives the output path with native separators.
    EXPECT_TRUE(prompts.errors[0].contains(QDir::toNativeSeparators(output))) << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("no program could be started")));
    EXPECT_TRUE(QFileInfo(output).isFile());
}

// A refusal names its cause and opens no viewer; a refused input also clears the boxes, so they
// never show an earlier file's identity, and writes nothing.
TEST_F(FirmwareWindow, ConverterRefusalsShowTheCauseAndOpenNothing)
{
    // A first conversion records the output bytes, so the refusals below can be shown to leave
    // them as they were.
    frmFlashSoft &window = FlashSoftWindow();
    window.cboSoftFileAddr->setListIndex(0);
    window.cmdSoftConvert->click();
    const QString output = window.cboSaveAddr->Text();
    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    prompts.opened.clear();

    // A missing file of the list.
    window.cboSoftFileAddr->setListIndex(1);
    window.cmdSoftConvert->click();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(window.cboSoftFileAddr->Text())) << prompts.errors[0].toStdString();
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("no such file")));
    // A refused input clears the identity boxes.
    EXPECT_EQ(window.txtSoftSpe->text(), QString());
    EXPECT_EQ(window.txtSoftCode->text(), QString());

    // No file chosen.
    window.cboSoftFileAddr->setListIndex(-1);
    window.cmdSoftConvert->click();
    ASSERT_EQ(prompts.errors.size(), 2);
    EXPECT_TRUE(prompts.errors[1].contains(QStringLiteral("No HEX file is chosen")));

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Neither refusal rewrote the earlier output.
    EXPECT_EQ(file.readAll(), written);
    file.close();

    // An output that cannot be written: the file is taken, the cause names the output.
    window.cboSoftFileAddr->setListIndex(0);
    // A directory as the save path cannot be written; the input was read, so the code box still
    // shows 131.
    window.cboSaveAddr->setText(dir.path());
    window.cmdSoftConvert->click();
    ASSERT_EQ(prompts.errors.size(), 3);
    EXPECT_TRUE(prompts.errors[2].contains(dir.path())) << prompts.errors[2].toStdString();
    EXPECT_EQ(window.txtSoftCode->text(), QStringLiteral("131"));
    EXPECT_EQ(prompts.opened, QStringList{});
}

// The save path set to the settings file is refused as every save over a file of the program's
// own is, and the settings file keeps its bytes: the next start must not run as a first start.
TEST_F(FirmwareWindow, ConverterOutputOntoTheSettingsFileIsRefusedAsASave)
{
    frmFlashSoft &window = FlashSoftWindow();
    window.cboSoftFileAddr->setListIndex(0);
    // The save path names the settings file itself.
    window.cboSaveAddr->setText(IniFilePath);
    QFile settings(IniFilePath);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray before = settings.readAll();
    settings.close();
    window.cmdSoftConvert->click();
    // Exactly one error, naming the settings file as one of the program's own files.
    EXPECT_EQ(prompts.errors, QStringList{QStringLiteral("Save file failed!\nCannot save \"%1\": it is one of the "
                                                         "program's own files; save under another name")
                                              .arg(IniFilePath)});
    EXPECT_EQ(prompts.opened, QStringList{});
    EXPECT_EQ(window.txtSoftCode->text(), QStringLiteral("131"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The settings bytes are unchanged after the refusal.
    EXPECT_EQ(settings.readAll(), before);
}
