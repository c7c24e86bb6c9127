/*
 * Tests the library order check three ways: against the program's own declaration and src/ tree,
 * against small generated trees that each provoke one kind of edge or let one pass, and against
 * declaration texts the parser must refuse or accept. The first test reads the file written by the
 * configure step, confirms the expected libraries are listed, then runs check. The table test
 * writes each case's files into a fresh temporary src/ and builds a two-library Declaration by
 * hand, so only check is exercised there.
 */
#include "structure/libraryorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace libraryorder;

namespace {

// Reads the whole file as UTF-8 and parses it. A file that cannot be opened also yields nullopt,
// with the path and Qt's error text in *why, so the caller handles both failures alike.
std::optional<Declaration> readDeclaration(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    return parseDeclaration(QString::fromUtf8(file.readAll()), why);
}

} // namespace

// The program's own link lists and includes, as they are now: a new include or link that runs up
// the order fails here, naming the edge.
TEST(LibraryOrder, TheProgramsLibrariesLinkAndIncludeOnlyDownTheOrder)
{
    QString why;
    // The path comes from string-literal concatenation with RADIO_BINARY_DIR, so the test reads
    // the declaration of the build it was compiled in.
    const std::optional<Declaration> declared = readDeclaration(QStringLiteral(RADIO_BINARY_DIR "/library-order.txt"), &why);
    ASSERT_TRUE(declared) << why.toStdString();
    // A missing name is reported by name but does not stop the check below.
    for (const char *name : {"platform", "shell", "model", "factory", "link", "editor", "link_ui", "shell_ui", "app"}) {
        EXPECT_TRUE(std::any_of(declared->libraries.begin(), declared->libraries.end(),
                                [&](const Library &l) { return l.name == QLatin1String(name); }))
            << name << " is not among the recorded libraries";
    }
    const Findings findings = check(*declared, QStringLiteral(RADIO_SOURCE_DIR "/src"));
    // The floor on crossIncludes keeps the test from passing because it scanned nothing, for
    // example with a wrong source root.
    EXPECT_GT(findings.crossIncludes, 50) << "the check found almost no includes between folders";
    EXPECT_TRUE(findings.problems.isEmpty()) << findings.problems.join(QLatin1Char('\n')).toStdString();
}

