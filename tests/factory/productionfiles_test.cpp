/*
 * Tests the production-file rules. FilesOfModel maps a model-list position to a series folder and
 * file extension, and FileFilter builds a save-dialog filter from that extension.
 * MakeProductionFolders creates the series folders, and DialogFolder picks where a dialog opens.
 * The fixture redirects every program folder into a temporary tree and writes the settings file
 * there, so the optional ProductionFolder key moves the folders under another root. Failures are
 * checked through ErrorLogCapture, whose entries must carry the caller text passed in.
 */
#include "factory/productionfiles.h"

#include "shell/errorlogcapture.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace production;

namespace {

// Every folder redirected into a temporary tree, with a settings file in the config folder.
class ProductionFolders : public ::testing::Test {
protected:
    // Destroyed with its contents after TearDown has already cleared the folder overrides.
    QTemporaryDir root;
    QString folder(const QString &name) const { return root.filePath(name); }

    void SetUp() override
    {
        for (const char *name : {"bin", "config", "data", "share", "cache"})
            ASSERT_TRUE(QDir().mkpath(folder(QString::fromLatin1(name))));
        // The order is bin, config, data, share and cache. Later paths use config for the settings
        // file and data for the default production root.
        paths::setFolderOverrides(
            {folder(u"bin"_qs), folder(u"config"_qs), folder(u"data"_qs), folder(u"share"_qs), folder(u"cache"_qs)});
        // A settings file without ProductionFolder, so the folders default to beside the data
        // folder.
        writeSettings("[Config]\nCOM=1\n");
    }
    void TearDown() override { paths::setFolderOverrides({}); }

    void writeSettings(const QByteArray &text)
    {
        QFile file(folder(u"config/tarnbex.def"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
};

} // namespace

// Positions of the model list: no model, the two exceptions inside the ranges, the edges of the
// ranges, and a position past them.
TEST(ProductionFileRule, FolderAndExtensionFollowTheModelPosition)
{
    struct Case {
        int position;
        const char16_t *folder; // nullptr: the dialog keeps its folder
        const char16_t *extension;
    };
    // The extension number is the position plus one (17 gives Dat5i18). Negative positions give 0
    // and the first series, and positions from 150 on give no folder and an empty extension.
    const Case cases[] = {
        {-1, u"1845系列", u"Dat5i0"},   {-7, u"1845系列", u"Dat5i0"},   {0, u"1845系列", u"Dat5i1"},
        {17, u"1845系列", u"Dat5i18"},  {18, u"1846系列", u"Dat6i19"},  {21, u"1845系列", u"Dat5i22"},
        {22, u"1846系列", u"Dat6i23"},  {31, u"1845系列", u"Dat5i32"},  {99, u"1846系列", u"Dat6i100"},
        {100, u"1846S系列", u"Dat6s101"}, {149, u"1846S系列", u"Dat6s150"}, {150, nullptr, u""},
        {4000, nullptr, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        const ModelFiles files = FilesOfModel(c.position);
        if (c.folder == nullptr)
            EXPECT_FALSE(files.seriesFolder.has_value());
        else
            EXPECT_EQ(files.seriesFolder.value_or(u"(none)"_qs), QString::fromUtf16(c.folder));
        EXPECT_EQ(files.extension, QString::fromUtf16(c.extension));
    }
}

// Typed names get the extension by the rule of every save dialog (chosenfile::withSuffix).
TEST(ProductionFileRule, FilterCarriesTheExtension)
{
    // The filter shows the extension and matches it as a pattern, while an empty extension matches
    // every file.
    EXPECT_EQ(FileFilter(u"Dat5i0"_qs), u"Dat5i0 (*.Dat5i0)"_qs);
    EXPECT_EQ(FileFilter(QString()), u"(*)"_qs);
}

TEST_F(ProductionFolders, MadeBesideTheDataFolderOrUnderTheConfiguredRoot)
{
    EXPECT_TRUE(MakeProductionFolders(u"frmAdjMode->GenerateDatFolder"_qs));
    // Every name in SeriesFolders must exist as a folder under the default root.
    for (const QString &series : SeriesFolders)
        EXPECT_TRUE(QFileInfo(folder(u"data/生产文件/"_qs + series)).isDir()) << series.toStdString();
    EXPECT_EQ(DialogFolder(FilesOfModel(-1), QString()).value_or(QString()), folder(u"data/生产文件/1845系列"_qs));

    // Rewriting the settings with ProductionFolder moves the root, and the next call makes the
    // folders there.
    writeSettings("[Config]\nProductionFolder=" + folder(u"line2"_qs).toUtf8() + "\n");
    EXPECT_TRUE(MakeProductionFolders(u"frmAdjMode->GenerateDatFolder"_qs));
    for (const QString &series : SeriesFolders)
        EXPECT_TRUE(QFileInfo(folder(u"line2/"_qs + series)).isDir()) << series.toStdString();
    EXPECT_EQ(DialogFolder(FilesOfModel(100), QString()).value_or(QString()), folder(u"line2/1846S系列"_qs));
    // Position 150 has no series folder, so no dialog folder is given.
    EXPECT_FALSE(DialogFolder(FilesOfModel(150), QString()).has_value());
}

// A root that cannot be made is logged with its path; the dialog then starts in the home folder.
TEST_F(ProductionFolders, FolderThatCannotBeMadeIsLoggedAndTheDialogStartsAtHome)
{
    // A plain file at the configured root's path makes folder creation fail.
    QFile blocker(folder(u"blocker"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("a file where the production folder should go");
    blocker.close();
    writeSettings("[Config]\nProductionFolder=" + folder(u"blocker"_qs).toUtf8() + "\n");

    ErrorLogCapture log;
    // The caller text passed in must appear in the log, and the first entry must name the blocked
    // path.
    EXPECT_FALSE(MakeProductionFolders(u"frmAdjMode->GenerateDatFolder"_qs));
    ASSERT_FALSE(log.logged().isEmpty());
    EXPECT_TRUE(log.contains(u"frmAdjMode->GenerateDatFolder"_qs));
    EXPECT_TRUE(log.logged().first().contains(folder(u"blocker"_qs))) << log.logged().first().toStdString();
    // DialogFolder falls back to the home folder and logs under its own caller text.
    EXPECT_EQ(DialogFolder(FilesOfModel(-1), u"frmAdjMode->OpenSaveFileDir"_qs).value_or(QString()), QDir::homePath());
    EXPECT_TRUE(log.contains(u"frmAdjMode->OpenSaveFileDir"_qs));
}
