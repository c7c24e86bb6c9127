// The engineering window's file command: an Intel HEX file into the flash image.
#include "link/windows/frmmain.h"

#include "factory/firmwarecatalogue.h"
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
// Far above a whole 64 KB image even in one-byte records; anything larger is no HEX file.
constexpr qint64 MaxHexFileBytes = 8 * 1024 * 1024;
const QString EndLine = QStringLiteral(":00000001FF");

// The file's bytes, or why they cannot be read. Only a regular file is opened: a pipe or a device
// could block the window for ever.
std::optional<QByteArray> ReadHexFile(const QString &path, QString &why)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        why = QStringLiteral("The file does not exist.");
        return std::nullopt;
    }
    if (!info.isFile()) {
        why = QStringLiteral("This is no regular file.");
        return std::nullopt;
    }
    if (info.size() > MaxHexFileBytes) {
        why = QStringLiteral("The file is larger than %1 bytes.").arg(MaxHexFileBytes);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("The file cannot be read: %1.").arg(file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(MaxHexFileBytes + 1);
    if (bytes.size() > MaxHexFileBytes) {
        why = QStringLiteral("The file is larger than %1 bytes.").arg(MaxHexFileBytes);
        return std::nullopt;
    }
    return bytes;
}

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

    QString why;
    const std::optional<QByteArray> bytes = ReadHexFile(path, why);
    const QStringList lines = bytes ? LinesToEnd(*bytes) : QStringList();
    if (bytes) {
        // The image changes only when the whole file is sound.
        if (const HexLoadResult loaded = LoadHexToFlash(WholeImageBound, lines); !loaded)
            why = loaded.error;
    }
    if (!why.isEmpty()) {
        userPrompts().showError(this, QDir::toNativeSeparators(path) + QStringLiteral("\n") + why,
                                modSoftFace::FaceText[70]);
        return;
    }
    modFlashSoft::FlashSoftLines = lines;
    lblFileName->setText(QStringLiteral("文件名: ") + QDir::toNativeSeparators(path));
    modCommun::frmMainState.cmdWriteFlashEnabled = true;
    showState();
}
