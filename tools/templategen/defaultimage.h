#pragma once
// The image a new data file starts from: no channels, every function setting at the default of
// its control, every text, code, list and FM entry empty, bytes that nothing names erased (0xFF).
#include "model/memoryimage.h"

#include <cstdint>

struct DefaultSetting {
    uint32_t address;
    uint8_t value;
};

// The settings bytes of the channel window's pages with the values a new file gives them.
extern const DefaultSetting DefaultSettings[];
extern const size_t DefaultSettingCount;

// The data area of a new file; the bytes outside it are zero.
MemoryImage DefaultImage();
