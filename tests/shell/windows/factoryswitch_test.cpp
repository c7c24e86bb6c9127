// Start-up reads the factory display's switch, [Config] Tm, beside the link core.
#include "shellfixture.h"

#include "factory/adjustdisplay.h"

namespace {

TEST_F(ShellWindows, StartUpReadsTheFactoryDisplaySwitch)
{
    const struct {
        const char *tm;
        int16_t flag;
    } cases[] = {{"1", -1}, {"0", 0}, {"", 0}, {"on", 0}};
    for (const auto &c : cases) {
        seedSettings({{"Setting", "FirRun", "0"}, {"Config", "Tm", QString::fromLatin1(c.tm)}});
        TmFlag = 5;
        ASSERT_TRUE(startProgram()) << c.tm;
        EXPECT_EQ(TmFlag, c.flag) << c.tm;
        UnloadAllWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TmFlag = 0;
}

} // namespace
