/*
 * Routes every dialog and desktop hand-over through one UserPrompts object: the free functions
 * call userPrompts(), which returns the installed object or the built-in real one, so tests swap
 * in their own answers with setUserPrompts. Each real method builds a modal QMessageBox or
 * QFileDialog and returns once the user closes it. chooseFileToSave adds a replace question on top
 * of askSaveFile for a name that the added suffix changed.
 */
#include "platform/windows/userprompts.h"

#include "platform/chosenfile.h"
#include "platform/safefile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace {
UserPrompts realPrompts;
// Never null: setUserPrompts falls back to realPrompts, so userPrompts() can always dereference
// it.
UserPrompts *current = &realPrompts;

QString folderOf(const QString &file)
{
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}
} // namespace

QString withCause(const QString &text, const QString &cause)
{
    if (cause.isEmpty())
        return text;
    // Only the cause's first character is upper-cased; for example, text "Cannot save" and cause
    // "disk full" give "Cannot save\nDisk full".
    return text + QLatin1Char('\n') + cause.front().toUpper() + cause.mid(1);
}

bool UserPrompts::askYesNo(QWidget *owner, const QString &text, const QString &title, Default answer)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(answer == Default::No ? QMessageBox::No : QMessageBox::Yes);
    // Escape answers No whatever the default is, so only an explicit Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void UserPrompts::showError(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.exec();
}

void UserPrompts::showQuestionNotice(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok, owner);
    box.exec();
}

void UserPrompts::showInformation(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, owner);
    box.exec();
}

QString UserPrompts::askOpenFile(QWidget *owner, const QString &initialFile, const QString &filter)
{
    return QFileDialog::getOpenFileName(owner, QString(), folderOf(initialFile), filter);
}

QString UserPrompts::askSaveFile(QWidget *owner, const QString &initialFile, const QString &filter,
                                 const QString &defaultSuffix)
{
    QFileDialog dialog(owner, QString(), folderOf(initialFile), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog, or one that returns no selection, yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString chooseFileToSave(QWidget *owner, const QString &initialFile, const QString &filter,
                         const QString &defaultSuffix, const QString &title)
{
    const QString chosen = userPrompts().askSaveFile(owner, initialFile, filter, defaultSuffix);
    const QString path = chosenfile::withSuffix(chosen, defaultSuffix);
    // Only a regular file would be replaced; anything else there is refused by the writer.
    if (path == chosen || safefile::kindAt(path) != safefile::Kind::RegularFile)
        return path;
    const QString question =
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path));
    return userPrompts().askYesNo(owner, question, title, UserPrompts::Default::No) ? path : QString();
}

bool UserPrompts::startProgram(const QString &program)
{
    // Detached: the program runs on its own and no output is collected.
    return QProcess::startDetached(program, {});
}

bool UserPrompts::openDocument(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

UserPrompts &userPrompts()
{
    return *current;
}

void setUserPrompts(UserPrompts *prompts)
{
    current = prompts ? prompts : &realPrompts;
}
