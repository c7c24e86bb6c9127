#pragma once
// The library order check: every link list and every #include between source folders must run
// down the declared order. The declaration is the file the configure step writes
// (library-order.txt in the build folder):
//   order<TAB>names, lowest first, separated by blanks
//   hooks<TAB>header paths relative to src/ that a lower library may include
//   pending<TAB>known upward includes still to be mended, each "file>header" (paths under src/)
//   library<TAB>name<TAB>absolute source folder<TAB>link list separated by blanks
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace libraryorder {

struct Library {
    QString name;
    QString folder;
    QStringList links;
};

struct Declaration {
    QStringList order;
    QStringList hookHeaders;
    QStringList pendingEdges;
    std::vector<Library> libraries;
};

// The declaration in `text`, or std::nullopt with the reason in *why.
std::optional<Declaration> parseDeclaration(const QString &text, QString *why);

struct Findings {
    // One line per offending edge or misplaced file, naming both ends.
    QStringList problems;
    // How many #include lines between two folders of the program were looked at.
    int crossIncludes = 0;
};

// Checks the link lists of the declaration and the quoted #include lines of every .h and .cpp
// under `sourceRoot` (the src/ folder the include paths are relative to). A pending edge passes
// while it exists; one that no longer exists is a problem too, so the list cannot go stale.
Findings check(const Declaration &declaration, const QString &sourceRoot);

} // namespace libraryorder
