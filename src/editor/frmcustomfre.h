#pragma once
// The custom band window: a lower and an upper limit in MHz (120 to 520) applied as the radio's
// band through the channel window's band boxes 2 and 3. No command of the program opens it.
// OK and Cancel unload it, so each use reads the band boxes afresh.
#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class TextBox;

class frmCustomFre : public QDialog {
    Q_OBJECT
public:
    ~frmCustomFre() override;

    // Public procedure: captions, and the two boxes from the band boxes.
    void InitFace();

    // Event handlers.
    void cmdOk_Click();
    void cmdCancel_Click();

    QGroupBox *fraCustomFre = nullptr;
    QLabel *lblFreMin = nullptr;
    TextBox *txtFreMin = nullptr;
    QLabel *lblFreMax = nullptr;
    TextBox *txtFreMax = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend frmCustomFre &CustomFreWindow();
    frmCustomFre();

    void Form_Load();
};

// The window, created (its load handler run) on first use.
frmCustomFre &CustomFreWindow();
bool CustomFreWindowLoaded();
// Destroys the window; from inside one of its own handlers, once that handler has returned.
void UnloadCustomFreWindow();

// The main window's status-bar panel statusAddress (the current data file). The main window
// installs it; until then the window's file-name change is not shown.
inline std::function<void(const QString &text)> ShowStatusAddress;
