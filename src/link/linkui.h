#pragma once
// Everything the link shows or asks of the windows goes through this interface, so the link
// runs headless in tests and in tools, and the windows plug in when they exist. The
// application installs its implementation once its windows can be reached; until then the
// headless default does nothing and answers "not ticked".
#include <QString>

namespace modCommun {

class LinkUi {
public:
    virtual ~LinkUi() = default;

    // The status label of the communication dialog; a change there also moves its progress bar
    // to ComPercent.
    virtual void setCommunStatus(const QString &) {}
    // The status label of the page-transfer window.
    virtual void setTransferWindowStatus(const QString &) {}
    // The communication dialog's stop box.
    virtual void setCommunStopBoxVisible(bool) {}
    virtual bool communStopBoxTicked() { return false; }
    // The page-transfer window's stop box; hiding it may also untick it.
    virtual void hideTransferWindowStopBox(bool untick) { (void)untick; }
    // The page-transfer window's start buttons while a script run holds the port: on start the
    // read button loses its bold style and the write button is disabled; at the end the write
    // button is enabled again.
    virtual void scriptRunStarted() {}
    virtual void scriptRunEnded() {}
    // The transfer switched to another present port, which is now the current one: show it in
    // the status bar ("COMn") and as the chooser's choice. Must not probe ports.
    virtual void portSwitched(int) {}
    // Result of probing one port for the chooser: present ports are enabled, absent ones unticked
    // and disabled.
    virtual void portProbed(int, bool) {}
    // The start-up selection picked this port: tick it in the chooser and show it in the status bar.
    virtual void portSelected(int) {}
    // Opening the port failed unexpectedly: show the port chooser modally.
    virtual void showPortChooser() {}
    // The radio is refused (wrong variant): a notice with an OK button.
    virtual void showRefusal(const QString &text, const QString &title) { (void)text; (void)title; }
    // Entry n of the user-interface text table of the running language.
    virtual QString faceText(int n);
};

// The installed interface, or the headless default.
LinkUi &linkUi();
// Installs an interface (nullptr restores the headless default). The caller keeps ownership.
void setLinkUi(LinkUi *ui);

} // namespace modCommun
