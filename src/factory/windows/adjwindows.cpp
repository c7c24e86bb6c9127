/*
 * Reaches the two adjust windows by name and installs the adjust display as ShowAdjDat's handler.
 * OpenWindowByName knows only frmAdjMore and frmAdjMode and logs any other name. OpenedWindow
 * checks each loaded flag before fetching, so it never creates a window.
 */
#include "factory/windows/adjwindows.h"

#include "factory/adjustdisplay.h"
#include "factory/adjustimage.h"
#include "factory/windows/frmadjmode.h"
#include "factory/windows/frmadjmore.h"
#include "shell/errorlog.h"

namespace adjwindows {

void RunAdjDisplay()
{
    // The repair runs first so both windows show the repaired bytes.
    modAdjust::RepairAdjImage();
    frmAdjMode &adjust = AdjModeWindow();
    frmAdjMore &more = AdjMoreWindow();
    adjust.showAdjData();
    more.showAdjData();
    adjust.showAdjSettings();
}

void registerFactoryWindows()
{
    ShowAdjDatHandler() = [] { RunAdjDisplay(); };
}

void OpenWindowByName(const QString &name)
{
    if (name == QStringLiteral("frmAdjMore"))
        ShowAdjMoreWindow();
    else if (name == QStringLiteral("frmAdjMode"))
        ShowAdjModeWindow();
    else
        modShowErr::ShowErr(QStringLiteral("adjwindows->OpenWindowByName"), name + QStringLiteral(" is not available"));
}

QWidget *OpenedWindow(const QString &name)
{
    if (name == QStringLiteral("frmAdjMode") && AdjModeWindowLoaded())
        return &AdjModeWindow();
    if (name == QStringLiteral("frmAdjMore") && AdjMoreWindowLoaded())
        return &AdjMoreWindow();
    return nullptr;
}

} // namespace adjwindows
