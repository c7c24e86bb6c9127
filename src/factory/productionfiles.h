#pragma once
// Production data files: the data files of the adjust window, kept in series folders under the
// production folder, with an extension that names the radio model. The model is a position of
// the adjust window's model list; the rule below covers every position such a list can offer.
#include <QString>

#include <array>
#include <optional>

namespace production {

// The series folders inside the production folder, in the order GenerateDatFolder makes them.
inline const std::array<QString, 3> SeriesFolders{QStringLiteral("1846S系列"), QStringLiteral("1846系列"),
                                                  QStringLiteral("1845系列")};

// Where files of one model go and what they are called.
struct ModelFiles {
    // The series folder (one of SeriesFolders), or none: the dialog stays where it was.
    std::optional<QString> seriesFolder;
    // "Dat5i", "Dat6i" or "Dat6s" followed by position + 1 in decimal; "" when no series.
    QString extension;
};

// The rule for model list position `position` (-1 when no model is chosen; any position below
// counts as none chosen).
ModelFiles FilesOfModel(int position);

// The open and save dialogs' filter for an extension: "Dat5i0 (*.Dat5i0)"; any file without one.
QString FileFilter(const QString &extension);

// Makes the production folder and its series folders, those that are missing, in the order of
// SeriesFolders. A folder that cannot be made is logged (path and cause) under `procedure`, and
// the others are still tried. True when all of them exist.
bool MakeProductionFolders(const QString &procedure);

// The folder a dialog starts in for these files: the series folder when it exists or can be made,
// otherwise the home folder (logged). std::nullopt when the model has no series.
std::optional<QString> DialogFolder(const ModelFiles &files, const QString &procedure);

} // namespace production
