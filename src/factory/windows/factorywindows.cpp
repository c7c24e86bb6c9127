/*
 * Enters four factory windows in the window table under their names, installs the adjust display
 * as ShowAdjDat's handler, and then calls registerFlashSoftWindow. Each entry pairs a getter that
 * loads the window with a show function, a showing mode, an ownership, a loaded test and an unload
 * function.
 */
#include "factory/windows/factorywindows.h"

#include "factory/adjustdisplay.h"
#include "factory/adjustimage.h"
#include "factory/windows/frmadjmode.h"
#include "factory/windows/frmadjmore.h"
#include "factory/windows/frmflashsoft.h"
#include "factory/windows/frminputcode.h"
#include "factory/windows/frmvitualkey.h"
#include "platform/windows/windowtable.h"

using windowTable::Ownership;
using windowTable::Showing;

void RunAdjDisplay()
{
    modAdjust::RepairAdjImage();
    // AdjModeWindow builds the window when it is not loaded and does not show it, so a display run
    // while the window is closed loads it hidden.
    frmAdjMode &adjust = AdjModeWindow();
    frmAdjMore &more = AdjMoreWindow();
    adjust.showAdjData();
    more.showAdjData();
    adjust.showAdjSettings();
}

void registerFactoryWindows()
{
    // The modeless show functions ignore their owner argument. The unload given here leaves the
    // adjust window loaded while a radio operation runs.
    windowTable::Register(QStringLiteral("frmAdjMode"),
                          {[] { return static_cast<QWidget *>(&AdjModeWindow()); }, [](QWidget *) { ShowAdjModeWindow(); },
                           Showing::Modeless, Ownership::None, &AdjModeWindowLoaded, &UnloadAdjModeWindow});
    windowTable::Register(QStringLiteral("frmAdjMore"),
                          {[] { return static_cast<QWidget *>(&AdjMoreWindow()); }, [](QWidget *) { ShowAdjMoreWindow(); },
                           Showing::Modeless, Ownership::None, &AdjMoreWindowLoaded, &UnloadAdjMoreWindow});
    // The gates compare InputCodeText after the dialog has closed.
    windowTable::Register(QStringLiteral("frmInputCode"),
                          {[] { return static_cast<QWidget *>(&InputCodeWindow()); },
                           [](QWidget *owner) { frmInputCode::ShowModal(owner); }, Showing::Modal, Ownership::Caller,
                           &InputCodeWindowLoaded, &UnloadInputCodeWindow});
    windowTable::Register(QStringLiteral("frmVitualKey"),
                          {[] { return static_cast<QWidget *>(&VitualKeyWindow()); }, [](QWidget *) { ShowVitualKeyWindow(); },
                           Showing::Modeless, Ownership::None, &VitualKeyWindowLoaded, &UnloadVitualKeyWindow});
    ShowAdjDatHandler() = [] { RunAdjDisplay(); };
    registerFlashSoftWindow();
}
