#pragma once
// The window table: every window of the program under its name, in the order the main window's
// close unloads them. Each windows library registers its own windows through one registration
// function that the shell calls at start-up; a window of one library opens a window of another
// by name, so neither links the other. A name whose window has not registered is skipped at
// shutdown, and opening it does nothing but report it.
#include <QString>

#include <array>
#include <functional>
#include <string_view>

class QWidget;

namespace windowTable {

// How the window's opener shows it.
enum class Showing {
    Modal,    // returns once the window has closed again
    Modeless, // returns at once, the window left open
};

// Whom the shown window belongs to.
enum class Ownership {
    Caller, // the owner handed to Open (a modal window centres on it and blocks it)
    None,   // no owner, whatever the caller hands in
};

struct WindowEntry {
    // The window, created (and its load handler run) on first use.
    std::function<QWidget *()> accessor;
    // Shows the window as its callers show it, after setting what it needs first. Empty for a
    // window that only its own library shows, with arguments of its own (the communication
    // dialog's mode, the channel window inside the main window).
    std::function<void(QWidget *owner)> opener;
    Showing showing = Showing::Modeless;
    Ownership ownership = Ownership::None;
    // True while the window exists.
    std::function<bool()> loaded;
    // Unloads the window; the table calls it only while the window is loaded.
    std::function<void()> unloader;
};

// The windows the main window's close unloads, in that order; the main window itself follows.
inline constexpr std::array<std::string_view, 16> CloseOrder{
    "frmAboutSoft", "frmAdjMode",  "frmAdjMore",  "frmChMem",   "frmCommun",   "frmCustomFre",
    "frmFlashSoft", "frmInputCode", "frmMain",    "frmPartFill", "frmSetVolume", "frmShowErr",
    "frmSplash",    "frmToolCom",  "frmVitualKey", "frmAutoInput",
};

// Registers the window under its name, replacing an earlier registration of that name. A name
// outside CloseOrder, or an entry without accessor, loaded test or unloader, is refused
// (reported, false): the shutdown would never unload it.
bool Register(const QString &name, WindowEntry entry);
// Removes the registration (tests; a library that goes away).
void Unregister(const QString &name);
bool Registered(const QString &name);

// The window, created on first use; nullptr (reported) when no window is registered under name.
QWidget *Window(const QString &name);
// Opens the window as its entry says. Does nothing but report it when no window with an opener
// is registered under name; false then.
bool Open(const QString &name, QWidget *owner);
// True while the named window is registered and loaded.
bool Loaded(const QString &name);
// Unloads the named window when it is registered and loaded.
void Unload(const QString &name);
// Unloads every registered, loaded window in CloseOrder; names with no window are skipped.
void UnloadInCloseOrder();

// Where the table reports its failures: the caller's name ("windowTable->Open") and what went
// wrong. The shell installs its error log; until then they go to the "radio.windowtable" logging
// category. nullptr restores that.
void setReport(std::function<void(const QString &procedure, const QString &cause)> report);

} // namespace windowTable
