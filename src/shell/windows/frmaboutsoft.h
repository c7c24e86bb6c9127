#pragma once
// The About box: the program's name, version and release, in the running language's texts that
// the box carries itself. Loaded for each showing and unloaded once it has closed.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

class frmAboutSoft : public QDialog {
    Q_OBJECT
public:
    // Shows the box modally, without owner; returns once it has closed. While it is shown, a
    // second call only brings it to the front.
    static void ShowAbout();

    frmAboutSoft();
    ~frmAboutSoft() override;

    // Public procedure: every caption and font.
    void InitFace();
    void cmdOk_Click();

    QGroupBox *fraMain = nullptr;
    QGroupBox *fraAboutSoft = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblRelease = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *lblUseRange = nullptr;
    QLabel *lblRights = nullptr;
    QLabel *lblDisClaimer = nullptr;
    QPushButton *cmdOk = nullptr;

private:
    void Form_Load();
};

// The box, created (and its load handler run) on first use.
frmAboutSoft &AboutWindow();
bool AboutWindowLoaded();
// Closes the box when it is shown (ShowAbout then unloads it) and unloads it otherwise.
void UnloadAboutWindow();
