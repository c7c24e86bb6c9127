#pragma once
// The factory windows show the adjust data of a freshly loaded image while the engineering
// switch is on. The data-file reader (a lower layer) calls ShowAdjDat; the factory windows
// install the display as a handler, so no library depends on a higher one.
//
// The hook itself is header-only; the display's pure parts (the image repairs it makes, the
// menu names, the switch read at start-up) are in adjustdisplay.cpp.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// Engineering switch: -1 when [Config] Tm is 1. Read at program start and again when the
// engineering window loads; off until then.
inline int16_t TmFlag = 0;
// -1 while ShowAdjDat fills the adjust windows: the more-adjust editors return at once, and the
// adjust window's power lists store without sending.
inline int16_t AdjMoreLoading = 0;

inline std::function<void()> &ShowAdjDatHandler()
{
    static std::function<void()> handler;
    return handler;
}

inline void ShowAdjDat()
{
    if (TmFlag == 0)
        return;
    auto &handler = ShowAdjDatHandler();
    if (!handler)
        return;
    // Cleared however the display ends, so no editor stays muted.
    struct ClearLoading {
        ~ClearLoading() { AdjMoreLoading = 0; }
    } clearLoading;
    AdjMoreLoading = -1;
    handler();
}

namespace modAdjust {

// Names of the radio's menu entries for the menu-order grid: entry 0 stands for an empty place,
// entry n + 1 names menu entry n. The grid's drop-down list offers the same texts in this order.
inline constexpr int MenuNameCount = 255;
const std::array<QString, 256> &MenuNameTbl();
// The grid's drop-down list: every entry of MenuNameTbl, "|"-separated.
QString MenuComboList();

} // namespace modAdjust
