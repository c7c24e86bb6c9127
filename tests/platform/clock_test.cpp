// The wait that keeps windows alive: it ends after the time asked for, also across the wrap of
// the millisecond counter, and it processes events instead of blocking them.
#include "platform/clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

using namespace platform;

namespace {

// A clock whose pump returns after a few milliseconds whatever it was asked to wait, as an event
// loop does when events keep arriving.
class SteppingClock : public Clock {
public:
    explicit SteppingClock(uint32_t start) : now_(start) {}
    uint32_t now() override { return now_; }
    void sleep(uint32_t ms) override { now_ += ms; }
    void pumpEvents(uint32_t) override
    {
        ++pumps;
        now_ += 7;
    }
    int pumps = 0;

private:
    uint32_t now_;
};

TEST(Clock, WaitsUntilTheTimeIsUpAlsoAcrossTheCounterWrap)
{
    const struct {
        uint32_t start;
        uint32_t ms;
        int pumps;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {100, 250, 36}, {0xFFFFFFFFu, 14, 2}, {0xFFFFFFF0u, 0x200, 74}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        SteppingClock clock(c.start);
        ScopedClock use(clock);
        waitPumping(c.ms);
        EXPECT_EQ(clock.pumps, c.pumps);
        EXPECT_EQ(timeGetTime(), clock.now());
    }
}

TEST(Clock, AQtPumpRunsEventsThatArriveDuringTheWait)
{
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "clock_test";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    setEventPump(pumpQtEvents);
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    const uint32_t start = timeGetTime();
    waitPumping(30);
    EXPECT_TRUE(ran);
    EXPECT_GE(timeGetTime() - start, 30u);

    // The wait sleeps in the event loop between events instead of spinning: over 400 ms it uses
    // a small share of one processor (a spinning loop would use most of it, even on a busy machine).
    timespec cpuBefore {}, cpuAfter {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
    waitPumping(400);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
    setEventPump(nullptr);
    const double cpuMs = (cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e3 + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e6;
    EXPECT_LT(cpuMs, 100.0);
}

} // namespace
