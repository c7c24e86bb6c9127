// Start of the link core: the key material is read once, and the tables built from it, before
// any window can start a transfer.
#include "link/commun.h"
#include "link/keymaterial.h"

#include "platform/paths.h"
#include "platform/safefile.h"
#include "shell/errorlog.h"


namespace modLink {

bool StartLinkCore(const QString &keyMaterialFile)
{
    setKeyMaterial(std::nullopt);
    QString cause;
    std::optional<QByteArray> text;
    if (keyMaterialFile.isEmpty()) {
        // The program folder first, so a replacement file there wins; then the installed copy,
        // then the one compiled into the program.
        text = paths::readResource(QStringLiteral("keymaterial.txt"));
        if (!text)
            cause = QStringLiteral("the key material file keymaterial.txt was not found");
    } else {
        // A replacement file follows the rule for every file the program opens: a regular file of
        // a resource's size at most, never a FIFO or device that could hang the start-up.
        text = safefile::readWhole(keyMaterialFile, paths::ResourceSizeCap, &cause);
    }
    if (text) {
        QString why;
        setKeyMaterial(parseKeyMaterial(*text, &why));
        cause = QStringLiteral("%1: %2").arg(keyMaterialFile.isEmpty() ? QStringLiteral("keymaterial.txt") : keyMaterialFile, why);
    }
    modEncode::InitLinkTables();
    modCommun::InitCmdTable();
    if (!loadedKeyMaterial()) {
        modShowErr::ShowErr(QStringLiteral("modLink->StartLinkCore"), cause);
        return false;
    }
    return true;
}

bool LoadedKeyMaterialIsGenerated()
{
    const auto &material = loadedKeyMaterial();
    return material && isGeneratedKeyMaterial(*material);
}

} // namespace modLink
