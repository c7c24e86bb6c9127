#include "replyschedule.h"

#include <algorithm>

namespace radiosim {

void ReplySchedule::add(Bytes bytes, size_t requestSize, std::chrono::milliseconds holdBack, SimClock::time_point now)
{
    if (bytes.empty())
        return;
    SimClock::time_point start = now + holdBack;
    if (paced_)
        start += LineByteTime * static_cast<int64_t>(requestSize);
    if (!replies_.empty()) {
        const Pending &last = replies_.back();
        const SimClock::time_point lastEnd =
            paced_ ? last.start + LineByteTime * static_cast<int64_t>(last.bytes.size()) : last.start;
        start = std::max(start, lastEnd);
    }
    replies_.push_back({std::move(bytes), 0, start});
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
