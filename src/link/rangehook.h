#pragma once
// Called with the first and last image address after a stretch of the memory image changed.
// The engineering window, while it is loaded, installs a handler that shows the changed bytes in
// its flash grid; without one the call does nothing. Header-only, so the lower layers (the
// data-file reader, the channel editor) call it without depending on the windows.
//
// ShowFlashChange, the factory mode's once-a-second look at which flash bytes changed, reaches
// the same window the same way.
#include <cstdint>
#include <functional>

inline std::function<void(int32_t firstAddress, int32_t lastAddress)> &RangeHookHandler()
{
    static std::function<void(int32_t, int32_t)> handler;
    return handler;
}

inline int32_t RangeHook(int32_t firstAddress, int32_t lastAddress)
{
    if (auto &handler = RangeHookHandler())
        handler(firstAddress, lastAddress);
    return 0;
}

inline std::function<void()> &ShowFlashChangeHandler()
{
    static std::function<void()> handler;
    return handler;
}

// Highlights the flash bytes that changed since its last run; nothing while no window shows them.
inline void ShowFlashChange()
{
    if (auto &handler = ShowFlashChangeHandler())
        handler();
}
