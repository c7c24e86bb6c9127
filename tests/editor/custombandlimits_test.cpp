// Which limits the custom band window takes.
#include "editortestsupport.h"

#include "editor/custombandlimits.h"

using namespace modCustomFre;

namespace {

// Each case feeds the two texts to AcceptedCustomBand; a refused case expects an empty result, an
// accepted one expects both limits in tens of hertz.
TEST(CustomBandLimits, AcceptsOneHundredTwentyToFiveHundredTwentyMegahertzInOrder)
{
    // Expected units are megahertz times 100'000, so "145.5" is 14'550'000; the units are checked
    // only when accepted is true.
    const struct {
        const char *lower;
        const char *upper;
        bool accepted;
        int32_t lowerUnits, upperUnits;
    } cases[] = {
        {"120", "520", true, 12'000'000, 52'000'000},
        {"136", "174", true, 13'600'000, 17'400'000},
        {"145.5", "145.5", true, 14'550'000, 14'550'000}, // equal limits
        {"119.99999", "520", false, 0, 0},
        {"120", "520.00001", false, 0, 0},
        {"400", "136", false, 0, 0},                       // reversed
        {"120.000004", "519.999996", true, 12'000'000, 52'000'000}, // rounded to 10 Hz first
        {"abc", "200", false, 0, 0},
        {"200", "", false, 0, 0},
        {"1e400", "200", false, 0, 0},
    };
    for (const auto &c : cases) {
        const auto band = AcceptedCustomBand(QString::fromLatin1(c.lower), QString::fromLatin1(c.upper));
        // The streamed texts name the failing case; ASSERT ends the test at the first wrong
        // acceptance.
        ASSERT_EQ(band.has_value(), c.accepted) << c.lower << " - " << c.upper;
        if (band) {
            EXPECT_EQ(band->lower, c.lowerUnits) << c.lower;
            EXPECT_EQ(band->upper, c.upperUnits) << c.upper;
        }
    }
}

} // namespace
