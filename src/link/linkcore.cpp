// Start of the link core: the key material is read once, and the tables built from it, before
// any window can start a transfer.
#include "link/commun.h"
#include "link/keymaterial.h"

#include "shell/errorlog.h"

#include <QCoreApplication>
#include <QFile>

namespace modLink {
namespace {

const QString keyMaterialName = QStringLiteral("keymaterial.txt");

// Beside the program first, so a replacement file there wins; then the copy compiled into the
// program.
QStringList keyMaterialCandidates()
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QLatin1Char('/') + keyMaterialName;
    candidates << QStringLiteral(":/resources/") + keyMaterialName;
    return candidates;
}

} // namespace

bool StartLinkCore(const QString &keyMaterialFile)
{
    const QStringList candidates = keyMaterialFile.isEmpty() ? keyMaterialCandidates() : QStringList{keyMaterialFile};
    QString cause = QStringLiteral("no key material file found (%1)").arg(candidates.join(QStringLiteral(", ")));
    setKeyMaterial(std::nullopt);
    for (const QString &path : candidates) {
        QFile file(path);
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            cause = QStringLiteral("%1: %2").arg(path, file.errorString());
            break;
        }
        QString why;
        std::optional<KeyMaterial> material = parseKeyMaterial(file.readAll(), &why);
        if (!material) {
            cause = QStringLiteral("%1: %2").arg(path, why);
            break;
        }
        setKeyMaterial(std::move(material));
        break;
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
