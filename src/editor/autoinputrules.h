#pragma once
// The rules of the automatic channel fill that need no window: how its first-frequency and step
// boxes read, how the tone index steps or is drawn from one row to the next, and which option
// column each option button fills.
#include <QString>
#include <array>
#include <cstdint>
#include <random>

namespace modAutoInput {

// A first-frequency text in MHz as a frequency (10 Hz units): rounded, snapped to 250 Hz, limited
// to 100-999 MHz and held in a band window exactly as a typed frequency cell is. A number too
// large for 32 bits counts as 999 MHz; a text that is no number gives 0.
int32_t InputFreModify(const QString &text);

// The step used when a step text is no number or lies outside 1 kHz to 100 MHz.
inline constexpr int32_t DefaultStep = 2500;
// A step text in kHz as a step in 10 Hz units; DefaultStep when it is no number or out of range.
int32_t InputStepModify(const QString &text);

// A step in 10 Hz units as its box shows it: kHz in the shortest decimal form ("25", "12.5").
QString StepBoxText(int32_t step);

// The tone index of the next row when stepping: index + step, wrapping to 1 (past the OFF entry)
// when it reaches the list's last entry or beyond, so the last entry never comes from stepping.
int NextToneIndex(int index, int step, int listCount);

// The generator of the random tones: one for the whole run, seeded once from the system's entropy
// source. Tests reseed it to get a known sequence.
std::mt19937 &ToneRandomEngine();
// A tone index drawn uniformly over the whole list, 0 .. listCount - 1.
int RandomToneIndex(int listCount);

// The option buttons: which grid column each fills, which frequency column a row must have for
// the fill to touch it, and which option button (optAutoInput index) chooses each value.
struct OptionFill {
    int button;     // index of cmdAutoInput
    int column;     // channel-grid column it fills
    int testColumn; // the row is filled only when this cell holds a number
    std::array<int, 4> valueOptions; // option of value 0, 1, ...; -1 past the last value
};
inline constexpr std::array<OptionFill, 6> OptionFills{{
    {3, 5, 2, {4, 3, -1, -1}},    // power (low, high): rows with a transmit frequency
    {4, 6, 1, {6, 5, -1, -1}},    // bandwidth (narrow, wide)
    {5, 7, 1, {8, 7, -1, -1}},    // scan (delete, add)
    {6, 8, 1, {11, 10, 9, -1}},   // busy-channel lock (off, carrier, QT/DQT)
    {7, 9, 1, {12, 13, -1, -1}},  // VOX (off, on)
    {9, 12, 1, {16, 17, 18, 19}}, // PTT ID (off, BOT, EOT, both)
}};
// The option fill of a button index; nullptr for a button that fills no option.
const OptionFill *OptionFillOf(int button);

// The buttons "Set All" runs after the frequency fills, in order.
inline constexpr std::array<int, 7> SetAllLaterFills{2, 3, 4, 5, 6, 7, 9};

// The channel range of the two range lists (list index + 1 each), cut at the grid's last row.
// Empty (first > last) when the lists give a first channel after the last one.
struct ChannelRange {
    int first;
    int last;
};
ChannelRange FillRange(int firstListIndex, int lastListIndex, int gridRows);

} // namespace modAutoInput
