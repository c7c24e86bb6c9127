#include "factory/windows/factorywindows.h"

#include "platform/windows/windowtable.h"

void registerFactoryWindows()
{
    // Each factory window adds its windowTable::Register call here as it is built.
}
