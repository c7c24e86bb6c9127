#pragma once
// The window table is the whole program's: a window a test registers would stay registered for
// every later test in the same process, which could then open it without registering it itself,
// and find it only when run after that test. The names a test registers are taken out again when
// the scope ends; names registered before it began are left as they are.
#include "platform/windows/windowtable.h"

#include <QString>
#include <QStringList>

class WindowTableScope {
public:
    WindowTableScope()
    {
        for (std::string_view name : windowTable::CloseOrder)
            if (windowTable::Registered(nameOf(name)))
                before_.push_back(nameOf(name));
    }
    ~WindowTableScope()
    {
        for (std::string_view name : windowTable::CloseOrder)
            if (!before_.contains(nameOf(name)))
                windowTable::Unregister(nameOf(name));
    }
    WindowTableScope(const WindowTableScope &) = delete;
    WindowTableScope &operator=(const WindowTableScope &) = delete;

private:
    static QString nameOf(std::string_view name) { return QString::fromLatin1(name.data(), qsizetype(name.size())); }

    QStringList before_;
};
