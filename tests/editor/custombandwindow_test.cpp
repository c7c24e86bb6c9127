// The custom band window over the real channel window: its boxes from the band boxes, OK with
// accepted and refused limits, Cancel.
#include "chmemwindowfixture.h"

#include "editor/frmcustomfre.h"
#include "link/radiooperation.h"
#include "model/frequency.h"
#include "platform/windows/textbox.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

using namespace modChMem;

namespace {

// SetUp gives the default and current file names different values, so a reset of the current name
// to the default shows in the tests.
class CustomBandWindow : public ChannelWindow {
protected:
    void SetUp() override
    {
        ChannelWindow::SetUp();
        DefFileName = QStringLiteral("/data/Untitled.QN52");
        CurFileName = QStringLiteral("/data/mine.QN52");
        // Records the last text handed to the status hook, for the tests to compare.
        ShowStatusAddress = [this](const QString &text) { statusAddress = text; };
    }
    void TearDown() override
    {
        // Unloads the custom window so the next test's CustomFreWindow() makes it afresh from the
        // band boxes.
        UnloadCustomFreWindow();
        // The lambda captures this, so the hook is cleared before the fixture ends.
        ShowStatusAddress = nullptr;
        ChannelWindow::TearDown();
    }

    // Opens the window, types the limits and presses OK.
    void applyLimits(const QString &lower, const QString &upper)
    {
        frmCustomFre &custom = CustomFreWindow();
        custom.show();
        custom.txtFreMin->setText(lower);
        custom.txtFreMax->setText(upper);
        custom.cmdOk->click();
        // Lets queued reactions to the click run before the test checks the results.
        QApplication::processEvents();
    }

    QString statusAddress;
};

TEST_F(CustomBandWindow, ShowsTheBandBoxesInWholeMegahertz)
{
    frmCustomFre &custom = CustomFreWindow();
    // The boxes start from the band boxes txtFreBand[2] and [3], which hold "400.00000" and
    // "470.00000", shown here as whole megahertz.
    EXPECT_EQ(custom.txtFreMin->text(), QStringLiteral("400"));
    EXPECT_EQ(custom.txtFreMax->text(), QStringLiteral("470"));
    EXPECT_EQ(custom.windowTitle(), QStringLiteral("Custom"));
    EXPECT_EQ(custom.lblFreMin->text(), QStringLiteral("Min [MHz]"));
    EXPECT_EQ(custom.lblFreMax->text(), QStringLiteral("Max [MHz]"));
    EXPECT_EQ(custom.cmdOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(custom.cmdCancel->text(), QStringLiteral("Cancel"));

    custom.show();
    QApplication::processEvents();
    // Renders the shown window into an image saved in the build folder; the test checks only that
    // it was written.
    const QImage picture = custom.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/custombandwindow.png")));
}

TEST_F(CustomBandWindow, AcceptedLimitsBecomeTheBandAndTheWindowUnloads)
{
    applyLimits(QStringLiteral("145.5"), QStringLiteral("174"));
    EXPECT_FALSE(CustomFreWindowLoaded());
    // 145.5 is written back with five decimals, and the next opening shows it rounded to whole
    // megahertz, "146".
    EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("145.50000"));
    EXPECT_EQ(window().txtFreBand[3]->text(), QStringLiteral("174.00000"));
    EXPECT_EQ(FreWinBLow, 14'550'000);
    // 174 MHz would be 17'400'000 units; the stored top is 250 units below that.
    EXPECT_EQ(FreWinBTop, 17'399'750);
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre2")), QStringLiteral("145.50000"));
    // Accepting resets the current file name to the default and reports it through the status
    // hook.
    EXPECT_EQ(CurFileName, DefFileName);
    EXPECT_EQ(statusAddress, QStringLiteral("File Name:/data/Untitled.QN52"));

    // The next opening reads the band boxes afresh.
    EXPECT_EQ(CustomFreWindow().txtFreMin->text(), QStringLiteral("146"));
}

TEST_F(CustomBandWindow, RefusedLimitsChangeNoBandButTheFileNameStillResets)
{
    // Reversed, below 120, above 520, not a number and empty; each leaves the band at 400 to 470
    // and FreWinBLow at 40'000'000.
    const struct {
        const char *lower;
        const char *upper;
    } refused[] = {{"400", "136"}, {"119.99999", "200"}, {"200", "520.00001"}, {"abc", "200"}, {"", "470"}};
    for (const auto &c : refused) {
        // Reset before each case so the file-name reset is seen for every refused pair.
        CurFileName = QStringLiteral("/data/mine.QN52");
        statusAddress.clear();
        applyLimits(QString::fromLatin1(c.lower), QString::fromLatin1(c.upper));
        EXPECT_FALSE(CustomFreWindowLoaded()) << c.lower << " " << c.upper;
        EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("400.00000")) << c.lower;
        EXPECT_EQ(window().txtFreBand[3]->text(), QStringLiteral("470.00000")) << c.upper;
        EXPECT_EQ(FreWinBLow, 40'000'000);
        EXPECT_EQ(CurFileName, DefFileName);
        EXPECT_EQ(statusAddress, QStringLiteral("File Name:/data/Untitled.QN52"));
    }
}

TEST_F(CustomBandWindow, WhileARadioOperationRunsOkChangesNothing)
{
    {
        // While this object lives, OK changes nothing and the window stays loaded; the braces end
        // it before the later checks.
        const modCommun::RadioOperation operation(QStringLiteral("test->read"));
        applyLimits(QStringLiteral("136"), QStringLiteral("174"));
        EXPECT_TRUE(CustomFreWindowLoaded()) << "the window waits for OK once it has ended";
    }
    EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("400.00000"));
    EXPECT_EQ(FreWinBLow, 40'000'000);
    EXPECT_EQ(CurFileName, QStringLiteral("/data/mine.QN52"));
    // With the operation over, the same OK applies 136, giving 13'600'000, and unloads.
    CustomFreWindow().cmdOk->click();
    EXPECT_EQ(FreWinBLow, 13'600'000);
    EXPECT_FALSE(CustomFreWindowLoaded());
}

TEST_F(CustomBandWindow, TheWholeRangeAndEqualLimitsAreAccepted)
{
    // Both ends of the accepted range, then equal limits.
    applyLimits(QStringLiteral("120"), QStringLiteral("520"));
    EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("120.00000"));
    EXPECT_EQ(window().txtFreBand[3]->text(), QStringLiteral("520.00000"));
    applyLimits(QStringLiteral("300"), QStringLiteral("300"));
    EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("300.00000"));
    EXPECT_EQ(window().txtFreBand[3]->text(), QStringLiteral("300.00000"));
}

TEST_F(CustomBandWindow, CancelAndTheCloseBoxUnloadWithoutAChange)
{
    frmCustomFre &custom = CustomFreWindow();
    custom.show();
    custom.txtFreMin->setText(QStringLiteral("136"));
    // The 136 typed before Cancel is not applied, and the current file name is kept.
    custom.cmdCancel->click();
    QApplication::processEvents();
    EXPECT_FALSE(CustomFreWindowLoaded());
    // A second opening, shut with the close box instead of Cancel.
    CustomFreWindow().show();
    CustomFreWindow().close();
    QApplication::processEvents();
    EXPECT_FALSE(CustomFreWindowLoaded());
    EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("400.00000"));
    EXPECT_EQ(CurFileName, QStringLiteral("/data/mine.QN52"));
}

} // namespace
