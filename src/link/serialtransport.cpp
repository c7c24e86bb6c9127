// The serial port of the link: opening with its fallback to other present ports, probing,
// sending, the millisecond delay, and the session that lets one transfer hold the port.
#include "link/commun.h"
#include "link/linkui.h"
#include "link/radiooperation.h"
#include "link/transportstate.h"

#include "platform/clock.h"
#include "shell/errorlog.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <cmath>

namespace modCommun {
namespace {

platform::SystemSerialPortProvider &systemProvider()
{
    static platform::SystemSerialPortProvider provider([] { return IniFilePath; });
    return provider;
}
platform::SerialPortProvider *installedProvider = nullptr;
bool sessionActive = false;
// The pump depth the session was opened at. A handler that runs while the session's own run
// waits runs deeper.
int sessionDepth = 0;

QString detectingText(int port)
{
    switch (CurLanguage) {
    case 1: return QStringLiteral("正在检测串口 %1").arg(port);
    case 2: return QStringLiteral("正在檢測串口 %1").arg(port);
    case 3: return QStringLiteral("Detecting Port %1").arg(port);
    default: return {};
    }
}

// True, with a note in the error log, when a handler that runs during a wait of the running
// transfer reaches for the transfer's port: it must neither close it nor open another in its place.
bool refusedDuringSession(const char *procedure)
{
    if (!sessionActive || PumpDepth() <= sessionDepth)
        return false;
    modShowErr::ShowErr(QStringLiteral("modCommun->") + QLatin1String(procedure),
                        QStringLiteral("refused: a transfer holds the port"));
    return true;
}

} // namespace

namespace transport {
std::unique_ptr<platform::SerialPort> openPort;
namespace {
QString goneCause;      // the port layer's text for the device that went away
bool sendComplete = true;

// After a failed read or write: a device that went away is noted and logged once.
void noteFailure(const char *procedure)
{
    if (!openPort)
        return;
    if (openPort->gone()) {
        if (goneCause.isEmpty()) {
            goneCause = openPort->failure();
            modShowErr::ShowErr(QStringLiteral("modCommun->") + QLatin1String(procedure), goneCause);
        }
    } else if (!openPort->failure().isEmpty()) {
        modShowErr::ShowErr(QStringLiteral("modCommun->") + QLatin1String(procedure), openPort->failure());
    }
}
} // namespace

platform::SerialPortProvider &provider()
{
    return installedProvider ? *installedProvider : systemProvider();
}

void closePort() { openPort.reset(); }

int64_t readPort(uint8_t *data, std::size_t length)
{
    if (!openPort)
        return -1;
    const int64_t got = openPort->read(data, length);
    if (got < 0)
        noteFailure("RxComDat");
    return got;
}

bool deviceGone() { return !goneCause.isEmpty(); }

void forgetGoneDevice() { goneCause.clear(); }

bool lastSendComplete() { return sendComplete; }
} // namespace transport

void setPortProvider(platform::SerialPortProvider *provider) { installedProvider = provider; }

bool LinkSessionActive() { return sessionActive; }

bool OpenPortCom(int16_t port, int32_t /*baud: the line always runs at 38400*/)
{
    if (refusedDuringSession("OpenPortCom"))
        return false;
    try {
        ComPortNo = port;
        transport::closePort();
        QString why;
        transport::openPort = transport::provider().open(port, &why);
        return transport::openPort != nullptr;
    } catch (...) {
        transport::closePort();
        modShowErr::ShowErr(QStringLiteral("modCommun->OpenPortCom"), modShowErr::CurrentExceptionText());
        return false;
    }
}

void CloseCom()
{
    if (refusedDuringSession("CloseCom"))
        return;
    try {
        transport::closePort();
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("modCommun->CloseCom"), modShowErr::CurrentExceptionText());
    }
    sessionActive = false;
}

void DelayNms(int16_t ms)
{
    const int32_t total = int32_t(ms) + 2;
    if (total <= 0)
        return;
    const PumpedRegion pumped;
    try {
        platform::waitPumping(static_cast<uint32_t>(total));
    } catch (...) {
        modShowErr::ShowErr(QStringLiteral("modCommun->DelayNms"), modShowErr::CurrentExceptionText());
    }
}

