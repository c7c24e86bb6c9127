#pragma once
// The rules of the production auto-write loop: what one tick does, which interval texts run the
// loop, what a double click leaves in the interval box, and how the good-write counter counts.
// The adjust window holds the controls and runs the steps.
#include <QString>

#include <cstdint>
#include <optional>

namespace autowrite {

// Tells a verifying loop whether its next tick reads (0) or writes (-1); kept while the loop is
// stopped, so a resumed loop goes on with the alternation.
inline int16_t AutoRwToggle = 0;

enum class LoopStep { None, Read, Write };

struct TickPlan {
    // Both Read and Write buttons are enabled first (the verify box is ticked).
    bool enableBoth = false;
    LoopStep step = LoopStep::None;
};

// One tick: with verify ticked, both buttons are enabled and the step alternates Read, Write,
// Read, ... starting from the toggle (which it advances); without verify, a Write while the Write
// button is enabled, else nothing.
TickPlan PlanTick(bool verify, bool writeButtonEnabled, int16_t &toggle);

// The loop's interval in milliseconds for the interval box's text: a whole number from 1 to
// 32767, blanks around it allowed. Anything else leaves the loop stopped (std::nullopt).
std::optional<int> LoopInterval(const QString &text);

// What a double click leaves in the interval box: the text when it is a whole number from 10 to
// 32767, otherwise "2500".
QString IntervalAfterDoubleClick(const QString &text);

// The counter box after one more good write: its number plus one; a text that is not a count
// starts again at 1.
QString CountedWrite(const QString &counterText);

} // namespace autowrite
