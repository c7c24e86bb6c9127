#include "shell/windows/frmsplash.h"

#include "chartable/hanzitable.h"
#include "factory/adjustimage.h"
#include "link/commun.h"
#include "model/radiochars.h"
#include "platform/paths.h"
#include "platform/profilefile.h"
#include "shell/errorlog.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"
#include "shell/windows/mdifrmmain.h"
#include "shell/windows/shellwindowentries.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

std::unique_ptr<frmSplash> &windowSlot()
{
    static std::unique_ptr<frmSplash> window;
    return window;
}

// The locale identifiers of the desktop's locale, for the two that choose a Chinese column.
int desktopLcid()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::Chinese) {
        if (locale.territory() == QLocale::China)
            return 2052;
        if (locale.territory() == QLocale::Taiwan)
            return 1028;
    }
    return 1033;
}

// The picture of the running language, in the program folder.
QString pictureFileName()
{
    const int language = CurLanguage == 1 || CurLanguage == 2 ? CurLanguage : 3;
    return QString::fromLatin1(paths::SplashPictureNames[language - 1]);
}

} // namespace

frmSplash &SplashWindow()
{
    auto &window = windowSlot();
    if (!window)
        window.reset(new frmSplash);
    return *window;
}

bool SplashWindowLoaded()
{
    return windowSlot() != nullptr;
}

void UnloadSplashWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    window->hide();
    window->tmrSoftInit->stop();
    window.release()->deleteLater();
}

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture = new QLabel(this);
    layout->addWidget(picture);
    // The designed picture, until the language's picture file replaces it.
    QPixmap designed;
    if (const std::optional<QByteArray> bytes = paths::readResource(QStringLiteral("splash.png")))
        designed.loadFromData(*bytes);
    picture->setPixmap(designed);
    tmrSoftInit = new QTimer(this);
    tmrSoftInit->setSingleShot(true);
    connect(tmrSoftInit, &QTimer::timeout, this, [this] { tmrSoftInit_Timer(); });
}

frmSplash::~frmSplash() = default;

bool frmSplash::StartUp()
{
    // Every window has its entry before the first one shows.
    registerProgramWindows();
    frmSplash &splash = SplashWindow();
    if (splash.Form_Load()) {
        if (const QScreen *screen = splash.screen()) {
            QRect frame = splash.frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            splash.move(frame.topLeft());
        }
        splash.show();
        return true;
    }
    UnloadSplashWindow();
    return false;
}

bool frmSplash::Form_Load()
{
    QString seedProblem;
    IniFilePath = paths::ensureSettingsFile(&seedProblem);
    // Settings that cannot be read or stored are said once, here, and the program runs on.
    const bool kept = modMain::UseSettingsFile(QStringLiteral("frmSplash->Form_Load"));
    if (kept && !seedProblem.isEmpty())
        modShowErr::ShowErr(QStringLiteral("frmSplash->Form_Load"), seedProblem);

    // 2 (also for a missing key): the installer's first run only moves the state on.
    bool isNumber = false;
    const int firstRun = modMain::ReadIniString(SettingsKeys::FirRun).toInt(&isNumber);
    if (isNumber && firstRun == 2) {
        // Settings that cannot be stored would end every start here, silently. Run on instead,
        // as the next start would; the detection is left out, as it only writes settings that
        // cannot be kept.
        if (kept) {
            const SettingsKey &entry = SettingsKeys::FirRun;
            const profilefile::WriteResult stored = profilefile::writeString(
                QStringView(entry.section).toString(), QStringView(entry.key).toString(), QStringLiteral("1"), IniFilePath);
            ApiRet = stored ? 1 : 0;
            if (stored)
                return false;
            modShowErr::ShowErr(QStringLiteral("frmSplash->Form_Load"),
                                QStringLiteral("the first-start state cannot be stored; the program runs on: %1")
                                    .arg(stored.cause));
        }
    } else {
        GetSysLang();
    }

    // The stored language decides nothing: the program always runs in English.
    modMain::ReadIniString(SettingsKeys::Language);
    CurLanguage = 3;
    mdifrmMain &main = MainWindow();
    main.menuItem(QStringLiteral("mnuLangSel0"))->setChecked(false);
    main.menuItem(QStringLiteral("mnuLangSel1"))->setChecked(false);
    main.menuItem(QStringLiteral("mnuLangSel2"))->setChecked(true);

    modChMem::GetValidCharTbl();
    modSoftFace::LoadFaceText();
    EngFontName = modMain::ReadIniString(SettingsKeys::EngFont);
    ChsFontName = modMain::ReadIniString(SettingsKeys::ChsFont);
    FaceFontName = CurLanguage == 1 ? ChsFontName : EngFontName;
    modGbkHanZi::InitHanZiTable();
    // The link's key material and tables: every transfer needs them.
    modLink::StartLinkCore();
    // The factory display's switch, so a data file opened before the engineering window shows
    // its adjust data too.
    modAdjust::ReadTmFlag();

    loadPicture();
    tmrSoftInit->stop();
    tmrSoftInit->setInterval(10);
    tmrSoftInit->start();
    return true;
}

void frmSplash::GetSysLang()
{
    try {
        // FirRun read as a whole number; an unreadable value counts as a state to move on from.
        bool isNumber = false;
        const int firstRun = modMain::ReadIniString(SettingsKeys::FirRunInLanguageDetection).toInt(&isNumber);
        if (isNumber && firstRun == 0)
            return;
        modMain::WriteIni(SettingsKeys::FirRun, QStringLiteral("0"));
        const int lcid = SystemDefaultLcid ? SystemDefaultLcid() : desktopLcid();
        const QString language = lcid == 2052 ? QStringLiteral("1") : lcid == 1028 ? QStringLiteral("2") : QStringLiteral("3");
        modMain::WriteIni(SettingsKeys::Language, language);
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmSplash->GetSysLang"));
    }
}

void frmSplash::loadPicture()
{
    // A missing or unreadable picture file leaves the designed picture; so does one that is no
    // regular file (a FIFO there would block the start-up) or is larger than any picture, and
    // the log says it was passed over.
    const QString file = QDir(paths::programFolder()).filePath(pictureFileName());
    QPixmap replacement;
    const std::optional<QByteArray> bytes = paths::readOptionalFile(file);
    if (bytes && replacement.loadFromData(*bytes))
        picture->setPixmap(replacement);
    adjustSize();
}

void frmSplash::tmrSoftInit_Timer()
{
    tmrSoftInit->stop();
    MainWindow().SoftInit();
}
