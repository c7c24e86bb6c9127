/*
 * Writes error-log entries as unquoted warnings of the radio.errorlog category, with any cause
 * after a dash.
 */
#include "shell/errorlog.h"

#include <exception>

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

QString CurrentExceptionText()
{
    try {
        // Rethrows the exception being handled to read its text; with none in flight,
        // std::terminate runs.
        throw;
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace modShowErr
