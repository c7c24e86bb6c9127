#include "factory/windows/productiondialog.h"

#include "platform/windows/userprompts.h"
#include "shell/facetext.h"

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
    FileName = chooseFileToSave(owner, startFile(), Filter, DefaultExt, modSoftFace::FaceText[70]);
    return FileName;
}
