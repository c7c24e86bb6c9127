#pragma once
// When the bytes of the radio's replies leave. Without pacing a reply goes out whole as soon as
// its hold-back (a late fault) is over; with pacing the radio first waits for the request's own
// line time (a pseudo-terminal delivers it at once) and then lets one byte go per byte time of
// 38400 baud 8N2. Replies leave in order, one after the other, as on one line; a held-back reply
// goes as soon as the next request arrives.
#include "radiocodec.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>

namespace radiosim {

using SimClock = std::chrono::steady_clock;

// 11 bits a byte: start bit, 8 data bits, 2 stop bits.
inline constexpr std::chrono::nanoseconds LineByteTime{11'000'000'000LL / 38400};

class ReplySchedule {
public:
    explicit ReplySchedule(bool paced) : paced_(paced) {}

    void add(Bytes bytes, size_t requestSize, std::chrono::milliseconds holdBack, SimClock::time_point now);
    // The next request has arrived: a reply still held back (a late fault) is not held any
    // longer, so it reaches the program after that request's flush and never delays the replies
    // that follow it.
    void release(SimClock::time_point now);
    // The bytes of the first reply that have crossed the line by `now` and are not yet taken.
    std::span<const uint8_t> due(SimClock::time_point now) const;
    // Marks that many of the due bytes as sent.
    void taken(size_t count);
    // When the next byte falls due; none when nothing waits.
    std::optional<SimClock::time_point> nextDue() const;
    size_t pendingBytes() const;
    bool empty() const { return replies_.empty(); }
    void clear() { replies_.clear(); }

private:
    struct Pending {
        Bytes bytes;
        size_t sent = 0;
        SimClock::time_point start;
        SimClock::time_point startUnheld; // where it would start without its hold-back
        bool held = false;
    };
    SimClock::time_point endOf(const Pending &p) const;

    bool paced_;
    std::deque<Pending> replies_;
};

} // namespace radiosim
