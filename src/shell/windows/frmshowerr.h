#pragma once
// The error-list window: a list box that nothing fills, shown from the main window's (hidden)
// View menu. Loading it shows it, modeless and without owner; closing it unloads it.
#include <QWidget>

class QCloseEvent;
class QListWidget;

class frmShowErr : public QWidget {
    Q_OBJECT
public:
    ~frmShowErr() override;

    // Shows the window, loading it first when it is not loaded.
    static void ShowList();

    QListWidget *listShowErr = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend frmShowErr &ShowErrWindow();
    frmShowErr();

    void Form_Load();
};

// The window, created on first use; its load handler shows it.
frmShowErr &ShowErrWindow();
bool ShowErrWindowLoaded();
void UnloadShowErrWindow();
