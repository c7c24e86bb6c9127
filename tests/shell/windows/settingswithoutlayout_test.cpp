// A settings file that was emptied: its first start stores the first-run state and ends, as every
// first start does, and every later start has no channel-grid layout in it. The program still
// shows the shipped channel grid, not one of columns captioned "0", says once why, and leaves
// the layout out of the file.
#include "shellfixture.h"

#include <QImage>

namespace {

TEST_F(ShellWindows, AnEmptiedSettingsFileStartsWithTheShippedChannelGrid)
{
    const QString shipped = QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def");
    const QStringList headers =
        modMain::ReadIniString(QStringLiteral("ChInfo"), QStringLiteral("5003"), QString(), 200, shipped).split(QLatin1Char('|'));
    const QString rows = modMain::ReadIniString(QStringLiteral("ChInfo"), QStringLiteral("5000"), QString(), 5, shipped);
    ASSERT_GT(headers.size(), 10);
    ASSERT_TRUE(QDir().mkpath(configFolder));
    {
        QFile emptied(settingsPath);
        ASSERT_TRUE(emptied.open(QIODevice::WriteOnly));
    }

    ErrorLogCapture log;
    EXPECT_FALSE(startProgram()) << "the first start only stores its first-run state";
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(start == 2 ? startProgram() : restartProgram());
        QStringList shown;
        for (int c = 0; c < grid().Cols(); ++c)
            shown << grid().TextMatrix(0, c);
        EXPECT_EQ(shown, headers);
        EXPECT_EQ(QString::number(grid().Rows() - 1), rows);
        ASSERT_EQ(log.logged().size(), start - 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged().last().startsWith(QStringLiteral("modChMem->ReadChInfo")) &&
                    log.logged().last().contains(settingsPath))
            << log.logged().last().toStdString();
        EXPECT_EQ(setting(QStringLiteral("ChInfo"), QStringLiteral("5002")), QStringLiteral("(none)"));
    }

    // For a look at what the user now meets.
    main().resize(1366, 768);
    QApplication::processEvents();
    const QString folder = QStringLiteral(RADIO_BINARY_DIR "/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(main().grab().toImage().save(QDir(folder).filePath(QStringLiteral("mainwindow_emptied_settings.png"))));
}

} // namespace
