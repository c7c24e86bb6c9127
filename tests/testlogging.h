#pragma once
// The logging rules every test program runs under, as its main sets them, and a scope for a test
// that provokes errors on purpose: the error log stays quiet until the scope ends, and then the
// program's rules hold again, so no later test in the same process finds them changed.
#include <QLoggingCategory>
#include <QString>

// Set once by the test program's main.
const QString &testLoggingRules();

class QuietErrorLog {
public:
    QuietErrorLog() { QLoggingCategory::setFilterRules(testLoggingRules() + QStringLiteral("\nradio.errorlog=false")); }
    ~QuietErrorLog() { QLoggingCategory::setFilterRules(testLoggingRules()); }
    QuietErrorLog(const QuietErrorLog &) = delete;
    QuietErrorLog &operator=(const QuietErrorLog &) = delete;
};
