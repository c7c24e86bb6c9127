#pragma once
// The About box: the program's name, version and release, in the running language's texts that
// the box carries itself. Created for each showing and unloaded by its button.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

class frmAboutSoft : public QDialog {
    Q_OBJECT
public:
    // Shows the box modally, without owner; returns once it has closed.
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
