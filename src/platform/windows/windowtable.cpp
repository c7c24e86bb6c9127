/*
 * Keeps a process-wide table from window names to entries of functions (accessor, loaded test,
 * unloader, optional opener) and runs those functions by name. Only names in CloseOrder are
 * accepted, and UnloadInCloseOrder walks that list to unload each loaded window in its order. Each
 * lookup copies the entry before calling its functions, so those functions may register or
 * unregister windows meanwhile. Failures go to the hook set by setReport, or to the
 * radio.windowtable log category when no hook is set.
 */
#include "platform/windows/windowtable.h"

#include <QLoggingCategory>

#include <algorithm>
#include <map>
#include <optional>

Q_LOGGING_CATEGORY(lcWindowTable, "radio.windowtable")

namespace windowTable {
namespace {

std::map<QString, WindowEntry> &entries()
{
    // A function-local static is built on first use, so it exists before the first Register call
    // whenever that happens.
    static std::map<QString, WindowEntry> table;
    return table;
}

std::function<void(const QString &, const QString &)> &reportHook()
{
    static std::function<void(const QString &, const QString &)> hook;
    return hook;
}

void report(const QString &procedure, const QString &cause)
{
    if (reportHook())
        reportHook()(procedure, cause);
    else
        qCWarning(lcWindowTable).noquote() << procedure << cause;
}

bool inCloseOrder(const QString &name)
{
    // Compares each listed name against the given one as Latin-1; the string_view's size is
    // passed, so it need not end in a null character.
    return std::any_of(CloseOrder.begin(), CloseOrder.end(),
                       [&](std::string_view listed) { return name == QLatin1String(listed.data(), qsizetype(listed.size())); });
}

// A copy of the entry: its functions may register or unregister windows while they run.
std::optional<WindowEntry> entryOf(const QString &name)
{
    const auto found = entries().find(name);
    if (found == entries().end())
        return std::nullopt;
    return found->second;
}

} // namespace

bool Register(const QString &name, WindowEntry entry)
{
    if (!inCloseOrder(name)) {
        report(QStringLiteral("windowTable->Register"), QStringLiteral("%1 is no window of the program").arg(name));
        return false;
    }
    if (!entry.accessor || !entry.loaded || !entry.unloader) {
        report(QStringLiteral("windowTable->Register"),
               QStringLiteral("%1 needs an accessor, a loaded test and an unloader").arg(name));
        return false;
    }
    // A second Register of the same name replaces the earlier entry.
    entries()[name] = std::move(entry);
    return true;
}

void Unregister(const QString &name)
{
    entries().erase(name);
}

bool Registered(const QString &name)
{
    return entries().count(name) != 0;
}

QWidget *Window(const QString &name)
{
    const std::optional<WindowEntry> entry = entryOf(name);
    if (!entry) {
        report(QStringLiteral("windowTable->Window"), QStringLiteral("no window is registered as %1").arg(name));
        return nullptr;
    }
    return entry->accessor();
}

bool Open(const QString &name, QWidget *owner)
{
    const std::optional<WindowEntry> entry = entryOf(name);
    if (!entry) {
        report(QStringLiteral("windowTable->Open"), QStringLiteral("no window is registered as %1").arg(name));
        return false;
    }
    if (!entry->opener) {
        report(QStringLiteral("windowTable->Open"), QStringLiteral("%1 is shown only by its own library").arg(name));
        return false;
    }
    // An opener of a window the caller does not own gets nullptr as its owner, whatever owner was
    // passed.
    entry->opener(entry->ownership == Ownership::Caller ? owner : nullptr);
    return true;
}

bool Loaded(const QString &name)
{
    const std::optional<WindowEntry> entry = entryOf(name);
    return entry && entry->loaded();
}

void Unload(const QString &name)
{
    const std::optional<WindowEntry> entry = entryOf(name);
    // Unloading a window that is not loaded, or not registered, does nothing and reports nothing.
    if (entry && entry->loaded())
        entry->unloader();
}

void UnloadInCloseOrder()
{
    for (std::string_view name : CloseOrder)
        Unload(QLatin1String(name.data(), qsizetype(name.size())));
}

void setReport(std::function<void(const QString &procedure, const QString &cause)> hook)
{
    reportHook() = std::move(hook);
}

} // namespace windowTable
