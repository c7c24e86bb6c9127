#pragma once
// The error log: every procedure that traps its own run-time error reports it here with
// "<object>-><procedure>". The user is never shown anything; developers see the entries as
// warnings of the "radio.errorlog" logging category (QT_LOGGING_RULES="radio.errorlog=false"
// silences them).
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcErrorLog)

namespace modShowErr {
void ShowErr(const QString &text);
// Same entry with a cause appended, for layers that know what failed (path, errno, device).
void ShowErr(const QString &text, const QString &cause);
// The text of the exception being handled, as the cause of an entry; call only inside a catch.
QString CurrentExceptionText();
} // namespace modShowErr
