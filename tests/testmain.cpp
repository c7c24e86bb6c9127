// The main of every test program. Tests read the error log and the other radio categories
// through Qt's logging, so the caller's logging rules must not switch those off. Qt applies the
// rules of QT_LOGGING_RULES after any rule set in code, so the caller's rules move from the
// environment into the code's rules, followed by the rule the tests need.
#include "testlogging.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

#include <gmock/gmock.h>

namespace {
QString programRules;
} // namespace

const QString &testLoggingRules()
{
    return programRules;
}

int main(int argc, char **argv)
{
    QString &rules = programRules;
    rules = QString::fromLocal8Bit(qgetenv("QT_LOGGING_RULES"));
    rules.replace(QLatin1Char(';'), QLatin1Char('\n'));
    qunsetenv("QT_LOGGING_RULES");
    rules += QStringLiteral("\nradio.*.warning=true");
    QLoggingCategory::setFilterRules(rules);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
