#pragma once
// The image a new data file starts from: no channels, every function setting at the default of
// its control, every text, code, list and FM entry empty, bytes that nothing names erased (0xFF).
#include "model/memoryimage.h"

// The data area of a new file; the bytes outside it are zero.
MemoryImage DefaultImage();
