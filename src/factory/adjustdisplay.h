#pragma once
// The factory windows show the adjust data of a freshly loaded image while the engineering
// switch is on. The data-file reader (a lower layer) calls ShowAdjDat; the factory windows,
// when they exist, install the display as a handler, so no library depends on a higher one.
#include <cstdint>
#include <functional>

// Engineering switch: set from [Config] Tm by the page-transfer window's load; off until then.
inline int16_t TmFlag = 0;

inline std::function<void()> &ShowAdjDatHandler()
{
    static std::function<void()> handler;
    return handler;
}

inline void ShowAdjDat()
{
    if (TmFlag == 0)
        return;
    if (auto &handler = ShowAdjDatHandler())
        handler();
}
