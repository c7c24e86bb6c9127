#pragma once
// Internal to the transfers: running one exchange on the open port, progress texts, and the
// clean-up that must happen however a transfer leaves.
#include "link/commun.h"
#include "shell/errorlog.h"

#include <QString>
#include <cstdint>
#include <utility>

namespace modCommun::transfer {

// Runs one script once on the port the transfer holds; true when the radio answered as expected.
bool Exchange(const QString &script);

// The link exchange followed by the mode select with `modeCode`, as script text without "EN".
QString OpeningScript(const QString &modeCode);

// 100 n / total rounded to the nearest integer (halves to the even neighbour), kept in 0..100.
int16_t Percent(int32_t done, int32_t total);
// Text `entry` of the text table followed by the percentage, a blank and "%".
QString ProgressText(int entry, int16_t percent);

// The end of a transfer that holds the port: DelayNms(1), a further 1 ms sleep, CloseCom.
void ReleasePort();
// When the auto-write timer runs, it restarts with the interval text's value.
void RearmAutoWriteTimer();

// Runs `action` when the scope ends, unless dismissed.
template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)) {}
    ~ScopeExit()
    {
        if (!armed_)
            return;
        // A clean-up that throws from here would end the program: log it and go on.
        try {
            action_();
        } catch (...) {
            modShowErr::ShowErr(QStringLiteral("modCommun->TransferCleanUp"), modShowErr::CurrentExceptionText());
        }
    }
    void dismiss() { armed_ = false; }
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;

private:
    F action_;
    bool armed_ = true;
};


} // namespace modCommun::transfer
