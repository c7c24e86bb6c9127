#pragma once
// What the window tests share: one application object for the whole test program, the error-log
// capture, and readable failure messages for texts.
#include "chartable/hanzitable.h"
#include "model/volumetable.h"
#include "platform/paths.h"
#include "platform/windows/applicationsetup.h"
#include "platform/windows/flexgrid.h"
#include "shell/errorlogcapture.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// The widgets need an application; GoogleTest's main does not make one. It is set up as the
// program's main sets up its own, so each test finds the same application-wide rules whether it
// runs alone or after others.
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "editor_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        auto *made = new QApplication(argc, argv);
        setUpApplication(*made);
        return made;
    }();
    return *app;
}

// The windows as start-up leaves them: a writable copy of the shipped settings file in `dir`,
// the generated template files as the program folder's, the data folders in `dir`, English
// texts, the character and volume tables built and no channel lock. The previous settings path
// goes to `savedIniPath`.
inline void UseShippedSettings(const QTemporaryDir &dir, QString &savedIniPath)
{
    ASSERT_TRUE(dir.isValid());
    savedIniPath = IniFilePath;
    IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"), IniFilePath));
    QFile::setPermissions(IniFilePath, QFile::ReadOwner | QFile::WriteOwner);
    paths::setFolderOverrides({QStringLiteral(RADIO_BINARY_DIR "/resources"), dir.path(), dir.path(),
                               dir.filePath(QStringLiteral("share")), dir.filePath(QStringLiteral("cache"))});
    CurLanguage = 3;
    modSoftFace::LoadFaceText();
    modGbkHanZi::InitHanZiTable();
    modChMem::InitVolumeSeqTbl();
    ChLockState = QStringLiteral("ShowNo");
}

// Runs the user interface in a language until the scope ends, then in English again, as
// UseShippedSettings leaves it.
struct FaceLanguage {
    explicit FaceLanguage(int16_t language)
    {
        CurLanguage = language;
        modSoftFace::LoadFaceText();
    }
    ~FaceLanguage()
    {
        CurLanguage = 3;
        modSoftFace::LoadFaceText();
    }
    FaceLanguage(const FaceLanguage &) = delete;
    FaceLanguage &operator=(const FaceLanguage &) = delete;
};

// Where every control of a window lies, in the window's coordinates.
inline std::map<QWidget *, QRect> PlacesOfAll(QWidget &window)
{
    std::map<QWidget *, QRect> places;
    for (QWidget *w : window.findChildren<QWidget *>())
        places[w] = QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    return places;
}

// User input delivered straight to a widget, as the platform would.
namespace input {

inline void mouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void press(QWidget *widget, const QPoint &pos)
{
    mouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton);
}

inline void release(QWidget *widget, const QPoint &pos)
{
    mouse(widget, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

inline void click(QWidget *widget, const QPoint &pos)
{
    press(widget, pos);
    release(widget, pos);
}

inline void click(QWidget *widget)
{
    click(widget, widget->rect().center());
}

inline void doubleClick(QWidget *widget, const QPoint &pos)
{
    click(widget, pos);
    press(widget, pos);
    mouse(widget, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
    release(widget, pos);
}

inline void key(QWidget *widget, int key, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
    // Some reactions (an item editor's commit on Enter) are queued.
    QApplication::processEvents();
}

inline void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        key(widget, c.unicode(), QString(c));
}

} // namespace input

// The channel grid as the user works it: a click on a cell, then typing and Enter.
namespace gridinput {

inline QPoint cellCentre(FlexGrid &grid, int row, int col)
{
    return grid.viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
}

inline void clickCell(FlexGrid &grid, int row, int col)
{
    grid.ShowCell(row, col);
    QApplication::processEvents();
    input::click(grid.viewport(), cellCentre(grid, row, col));
    QApplication::processEvents();
}

// Types into the open cell editor and commits with Enter.
inline void typeIntoCell(FlexGrid &grid, const QString &text)
{
    auto *line = qobject_cast<QLineEdit *>(grid.cellEditor());
    ASSERT_NE(line, nullptr) << "no text editor open at " << grid.Row() << "," << grid.Col();
    line->setText(text);
    input::key(line, Qt::Key_Return);
}

inline void enterCell(FlexGrid &grid, int row, int col, const QString &text)
{
    clickCell(grid, row, col);
    typeIntoCell(grid, text);
}

} // namespace gridinput
