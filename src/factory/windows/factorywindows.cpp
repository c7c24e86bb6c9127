#include "factory/windows/factorywindows.h"

#include "factory/windows/frmflashsoft.h"
#include "platform/windows/windowtable.h"

void registerFactoryWindows()
{
    // Each factory window adds its windowTable::Register call here as it is built.
    registerFlashSoftWindow();
}
