#include "shell/errorlog.h"

#include "shell/errorlogcapture.h"

#include <gtest/gtest.h>

// The log must reach developers through the category and never fail, whatever the text.
TEST(ErrorLog, WritesEveryEntryToTheLoggingCategory)
{
    ErrorLogCapture log;
    modShowErr::ShowErr(QString());
    modShowErr::ShowErr(QStringLiteral("modChMem->FreBandSol"));
    modShowErr::ShowErr(QStringLiteral("modMain->WriteIni"), QStringLiteral("permission denied"));
    const QStringList captured = log.logged();
    ASSERT_EQ(captured.size(), 3);
    EXPECT_EQ(captured[1], QStringLiteral("modChMem->FreBandSol"));
    EXPECT_TRUE(captured[2].contains(QStringLiteral("permission denied")));
}
