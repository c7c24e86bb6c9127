/*
 * Keeps the replies in a queue, each starting no earlier than the end of the one before it, so
 * their bytes leave in turn as on one line. A caller adds replies and calls release when a request
 * arrives. It then polls due, passes the count it sent to taken, and waits until nextDue.
 */
#include "replyschedule.h"

#include <algorithm>

namespace radiosim {

void ReplySchedule::add(Bytes bytes, size_t requestSize, std::chrono::milliseconds holdBack, SimClock::time_point now)
{
    if (bytes.empty())
        return;
    SimClock::time_point unheld = now;
    // The request's own bytes take this long on a paced line before the radio can answer.
    if (paced_)
        unheld += LineByteTime * static_cast<int64_t>(requestSize);
    SimClock::time_point start = unheld + holdBack;
    if (!replies_.empty()) {
        const SimClock::time_point lastEnd = endOf(replies_.back());
        start = std::max(start, lastEnd);
        unheld = std::max(unheld, lastEnd);
    }
    // A reply counts as held only if its hold-back is positive.
    replies_.push_back({std::move(bytes), 0, start, unheld, holdBack.count() > 0});
}

SimClock::time_point ReplySchedule::endOf(const Pending &p) const
{
    // For example, a paced 10-byte reply ends about 2.86 ms after its start, since one byte takes
    // about 286 µs.
    return paced_ ? p.start + LineByteTime * static_cast<int64_t>(p.bytes.size()) : p.start;
}

void ReplySchedule::release(SimClock::time_point now)
{
    std::optional<SimClock::time_point> previousEnd;
    for (Pending &p : replies_) {
        if (p.held && p.sent == 0) {
            p.start = std::max(p.startUnheld, now);
            if (previousEnd)
                p.start = std::max(p.start, *previousEnd);
            p.held = false;
        }
        // Every reply, held or not, sets the bound for the reply after it.
        previousEnd = endOf(p);
    }
}

std::span<const uint8_t> ReplySchedule::due(SimClock::time_point now) const
{
    if (replies_.empty() || now < replies_.front().start)
        return {};
    const Pending &head = replies_.front();
    size_t crossed = head.bytes.size();
    if (paced_)
        crossed = std::min(crossed, static_cast<size_t>((now - head.start) / LineByteTime));
    if (crossed <= head.sent)
        return {};
    return std::span<const uint8_t>(head.bytes).subspan(head.sent, crossed - head.sent);
}

void ReplySchedule::taken(size_t count)
{
    if (replies_.empty())
        return;
    Pending &head = replies_.front();
    head.sent = std::min(head.bytes.size(), head.sent + count);
    if (head.sent == head.bytes.size())
        replies_.pop_front();
}

std::optional<SimClock::time_point> ReplySchedule::nextDue() const
{
    if (replies_.empty())
        return std::nullopt;
    const Pending &head = replies_.front();
    // With 2 bytes sent, the third byte is due 3 byte times after the start.
    return paced_ ? head.start + LineByteTime * static_cast<int64_t>(head.sent + 1) : head.start;
}

size_t ReplySchedule::pendingBytes() const
{
    size_t bytes = 0;
    for (const Pending &p : replies_)
        bytes += p.bytes.size() - p.sent;
    return bytes;
}

} // namespace radiosim
