#include "platform/chosenfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The dialog's default extension goes onto a name typed without one, never onto a folder or a
// path that names no entry: "<folder>.QN52" beside it is a file the user never named.
TEST(ChosenFile, TheSuffixGoesOntoAFileNameAloneNeverOntoAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(folder, dir.filePath(QStringLiteral("linked"))));
    const QString linked = dir.filePath(QStringLiteral("linked"));

    const struct {
        QString path;
        QString suffix;
        QString expected;
    } cases[] = {
        {u"/p/radio7"_qs, u"Dat5i0"_qs, u"/p/radio7.Dat5i0"_qs},
        {u"/p/radio7.Dat5i0"_qs, u"Dat5i0"_qs, u"/p/radio7.Dat5i0"_qs},
        {u"/p/radio7.bak"_qs, u"Dat5i0"_qs, u"/p/radio7.bak"_qs},
        {u"/p.d/radio7"_qs, u"Dat5i0"_qs, u"/p.d/radio7.Dat5i0"_qs},
        {u"/p/radio7"_qs, QString(), u"/p/radio7"_qs},
        {QString(), u"Dat5i0"_qs, QString()},
        {folder, u"QN52"_qs, folder},
        {linked, u"QN52"_qs, linked},                                       // a link to a folder
        {folder + u"/../Data"_qs, u"QN52"_qs, folder + u"/../Data"_qs},     // a name through ".."
        {folder + u"/"_qs, u"QN52"_qs, folder + u"/"_qs},
        {folder + u"/."_qs, u"QN52"_qs, folder + u"/."_qs},
        {folder + u"/.."_qs, u"QN52"_qs, folder + u"/.."_qs},
        {dir.filePath(u"nothing/"_qs), u"QN52"_qs, dir.filePath(u"nothing/"_qs)},
        {folder + u"/radio"_qs, u"QN52"_qs, folder + u"/radio.QN52"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(chosenfile::withSuffix(c.path, c.suffix), c.expected);
    }
}
