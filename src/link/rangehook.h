#pragma once
// Called with the first and last image address after a stretch of the memory image changed.
// The memory grids will hang their repaint here; until then it does nothing and cannot fail.
#include <cstdint>

inline int32_t RangeHook(int32_t /*firstAddress*/, int32_t /*lastAddress*/) { return 0; }
