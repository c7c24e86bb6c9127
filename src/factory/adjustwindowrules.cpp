/*
 * Each tick shows one more character of the line. After the last character it wraps back to 1 at
 * the step interval, and it holds once the whole line is shown.
 */
#include "factory/adjustwindowrules.h"

namespace modAdjust {

MarqueeStep MarqueeTick(int16_t &position, int lineLength)
{
    int newInterval = 0;
    ++position;
    if (position > lineLength) {
        position = 1;
        newInterval = MarqueeStepMs;
    }
    if (position == lineLength)
        newInterval = MarqueeHoldMs;
    return {position, newInterval};
}

} // namespace modAdjust
