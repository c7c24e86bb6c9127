// What the adjust display does to the image, the menu names, the engineering switch, the
// display hook's loading flag, the access codes and the marquee.
#include "factory/accesscodes.h"
#include "factory/adjustdisplay.h"
#include "factory/adjustfields.h"
#include "factory/adjustimage.h"
#include "factory/adjustwindowrules.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace modAdjust;

// Over every fill byte, RepairAdjImage may change only three places. 0xE890 always becomes 150,
// 0xE84B becomes 142 when the fill is below 0x80, and 0xE900 to 0xE902 are cut to 15 when the fill
// is above 15. Every other byte must match the copy.
TEST(AdjImageRepair, ChangesExactlyTheDisplayedRepairs)
{
    for (int b = 0; b < 256; ++b) {
        auto image = std::make_unique<MemoryImage>();
        image->fill(static_cast<uint8_t>(b));
        const auto before = std::make_unique<MemoryImage>(*image);
        RepairAdjImage(*image);
        for (size_t a = 0; a < image->size(); ++a) {
            uint8_t want = (*before)[a];
            if (a == 0xE890)
                want = 150;
            else if (a == 0xE84B && b < 0x80)
                want = 142;
            else if (a >= 0xE900 && a <= 0xE902 && b > 15)
                want = 15;
            // ASSERT ends the test at the first wrong byte instead of reporting every address of
            // every fill.
            ASSERT_EQ((*image)[a], want) << "byte " << b << " at " << std::hex << a;
        }
    }
}

TEST(AdjImageRepair, MenuRowsShowNamesAndKeepEveryByte)
{
    auto image = std::make_unique<MemoryImage>();
    for (int b = 0; b < 256; ++b) {
        (*image)[0xEA80] = static_cast<uint8_t>(b);
        // Reading a row's name must not write the byte. A value of 255 gets the "无" name, and any
        // other value gets its number.
        const QString name = MenuRowName(1, *image);
        EXPECT_EQ((*image)[0xEA80], b);
        EXPECT_EQ(name, b == 255 ? QStringLiteral("无") : QStringLiteral("菜单 %1").arg(b));
    }
    // The last grid row maps to 0xEAA7, which is the same address StoreMenuChoice uses for row 40.
    EXPECT_EQ(MenuMapAddress(MenuGridRows), 0xEAA7);
    EXPECT_EQ(MenuNameTbl().size(), 256u);
    EXPECT_EQ(MenuComboList().split(QLatin1Char('|')).size(), 256);
}

TEST(AdjDisplayHook, RunsOnlyWithTheSwitchAndClearsTheLoadingFlagHoweverItEnds)
{
    int runs = 0;
    int16_t seenLoading = 0;
    // The handler records each run and the loading flag it saw, then throws. This checks that the
    // flag is cleared even when the display fails.
    ShowAdjDatHandler() = [&] {
        ++runs;
        seenLoading = AdjMoreLoading;
        throw std::runtime_error("control failed");
    };
    TmFlag = 0;
    ShowAdjDat();
    EXPECT_EQ(runs, 0);
    // Only a TmFlag of -1 lets the handler run. The loading flag reads -1 inside the run and is
    // back to 0 after the throw.
    TmFlag = -1;
    EXPECT_THROW(ShowAdjDat(), std::runtime_error);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenLoading, -1);
    EXPECT_EQ(AdjMoreLoading, 0);
    // The handler and the switch are reset, so later tests see neither.
    ShowAdjDatHandler() = nullptr;
    TmFlag = 0;
}

TEST(AdjDisplayHook, SwitchReadFromTheSettingsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
    const struct {
        const char *file;
        int16_t flag;
    } cases[] = {{"", 0}, {"[Config]\r\nTm=1\r\n", -1}, {"[Config]\r\nTm=0\r\n", 0}, {"[Config]\r\nTm=2\r\n", 0}, {"[Config]\r\nTm=yes\r\n", 0}};
    for (const auto &c : cases) {
        QFile f(IniFilePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.file);
        f.close();
        // The flag is preset to 7 so each case shows that ReadTmFlag wrote it.
        TmFlag = 7;
        ReadTmFlag();
        EXPECT_EQ(TmFlag, c.flag) << c.file;
    }
    TmFlag = 0;
    IniFilePath.clear();
}

TEST(AccessCodes, TypedTextAgainstTheCodes)
{
    using namespace modAccessCode;
    // Leading or trailing spaces, a short code and empty text must not match. The "key" suffix
    // matches whether its first letter is upper or lower case.
    const struct {
        const char *typed;
        std::u16string_view code;
        bool match;
    } cases[] = {
        {"58203941", BaseCode, true},          {"58203941key", KeyPadCode, true},   {"58203941Key", KeyPadCode, true},
        {" 58203941", BaseCode, false},        {"58203941 ", BaseCode, false},      {"5820394", BaseCode, false},
        {"", BaseCode, false},                 {"86359287oykm", MenuCode, true},    {"604917382", SqlParaCode, true},
        {"91736405", RespDevSqlCode, true},    {"93045326ordck", FlashCode, true},  {"58203941", KeyPadCode, false},
    };
    for (const auto &c : cases) {
        // CodeMatches reads the global InputCodeText, so each typed text is stored there first and
        // cleared at the end.
        InputCodeText = TypedCodeText(QString::fromUtf8(c.typed));
        EXPECT_EQ(CodeMatches(c.code), c.match) << c.typed;
    }
    InputCodeText.clear();
}

TEST(Marquee, GrowsHoldsAndStartsAgain)
{
    // The position carries over between ticks. With length 4 the shown count climbs 1 to 4, holds
    // for MarqueeHoldMs, then restarts at 1 with MarqueeStepMs.
    int16_t position = 0;
    const int length = 4;
    std::vector<std::pair<int, int>> seen;
    for (int tick = 0; tick < 9; ++tick) {
        const MarqueeStep step = MarqueeTick(position, length);
        seen.emplace_back(step.shown, step.newInterval);
    }
    const std::vector<std::pair<int, int>> want{{1, 0},   {2, 0}, {3, 0}, {4, MarqueeHoldMs}, {1, MarqueeStepMs},
                                                {2, 0},   {3, 0}, {4, MarqueeHoldMs}, {1, MarqueeStepMs}};
    EXPECT_EQ(seen, want);
}

TEST(AdjWindowHeight, ToggleAtSixThousandTwips)
{
    // Heights of 6000 twips or more toggle to the shrunk height, and lower heights toggle to the
    // full one.
    EXPECT_EQ(ToggledAdjWindowHeight(AdjWindowFullTwips), AdjWindowShrunkTwips);
    EXPECT_EQ(ToggledAdjWindowHeight(6000), AdjWindowShrunkTwips);
    EXPECT_EQ(ToggledAdjWindowHeight(5999), AdjWindowFullTwips);
    EXPECT_EQ(ToggledAdjWindowHeight(AdjWindowShrunkTwips), AdjWindowFullTwips);
}
