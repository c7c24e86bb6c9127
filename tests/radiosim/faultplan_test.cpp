#include "shippedkeys.h"
#include "tools/radiosim/faultplan.h"
#include "tools/radiosim/replyschedule.h"

using namespace radiosim;
using namespace radiosim::testing;

namespace {
Reply linkReply() { return Reply{FrameKind::Link, headerReply(shippedKeys(), CmdLink), 6, false}; }
Reply pageWriteAnswer() { return Reply{FrameKind::PageWrite, pageWriteReply(shippedKeys(), CmdWrDatPage, samplePage(2)), 1034, true}; }

// Which of the replies a plan changed, 1-based.
std::vector<int> hits(FaultPlan &plan, const std::vector<Reply> &replies)
{
    std::vector<int> out;
    for (size_t i = 0; i < replies.size(); ++i)
        if (!plan.apply(replies[i]).faults.empty())
            out.push_back(static_cast<int>(i + 1));
    return out;
}
} // namespace

TEST(RadioFaults, ParsesSpecsAndRefusesBadOnes)
{
    using T = FaultRule::Trigger;
    const struct {
        const char *spec;
        FaultKind kind;
        T trigger;
        uint32_t count;
        std::optional<FrameKind> frame;
    } good[] = {
        {"silence", FaultKind::Silence, T::Every, 1, std::nullopt},
        {"flip:3@rdpage", FaultKind::Flip, T::Every, 3, FrameKind::PageRead},
        {"late:first2", FaultKind::Late, T::First, 2, std::nullopt},
        {"garbage:0.5@link", FaultKind::Garbage, T::Rate, 1, FrameKind::Link},
        {"badsum", FaultKind::BadSum, T::Every, 1, std::nullopt},
        {"truncate:1@wrmem", FaultKind::Truncate, T::Every, 1, FrameKind::MemWrite},
    };
    for (const auto &c : good) {
        std::string why;
        std::optional<FaultRule> rule = parseFaultRule(c.spec, &why);
        ASSERT_TRUE(rule.has_value()) << c.spec << ": " << why;
        EXPECT_EQ(rule->kind, c.kind) << c.spec;
        EXPECT_EQ(rule->trigger, c.trigger) << c.spec;
        EXPECT_EQ(rule->count, c.count) << c.spec;
        EXPECT_EQ(rule->frame, c.frame) << c.spec;
    }
    for (const char *spec : {"smoke", "flip:0", "flip:first", "flip:first0", "flip:1.5", "flip:0.0", "flip@disk",
                             "truncate:x", "late:2x", ""}) {
        std::string why;
        EXPECT_FALSE(parseFaultRule(spec, &why).has_value()) << spec;
        EXPECT_FALSE(why.empty()) << spec;
    }
}

TEST(RadioFaults, EachKindChangesTheReplyAsNamed)
{
    const Reply reply = pageWriteAnswer();
    const Bytes &good = reply.bytes;
    const struct {
        const char *spec;
        std::function<bool(const Outgoing &)> check;
    } cases[] = {
        {"silence", [](const Outgoing &o) { return o.bytes.empty(); }},
        {"truncate", [&](const Outgoing &o) { return o.bytes == Bytes(good.begin(), good.begin() + 4); }},
        {"flip",
         [&](const Outgoing &o) {
             size_t differing = 0;
             for (size_t i = 0; i < good.size(); ++i)
                 differing += o.bytes.size() == good.size() && o.bytes[i] != good[i];
             return differing == 1;
         }},
        {"badsum",
         [&](const Outgoing &o) {
             return readWord(o.bytes, 6) == static_cast<uint16_t>(readWord(good, 6) + 1) &&
                    std::equal(good.begin(), good.begin() + 6, o.bytes.begin());
         }},
        // Later than the program waits for this exchange: 1,034 bytes out and 8 back.
        {"late", [&](const Outgoing &o) { return o.bytes == good && o.delayMs > linkWaitMs(1034 + 8); }},
        {"garbage",
         [&](const Outgoing &o) {
             return o.bytes.size() > good.size() && o.bytes.size() <= good.size() + 8 &&
                    std::equal(good.begin(), good.end(), o.bytes.end() - static_cast<std::ptrdiff_t>(good.size()));
         }},
    };
    for (const auto &c : cases) {
        FaultPlan plan(3);
        ASSERT_TRUE(plan.add(c.spec));
        const Outgoing out = plan.apply(reply);
        EXPECT_TRUE(c.check(out)) << c.spec;
        EXPECT_EQ(out.faults, (std::vector<std::string>{std::string(c.spec) + " on wrpage"}));
    }
}

