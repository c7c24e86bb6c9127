/*
 * Holds the auto-write loop's rules as pure functions over text and flags. PlanTick decides each
 * step and advances the shared toggle, LoopInterval checks the timer text, and
 * IntervalAfterDoubleClick and CountedWrite produce new box texts.
 */
#include "factory/autowrite.h"

#include <limits>

namespace autowrite {
namespace {

// 32767, the int16_t maximum, is the largest accepted interval.
constexpr int MaxInterval = std::numeric_limits<int16_t>::max();
constexpr int ShortestStoredInterval = 10;
const QString StoredFallbackInterval = QStringLiteral("2500");

std::optional<int> WholeNumber(const QString &text)
{
    bool ok = false;
    // Blanks around the number are trimmed away; any other character makes the text not a number.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

TickPlan PlanTick(bool verify, bool writeButtonEnabled, int16_t &toggle)
{
    TickPlan plan;
    if (verify) {
        plan.enableBoth = true;
        // Toggle 0 reads next and sets it to -1, so the following tick writes.
        if (toggle == 0) {
            toggle = -1;
            plan.step = LoopStep::Read;
        } else {
            toggle = 0;
            plan.step = LoopStep::Write;
        }
        return plan;
    }
    if (writeButtonEnabled)
        plan.step = LoopStep::Write;
    return plan;
}

std::optional<int> LoopInterval(const QString &text)
{
    const std::optional<int> value = WholeNumber(text);
    if (!value || *value < 1 || *value > MaxInterval)
        return std::nullopt;
    return value;
}

QString IntervalAfterDoubleClick(const QString &text)
{
    const std::optional<int> value = WholeNumber(text);
    if (!value || *value < ShortestStoredInterval || *value > MaxInterval)
        return StoredFallbackInterval;
    return text;
}

QString CountedWrite(const QString &counterText)
{
    bool ok = false;
    const qlonglong count = counterText.trimmed().toLongLong(&ok);
    // A negative count, a non-number or the largest qlonglong restarts the counter at 1, so the
    // count + 1 below never overflows.
    if (!ok || count < 0 || count == std::numeric_limits<qlonglong>::max())
        return QStringLiteral("1");
    return QString::number(count + 1);
}

} // namespace autowrite
