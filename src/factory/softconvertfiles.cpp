// The converter's output file: written whole, through the program's one rule for saves.
#include "factory/softconvert.h"

#include "platform/safefile.h"

#include <QDir>
#include <QFileInfo>

namespace modSoftConvert {

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) {
        if (error)
            *error = path + QStringLiteral(": names a folder, not a file");
        return false;
    }
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = path + QStringLiteral(": the folder %1 cannot be made").arg(folder);
        return false;
    }
    return safefile::replace(path, bytes, error);
}

} // namespace modSoftConvert
