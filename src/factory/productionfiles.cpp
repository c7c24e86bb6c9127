/*
 * Maps a model position in the adjust window to a series folder and a file extension, and makes
 * the production folders those files go in. FilesOfModel takes the first ModelRanges row that
 * holds the position. DialogFolder finds or makes that row's folder for a file dialog, and falls
 * back to the home folder.
 */
#include "factory/productionfiles.h"

#include "platform/paths.h"
#include "shell/errorlog.h"

#include <QDir>

#include <algorithm>

namespace production {
namespace {

// The values index SeriesFolders, which lists the folders in this same order.
enum Series { Series1846S = 0, Series1846 = 1, Series1845 = 2 };

struct PositionRange {
    int first;
    int last;
    Series series;
    const char *stem;
};

// Positions 18 and 31 are exceptions inside the ranges: the first matching row holds.
constexpr std::array<PositionRange, 5> ModelRanges{{
    {18, 18, Series1846, "Dat6i"},
    {31, 31, Series1845, "Dat5i"},
    {-1, 21, Series1845, "Dat5i"},
    {22, 99, Series1846, "Dat6i"},
    {100, 149, Series1846S, "Dat6s"},
}};

} // namespace

ModelFiles FilesOfModel(int position)
{
    // Any position below -1 counts as -1, which the third row holds, giving the 1845 folder and
    // "Dat5i0".
    position = std::max(position, -1);
    for (const PositionRange &range : ModelRanges) {
        if (position < range.first || position > range.last)
            continue;
        // The number is position + 1: position 18 gives "Dat6i19", 31 gives "Dat5i32" and 100
        // gives "Dat6s101"; positions past 149 match no row.
        return {SeriesFolders[range.series], QString::fromLatin1(range.stem) + QString::number(position + 1)};
    }
    return {std::nullopt, QString()};
}

QString FileFilter(const QString &extension)
{
    if (extension.isEmpty())
        return QStringLiteral("(*)");
    return QStringLiteral("%1 (*.%1)").arg(extension);
}

bool MakeProductionFolders(const QString &procedure)
{
    bool allMade = true;
    auto make = [&](const QString &subFolder) {
        const paths::FolderResult result = paths::productionFolder(subFolder);
        if (!result) {
            modShowErr::ShowErr(procedure, result.error);
            allMade = false;
        }
    };
    // The production folder itself is made first, before its series folders.
    make(QString());
    for (const QString &series : SeriesFolders)
        make(series);
    return allMade;
}

std::optional<QString> DialogFolder(const ModelFiles &files, const QString &procedure)
{
    if (!files.seriesFolder)
        return std::nullopt;
    const paths::FolderResult result = paths::productionFolder(*files.seriesFolder);
    if (result)
        return result.path;
    // A folder that cannot be made is logged, but the dialog still gets a place to open.
    modShowErr::ShowErr(procedure, QStringLiteral("the dialog opens in the home folder: ") + result.error);
    return QDir::homePath();
}

} // namespace production
