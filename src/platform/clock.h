#pragma once
// The millisecond clock the link paces its exchanges with, and the event pump that keeps the
// windows alive while a transfer waits on the user-interface thread.
//
// The real clock is a free-running 32-bit millisecond counter. Waiting is done by the pump: the
// application installs one that runs an event loop until a timer ends it, so the windows stay
// responsive without a busy loop. Without a pump the wait simply sleeps. Tests swap in a
// VirtualClock, whose time moves only when somebody waits, so a test can count exact attempts
// against a fake port without real delays.
#include <cstdint>
#include <functional>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // A free-running millisecond counter; it wraps after 2^32 ms.
    virtual uint32_t now() = 0;
    // Sleeps without processing events.
    virtual void sleep(uint32_t ms) = 0;
    // Processes pending events, waiting at most maxWaitMs for more to arrive.
    virtual void pumpEvents(uint32_t maxWaitMs) = 0;
};

// The system clock. The pump hook, when installed, processes events for up to the given time.
class SystemClock : public Clock {
public:
    uint32_t now() override;
    void sleep(uint32_t ms) override;
    void pumpEvents(uint32_t maxWaitMs) override;
};

// A clock that stands still until somebody waits on it. Every sleep and every pump moves it
// forward by the time waited, and each pump first runs the test's hook with the current time,
// so a test can act "while the link waits" (tick a stop box, deliver bytes).
class VirtualClock : public Clock {
public:
    explicit VirtualClock(uint32_t start = 0) : current_(start) {}
    uint32_t now() override { return current_; }
    void sleep(uint32_t ms) override { current_ += ms; }
    void pumpEvents(uint32_t maxWaitMs) override;
    void advance(uint32_t ms) { current_ += ms; }
    // Runs at every pump, before the time moves on.
    std::function<void(uint32_t now)> onPump;

private:
    uint32_t current_;
};

// The clock everything uses; the system clock unless a test has installed another.
Clock &clock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void setClock(Clock *clock);

// Installs the application's pump: a function that processes window events for up to the given
// number of milliseconds and then returns. nullptr removes it (waits then only sleep).
void setEventPump(std::function<void(uint32_t maxWaitMs)> pump);
// A pump built on the Qt event loop: runs a local event loop that a single-shot timer ends.
// The application installs it once its event loop exists.
void pumpQtEvents(uint32_t maxWaitMs);

// The platform calls the link was designed on.
uint32_t timeGetTime();
void Sleep(uint32_t ms);

// Waits totalMs milliseconds of the current clock, pumping events meanwhile. The elapsed time
// is taken in unsigned 32-bit arithmetic, so a wrap of the counter does not end the wait early
// or late.
void waitPumping(uint32_t totalMs);

// Installs a clock for the lifetime of the object (tests).
class ScopedClock {
public:
    explicit ScopedClock(Clock &c) { setClock(&c); }
    ~ScopedClock() { setClock(nullptr); }
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;
};

} // namespace platform
