#pragma once
// Sets a loading flag (-1) for the lifetime of a scope and puts back the value it found, so an
// early return or an exception never leaves the handlers muted.
#include <cstdint>

class LoadingGuard {
public:
    explicit LoadingGuard(int16_t &flag) : flag_(flag), previous_(flag) { flag_ = -1; }
    ~LoadingGuard() { flag_ = previous_; }
    LoadingGuard(const LoadingGuard &) = delete;
    LoadingGuard &operator=(const LoadingGuard &) = delete;

private:
    int16_t &flag_;
    int16_t previous_;
};
