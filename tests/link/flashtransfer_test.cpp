// Page transfers against the simulated radio's engine on the virtual clock: which frames go out,
// what the radio stores, what the image keeps, the progress the dialog is shown, and how failed
// exchanges end a transfer.
#include "transferfixture.h"

#include <algorithm>

using namespace modCommun;
using namespace linktest;

namespace {

class FlashTransfer : public TransferFixture {
protected:
    void fillImage(uint8_t seed)
    {
        for (int p = 0; p < 64; ++p)
            FillPage(IicDat.data() + p * 0x400, p, seed);
    }
    void fillRadio(uint8_t seed)
    {
        for (int p = 0; p < 64; ++p)
            FillPage(radio->memory().flash.data() + p * 0x400, p, seed);
    }
    void tick(std::initializer_list<int32_t> pages)
    {
        ClearPageBoxes();
        TickPages(std::vector<int32_t>(pages));
    }
};

// Every ticked page goes out once in ascending order with its own command pair, the finish tells
// the radio whether code pages came, and the percentage climbs to exactly 100 whichever pages are
// ticked (pages 0-5 included, which once pushed it past 100); 3 % is shown while the port opens.
TEST_F(FlashTransfer, WriteSendsTheTickedPagesAndFinishesAccordingly)
{
    const struct {
        const char *name;
        std::vector<int32_t> pages;
        std::vector<int> percentages;
        const char *finish;
        bool linkBeforeFinish;
    } cases[] = {
        {"no page", {}, {3, 50, 100}, "finish data pages", true},
        {"six data pages (T = 8)", {50, 51, 52, 53, 54, 55}, {3, 12, 25, 38, 50, 62, 75, 88, 100}, "finish data pages", true},
        {"a code page", {7, 50}, {3, 25, 50, 75, 100}, "finish code pages", false},
        {"boot pages and the edges", {0, 5, 49, 50, 62, 63}, {3, 12, 25, 38, 50, 62, 75, 88, 100}, "finish code pages", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        connect();
        fillImage(0x11);
        ui.communStatus.clear();
        ClearPageBoxes();
        TickPages(c.pages);
        // While the write runs, the boxes of pages 0-5, 60, 61 and 63 are out of the user's reach.
        std::vector<int> lockedWhileRunning;
        clock.onPump = [&](uint32_t) {
            if (TransferBusy != -1 || !lockedWhileRunning.empty())
                return;
            for (int p = 0; p < 64; ++p)
                if (!frmMainState.chkFlashPage[p].enabled)
                    lockedWhileRunning.push_back(p);
        };

        cmdWriteFlash_Click();
        clock.onPump = nullptr;
        EXPECT_EQ(lockedWhileRunning, (std::vector<int>{0, 1, 2, 3, 4, 5, 60, 61, 63}));

        ASSERT_EQ(ComErr, 0);
        EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Write Successful"));
        EXPECT_EQ(percentages(125), c.percentages);
        EXPECT_EQ(pageEvents(QStringLiteral("write page ")), std::vector<int>(c.pages.begin(), c.pages.end()));
        for (int p = 0; p < 64; ++p) {
            const bool sent = std::find(c.pages.begin(), c.pages.end(), p) != c.pages.end();
            EXPECT_EQ(radio->flashPage(p), sent ? imagePage(p) : QByteArray(0x400, '\0')) << "page " << p;
        }
        ASSERT_GE(radio->events.size(), 2);
        EXPECT_EQ(radio->events.last(), QString::fromLatin1(c.finish));
        EXPECT_EQ(radio->events[radio->events.size() - 2] == QStringLiteral("link"), c.linkBeforeFinish);
        // The boxes are the user's again, ticks as they were.
        EXPECT_EQ(TickedPages(), c.pages);
        for (const PageBox &box : frmMainState.chkFlashPage)
            EXPECT_TRUE(box.enabled);
        EXPECT_TRUE(frmMainState.cmdWriteFlashEnabled);
        EXPECT_EQ(TransferBusy, 0);
    }
    EXPECT_EQ(frmMainState.txtWrRightCnt, 4);
}

// The read stores each ticked page whole and nothing else; commands 3 and 9 by page.
TEST_F(FlashTransfer, ReadStoresTheTickedPagesAndNothingElse)
{
    connect();
    fillRadio(0x42);
    fillImage(0x17);
    const MemoryImage before = IicDat;
    tick({3, 49, 50, 62, 63});

    cmdReadFlash_Click();

    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Read Successful"));
    EXPECT_EQ(percentages(126), (std::vector<int>{17, 33, 50, 67, 83, 100}));
    for (int p = 0; p < 64; ++p) {
        const bool read = p == 3 || p == 49 || p == 50 || p == 62 || p == 63;
        const QByteArray expected =
            read ? radio->flashPage(p) : QByteArray(reinterpret_cast<const char *>(before.data() + p * 0x400), 0x400);
        EXPECT_EQ(imagePage(p), expected) << "page " << p;
    }
    EXPECT_EQ(pageEvents(QStringLiteral("read page ")), (std::vector<int>{3, 49, 50, 62, 63}));
    EXPECT_TRUE(frmMainState.cmdReadFlashEnabled);
}

// The Write's re-read of page 58 shows only its start and end texts, no percentages.
TEST_F(FlashTransfer, TheReReadOfPage58ShowsNoProgress)
{
    connect();
    tick({58});
    Page58ReRead = -1;
    cmdReadFlash_Click();
    Page58ReRead = 0;
    ASSERT_EQ(ComErr, 0);
    // After the port's probe: the start text and the end text, nothing between.
    const QStringList shown = ui.communStatus.mid(ui.communStatus.indexOf(QStringLiteral("Try To Read.....")));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Try To Read....."), QStringLiteral("Read Successful")}));
    EXPECT_EQ(ComPercent, 100);
}

// A page reply whose own sum fails is not stored, and the restart it causes counts as a failure:
// a line that keeps corrupting the sum ends the read after eight passes instead of looping.
TEST_F(FlashTransfer, AReadPageFailingItsOwnSumCountsTowardTheEightFailures)
{
    for (const char *fault : {"badsum@rdpage", "badsum:first2@rdpage"}) {
        SCOPED_TRACE(fault);
        const bool recovers = QByteArray(fault).contains("first2");
        connect().addFault(fault);
        fillRadio(0x42);
        fillImage(0x17);
        const MemoryImage before = IicDat;
        ui.communStatus.clear();
        tick({50, 51});
        const uint32_t started = clock.now();

        cmdReadFlash_Click();

        if (recovers) {
            ASSERT_EQ(ComErr, 0);
            EXPECT_EQ(ComFailCount, 2);
            EXPECT_EQ(imagePage(50), radio->flashPage(50));
            EXPECT_EQ(imagePage(51), radio->flashPage(51));
        } else {
            EXPECT_EQ(ComErr, -1);
            EXPECT_EQ(ComFailCount, 8);
            EXPECT_EQ(pageEvents(QStringLiteral("read page ")), std::vector<int>(8, 50));
            EXPECT_TRUE(IicDat == before);
            EXPECT_TRUE(ui.communStatus.contains(QStringLiteral("Try To Read..... 6")));
            EXPECT_TRUE(ui.communStatus.contains(QStringLiteral("Try To Read..... 8")));
            EXPECT_FALSE(ui.communStatus.contains(QStringLiteral("Try To Read..... 5")));
            EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Read Failed"));
            // Eight passes of the link exchanges and one page each: seconds, not for ever.
            EXPECT_LT(clock.now() - started, 10'000u);
        }
        EXPECT_EQ(TransferBusy, 0);
    }
}

// The write's stop box appears from the third failure and, ticked, ends the write at the next.
TEST_F(FlashTransfer, TheStopBoxEndsAFailingWriteFromItsThirdFailure)
{
    connect().addFault("silence@wrpage");
    fillImage(0x11);
    tick({50});
    int failuresWhenShown = -1;
    clock.onPump = [&](uint32_t) {
        if (frmMainState.chkStopComVisible && failuresWhenShown < 0) {
            failuresWhenShown = ComFailCount;
            frmMainState.chkStopComTicked = true;
        }
    };

    cmdWriteFlash_Click();
    clock.onPump = nullptr;

    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(failuresWhenShown, 3);
    EXPECT_EQ(ComFailCount, 4);
    EXPECT_EQ(ui.communStatus.last(), QStringLiteral("Write Fail"));
    EXPECT_FALSE(frmMainState.chkStopComVisible);
    EXPECT_FALSE(frmMainState.chkStopComTicked);
    EXPECT_EQ(frmMainState.txtWrRightCnt, 0);
}

// Without a port neither transfer touches a box, button, flag or the image.
TEST_F(FlashTransfer, WithoutAPortNothingChanges)
{
    fillImage(0x11);
    const MemoryImage before = IicDat;
    tick({50, 58});
    const TransferWindowState window = frmMainState;

    cmdWriteFlash_Click();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(ComPercent, 3);
    cmdReadFlash_Click();
    EXPECT_EQ(ComErr, -1);

    EXPECT_TRUE(IicDat == before);
    EXPECT_EQ(TransferBusy, 0);
    EXPECT_EQ(frmMainState.cmdWriteFlashEnabled, window.cmdWriteFlashEnabled);
    EXPECT_EQ(frmMainState.cmdReadFlashEnabled, window.cmdReadFlashEnabled);
    for (int p = 0; p < 64; ++p) {
        EXPECT_EQ(frmMainState.chkFlashPage[p].ticked, window.chkFlashPage[p].ticked);
        EXPECT_EQ(frmMainState.chkFlashPage[p].colour, window.chkFlashPage[p].colour);
    }
}

} // namespace
