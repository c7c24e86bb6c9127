#include "factory/windows/productiondialog.h"

#include "factory/productionfiles.h"
#include "platform/windows/userprompts.h"

QString ProductionFileDialog::startFile() const
{
    // The prompts start in the folder of the file they are given.
    return InitDir.isEmpty() ? FileName : InitDir + QLatin1Char('/') + FileName;
}

QString ProductionFileDialog::ShowOpen(QWidget *owner)
{
    FileName = userPrompts().askOpenFile(owner, startFile(), Filter);
    return FileName;
}

QString ProductionFileDialog::ShowSave(QWidget *owner)
{
    FileName = production::WithExtension(userPrompts().askSaveFile(owner, startFile(), Filter, DefaultExt), DefaultExt);
    return FileName;
}
