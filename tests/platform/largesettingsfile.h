#pragma once
// A settings file of a given size, as users' files grow: the given head (in the shipped form,
// CR LF line ends), then sections the program does not know, up to exactly that size.
#include <QByteArray>
#include <QtGlobal>

inline QByteArray settingsOfSize(const QByteArray &head, qint64 size)
{
    QByteArray contents = head;
    const QByteArray value(60, 'x');
    for (int n = 0;; ++n) {
        const QByteArray section = "[Unused" + QByteArray::number(n) + "]\r\nKey=" + value + "\r\n";
        if (contents.size() + section.size() > size)
            break;
        contents += section;
    }
    // The last value takes up what is left, before its line end.
    contents.insert(contents.size() - 2, QByteArray(size - contents.size(), 'x'));
    return contents;
}
