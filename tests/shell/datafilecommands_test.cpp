#include "shell/datafilecommands.h"

#include "model/memoryimage.h"
#include "platform/paths.h"
#include "shell/errorlogcapture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A template reload with stand-ins for the layers above the shell: the "template" fills the
// whole data area with 0xAA, and every step notes itself.
class TemplateReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(datafilecommands::TemplateFileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        paths::setFolderOverrides({dir.path(), dir.path(), dir.path(), dir.filePath(QStringLiteral("share")),
                                   dir.filePath(QStringLiteral("cache"))});
        // Each byte from 0xE700 to 0xE711 holds its own low address byte (0xE705 holds 0x05), so
        // any byte the template overwrote reads 0xAA instead.
        IicDat.fill(0);
        for (uint32_t a = 0xE700; a <= 0xE711; ++a)
            IicDat[a] = uint8_t(a);
    }
    void TearDown() override
    {
        datafilecommands::setServices({});
        paths::setFolderOverrides({});
    }

    void install(bool readSucceeds)
    {
        datafilecommands::setServices({
            [this, readSucceeds](const QString &path, QString *error) {
                steps << QStringLiteral("read ") + QFileInfo(path).fileName();
                if (!readSucceeds) {
                    *error = QStringLiteral("too short");
                    return false;
                }
                // The 0xAA fill, from 0xC800 up to 0xEFFF, also covers the kept bytes, so only the
                // put-back step can bring the seeded values back.
                std::fill(IicDat.begin() + 0xC800, IicDat.begin() + 0xF000, 0xAA);
                return true;
            },
            [this] { steps << QStringLiteral("refresh"); },
            [this] { steps << QStringLiteral("hide"); },
            [this] {
                steps << QStringLiteral("keep");
                // The copy stops before 0xE711 and keeps the 17 bytes 0xE700-0xE710; that is why
                // the first test expects 0xAA at 0xE711.
                std::vector<uint8_t> kept(IicDat.begin() + 0xE700, IicDat.begin() + 0xE711);
                return std::function<void()>([this, kept] {
                    steps << QStringLiteral("put back");
                    std::copy(kept.begin(), kept.end(), IicDat.begin() + 0xE700);
                });
            },
        });
    }

    QTemporaryDir dir;
    QStringList steps;
    ErrorLogCapture log;
};

TEST_F(TemplateReload, KeepsTheBandLimitsAndModelAndRefreshesAfterwards)
{
    install(true);
    EXPECT_EQ(datafilecommands::TemplateFilePath(), dir.filePath(datafilecommands::TemplateFileName));
    datafilecommands::NewFileSol();
    EXPECT_EQ(steps, (QStringList{"keep", "read rodeduv.def", "put back", "hide", "refresh"}));
    for (uint32_t a = 0xE700; a <= 0xE710; ++a)
        EXPECT_EQ(IicDat[a], uint8_t(a)) << std::hex << a;
    EXPECT_EQ(IicDat[0xE711], 0xAA) << "the byte after the model index comes from the template";
    EXPECT_EQ(IicDat[0xC800], 0xAA);
    EXPECT_TRUE(log.logged().isEmpty());
}

TEST_F(TemplateReload, FailedReadIsLoggedAndTheReloadGoesOn)
{
    install(false);
    datafilecommands::NewFileSol();
    EXPECT_EQ(steps, (QStringList{"keep", "read rodeduv.def", "put back", "hide", "refresh"}));
    ASSERT_EQ(log.logged().size(), 1);
    EXPECT_TRUE(log.logged()[0].startsWith(QStringLiteral("mdifrmMain->InitTempArray"))) << log.logged()[0].toStdString();
    EXPECT_EQ(IicDat[0xE705], 0x05);
    // The failing read returns before its fill, so 0xC800 keeps the zero from SetUp.
    EXPECT_EQ(IicDat[0xC800], 0x00);
}

TEST_F(TemplateReload, WithoutTheLayersAboveNothingBreaks)
{
    // There is no install() here: with no services the reload must still log exactly one entry and
    // leave the seeded bytes alone.
    datafilecommands::NewFileSol();
    EXPECT_EQ(IicDat[0xE705], 0x05);
    EXPECT_EQ(log.logged().size(), 1);
}

} // namespace
