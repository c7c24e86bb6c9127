#pragma once
// The splash window, the program's start object: its load handler runs the first half of the
// start-up (settings path, first-start state, language, text and character tables, fonts), then
// it shows its picture above every window and hands over to the main window's SoftInit from a
// one-shot timer.
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    ~frmSplash() override;

    // Creates the splash and runs its load handler. False when the program is to end at once,
    // having shown nothing (the first-start state 2); the splash is then gone again.
    static bool StartUp();

    // Public procedure: the first-start language detection.
    void GetSysLang();
    // Event handler of the one-shot timer: hands over to SoftInit.
    void tmrSoftInit_Timer();

    QLabel *picture = nullptr;
    QTimer *tmrSoftInit = nullptr;

private:
    friend frmSplash &SplashWindow();
    frmSplash();

    // False when the program ends here.
    bool Form_Load();
    void loadPicture();
};

// The splash window, created on first use.
frmSplash &SplashWindow();
bool SplashWindowLoaded();
// Hides the splash and lets it go once the event loop is back (it may be unloaded from inside
// its own timer's handler).
void UnloadSplashWindow();

// The system's default locale identifier (2052 Chinese PRC, 1028 Chinese Taiwan, 1033 English
// US, ...), taken from the desktop's locale. Tests replace it.
inline std::function<int()> SystemDefaultLcid;