int16_t ReplyWaitMs(int32_t t)
{
    const double w = t / 3.0 + (t < 200 ? 75.0 : 100.0);
    return static_cast<int16_t>(std::nearbyint(w)); // thirds never fall on a half
}

void SendComDat(std::span<const uint8_t> request)
{
    transport::sendComplete = true;
    if (request.empty() || !transport::openPort)
        return;
    platform::SerialPort &port = *transport::openPort;
    port.flush();
    const auto send = [&](std::span<const uint8_t> part) {
        if (!transport::sendComplete)
            return;
        if (port.write(part.data(), part.size()) != static_cast<int64_t>(part.size())) {
            transport::sendComplete = false;
            transport::noteFailure("SendComDat");
        }
    };
    if (request.size() < 150) {
        send(request);
    } else {
        send(request.first(150));
        send(request.subspan(150));
    }
}

bool ProbePort(int16_t port, int16_t tries)
{
    if (refusedDuringSession("ProbePort"))
        return false;
    try {
        OpenPortCom(port, 38400);
        if (const QString text = detectingText(port); !text.isEmpty())
            linkUi().setCommunStatus(text);
        const QString script = TxHead[CmdLink] + RxHead[CmdLink] + QStringLiteral("EN");
        int16_t result = -1;
        for (int r = 0; r <= tries; ++r) {
            DelayNms(20);
            ConvComCode(script);
            ProtocolCom();
            result = ComErr;
            if (result == 0 || (transport::openPort && transport::openPort->gone()))
                break;
        }
        transport::closePort();
        return result != -1;
    } catch (...) {
        transport::closePort();
        return false;
    }
}

void OpenCom()
{
    if (sessionActive) {
        // A handler that ran during a wait of the running transfer asked for a second one.
        ComOpenErr = -1;
        modShowErr::ShowErr(QStringLiteral("modCommun->OpenCom"),
                            QStringLiteral("refused: another transfer holds the port"));
        return;
    }
    if (transport::deviceGone()) {
        // The device went away earlier in this radio operation: no port is opened again until
        // the operation has ended.
        ComOpenErr = -1;
        return;
    }
    sessionActive = true;
    sessionDepth = PumpDepth();
    ComOpenErr = -1;
    CommunBusy = -1;
    try {
        const int16_t configured = CurComPort;
        if (PortState(configured) == 1 && ProbePort(configured, 12) && OpenPortCom(configured, 38400)) {
            ComOpenErr = 0;
        } else if (!transport::deviceGone()) {
            // A device that went away during the probe ends the operation; the others are
            // tried only for a port that did not answer.
            for (int16_t i = 1; i <= 16; ++i) {
                if (ComPortState[i] != 1 || i == configured)
                    continue;
                if (!ProbePort(i, 8))
                    continue;
                if (OpenPortCom(i, 38400)) {
                    ComOpenErr = 0;
                    CurComPort = i;
                    ComPortState[i] = 1;
                    // Only shows the choice: probing the chooser's ports now would hit the
                    // port this transfer has just opened.
                    linkUi().portSwitched(i);
                    ApiRet = modMain::WriteIni(QStringLiteral("Config"), QStringLiteral("COM"), QString::number(i), IniFilePath);
                }
                break;
            }
        }
        CommunBusy = 0;
        if (ComOpenErr == -1) {
            linkUi().setCommunStatus(linkUi().faceText(79));
            DelayNms(200);
        }
    } catch (...) {
        ComOpenErr = -1;
        CommunBusy = 0;
        transport::closePort();
        const QString cause = modShowErr::CurrentExceptionText();
        try {
            const PumpedRegion modal;
            linkUi().showPortChooser();
        } catch (...) {
        }
        modShowErr::ShowErr(QStringLiteral("modCommun->OpenCom"), cause);
    }
    if (ComOpenErr == -1) {
        transport::closePort();
        sessionActive = false;
    }
}

TransferGuard::TransferGuard() { TransferBusy = -1; }

TransferGuard::~TransferGuard()
{
    if (transport::openPort || sessionActive)
        CloseCom();
    TransferBusy = 0;
}

} // namespace modCommun
