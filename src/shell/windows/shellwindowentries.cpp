/*
 * Adds the shell's three windows to the window table and runs every windows library's
 * registration. Each entry gives a creator that returns the window as a QWidget, a show procedure
 * (none for the splash), the showing mode, the ownership, and the loaded and unload functions.
 */
#include "shell/windows/shellwindowentries.h"

#include "editor/frmchmem.h"
#include "factory/windows/factorywindows.h"
#include "link/windows/linkwindowentries.h"
#include "platform/windows/windowtable.h"
#include "shell/errorlog.h"
#include "shell/windows/frmaboutsoft.h"
#include "shell/windows/frmshowerr.h"
#include "shell/windows/frmsplash.h"

using windowTable::Ownership;
using windowTable::Showing;

void registerShellWindows()
{
    // The show procedure ignores the widget it is given and opens the About box modally through
    // ShowAbout.
    windowTable::Register(QStringLiteral("frmAboutSoft"),
                          {[] { return static_cast<QWidget *>(&AboutWindow()); },
                           [](QWidget *) { frmAboutSoft::ShowAbout(); }, Showing::Modal, Ownership::None,
                           &AboutWindowLoaded, &UnloadAboutWindow});
    // The error list opens modeless through ShowList, so other windows stay usable beside it.
    windowTable::Register(QStringLiteral("frmShowErr"),
                          {[] { return static_cast<QWidget *>(&ShowErrWindow()); },
                           [](QWidget *) { frmShowErr::ShowList(); }, Showing::Modeless, Ownership::None,
                           &ShowErrWindowLoaded, &UnloadShowErrWindow});
    // The splash is the program's start (frmSplash::StartUp), never opened by another window.
    windowTable::Register(QStringLiteral("frmSplash"),
                          {[] { return static_cast<QWidget *>(&SplashWindow()); }, nullptr, Showing::Modeless,
                           Ownership::None, &SplashWindowLoaded, &UnloadSplashWindow});
}

void registerProgramWindows()
{
    // Each report the table makes goes to the error log with its procedure and cause.
    windowTable::setReport([](const QString &procedure, const QString &cause) { modShowErr::ShowErr(procedure, cause); });
    registerEditorWindows();
    modLinkWindows::registerLinkWindows();
    registerFactoryWindows();
    registerShellWindows();
}