// A small tree of two libraries, "low" below "high", shows each kind of edge the check catches
// and what it lets pass.
TEST(LibraryOrder, CatchesEveryEdgeThatRunsUpTheOrder)
{
    // Each case has its extra files, both link lists, libraries left out of the order, pending
    // edges and the fragment expected in the single problem.
    struct Case {
        const char *name;
        std::map<QString, QString> files; // beside low/a.h and high/b.h, which include nothing
        QStringList lowLinks;
        QStringList highLinks;
        QStringList extraLibraries;
        QStringList pending;
        QString expected; // a fragment of the one problem, or "" for none
    };
    // The upward include is written as "  #  include", so the check must accept blanks around the
    // hash. A commented-out include must be ignored. A cycle of links still gives one problem, the
    // upward link from low to high. A non-library link such as Qt6::Core passes.
    const Case cases[] = {
        {"down the order", {{"low/a.cpp", "#include \"low/a.h\"\n"}, {"high/b.cpp", "#include \"low/a.h\"\n#include <QString>\n"}},
         {}, {"low", "Qt6::Core"}, {}, {}, ""},
        {"an include up the order", {{"low/a.cpp", "#include \"low/a.h\"\n  #  include \"high/b.h\"\n"}},
         {}, {"low"}, {}, {}, "low/a.cpp includes high/b.h: low reaches up to high"},
        {"an include from a header", {{"low/c.h", "#pragma once\n#include \"high/b.h\"\n"}},
         {}, {}, {}, {}, "low/c.h includes high/b.h"},
        {"a hook header of the higher library", {{"low/a.cpp", "#include \"high/hook.h\"\n"}, {"high/hook.h", "#include <functional>\n"}},
         {}, {"low"}, {}, {}, ""},
        {"a hook header that includes the program", {{"high/hook.h", "#include \"high/b.h\"\n"}},
         {}, {}, {}, {}, "hook header high/hook.h includes high/b.h"},
        {"a commented-out include", {{"low/a.cpp", "// #include \"high/b.h\"\n"}}, {}, {}, {}, {}, ""},
        {"a pending edge that exists", {{"low/a.cpp", "#include \"high/b.h\"\n"}}, {}, {}, {}, {"low/a.cpp>high/b.h"}, ""},
        {"a pending edge that was mended", {{"low/a.cpp", "#include \"low/a.h\"\n"}}, {}, {}, {}, {"low/a.cpp>high/b.h"},
         "pending edge low/a.cpp>high/b.h no longer exists"},
        {"a link up the order", {}, {"high"}, {}, {}, {}, "low links high"},
        {"a cycle of links", {}, {"high"}, {"low"}, {}, {}, "low links high"},
        {"a library outside the order", {{"extra/e.cpp", "#include \"low/a.h\"\n"}}, {}, {}, {"extra"}, {},
         "library extra has no place in the declared order"},
        {"a source file of no library", {{"stray/s.cpp", "\n"}}, {}, {}, {}, {}, "stray/s.cpp lies in no library's folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh temporary folder, removed at the end of its iteration, so no case
        // sees another's files.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QDir src(dir.filePath(QStringLiteral("src")));
        std::map<QString, QString> files = c.files;
        // emplace does not overwrite, so a case that supplies its own low/a.h or high/b.h keeps
        // it; only absent ones get the bare header.
        files.emplace(QStringLiteral("low/a.h"), QStringLiteral("#pragma once\n"));
        files.emplace(QStringLiteral("high/b.h"), QStringLiteral("#pragma once\n"));
        for (const auto &[path, text] : files) {
            // Parent folders are made first because QFile does not create them.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(src.filePath(path)).absolutePath()));
            QFile file(src.filePath(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        // The order (low, then high) and the one hook header high/hook.h stay fixed in every case;
        // only pending edges and link lists vary.
        Declaration declared{{QStringLiteral("low"), QStringLiteral("high")}, {QStringLiteral("high/hook.h")}, c.pending, {}};
        // Library folders are absolute paths under the temporary src/, as a library line of the
        // declaration gives them.
        declared.libraries.push_back({QStringLiteral("low"), src.filePath(QStringLiteral("low")), c.lowLinks});
        declared.libraries.push_back({QStringLiteral("high"), src.filePath(QStringLiteral("high")), c.highLinks});
        for (const QString &extra : c.extraLibraries)
            declared.libraries.push_back({extra, src.filePath(extra), {}});

        const Findings findings = check(declared, src.path());
        if (QString(c.expected).isEmpty()) {
            EXPECT_TRUE(findings.problems.isEmpty()) << findings.problems.join(QLatin1Char('\n')).toStdString();
        } else {
            // ASSERT rather than EXPECT, so problems[0] is never read from an empty list; the
            // message lists every problem found.
            ASSERT_EQ(findings.problems.size(), 1) << findings.problems.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(findings.problems[0].contains(c.expected)) << findings.problems[0].toStdString();
        }
    }
}

TEST(LibraryOrder, RefusesADeclarationItCannotRead)
{
    const struct {
        const char *text;
        const char *why;
    } cases[] = {
        {"library\tlow\t/src/low\t\n", "no order is declared"},
        {"order\tlow high\nlibrary\tlow\n", "line 2"},
        {"order\tlow\nsomething else\n", "line 2"},
    };
    for (const auto &c : cases) {
        QString why;
        EXPECT_FALSE(parseDeclaration(QString::fromLatin1(c.text), &why)) << c.text;
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
    }
    // A text with one line of each kind must parse: blanks split the order and the link list, and
    // a library line's fourth field becomes its links.
    QString why;
    const std::optional<Declaration> sound =
        parseDeclaration(QStringLiteral("order\tlow high\nhooks\thigh/hook.h\npending\tlow/a.cpp>high/b.h\nlibrary\thigh\t/src/high\tlow Qt6::Core\n"), &why);
    ASSERT_TRUE(sound) << why.toStdString();
    EXPECT_EQ(sound->order, (QStringList{QStringLiteral("low"), QStringLiteral("high")}));
    EXPECT_EQ(sound->hookHeaders, QStringList{QStringLiteral("high/hook.h")});
    EXPECT_EQ(sound->pendingEdges, QStringList{QStringLiteral("low/a.cpp>high/b.h")});
    ASSERT_EQ(sound->libraries.size(), 1u);
    EXPECT_EQ(sound->libraries[0].links, (QStringList{QStringLiteral("low"), QStringLiteral("Qt6::Core")}));
}
