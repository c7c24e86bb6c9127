/*
 * Tests the auto-write loop's pure helpers. PlanTick decides each tick's step from the verify and
 * write choices, and updates a toggle through its reference. LoopInterval and
 * IntervalAfterDoubleClick turn interval text into a usable period, and CountedWrite advances a
 * counter text. The toggle is the only state carried from one call to the next; every other check
 * compares literal inputs with literal results.
 */
#include "factory/autowrite.h"

#include <gtest/gtest.h>

using namespace autowrite;

// Verifying, the loop alternates from Read whatever the buttons say; the toggle carries the
// alternation across calls, as it does across a stop of the loop.
TEST(AutoWriteTick, VerifyingAlternatesFromReadAndResumesWhereItStopped)
{
    // Starting at 0, the first verifying tick reads. After three ticks the toggle stands at -1,
    // and the check after the loop shows the next tick writes.
    int16_t toggle = 0;
    const LoopStep expected[] = {LoopStep::Read, LoopStep::Write, LoopStep::Read};
    for (LoopStep step : expected) {
        const TickPlan plan = PlanTick(true, false, toggle);
        EXPECT_TRUE(plan.enableBoth);
        EXPECT_EQ(plan.step, step);
    }
    EXPECT_EQ(toggle, -1); // the next tick writes
    EXPECT_EQ(PlanTick(true, true, toggle).step, LoopStep::Write);
}

TEST(AutoWriteTick, WithoutVerifyWritesOnlyWhileWriteIsChosen)
{
    // With verify off, the toggle starts at -1 and must still be -1 afterwards, because a plan
    // without verify leaves it untouched.
    int16_t toggle = -1;
    TickPlan plan = PlanTick(false, true, toggle);
    EXPECT_EQ(plan.step, LoopStep::Write);
    EXPECT_FALSE(plan.enableBoth);
    plan = PlanTick(false, false, toggle);
    EXPECT_EQ(plan.step, LoopStep::None);
    EXPECT_FALSE(plan.enableBoth);
    EXPECT_EQ(toggle, -1);
}

TEST(AutoWriteInterval, OnlyAWholeNumberFromOneTo32767RunsTheLoop)
{
    struct Case {
        const char *text;
        std::optional<int> interval;
    };
    // The accepted range is 1 to 32767, the positive int16 range. Surrounding spaces are
    // tolerated, but fractions, trailing units, signs and empty text are not.
    const Case cases[] = {
        {"3000", 3000}, {" 250 ", 250}, {"1", 1}, {"32767", 32767}, {"0", std::nullopt},
        {"-5", std::nullopt}, {"40000", std::nullopt}, {"32768", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt}, {"12.5", std::nullopt}, {"3000ms", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LoopInterval(QString::fromLatin1(c.text)), c.interval);
    }
}

TEST(AutoWriteInterval, DoubleClickKeepsAUsableIntervalAndReplacesTheRest)
{
    struct Case {
        const char *text;
        const char *after;
    };
    // Per the cases, a value from 10 up is kept as typed. Anything below 10, unparsable, or beyond
    // LoopInterval's range (40000) becomes 2500.
    const Case cases[] = {
        {"5", "2500"}, {"3000", "3000"}, {"10", "10"}, {"9", "2500"}, {"0", "2500"},
        {"-5", "2500"}, {"abc", "2500"}, {"", "2500"}, {"40000", "2500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IntervalAfterDoubleClick(QString::fromLatin1(c.text)), QString::fromLatin1(c.after));
    }
}

TEST(AutoWriteCounter, CountsOnFromTheBoxAndRestartsFromAnythingElse)
{
    EXPECT_EQ(CountedWrite(u"0"_qs), u"1"_qs);
    EXPECT_EQ(CountedWrite(u"41"_qs), u"42"_qs);
    // Twelve nines become a thirteen-digit count, so the counter goes past the 32-bit range.
    EXPECT_EQ(CountedWrite(u"999999999999"_qs), u"1000000000000"_qs);
    // Non-numeric, negative and null text all restart the count at 1.
    EXPECT_EQ(CountedWrite(u"many"_qs), u"1"_qs);
    EXPECT_EQ(CountedWrite(u"-3"_qs), u"1"_qs);
    EXPECT_EQ(CountedWrite(QString()), u"1"_qs);
}
