#pragma once
// How long a test waits for something before it calls it hung. Such a wait only tells a hang
// from a slow machine (CI may be a loaded 2-core machine), so it is generous; the tests end the
// wait as soon as what they wait for has happened, so a sound run never sits it out.
#include <chrono>

inline constexpr std::chrono::milliseconds HangLimit = std::chrono::minutes(1);
