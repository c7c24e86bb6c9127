/*
 * Keeps the one LinkUi that linkUi() hands out, falling back to a file-local headless instance
 * whose methods do nothing, and gives the base class a fixed English text table for faceText. The
 * link calls through linkUi() each time, so an interface installed later takes effect at the next
 * call.
 */
#include "link/linkui.h"

namespace modCommun {
namespace {
LinkUi headless;
// Never null: setLinkUi swaps a null argument for the headless instance, so linkUi() can always
// dereference it.
LinkUi *current = &headless;
} // namespace

QString LinkUi::faceText(int n)
{
    // The English entries the link shows, for runs without the text table (tools, tests).
    switch (n) {
    case 69: return QStringLiteral("This software Can't support this radio!Please use special radio software or contact with dealers!");
    case 70: return QStringLiteral("Notice");
    case 76: return QStringLiteral("Communicating,wait a minute");
    case 77: return QStringLiteral("Communication success");
    case 78: return QStringLiteral("Communication failed");
    case 79: return QStringLiteral("Communication failed,please check commuication port and radio model!");
    case 125: return QStringLiteral("Writing...");
    case 126: return QStringLiteral("Reading...");
    case 165: return QStringLiteral("Read Successful");
    case 166: return QStringLiteral("Read Failed");
    case 168: return QStringLiteral("Try To Write...");
    case 169: return QStringLiteral("Write Successful");
    case 173: return QStringLiteral("Write Fail");
    case 174: return QStringLiteral("Try To Read.....");
    case 177: return QStringLiteral("Try Times");
    // Any entry not listed gives an empty string, not an error.
    default: return {};
    }
}

LinkUi &linkUi() { return *current; }

void setLinkUi(LinkUi *ui) { current = ui ? ui : &headless; }

} // namespace modCommun
