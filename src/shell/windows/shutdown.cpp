// How the main window ends the program, switches the interface language and opens help.
#include "shell/windows/mdifrmmain.h"

#include "editor/frmautoinput.h"
#include "link/radiooperation.h"
#include "platform/paths.h"
#include "platform/windows/userprompts.h"
#include "platform/windows/windowtable.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using modSoftFace::FaceText;

void UnloadOtherWindows()
{
    // The shutdown's fixed order; windows that were never created, or whose library has not
    // registered them, are skipped.
    windowTable::UnloadInCloseOrder();
}

void mdifrmMain::closeEvent(QCloseEvent *event)
{
    try {
        // A transfer, and the fill's "Set All", run inside a handler that pumps events; the
        // windows they work through must outlive it. The automatic fill window must be closed
        // first.
        if (modCommun::TransferRunning() || AutoInputFillRunning() || AutoInputOpen == 255) {
            event->ignore();
            return;
        }
        if (SilentExit == 0 && !userPrompts().askYesNo(this, FaceText[73], FaceText[70], UserPrompts::Default::No)) {
            event->ignore();
            return;
        }
        // The question waits in an event loop of its own: a transfer may have started meanwhile.
        if (modCommun::TransferRunning()) {
            event->ignore();
            return;
        }
        SoftExiting = 1;
        // The main window itself goes last, once its close has returned (UnloadAllWindows).
        UnloadOtherWindows();
        event->accept();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->MDIForm_QueryUnload"));
        event->accept();
    }
}

void mdifrmMain::ExitSoft(bool blnUnloadMe)
{
    (void)blnUnloadMe;
    try {
        close();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->ExitSoft"));
    }
}

void mdifrmMain::mnuLangSel_Click(int16_t language)
{
    // The items' check marks show the running language; a click on one has flipped its own mark.
    const std::pair<const char *, int16_t> items[] = {{"mnuLangSel0", 1}, {"mnuLangSel1", 2}, {"mnuLangSel2", 3}};
    const auto tick = [&](int16_t ticked) {
        for (const auto &[name, itemLanguage] : items)
            menuItem(QString::fromLatin1(name))->setChecked(itemLanguage == ticked);
    };
    if (CurLanguage == language) {
        tick(language);
        return;
    }
    tick(language);
    CurLanguage = language;
    SwiLangFace(language);
}

void mdifrmMain::SwiLangFace(int16_t intLang)
{
    try {
        modMain::WriteIni(SettingsKeys::Language, QString::number(intLang));
        userPrompts().showQuestionNotice(this, FaceText[68], QStringLiteral("Message"));
        userPrompts().startProgram(QCoreApplication::applicationFilePath());
        SilentExit = -1;
        close();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->SwiLangFace"));
    }
}

void mdifrmMain::Help()
{
    try {
        if (CurLanguage < 1 || CurLanguage > 3)
            CurLanguage = 3;
        const QString name = QString::fromLatin1(paths::HelpFileNames[CurLanguage - 1]);
        const QString path = QDir(paths::programFolder()).filePath(name);
        if (!QFileInfo(path).isFile()) {
            userPrompts().showInformation(
                this, QStringLiteral("No help file is installed: %1 is not in %2.").arg(name, QDir::toNativeSeparators(paths::programFolder())),
                FaceText[70]);
            return;
        }
        if (!userPrompts().openDocument(path))
            modShowErr::ShowErr(QStringLiteral("mdifrmMain->Help"), QStringLiteral("no viewer took %1").arg(path));
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("mdifrmMain->Help"));
    }
}
