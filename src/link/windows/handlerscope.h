#pragma once
// Counts a running handler of a window for as long as it runs. A transfer pumps events inside a
// handler, so the window may be asked to unload meanwhile; its accessor destroys it only once no
// handler of it runs any more.
class HandlerScope {
public:
    explicit HandlerScope(int &depth) : depth_(depth) { ++depth_; }
    ~HandlerScope() { --depth_; }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    int &depth_;
};
