#pragma once
// Collects the error-log entries written while it lives, for tests that check what a failure
// reports. One at a time: the entries live in one list shared by every capture.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

class ErrorLogCapture {
public:
    ErrorLogCapture()
    {
        entries().clear();
        previous_ = qInstallMessageHandler(&ErrorLogCapture::handler);
    }
    ~ErrorLogCapture() { qInstallMessageHandler(previous_); }
    ErrorLogCapture(const ErrorLogCapture &) = delete;
    ErrorLogCapture &operator=(const ErrorLogCapture &) = delete;

    const QStringList &logged() const { return entries(); }
    // True when an entry starts with this text (a procedure's name, whatever detail follows).
    bool contains(const QString &procedure) const
    {
        for (const QString &entry : entries())
            if (entry.startsWith(procedure))
                return true;
        return false;
    }

private:
    static QStringList &entries()
    {
        static QStringList list;
        return list;
    }
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QString::fromLatin1(context.category) == QLatin1String("radio.errorlog"))
            entries() << message;
    }
    QtMessageHandler previous_ = nullptr;
};
