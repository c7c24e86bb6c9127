// The main window's data-file commands: New, Open, Save, Save As, the restore-defaults path and
// the data folder with the default file name. They move the image's data area between the
// editor and data files; the file format is the memory model's.
#include "shell/windows/mdifrmmain.h"

#include "model/channeltable.h"
#include "model/datafile.h"
#include "model/memoryimage.h"
#include "platform/paths.h"
#include "platform/safefile.h"
#include "platform/windows/userprompts.h"
#include "shell/datafilecommands.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/shellstate.h"

#include <QDir>

using modSoftFace::FaceText;

namespace {

const QString DataFileFilter = QStringLiteral("DataQN52 File(*.QN52)");
const QString DataFileSuffix = QStringLiteral("QN52");
const QString DefaultDataFileName = QStringLiteral("Untitled.QN52");

} // namespace

void mdifrmMain::NewFile()
{
    if (refusedWhileTransferring())
        return;
    try {
        if (!userPrompts().askYesNo(this, FaceText[74], FaceText[70], UserPrompts::Default::No))
            return;
        CurFileName = DefFileName;
        setPanelText(3, FaceText[85] + CurFileName);
        NewFileSol();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->NewFile"));
    }
}

void mdifrmMain::NewFileSol()
{
    datafilecommands::NewFileSol();
}

void mdifrmMain::OpenFile(const QString &strFilePath)
{
    const QString path = LoadDatFile(strFilePath);
    if (path.isEmpty())
        return;
    CurFileName = path;
    setPanelText(3, FaceText[85] + CurFileName);
}

QString mdifrmMain::LoadDatFile(const QString &strFilePath)
{
    if (refusedWhileTransferring())
        return {};
    try {
        QString path = strFilePath;
        if (path.isEmpty()) {
            path = userPrompts().askOpenFile(this, CurFileName, DataFileFilter);
            if (path.isEmpty())
                return {};
            OpenFileName = path;
        }
        // The reader refuses a missing, short or foreign file before touching the image: the
        // editor and the current file then stay as they were.
        QString error;
        if (!modChMem::ReadDatFile(path, IicDat, &error)) {
            modShowErr::ShowErr(QStringLiteral("mdifrmMain->OpenFile"), error);
            userPrompts().showError(this, withCause(FaceText[83], error), FaceText[70]);
            return {};
        }
        modChMem::ShowAllChMem();
        return path;
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->OpenFile"));
        userPrompts().showError(this, FaceText[83], FaceText[70]);
        return {};
    }
}

void mdifrmMain::RestoreDefaults()
{
    // Without a shipped defaults file the path still names it, so the reader reports it missing
    // rather than the open dialog appearing.
    QString path = datafilecommands::DefaultsFilePath();
    if (path.isEmpty())
        path = QDir(paths::programFolder()).filePath(datafilecommands::DefaultsFileName);
    // The defaults are a starting point, not the user's file: the data stays untitled, so the
    // next Save asks for a name instead of going over the shipped file or its cached copy.
    if (LoadDatFile(path).isEmpty())
        return;
    CurFileName = DefFileName;
    setPanelText(3, FaceText[85] + CurFileName);
}

void mdifrmMain::SaveFile()
{
    if (refusedWhileTransferring())
        return;
    try {
        activateWindow();
        // Asked every time: the program keeps no record of unsaved changes.
        if (userPrompts().askYesNo(this, FaceText[82], FaceText[70], UserPrompts::Default::Yes))
            SaveAsFile();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->SaveFile"));
        userPrompts().showError(this, FaceText[84], FaceText[70]);
    }
}

void mdifrmMain::SaveAsFile()
{
    if (refusedWhileTransferring())
        return;
    try {
        // A folder handed back by the dialog reaches the writer as it is and is refused there.
        const QString path = chooseFileToSave(this, CurFileName, DataFileFilter, DataFileSuffix, FaceText[70]);
        if (path.isEmpty())
            return;
        // The new name becomes the current file only once the file is written.
        QString error;
        if (!SaveDatFile(path, &error)) {
            userPrompts().showError(this, withCause(FaceText[86], error), FaceText[70]);
            return;
        }
        CurFileName = path;
        setPanelText(3, FaceText[85] + CurFileName);
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->SaveAsFile"));
        userPrompts().showError(this, FaceText[86], FaceText[70]);
    }
}

bool mdifrmMain::SaveDatFile(const QString &path, QString *error)
{
    QString why;
    try {
        modChMem::ChInfoToIicDat();
        if (modChMem::WriteDatFile(path, IicDat, &why))
            return true;
    } catch (...) {
        why = modShowErr::CurrentExceptionText();
    }
    modShowErr::ShowErr(QStringLiteral("mdifrmMain->SaveDatFile"), why);
    if (error)
        *error = why;
    return false;
}

void mdifrmMain::GenerateDatFolder()
{
    try {
        const QString folder = paths::dataFolder();
        // Made as written, as every folder the program makes: never one a ".." only passes through.
        QString why;
        if (!safefile::makeFolders(folder, &why)) {
            modShowErr::ShowErr(QStringLiteral("mdifrmMain->GenerateDatFolder"),
                                QStringLiteral("cannot create %1: %2").arg(folder, why));
            return;
        }
        DefFileName = QDir(folder).filePath(DefaultDataFileName);
        CurFileName = DefFileName;
        setPanelText(3, FaceText[85] + CurFileName);
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->GenerateDatFolder"));
    }
}
