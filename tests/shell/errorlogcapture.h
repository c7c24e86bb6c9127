#pragma once
// Collects the error-log entries written while it lives, for tests that check what a failure
// reports. One at a time: the entries live in one list shared by every capture. Its category's
// warnings are switched on while it lives, whatever logging rules the environment sets.
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

class ErrorLogCapture {
public:
    // The entries of another logging category instead, such as "radio.paths".
    explicit ErrorLogCapture(const char *category = "radio.errorlog")
    {
        entries().clear();
        capturedCategory() = QString::fromLatin1(category);
        previous_ = qInstallMessageHandler(&ErrorLogCapture::handler);
        previousFilter() = QLoggingCategory::installFilter(&ErrorLogCapture::filter);
    }
    ~ErrorLogCapture()
    {
        QLoggingCategory::installFilter(previousFilter());
        qInstallMessageHandler(previous_);
    }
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
    static QString &capturedCategory()
    {
        static QString category;
        return category;
    }
    static QLoggingCategory::CategoryFilter &previousFilter()
    {
        static QLoggingCategory::CategoryFilter filter = nullptr;
        return filter;
    }
    static void filter(QLoggingCategory *category)
    {
        if (previousFilter())
            previousFilter()(category);
        if (QString::fromLatin1(category->categoryName()) == capturedCategory())
            category->setEnabled(QtWarningMsg, true);
    }
    static void handler(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QString::fromLatin1(context.category) == capturedCategory())
            entries() << message;
    }
    QtMessageHandler previous_ = nullptr;
};
