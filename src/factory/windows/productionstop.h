#pragma once
// The adjust window's stop box ("退出尝试") as the factory windows' radio operations take it at
// their start: -1 while it is ticked, 0 when it is clear or the adjust window is not loaded.
#include <cstdint>

int16_t ProductionStopFlag();
