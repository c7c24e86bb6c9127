#include "shell/errorlog.h"

Q_LOGGING_CATEGORY(lcErrorLog, "radio.errorlog", QtWarningMsg)

namespace modShowErr {
void ShowErr(const QString &text)
{
    qCWarning(lcErrorLog).noquote() << text;
}

void ShowErr(const QString &text, const QString &cause)
{
    qCWarning(lcErrorLog).noquote() << text << "-" << cause;
}
} // namespace modShowErr
