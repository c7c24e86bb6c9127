#include "platform/chosenfile.h"

#include "platform/paths.h"
#include "platform/safefile.h"

#include <QFileInfo>

namespace chosenfile {
namespace {

bool refuse(QString *error, const QString &path, const QString &why)
{
    if (error)
        *error = QStringLiteral("\"%1\": %2").arg(path, why);
    return false;
}

// The last entry of the path: what a save would create or replace.
QString lastEntry(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

bool namesNoEntry(const QString &path)
{
    const QString name = lastEntry(path);
    return name.isEmpty() || name == u"." || name == u"..";
}

// The rule itself: a path that names a file, and none of the program's own.
bool mayBeSavedTo(const QString &path, QString *error)
{
    if (namesNoEntry(path))
        return refuse(error, path, QStringLiteral("names a folder, not a file"));
    // Asked before what lies there: a dangling link into a folder of the program's own files
    // would create one of them.
    if (paths::isProgramFile(path))
        return refuse(error, path, QStringLiteral("it is one of the program's own files; save under another name"));
    return true;
}

} // namespace

QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || namesNoEntry(path) || !QFileInfo(lastEntry(path)).suffix().isEmpty())
        return path;
    if (safefile::kindAt(path) == safefile::Kind::Folder)
        return path;
    return path + QLatin1Char('.') + suffix;
}

bool mayWrite(const QString &path, QString *error)
{
    return mayBeSavedTo(path, error) && safefile::mayReplace(path, error);
}

bool replace(const QString &path, const QByteArray &bytes, QString *error, Folders folders)
{
    const QString folder = safefile::folderAsWritten(path);
    if (folders == Folders::Made && safefile::kindAt(folder) != safefile::Kind::Folder) {
        if (!mayBeSavedTo(path, error))
            return false;
        // A folder where the lookups expect one of the program's files would hide that file. Each
        // is judged as the system resolves it, just before it is made.
        QString why;
        bool ownName = false;
        const auto mayMake = [&](const QString &made, QString *refusal) {
            if (!paths::isProgramFile(made))
                return true;
            ownName = true;
            *refusal = QStringLiteral("the folder %1 would stand where the program keeps one of its own files; "
                                      "save under another name")
                           .arg(made);
            return false;
        };
        if (!safefile::makeFolders(folder, &why, mayMake))
            return refuse(error, path, ownName ? why : QStringLiteral("the folder %1 cannot be made: %2").arg(folder, why));
    }
    // Asked again once the folder exists: only then can it be compared with the folders of the
    // program's own files.
    if (!mayWrite(path, error))
        return false;
    return safefile::replace(path, bytes, error);
}

} // namespace chosenfile
