/*
 * Parses fault specs into rules and applies them to each reply. A spec is cut from the right: the
 * '@FRAME' suffix first, then the ':WHEN' part, leaving the kind name. apply has every eligible
 * rule count the reply and decide whether it fires, then applies the firing faults in rule order
 * to one copy of the reply. The generator seeded at construction drives both Rate triggers and the
 * byte damage, so one seed repeats the same faults for the same sequence of replies.
 */
#include "faultplan.h"

#include <charconv>
#include <cmath>

namespace radiosim {

namespace {
constexpr struct {
    FaultKind kind;
    const char *name;
} FaultNames[] = {
    {FaultKind::Silence, "silence"}, {FaultKind::Truncate, "truncate"}, {FaultKind::Flip, "flip"},
    {FaultKind::BadSum, "badsum"},   {FaultKind::Late, "late"},         {FaultKind::Garbage, "garbage"},
};

// Reverse lookup in the name table, which lists all six kinds.
const char *faultName(FaultKind kind)
{
    for (const auto &entry : FaultNames)
        if (entry.kind == kind)
            return entry.name;
    return "?";
}

// Writes the message only when error is non-null.
bool fail(std::string *error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

std::optional<uint32_t> parseCount(std::string_view text)
{
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Zero is refused: as an Every count it would be a divisor in apply, and as a First count it
    // would never fire.
    if (ec != std::errc() || end != text.data() + text.size() || value == 0)
        return std::nullopt;
    return value;
}

// Beyond the program's wait, with room for scheduling on a busy machine.
constexpr uint32_t LateMarginMs = 150;
} // namespace

uint32_t linkWaitMs(size_t bytes)
{
    // A third of a ms per byte, plus 75 ms below 200 bytes and 100 ms from 200 on, rounded and
    // then raised by 2 ms. For example, 100 bytes give 108 + 2 = 110 ms and 300 bytes give 200 + 2
    // = 202 ms.
    const double wait = static_cast<double>(bytes) / 3.0 + (bytes < 200 ? 75.0 : 100.0);
    return static_cast<uint32_t>(std::nearbyint(wait)) + 2;
}

std::optional<FaultRule> parseFaultRule(std::string_view spec, std::string *error)
{
    FaultRule rule;
    std::string_view rest = spec;
    // Everything after the first '@' is the frame name, so WHEN must come before it:
    // "flip:first3@rdpage" yields frame rdpage, when "first3" and kind flip.
    if (size_t at = rest.find('@'); at != std::string_view::npos) {
        std::optional<FrameKind> frame = frameKindFromName(rest.substr(at + 1));
        if (!frame) {
            fail(error, "unknown frame kind in fault \"" + std::string(spec) + "\"");
            return std::nullopt;
        }
        rule.frame = frame;
        rest = rest.substr(0, at);
    }
    std::string_view when;
    if (size_t colon = rest.find(':'); colon != std::string_view::npos) {
        when = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    bool known = false;
    for (const auto &entry : FaultNames)
        if (rest == entry.name) {
            rule.kind = entry.kind;
            known = true;
        }
    if (!known) {
        fail(error, "unknown fault \"" + std::string(rest) + "\"");
        return std::nullopt;
    }
    if (when.empty())
        return rule;
    // firstN takes the digits after the five letters of "first"; "first" alone or "first0" is a
    // bad count.
    if (when.starts_with("first")) {
        std::optional<uint32_t> count = parseCount(when.substr(5));
        if (!count) {
            fail(error, "bad count in fault \"" + std::string(spec) + "\"");
            return std::nullopt;
        }
        rule.trigger = FaultRule::Trigger::First;
        rule.count = *count;
    } else if (when.find('.') != std::string_view::npos) {
        double rate = 0.0;
        auto [end, ec] = std::from_chars(when.data(), when.data() + when.size(), rate);
        if (ec != std::errc() || end != when.data() + when.size() || !(rate > 0.0 && rate <= 1.0)) {
            fail(error, "chance must lie above 0 and at most 1 in fault \"" + std::string(spec) + "\"");
            return std::nullopt;
        }
        rule.trigger = FaultRule::Trigger::Rate;
        rule.rate = rate;
    } else {
        std::optional<uint32_t> count = parseCount(when);
        if (!count) {
            fail(error, "bad count in fault \"" + std::string(spec) + "\"");
            return std::nullopt;
        }
        rule.count = *count;
    }
    return rule;
}

bool FaultPlan::add(std::string_view spec, std::string *error)
{
    std::optional<FaultRule> rule = parseFaultRule(spec, error);
    if (!rule)
        return false;
    rules_.push_back(*rule);
    return true;
}

Outgoing FaultPlan::apply(const Reply &reply)
{
    // out starts as the reply's bytes with no delay, and each firing fault changes it in turn.
    Outgoing out{reply.bytes, 0, {}};
    // Every rule counts the replies it is eligible for, whether or not another rule fires.
    std::vector<FaultKind> firing;
    for (FaultRule &rule : rules_) {
        // A rule tied to another frame kind, or a badsum rule on a reply without a sum, neither
        // counts the reply nor fires.
        if (rule.frame && *rule.frame != reply.kind)
            continue;
        if (rule.kind == FaultKind::BadSum && !reply.endsWithSum)
            continue;
        ++rule.seen;
        bool fires = false;
        switch (rule.trigger) {
        // Every with count 3 fires on the 3rd, 6th and 9th eligible reply; First with count 2
        // fires on the 1st and 2nd; Rate compares a uniform draw in [0,1) with the chance.
        case FaultRule::Trigger::Every: fires = rule.seen % rule.count == 0; break;
        case FaultRule::Trigger::First: fires = rule.seen <= rule.count; break;
        case FaultRule::Trigger::Rate: fires = static_cast<double>(rng_()) / 4294967296.0 < rule.rate; break;
        }
        if (fires)
            firing.push_back(rule.kind);
    }
    for (FaultKind kind : firing) {
        out.faults.push_back(std::string(faultName(kind)) + " on " + frameKindName(reply.kind));
        switch (kind) {
        // Silence overrides everything: nothing is sent, any delay is cancelled, and later faults
        // are skipped. Only the silence entry stays in the list, so faults applied before it go
        // unreported.
        case FaultKind::Silence:
            out.bytes.clear();
            out.delayMs = 0;
            out.faults = {out.faults.back()};
            return out;
        // Keeps the first half, rounded down: 7 bytes become 3.
        case FaultKind::Truncate: out.bytes.resize(out.bytes.size() / 2); break;
        case FaultKind::Flip:
            if (!out.bytes.empty())
                out.bytes[rng_() % out.bytes.size()] ^= static_cast<uint8_t>(1 + rng_() % 255);
            break;
        case FaultKind::BadSum:
            if (!out.bytes.empty())
                out.bytes.back() = static_cast<uint8_t>(out.bytes.back() + 1);
            break;
        // The delay exceeds the program's wait for the whole exchange, measured on the undamaged
        // reply size, by LateMarginMs. Several late rules add up.
        case FaultKind::Late: out.delayMs += linkWaitMs(reply.requestSize + reply.bytes.size()) + LateMarginMs; break;
        case FaultKind::Garbage: {
            // Prepends 1 to 8 random bytes ahead of the reply.
            Bytes noise(1 + rng_() % 8);
            for (uint8_t &b : noise)
                b = static_cast<uint8_t>(rng_());
            out.bytes.insert(out.bytes.begin(), noise.begin(), noise.end());
            break;
        }
        }
    }
    return out;
}

} // namespace radiosim
