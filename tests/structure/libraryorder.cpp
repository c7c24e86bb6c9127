/*
 * Checks a declared layering of libraries against the source tree. parseDeclaration turns
 * tab-separated text into a Declaration, and check then uses it in two passes: first the declared
 * links between libraries, then every quoted include of every .h and .cpp file under the source
 * root. A library's rank is its index in the order, and a library may only reach libraries that
 * come earlier. Pending edges excuse known upward includes, and any listed edge the walk no longer
 * meets is reported in turn.
 */
#include "structure/libraryorder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace libraryorder {

std::optional<Declaration> parseDeclaration(const QString &text, QString *why)
{
    Declaration d;
    bool sawOrder = false;
    // Empty lines are dropped. Every other line must be one of the four tab-separated forms.
    // Repeated order, hooks or pending lines replace each other, so the last one wins. A failing
    // line writes to why, so why must be valid whenever the text may be rejected.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        const auto words = [&](qsizetype field) {
            return fields.value(field).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        };
        if (fields[0] == u"order" && fields.size() == 2) {
            d.order = words(1);
            sawOrder = true;
        } else if (fields[0] == u"hooks" && fields.size() == 2) {
            d.hookHeaders = words(1);
        } else if (fields[0] == u"pending" && fields.size() == 2) {
            d.pendingEdges = words(1);
        } else if (fields[0] == u"library" && fields.size() == 4 && !fields[1].isEmpty() && !fields[2].isEmpty()) {
            d.libraries.push_back({fields[1], QDir::cleanPath(fields[2]), words(3)});
        } else {
            *why = QStringLiteral("line %1 is neither an order, a hooks, a pending nor a library line: %2").arg(i + 1).arg(lines[i]);
            return std::nullopt;
        }
    }
    if (!sawOrder || d.order.isEmpty()) {
        *why = QStringLiteral("no order is declared");
        return std::nullopt;
    }
    return d;
}

namespace {

// Compares whole folder strings, so a file belongs to a library only if its own directory is
// exactly the declared folder. A subfolder matches nothing unless it is declared as well.
const Library *libraryOfFolder(const Declaration &d, const QString &folder)
{
    for (const Library &library : d.libraries)
        if (library.folder == folder)
            return &library;
    return nullptr;
}

QStringList quotedIncludes(const QString &path)
{
    // Only quoted includes are captured; angle-bracket includes never count. An unreadable file
    // yields no includes.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (auto match = include.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
        out << match.next().captured(1);
    return out;
}

} // namespace

Findings check(const Declaration &d, const QString &sourceRoot)
{
    Findings findings;
    const auto rank = [&](const QString &name) { return d.order.indexOf(name); };
    const auto isLibrary = [&](const QString &name) {
        return std::any_of(d.libraries.begin(), d.libraries.end(), [&](const Library &l) { return l.name == name; });
    };

    for (const Library &library : d.libraries) {
        // A library missing from the order skips its link checks. Its files are skipped later too.
        if (rank(library.name) < 0) {
            findings.problems << QStringLiteral("library %1 has no place in the declared order").arg(library.name);
            continue;
        }
        for (const QString &link : library.links) {
            // With order "base core ui", ui linking core passes (rank 2 over 1), but core linking
            // ui fails. So does a library linking itself, since equal ranks fail. Links naming no
            // declared library are ignored.
            if (isLibrary(link) && rank(link) >= rank(library.name))
                findings.problems << QStringLiteral("%1 links %2, which is not below it in the order").arg(library.name, link);
        }
    }

    QStringList pendingSeen;
    const QDir root(sourceRoot);
    QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        const Library *owner = libraryOfFolder(d, QDir::cleanPath(QFileInfo(path).absolutePath()));
        const bool isHook = d.hookHeaders.contains(relative);
        if (!owner) {
            findings.problems << QStringLiteral("%1 lies in no library's folder").arg(relative);
            continue;
        }
        if (rank(owner->name) < 0)
            continue; // its library is reported already
        for (const QString &included : quotedIncludes(path)) {
            // Include paths resolve against the source root, not the including file's folder.
            // Anything that is not a file there is treated as outside the program.
            const QFileInfo target(root.filePath(included));
            if (!target.isFile())
                continue; // not a header of the program
            const Library *to = libraryOfFolder(d, QDir::cleanPath(target.absolutePath()));
            // This test comes before the same-library test, so a hook header may not include even
            // its own library's headers.
            if (isHook) {
                findings.problems << QStringLiteral("hook header %1 includes %2; a hook header includes no header of "
                                                    "the program")
                                         .arg(relative, included);
                continue;
            }
            if (!to || to == owner)
                continue;
            // Counts every include between two different libraries, allowed ones included.
            ++findings.crossIncludes;
            if (rank(to->name) < rank(owner->name) || d.hookHeaders.contains(included))
                continue;
            const QString edge = relative + QLatin1Char('>') + included;
            // An edge reads like "ui/a.cpp>core/b.h". Only edges that would otherwise be problems
            // are marked seen. A pending edge that now points downward is therefore reported below
            // as gone.
            if (d.pendingEdges.contains(edge))
                pendingSeen << edge;
            else
                findings.problems << QStringLiteral("%1 includes %2: %3 reaches up to %4")
                                         .arg(relative, included, owner->name, to->name);
        }
    }
    for (const QString &edge : d.pendingEdges) {
        if (!pendingSeen.contains(edge))
            findings.problems << QStringLiteral("pending edge %1 no longer exists; take it off the list").arg(edge);
    }
    return findings;
}

} // namespace libraryorder
