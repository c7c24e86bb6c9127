#pragma once
// The adjust window's timed and sized behaviour: the marquee, a fixed contact line that grows
// one character at a time, holds whole for a while and starts again; and the height button.
#include <QString>
#include <cstdint>

namespace modAdjust {

inline const QString ContactLine = QStringLiteral("生产调试  ·  调试时请保持电台与电脑连接");
inline constexpr int MarqueeStepMs = 150;
inline constexpr int MarqueeHoldMs = 4000;

// Position of the marquee; it belongs to the program, so it keeps counting across a close and a
// new opening of the window.
inline int16_t MarqueePosition = 0;

struct MarqueeStep {
    int shown;       // characters of the line to show
    int newInterval; // the timer restarts with this interval; 0 when it keeps its own
};

// One tick: moves `position` on and says what to show.
MarqueeStep MarqueeTick(int16_t &position, int lineLength);

// The height button: a window of 6000 twips or more shrinks to the read-and-write frame alone,
// a smaller one grows back to all three frames. Heights are the window's client height.
inline constexpr int AdjWindowFullTwips = 7395;
inline constexpr int AdjWindowShrunkTwips = 3315;
constexpr int ToggledAdjWindowHeight(int heightTwips)
{
    return heightTwips >= 6000 ? AdjWindowShrunkTwips : AdjWindowFullTwips;
}

} // namespace modAdjust
