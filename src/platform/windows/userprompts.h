#pragma once
// The main window's conversations with the user: message boxes, the file dialogs, and the two
// hand-overs to the desktop (starting a program, opening a document). Tests install their own
// answers; the application uses the real dialogs.
#include <QString>

class QWidget;

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // The answer a question gives to Enter. Escape always answers No.
    enum class Default { Yes, No };
    // A question with Yes and No and the question icon; true for Yes. A question whose Yes
    // replaces or throws away the user's data defaults to No, so a stray Enter loses nothing.
    virtual bool askYesNo(QWidget *owner, const QString &text, const QString &title, Default answer);
    // An error notice with OK and the critical icon.
    virtual void showError(QWidget *owner, const QString &text, const QString &title);
    // A notice with OK and the question icon (the language-change notice).
    virtual void showQuestionNotice(QWidget *owner, const QString &text, const QString &title);
    // A notice with OK and the information icon.
    virtual void showInformation(QWidget *owner, const QString &text, const QString &title);
    // The open and save dialogs: initialFile is a full path whose folder the dialog starts in;
    // "" when the user cancelled. The save dialog asks before replacing an existing file and
    // adds defaultSuffix to a name typed without one.
    virtual QString askOpenFile(QWidget *owner, const QString &initialFile, const QString &filter);
    virtual QString askSaveFile(QWidget *owner, const QString &initialFile, const QString &filter,
                                const QString &defaultSuffix);
    // Starts a new copy of a program, detached; true when it started.
    virtual bool startProgram(const QString &program);
    // Opens a document with the desktop's viewer; true when the desktop took it.
    virtual bool openDocument(const QString &path);
};

// A message's own text and, when a cause is known, the cause as its second line (capitalised).
QString withCause(const QString &text, const QString &cause);

// The save dialog, and the file its answer names: defaultSuffix is added to a name without one
// (chosenfile::withSuffix). The dialog asks before a name typed whole replaces a file; when the
// suffix added here reaches an existing file, the same is asked here (Yes and No, No by default,
// titled title).
// "" when the user cancelled or answered No. A folder comes back as it is, for the writer to refuse.
QString chooseFileToSave(QWidget *owner, const QString &initialFile, const QString &filter,
                         const QString &defaultSuffix, const QString &title);

// The installed prompts, or the real dialogs.
UserPrompts &userPrompts();
// Installs prompts (nullptr restores the real dialogs). The caller keeps ownership.
void setUserPrompts(UserPrompts *prompts);
