#pragma once
// Faults the simulated radio injects into its replies on request, so tests can watch the link
// cope with a radio that stays silent, answers short, corrupts a byte, miscounts a sum, answers
// too late or sends noise first.
#include "radioprotocol.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace radiosim {

enum class FaultKind { Silence, Truncate, Flip, BadSum, Late, Garbage };

struct FaultRule {
    enum class Trigger { Every, First, Rate };
    FaultKind kind = FaultKind::Silence;
    Trigger trigger = Trigger::Every;
    uint32_t count = 1;  // Every: every count-th eligible reply; First: the first count ones
    double rate = 0.0;   // Rate: the chance for each eligible reply
    std::optional<FrameKind> frame; // only replies to this kind of frame
    uint32_t seen = 0;   // eligible replies so far
};

// What goes out for one reply: its bytes after the faults, and how long to hold them back.
struct Outgoing {
    Bytes bytes;
    uint32_t delayMs = 0;
    std::vector<std::string> faults; // "flip on rdpage", ...
};

// The program's wait for a reply, in ms, for an exchange of `bytes` bytes in both directions
// together; a reply held back longer than this arrives too late.
uint32_t linkWaitMs(size_t bytes);

class FaultPlan {
public:
    explicit FaultPlan(uint32_t seed = 1) : rng_(seed) {}

    // KIND[:WHEN][@FRAME]. KIND: silence, truncate, flip, badsum, late, garbage. WHEN: N for every
    // N-th reply (default 1, every reply), firstN for the first N, or a chance such as 0.25.
    // FRAME: link, mode, wrpage, rdpage, rdmem, wrmem, remote. badsum counts only replies that
    // end with a sum.
    bool add(std::string_view spec, std::string *error = nullptr);
    bool empty() const { return rules_.empty(); }

    Outgoing apply(const Reply &reply);

private:
    std::vector<FaultRule> rules_;
    std::mt19937 rng_;
};

std::optional<FaultRule> parseFaultRule(std::string_view spec, std::string *error = nullptr);

} // namespace radiosim