TEST(RadioFaults, ChoosesWhichRepliesToHit)
{
    const std::vector<Reply> mixed = {linkReply(), pageWriteAnswer(), linkReply(), pageWriteAnswer(),
                                      linkReply(), pageWriteAnswer(), linkReply(), pageWriteAnswer()};
    const struct {
        const char *spec;
        std::vector<int> hit;
    } cases[] = {
        {"silence:3", {3, 6}},
        {"silence:first2", {1, 2}},
        {"flip@link", {1, 3, 5, 7}},
        {"late:2@wrpage", {4, 8}},
        // Only replies that end with a sum count for a wrong sum.
        {"badsum:2", {4, 8}},
    };
    for (const auto &c : cases) {
        FaultPlan plan;
        ASSERT_TRUE(plan.add(c.spec));
        EXPECT_EQ(hits(plan, mixed), c.hit) << c.spec;
    }
    // A chance is drawn from the seed: the same seed hits the same replies.
    FaultPlan first(11), second(11);
    ASSERT_TRUE(first.add("silence:0.5"));
    ASSERT_TRUE(second.add("silence:0.5"));
    const std::vector<Reply> many(64, linkReply());
    const std::vector<int> drawn = hits(first, many);
    EXPECT_EQ(drawn, hits(second, many));
    EXPECT_GT(drawn.size(), 8u);
    EXPECT_LT(drawn.size(), 56u);
}

TEST(RadioFaults, ProgramReplyWaitFollowsTheExchangeLength)
{
    // The program waits t / 3 + 75 ms below 200 bytes and t / 3 + 100 ms from 200 on, plus 2 ms.
    const struct {
        size_t bytes;
        uint32_t ms;
    } cases[] = {{12, 81}, {199, 143}, {200, 169}, {1042, 449}};
    for (const auto &c : cases)
        EXPECT_EQ(linkWaitMs(c.bytes), c.ms) << c.bytes;
}

TEST(RadioReplySchedule, PacedRepliesLeaveAtTheLineRateAfterTheRequest)
{
    using namespace std::chrono;
    const SimClock::time_point t0{};
    ReplySchedule paced(true);
    paced.add(Bytes(8, 0x11), 12, milliseconds(0), t0);
    paced.add(Bytes(4, 0x22), 6, milliseconds(0), t0);
    // Nothing before the 12 request bytes and the first reply byte have crossed the line.
    EXPECT_TRUE(paced.due(t0 + LineByteTime * 12).empty());
    EXPECT_EQ(paced.due(t0 + LineByteTime * 13).size(), 1u);
    EXPECT_EQ(paced.due(t0 + LineByteTime * 15 + nanoseconds(1)).size(), 3u);
    EXPECT_EQ(paced.nextDue(), t0 + LineByteTime * 13);
    paced.taken(3);
    EXPECT_EQ(paced.nextDue(), t0 + LineByteTime * 16);
    EXPECT_EQ(paced.due(t0 + seconds(1)).size(), 5u);
    paced.taken(5);
    // The second reply follows the first on the line, not its own request.
    EXPECT_TRUE(paced.due(t0 + LineByteTime * 20).empty());
    EXPECT_EQ(paced.due(t0 + LineByteTime * 21).size(), 1u);
    EXPECT_EQ(paced.pendingBytes(), 4u);

    ReplySchedule unpaced(false);
    unpaced.add(Bytes(6, 0x33), 6, milliseconds(300), t0);
    unpaced.add(Bytes(6, 0x44), 6, milliseconds(0), t0);
    // A reply held back holds back the ones behind it, as on one line.
    EXPECT_TRUE(unpaced.due(t0 + milliseconds(299)).empty());
    const std::span<const uint8_t> first = unpaced.due(t0 + milliseconds(300));
    EXPECT_EQ(Bytes(first.begin(), first.end()), Bytes(6, 0x33));
    unpaced.taken(6);
    EXPECT_EQ(unpaced.due(t0 + milliseconds(300)).size(), 6u);
}

// A late reply goes no later than the next request: it then lands after that request's flush, and
// costs the program exactly that one exchange however the two processes are scheduled.
TEST(RadioReplySchedule, AHeldBackReplyGoesWhenTheNextRequestArrives)
{
    using namespace std::chrono;
    const SimClock::time_point t0{};
    for (const bool paced : {false, true}) {
        SCOPED_TRACE(paced ? "paced" : "unpaced");
        ReplySchedule schedule(paced);
        schedule.add(Bytes(6, 0x33), 6, milliseconds(600), t0);
        const SimClock::time_point next = t0 + milliseconds(460);
        EXPECT_TRUE(schedule.due(next).empty());
        schedule.release(next);
        schedule.add(Bytes(6, 0x44), 6, milliseconds(0), next);
        const std::span<const uint8_t> late = schedule.due(next + milliseconds(1));
        ASSERT_FALSE(late.empty());
        EXPECT_EQ(late.front(), 0x33);
        schedule.taken(schedule.due(next + milliseconds(5)).size());
        // The reply to the new request follows at once, not 600 ms after the late one's request.
        const std::span<const uint8_t> answer = schedule.due(next + milliseconds(10));
        ASSERT_EQ(answer.size(), 6u);
        EXPECT_EQ(answer.front(), 0x44);
    }
}
