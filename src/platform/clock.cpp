/*
 * Keeps the one active Clock behind clock(): the system clock unless setClock installed another.
 * It also holds the optional event pump that SystemClock::pumpEvents calls. timeGetTime, Sleep and
 * waitPumping all go through clock(), so an installed VirtualClock governs them.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {
SystemClock systemClock;
// setClock(nullptr) points back here.
Clock *currentClock = &systemClock;
std::function<void(uint32_t)> &eventPump()
{
    static std::function<void(uint32_t)> pump;
    return pump;
}
} // namespace

uint32_t SystemClock::now()
{
    using namespace std::chrono;
    // Truncating to 32 bits makes the counter wrap after about 49.7 days.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::sleep(uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SystemClock::pumpEvents(uint32_t maxWaitMs)
{
    if (eventPump())
        eventPump()(maxWaitMs);
    else
        sleep(maxWaitMs);
}

void VirtualClock::pumpEvents(uint32_t maxWaitMs)
{
    if (onPump)
        onPump(current_);
    // The full wait is added whatever the hook did, so waitPumping on this clock ends after a
    // single pump.
    current_ += maxWaitMs;
}

Clock &clock() { return *currentClock; }

void setClock(Clock *c) { currentClock = c ? c : &systemClock; }

void setEventPump(std::function<void(uint32_t)> pump) { eventPump() = std::move(pump); }

void pumpQtEvents(uint32_t maxWaitMs)
{
    // A local loop ended by a timer: events are handled as they come, and the thread sleeps in
    // between instead of spinning.
    if (!QCoreApplication::instance()) {
        SystemClock().sleep(maxWaitMs);
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The cap at 2^30 keeps the value inside the int that QTimer takes.
    timer.start(static_cast<int>(std::min<uint32_t>(maxWaitMs, 1u << 30)));
    loop.exec();
}

uint32_t timeGetTime() { return clock().now(); }

void Sleep(uint32_t ms) { clock().sleep(ms); }

void waitPumping(uint32_t totalMs)
{
    Clock &c = clock();
    const uint32_t start = c.now();
    for (;;) {
        // Unsigned subtraction survives a wrap: a start of 0xFFFFFF00 and a now of 0x10 give
        // 0x110, which is 272 ms.
        const uint32_t elapsed = c.now() - start;
        if (elapsed >= totalMs)
            return;
        // Pumps for at most the remaining time. A pump that returns early just loops again.
        c.pumpEvents(totalMs - elapsed);
    }
}

} // namespace platform
