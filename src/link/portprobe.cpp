// Which of COM1..COM16 exist, and the start-up choice of the port.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/transportstate.h"

#include "shell/settingsfile.h"

namespace modCommun {

int16_t PortState(int port)
{
    // A hand-edited [Config] COM can hold any number; outside the table it is simply absent.
    return port >= 1 && port <= 16 ? ComPortState[static_cast<std::size_t>(port)] : int16_t(-1);
}

void CheckComPort(int16_t port)
{
    if (port < 1 || port > 16)
        return;
    bool present = false;
    if (transport::openPort && ComPortNo == port) {
        // The link holds this port open (a running transfer, or the engineering window's
        // reopening): it is present, and opening it again would fail and wrongly mark it absent.
        present = true;
    } else {
        try {
            QString why;
            auto opened = transport::provider().open(port, &why);
            present = opened != nullptr;
        } catch (...) {
            present = false;
        }
    }
    ComPortState[port] = present ? 1 : -1;
    linkUi().portProbed(port, present);
}

void ScanComPorts()
{
    for (int16_t port = 1; port <= 16; ++port)
        CheckComPort(port);
}

void AutoSelectCom()
{
    ScanComPorts();
    if (PortState(CurComPort) == 1)
        return;
    for (int16_t i = 1; i <= 16; ++i) {
        if (ComPortState[i] != 1)
            continue;
        ApiRet = modMain::WriteIni(QStringLiteral("Config"), QStringLiteral("COM"), QString::number(i), IniFilePath);
        CurComPort = i;
        linkUi().portSelected(i);
        return;
    }
}

} // namespace modCommun
