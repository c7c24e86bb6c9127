/*
 * Builds and shows the About box in the running language from a built-in three-language text
 * table. A single window lives in a static slot. AboutWindow creates it on demand, and ShowAbout
 * runs it application-modal in its own event loop, then destroys it. While that loop runs,
 * UnloadAboutWindow only rejects the box and leaves ShowAbout to destroy it once exec returns;
 * otherwise it destroys the box at once. The constructor lays out the labels and the OK button,
 * then runs Form_Load, which fills the texts through InitFace.
 */
#include "shell/windows/frmaboutsoft.h"

#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace {

// The box's own texts, by language: 1 Simplified Chinese, 2 Traditional Chinese, 3 English.
struct AboutTexts {
    const char16_t *caption;
    const char16_t *title;
    const char16_t *ok;
    const char16_t *version;
    const char16_t *release;
    const char16_t *description;
};

// Indexed by CurLanguage - 1. Only the English row has a description, so that label is hidden for
// both Chinese rows.
constexpr std::array<AboutTexts, 3> Texts{{
    {u"关于", u"对讲机编程软件", u"确定", u"中英文版: V1.0", u"发布时间: 2019.07.19", u""},
    {u"關於", u"對講機編程軟體", u"確定", u"中英文版: V1.0", u"發佈時間: 2019.07.19", u""},
    {u"About RT-36 Programming Software", u"RT-36 Programming Software", u"OK", u"Version: V1.0",
     u"All rights reserved.", u"Programming software for two-way radios"},
}};

} // namespace

namespace {

std::unique_ptr<frmAboutSoft> &windowSlot()
{
    static std::unique_ptr<frmAboutSoft> window;
    return window;
}

// The box runs its own event loop while shown; it is destroyed only once that has ended.
bool aboutShown = false;

} // namespace

frmAboutSoft &AboutWindow()
{
    auto &window = windowSlot();
    if (!window)
        window = std::make_unique<frmAboutSoft>();
    return *window;
}

bool AboutWindowLoaded()
{
    return windowSlot() != nullptr;
}

void UnloadAboutWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    // Destroying the dialog inside its own exec would leave that loop on a deleted object; reject
    // ends the loop, and ShowAbout then resets the slot.
    if (aboutShown) {
        window->reject();
        return;
    }
    window.reset();
}

void frmAboutSoft::ShowAbout()
{
    frmAboutSoft &box = AboutWindow();
    // A second call while the box is up, made from inside its modal loop, only brings the box
    // forward instead of nesting another exec.
    if (aboutShown) {
        box.raise();
        box.activateWindow();
        return;
    }
    box.setWindowModality(Qt::ApplicationModal);
    aboutShown = true;
    box.exec();
    aboutShown = false;
    // Destroyed after each showing, so the next ShowAbout builds a fresh box with the language
    // then in force.
    windowSlot().reset();
}

frmAboutSoft::frmAboutSoft() : QDialog(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *outer = new QVBoxLayout(this);
    fraMain = new QGroupBox(this);
    outer->addWidget(fraMain);
    auto *mainLayout = new QVBoxLayout(fraMain);
    fraAboutSoft = new QGroupBox(fraMain);
    auto *texts = new QVBoxLayout(fraAboutSoft);
    lblTitle = new QLabel(fraAboutSoft);
    lblVersion = new QLabel(fraAboutSoft);
    lblRelease = new QLabel(fraAboutSoft);
    lblDescription = new QLabel(fraAboutSoft);
    lblUseRange = new QLabel(fraAboutSoft);
    lblRights = new QLabel(fraAboutSoft);
    lblDisClaimer = new QLabel(fraAboutSoft);
    for (QLabel *label : {lblTitle, lblVersion, lblRelease, lblDescription, lblUseRange, lblRights, lblDisClaimer})
        texts->addWidget(label);
    lblTitle->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(fraAboutSoft);
    auto *buttons = new QHBoxLayout;
    cmdOk = new QPushButton(fraMain);
    cmdOk->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    mainLayout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    // Runs last, once every label and the button exist, because InitFace sets texts and fonts on
    // all of them.
    Form_Load();
}

frmAboutSoft::~frmAboutSoft() = default;

void frmAboutSoft::Form_Load()
{
    try {
        InitFace();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmAboutSoft->Form_Load:"));
    }
}

void frmAboutSoft::InitFace()
{
    try {
        // An out-of-range language is written back as 3, English, so the index below stays within
        // the table's three rows.
        if (CurLanguage < 1 || CurLanguage > 3)
            CurLanguage = 3;
        const AboutTexts &t = Texts[size_t(CurLanguage - 1)];
        setWindowTitle(QString::fromUtf16(t.caption));
        lblTitle->setText(QString::fromUtf16(t.title));
        cmdOk->setText(QString::fromUtf16(t.ok));
        lblUseRange->clear();
        lblVersion->setText(QString::fromUtf16(t.version));
        lblRelease->setText(QString::fromUtf16(t.release));
        lblDescription->setText(QString::fromUtf16(t.description));
        lblRights->clear();
        // Every label except the disclaimer takes the running language's face font, and the title
        // then gets 14 points in that family.
        for (QWidget *w : std::initializer_list<QWidget *>{lblTitle, cmdOk, lblUseRange, lblVersion, lblRelease,
                                                          lblDescription, lblRights}) {
            QFont font = w->font();
            font.setFamily(FaceFontName);
            w->setFont(font);
        }
        QFont title = lblTitle->font();
        title.setPointSize(14);
        lblTitle->setFont(title);
        // Lines without text take no room.
        for (QLabel *label : {lblVersion, lblRelease, lblDescription, lblUseRange, lblRights, lblDisClaimer})
            label->setVisible(!label->text().isEmpty());
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmAboutSoft->InitFace"));
    }
}

void frmAboutSoft::cmdOk_Click()
{
    try {
        accept();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("frmAboutSoft->cmdOk_Click"));
    }
}
