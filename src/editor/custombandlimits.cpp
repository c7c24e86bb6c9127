#include "editor/custombandlimits.h"

#include "editor/channelcellrules.h"

#include <cmath>

namespace modCustomFre {

namespace {

// A limit in 10 Hz units, rounded halves to even; nothing when it is no number or no limit.
std::optional<int32_t> limitOf(const QString &mhz)
{
    if (!modChMem::IsNumericText(mhz))
        return std::nullopt;
    bool ok = false;
    const double units = std::nearbyint(mhz.trimmed().toDouble(&ok) * 100000.0);
    if (!ok || !(units >= CustomBandLowest && units <= CustomBandHighest))
        return std::nullopt;
    return int32_t(units);
}

} // namespace

std::optional<CustomBand> AcceptedCustomBand(const QString &lowerMHz, const QString &upperMHz)
{
    const auto lower = limitOf(lowerMHz);
    const auto upper = limitOf(upperMHz);
    if (!lower || !upper || *lower > *upper)
        return std::nullopt;
    return CustomBand{*lower, *upper};
}

} // namespace modCustomFre
