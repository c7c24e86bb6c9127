/*
 * Keeps at most one error-list window, held in a function-local unique_ptr. ShowErrWindow creates
 * it and runs Form_Load, which shows it; ShowList then also raises it. Closing the window accepts
 * the event, releases the slot and defers deletion, so ShowErrWindowLoaded turns false and the
 * next access builds a fresh window. UnloadShowErrWindow destroys the window directly.
 */
#include "shell/windows/frmshowerr.h"

#include "platform/windows/controlunits.h"

#include <QCloseEvent>
#include <QListWidget>

#include <memory>

namespace {

std::unique_ptr<frmShowErr> &windowSlot()
{
    static std::unique_ptr<frmShowErr> window;
    return window;
}

// Designed geometry in twips: the client area and the list box inside it.
constexpr int ClientWidthTwips = 10908;
constexpr int ClientHeightTwips = 7656;
constexpr int ListLeftTwips = 60;
constexpr int ListTopTwips = 150;
constexpr int ListWidthTwips = 10785;
constexpr int ListHeightTwips = 7344;

} // namespace

frmShowErr &ShowErrWindow()
{
    auto &window = windowSlot();
    if (!window) {
        window.reset(new frmShowErr);
        window->Form_Load();
    }
    return *window;
}

bool ShowErrWindowLoaded()
{
    return windowSlot() != nullptr;
}

void UnloadShowErrWindow()
{
    windowSlot().reset();
}

void frmShowErr::ShowList()
{
    frmShowErr &window = ShowErrWindow();
    window.show();
    window.raise();
}

frmShowErr::frmShowErr() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmShowErr"));
    setWindowTitle(QStringLiteral("Notice"));
    // Pixel sizes come from twipsToPixels against this widget, and the list box fills nearly all
    // of the client area.
    resize(twipsToPixels(this, ClientWidthTwips), twipsToPixels(this, ClientHeightTwips));
    listShowErr = new QListWidget(this);
    listShowErr->setObjectName(QStringLiteral("listShowErr"));
    listShowErr->setGeometry(twipsToPixels(this, ListLeftTwips), twipsToPixels(this, ListTopTwips),
                             twipsToPixels(this, ListWidthTwips), twipsToPixels(this, ListHeightTwips));
}

frmShowErr::~frmShowErr() = default;

void frmShowErr::Form_Load()
{
    show();
}

void frmShowErr::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closed is unloaded: the next showing loads a fresh window. It is destroyed once its own
    // close has returned.
    auto &window = windowSlot();
    // The slot is released rather than reset, because deleting the window inside its own
    // closeEvent would destroy it while Qt is still using it. The get check leaves a slot that
    // already holds a different window untouched.
    if (window.get() == this)
        window.release()->deleteLater();
}
