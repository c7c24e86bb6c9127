#include "editor/autoinputrules.h"

#include "editor/channelcellrules.h"
#include "model/frequency.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace modAutoInput {

namespace {

// The text's number, or nothing for a text that is no number. A number beyond a double's range
// (toDouble refuses it) counts as an infinity of its sign, one too small as 0.
std::optional<double> numberOf(const QString &text)
{
    if (!modChMem::IsNumericText(text))
        return std::nullopt;
    const QString number = text.trimmed();
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (ok)
        return value;
    if (number.contains(QLatin1String("e-"), Qt::CaseInsensitive))
        return 0.0;
    return number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                : std::numeric_limits<double>::infinity();
}

} // namespace

int32_t InputFreModify(const QString &text)
{
    const auto mhz = numberOf(text);
    if (!mhz)
        return 0;
    // Past the cell range the value only matters as "too high" or "too low": limiting it first
    // keeps it inside 32 bits, and the snap leaves the limits where they are (both are multiples
    // of 250 Hz).
    const double units = std::clamp(*mhz * 100000.0, double(modChMem::MinCellFrequency) - 1.0,
                                    double(modChMem::MaxCellFrequency) + 1.0);
    return modChMem::HoldInBandWindows(modChMem::ModifyTxRxFre(std::nearbyint(units)));
}

int32_t InputStepModify(const QString &text)
{
    const auto khz = numberOf(text);
    if (!khz)
        return DefaultStep;
    const double units = std::nearbyint(*khz * 100.0);
    if (!(units >= 100.0 && units <= 10'000'000.0))
        return DefaultStep;
    return int32_t(units);
}

QString StepBoxText(int32_t step)
{
    return QString::number(double(step) / 100.0, 'g', 12);
}

int NextToneIndex(int index, int step, int listCount)
{
    const int next = index + step;
    return next >= listCount - 1 ? 1 : next;
}

std::mt19937 &ToneRandomEngine()
{
    // Seeded once: reseeding from the clock for every row repeats the same draw within one tick.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int RandomToneIndex(int listCount)
{
    if (listCount < 1)
        return 0;
    std::uniform_int_distribution<int> draw(0, listCount - 1);
    return draw(ToneRandomEngine());
}

const OptionFill *OptionFillOf(int button)
{
    const auto found = std::find_if(OptionFills.begin(), OptionFills.end(),
                                    [button](const OptionFill &fill) { return fill.button == button; });
    return found == OptionFills.end() ? nullptr : &*found;
}

ChannelRange FillRange(int firstListIndex, int lastListIndex, int gridRows)
{
    return {std::max(firstListIndex + 1, 1), std::min(lastListIndex + 1, gridRows)};
}

} // namespace modAutoInput
