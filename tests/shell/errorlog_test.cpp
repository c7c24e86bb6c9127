#include "shell/errorlog.h"

#include <gtest/gtest.h>

namespace {
QStringList captured;
void captureHandler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QString::fromLatin1(context.category) == QLatin1String("radio.errorlog"))
        captured << message;
}
} // namespace

// The log must reach developers through the category and never fail, whatever the text.
TEST(ErrorLog, WritesEveryEntryToTheLoggingCategory)
{
    captured.clear();
    QtMessageHandler previous = qInstallMessageHandler(captureHandler);
    modShowErr::ShowErr(QString());
    modShowErr::ShowErr(QStringLiteral("modChMem->FreBandSol"));
    modShowErr::ShowErr(QStringLiteral("modMain->WriteIni"), QStringLiteral("permission denied"));
    qInstallMessageHandler(previous);
    ASSERT_EQ(captured.size(), 3);
    EXPECT_EQ(captured[1], QStringLiteral("modChMem->FreBandSol"));
    EXPECT_TRUE(captured[2].contains(QStringLiteral("permission denied")));
}
