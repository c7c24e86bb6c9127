// How typed channel cells become values: frequencies read by position and held in the band
// windows, tone texts made canonical.
#include "bandwindowsfixture.h"
#include "editortestsupport.h"

#include "editor/channelcellrules.h"
#include "model/frequency.h"

using namespace modChMem;

namespace {

TEST_F(BandWindows, TypedFrequenciesAreReadSnappedAndHeldInTheBand)
{
    const struct {
        const char *typed;
        int32_t value;
    } cases[] = {
        {"436.125", 43'612'500},
        {"436.1234", 43'612'350},   // snapped to 250 Hz
        {"436.12365", 43'612'375},  // a half goes to the even multiple
        {"43", 43'000'000},         // position 1 counts 100 MHz
        {"145.5", 40'000'000},      // below the band
        {"300", 40'000'000},
        {"100", 40'000'000},
        {"500", 46'999'750},        // above the band: its top
        {"470", 46'999'750},
        {"469.9998", 46'999'750},
        {"469.999", 46'999'750},    // the last 2.5 kHz below the edge: held, not dropped later
        {"469.99750", 46'999'750},
        {"5", 46'999'750},          // position 1 counts 500 MHz
        {"436.1250099", 43'612'500}, // longer than nine characters: the first nine count
        {"4x6.125", 40'612'500},    // a character that is no digit counts nothing
        {"400", 40'000'000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GridFrequencyValue(QString::fromLatin1(c.typed)), c.value) << c.typed;
}

TEST_F(BandWindows, HoldLimitsToTheCellRangeFirst)
{
    EXPECT_EQ(HoldInBandWindows(5'000'000), 40'000'000);
    EXPECT_EQ(HoldInBandWindows(120'000'000), 46'999'750);
    FreWinBLow = FreWinBMin = 13'600'000;
    FreWinBTop = 17'399'750;
    FreWinBMax = 17'400'000;
    EXPECT_EQ(HoldInBandWindows(17'399'750), 17'399'750);
    EXPECT_EQ(HoldInBandWindows(17'400'000), 17'399'750);
    EXPECT_EQ(HoldInBandWindows(9'000'000), 13'600'000);
}

TEST(CellRules, NumericTextTest)
{
    const struct {
        const char *text;
        bool numeric;
    } cases[] = {{"145.5", true}, {"43", true},   {" 436.125 ", true}, {"-5", true}, {"1e3", true},
                 {".5", true},    {"5.", true},   {"", false},         {" ", false}, {"abc", false},
                 {"1.2.3", false}, {"12a", false}, {"+", false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text)), c.numeric) << '"' << c.text << '"';
}

TEST(CellRules, TypedTonesBecomeCanonicalTexts)
{
    using K = ToneEntry::Kind;
    const struct {
        const char *typed;
        K kind;
        const char *text;
    } cases[] = {
        {"67.0", K::Valid, "67.0"},   {"131.8", K::Valid, "131.8"}, {"265.0", K::Valid, "265.0"},
        {"60.0", K::Valid, "60.0"},   {"67.", K::Valid, "67.0"},    {"270.0", K::Valid, "D270N"},
        {"023.5", K::Valid, "D023N"}, {"50.0", K::Invalid, ""},     {"67", K::Invalid, ""},
        {"023", K::Valid, "D023N"},   {"D023", K::Valid, "D023N"},  {"754i", K::Valid, "D754I"},
        {"D754I", K::Valid, "D754I"}, {"D758N", K::Invalid, ""},    {"d023n", K::Invalid, ""},
        {"None", K::Invalid, ""},     {"", K::Invalid, ""},         {"D023NN", K::Unreadable, ""},
        {"131.80", K::Unreadable, ""}, {"x1.0", K::Unreadable, ""},
    };
    for (const auto &c : cases) {
        const ToneEntry entry = ParseToneEntry(QString::fromLatin1(c.typed));
        EXPECT_EQ(entry.kind, c.kind) << c.typed;
        if (c.kind == K::Valid) {
            EXPECT_EQ(entry.text, QString::fromLatin1(c.text)) << c.typed;
        }
    }
}

} // namespace
