#pragma once
// The limits the custom band window accepts: lower and upper limit typed in MHz, each 120 to
// 520 MHz once rounded to 10 Hz units, and the lower not above the upper.
#include <QString>
#include <cstdint>
#include <optional>

namespace modCustomFre {

inline constexpr int32_t CustomBandLowest = 12'000'000;
inline constexpr int32_t CustomBandHighest = 52'000'000;

struct CustomBand {
    int32_t lower; // 10 Hz units
    int32_t upper;
};
// The two limits, or nothing when either is no number or they break the rules above.
std::optional<CustomBand> AcceptedCustomBand(const QString &lowerMHz, const QString &upperMHz);

} // namespace modCustomFre
