// The converter's output file: written whole, through the program's one rule for files at a path
// the user chose.
#include "factory/softconvert.h"

#include "platform/chosenfile.h"

namespace modSoftConvert {

bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return chosenfile::replace(path, bytes, error, chosenfile::Folders::Made);
}

} // namespace modSoftConvert
