#pragma once
// The first byte at which two memory images differ, as text for a failure message.
#include "model/memoryimage.h"

#include <cstdio>
#include <cstring>
#include <string>

// Empty when the images are equal.
inline std::string FirstDifference(const MemoryImage &shown, const MemoryImage &expected)
{
    // Equal images are the common case: one whole compare, which stays cheap in a sanitizer
    // build where a loop over 64 KB a call is not.
    if (std::memcmp(shown.data(), expected.data(), shown.size()) == 0)
        return {};
    for (size_t a = 0; a < shown.size(); ++a) {
        if (shown[a] != expected[a]) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%04zX holds 0x%02X, expected 0x%02X", a, shown[a], expected[a]);
            return text;
        }
    }
    return {};
}
