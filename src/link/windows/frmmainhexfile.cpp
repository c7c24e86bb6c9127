// The engineering window's file command: an Intel HEX file into the flash image.
#include "link/windows/frmmain.h"

#include "factory/firmwarecatalogue.h"
#include "factory/hexrecords.h"
#include "link/hexloader.h"
#include "link/radiooperation.h"
#include "link/windows/handlerscope.h"
#include "platform/paths.h"
#include "platform/windows/userprompts.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <optional>

namespace {

// Any letter case of the extension.
const QString HexFileFilter = QStringLiteral("HEX File (*.[Hh][Ee][Xx])");
const QString EndLine = QStringLiteral(":00000001FF");

// The lines up to the end line; the rest of the file is not read.
QStringList LinesToEnd(const QByteArray &bytes)
{
    QStringList lines = HexTextLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().compare(EndLine, Qt::CaseInsensitive) == 0)
            return lines.mid(0, i + 1);
    return lines;
}

} // namespace

QString frmMain::GenerateDatFolder()
{
    const paths::FolderResult folder = paths::productionFolder(QStringLiteral("测试模式"));
    if (folder)
        return folder.path;
    modShowErr::ShowErr(QStringLiteral("frmMain->GenerateDatFolder"), folder.error);
    return QDir::homePath();
}

void frmMain::cmdReadDat_Click()
{
    if (modCommun::TransferRunning())
        return;
    const HandlerScope running(handlerDepth_);
    const QString folder = GenerateDatFolder();
    const QString path = userPrompts().askOpenFile(this, QDir(folder).filePath(QStringLiteral("*.hex")), HexFileFilter);
    if (path.isEmpty() || modCommun::TransferRunning())
        return;

    // The notice's text, and the same on one line for the error log. A refused read names the
    // path itself.
    QString why;
    const std::optional<QByteArray> bytes = ReadHexFile(path, &why);
    QString cause = why;
    const QStringList lines = bytes ? LinesToEnd(*bytes) : QStringList();
    if (bytes) {
        // The image changes only when the whole file is sound.
        if (const HexLoadResult loaded = LoadHexToFlash(WholeImageBound, lines); !loaded) {
            why = QDir::toNativeSeparators(path) + QStringLiteral("\n") + loaded.error;
            cause = QStringLiteral("\"%1\": %2").arg(path, loaded.error);
        }
    }
    if (!why.isEmpty()) {
        modShowErr::ShowErr(QStringLiteral("frmMain->cmdReadDat_Click"), cause);
        userPrompts().showError(this, why, modSoftFace::FaceText[70]);
        return;
    }
    modFlashSoft::FlashSoftLines = lines;
    lblFileName->setText(QStringLiteral("文件名: ") + QDir::toNativeSeparators(path));
    modCommun::frmMainState.cmdWriteFlashEnabled = true;
    showState();
}
