/*
 * Opens and drives serial devices through POSIX termios, and maps the logical COM slots to device
 * paths. PosixSerialPort::open checks the path, takes the device for exclusive use, confirms it is
 * a terminal and applies the fixed raw line settings. read and write then loop over non-blocking
 * system calls and record each failure in failure_. Once the device has vanished they set gone_,
 * and after that both return -1 without touching the descriptor. serialDevices lists /dev and
 * orderSerialDevices puts the entries in slot order. slotDevicePath tries the settings file, then
 * the environment, then that list, and SystemSerialPortProvider joins the slot lookup to
 * PosixSerialPort::open.
 */
#include "platform/serialport.h"

#include "platform/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// The QtWarningMsg threshold means warnings and worse are shown by default, so the info-level open
// failures stay hidden unless the category is enabled.
Q_LOGGING_CATEGORY(lcSerialPort, "radio.serialport", QtWarningMsg)

namespace platform {
namespace {

// strerror text is decoded with the local 8-bit codec, the encoding the C library uses for its
// messages.
QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Looks up the group that owns the device node. When stat or getgrgid fails, the hint names no
// group. Both wordings start with "permission denied", and open uses that prefix to pick the log
// level.
QString permissionHint(const QString &path)
{
    struct stat st {};
    QString groupName;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (const struct group *g = ::getgrgid(st.st_gid))
            groupName = QString::fromLocal8Bit(g->gr_name);
    }
    if (groupName.isEmpty())
        return QStringLiteral("permission denied; add your user to the group that owns the device and log in again");
    return QStringLiteral("permission denied; add your user to the group \"%1\" (sudo usermod -aG %1 $USER) "
                          "and log in again")
        .arg(groupName);
}

// cfmakeraw first turns off echo, canonical input and output processing. The flags that follow
// force 8 data bits, no parity, 2 stop bits, no RTS/CTS or XON/XOFF flow control, and an enabled
// receiver that ignores the modem-control lines. On failure *why names the failing call and the
// caller closes the descriptor.
bool setLine(int fd, QString *why)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0) {
        *why = QStringLiteral("tcgetattr: ") + errnoText(errno);
        return false;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CRTSCTS);
    tio.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With VMIN and VTIME both 0, a read returns at once with whatever is queued, possibly
    // nothing; read() depends on this to stop when no more bytes have arrived.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B38400);
    ::cfsetospeed(&tio, B38400);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        *why = QStringLiteral("tcsetattr: ") + errnoText(errno);
        return false;
    }
    return true;
}

// The number after the prefix, or -1 when the rest is not an integer. For example, "ttyUSB3" with
// prefix length 6 gives 3, while "ttyUSBx" or a bare "ttyS" gives -1, and orderSerialDevices then
// drops the name.
int deviceNumber(const QString &name, int prefixLength)
{
    bool ok = false;
    const int n = name.mid(prefixLength).toInt(&ok);
    return ok ? n : -1;
}

} // namespace

// Each failing step closes the descriptor it opened and leaves one reason in why, so control
// reaches the shared reporting below. Only the last branch hands fd to the new port, which owns it
// from then on and closes it in its destructor.
std::unique_ptr<PosixSerialPort> PosixSerialPort::open(const QString &devicePath, QString *error)
{
    QString why;
    if (devicePath.isEmpty()) {
        why = QStringLiteral("no device");
    } else {
        // O_NONBLOCK keeps open from waiting on the modem lines and makes later reads and writes
        // return EAGAIN instead of blocking. O_NOCTTY keeps the device from becoming the process's
        // controlling terminal.
        const int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            // Only EACCES and EPERM get the group hint; every other errno is reported by its plain
            // text.
            why = (err == EACCES || err == EPERM) ? permissionHint(devicePath) : errnoText(err);
        } else if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
            // TIOCEXCL makes the kernel refuse further opens of the device. ENOTTY is let through
            // so that the isatty check that follows reports the file as not a serial device.
            why = QStringLiteral("cannot take the device for this program: ") + errnoText(errno);
            ::close(fd);
        } else if (!::isatty(fd)) {
            why = QStringLiteral("not a serial device");
            ::close(fd);
        } else if (!setLine(fd, &why)) {
            ::close(fd);
        } else {
            return std::unique_ptr<PosixSerialPort>(new PosixSerialPort(fd, devicePath));
        }
    }
    // The message names the path, or "(unmapped)" for an empty path, followed by the reason.
    const QString message = QStringLiteral("cannot open %1: %2").arg(devicePath.isEmpty() ? QStringLiteral("(unmapped)") : devicePath, why);
    // Permission failures log as warnings, which the category shows by default; every other
    // failure logs as info.
    if (why.startsWith(QStringLiteral("permission denied")))
        qCWarning(lcSerialPort).noquote() << message;
    else
        qCInfo(lcSerialPort).noquote() << message;
    if (error)
        *error = message;
    return nullptr;
}

PosixSerialPort::~PosixSerialPort()
{
    // Exclusive use outlives this descriptor while anybody else holds the device (a simulated
    // radio keeps its pseudo-terminal open), and would then refuse our own next open.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
}

// EIO, ENXIO and ENODEV count as the device having vanished: gone_ then makes every later read and
// write return -1 at once. Any other errno only records the message and leaves the port usable.
void PosixSerialPort::fail(int err, const QString &what)
{
    if (err == EIO || err == ENXIO || err == ENODEV) {
        gone_ = true;
        failure_ = QStringLiteral("device %1 is gone: %2").arg(devicePath_, errnoText(err));
    } else {
        failure_ = QStringLiteral("%1 on %2 failed: %3").arg(what, devicePath_, errnoText(err));
    }
}

// Polls with a zero timeout. If revents holds POLLHUP, POLLERR or POLLNVAL, the port is marked
// gone and failure_ says hang-up or device error. A poll error, or none of those flags, returns
// false and changes nothing.
bool PosixSerialPort::hungUp()
{
    pollfd p {fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL)))
        return false;
    gone_ = true;
    failure_ = QStringLiteral("device %1 is gone: %2")
                   .arg(devicePath_, (p.revents & POLLHUP) ? QStringLiteral("hang-up") : QStringLiteral("device error"));
    return true;
}

void PosixSerialPort::flush()
{
    if (!gone_)
        ::tcflush(fd_, TCIOFLUSH);
}

int64_t PosixSerialPort::write(const uint8_t *data, std::size_t length)
{
    if (gone_)
        return -1;
    // The kernel queue normally takes a whole frame at once. When it is full, wait for room a
    // bounded time, so a stalled line cannot hang the program.
    std::size_t done = 0;
    int stalls = 0;
    while (done < length) {
        const ssize_t n = ::write(fd_, data + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            stalls = 0;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fail(errno, QStringLiteral("write"));
            // A vanished device gives -1 even after partial progress. Any other error returns the
            // count already taken, if there is one, so the caller sees a short write and failure_
            // explains it.
            return gone_ || done == 0 ? -1 : static_cast<int64_t>(done);
        }
        // Every stall waits up to 50 ms for POLLOUT, and any progress resets the count. So the
        // write gives up after 21 stalls in a row, roughly a second of no room. A hang-up then
        // gives -1; otherwise the count taken so far comes back with a "stalled" message.
        if (++stalls > 20) {
            if (!hungUp())
                failure_ = QStringLiteral("write on %1 stalled: the line took %2 of %3 bytes").arg(devicePath_).arg(done).arg(length);
            return gone_ ? -1 : static_cast<int64_t>(done);
        }
        pollfd p {fd_, POLLOUT, 0};
        ::poll(&p, 1, 50);
    }
    return static_cast<int64_t>(done);
}

int64_t PosixSerialPort::read(uint8_t *data, std::size_t maxLength)
{
    if (gone_)
        return -1;
    std::size_t done = 0;
    // Keeps reading until maxLength is filled or the queue is empty, so bytes that reached the
    // kernel in several pieces come back from one call.
    while (done < maxLength) {
        const ssize_t n = ::read(fd_, data + done, maxLength - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            fail(errno, QStringLiteral("read"));
            // A partial read still returns its count with the error in failure_. If gone_ was set,
            // the next call returns -1.
            return done > 0 ? static_cast<int64_t>(done) : -1;
        }
        // Nothing more has arrived (EAGAIN, or 0 with the line's zero wait), or the device hung
        // up, which reads the same; what was copied stands and the next read reports the loss.
        if (hungUp() && done == 0)
            return -1;
        break;
    }
    return static_cast<int64_t>(done);
}

// Paths whose file name starts with none of the prefixes, or has no number after its prefix, are
// dropped. The rest sort by prefix group, then by number. For example, ttyS0, ttyUSB10, ttyACM0,
// ttyUSB2 becomes ttyUSB2, ttyUSB10, ttyACM0, ttyS0; numeric order puts 2 before 10, where a text
// sort would not.
QStringList orderSerialDevices(const QStringList &devicePaths)
{
    static const QStringList prefixes = {QStringLiteral("ttyUSB"), QStringLiteral("ttyACM"), QStringLiteral("ttyS")};
    struct Entry {
        int group;
        int number;
        QString path;
    };
    std::vector<Entry> entries;
    for (const QString &path : devicePaths) {
        const QString name = QFileInfo(path).fileName();
        for (int g = 0; g < prefixes.size(); ++g) {
            if (name.startsWith(prefixes[g])) {
                const int n = deviceNumber(name, prefixes[g].size());
                if (n >= 0)
                    entries.push_back({g, n, path});
                // None of the prefixes begins another, so at most one can match. A matching name
                // without a number is not tried against the later prefixes.
                break;
            }
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.group != b.group ? a.group < b.group : a.number < b.number;
    });
    QStringList ordered;
    for (const Entry &e : entries)
        ordered << e.path;
    return ordered;
}

QStringList serialDevices()
{
    const QDir dev(QStringLiteral("/dev"));
    QStringList found;
    // QDir::System is what makes the listing include device nodes.
    for (const QString &name : dev.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QDir::System))
        found << dev.filePath(name);
    // The kernel lists a fixed number of ttyS entries whatever the hardware; only those with a
    // device behind them count.
    for (const QString &name : dev.entryList({QStringLiteral("ttyS*")}, QDir::System)) {
        if (QFileInfo::exists(QStringLiteral("/sys/class/tty/%1/device").arg(name)))
            found << dev.filePath(name);
    }
    return orderSerialDevices(found);
}

// Slots outside 1..16 map to nothing. For slot 3 the key is COM3: a non-empty [Ports] COM3 wins,
// then RADIO_COM3, then the third entry of serialDevices(), or "" when fewer than three devices
// exist.
QString slotDevicePath(int slot, const QString &settingsFile)
{
    if (slot < 1 || slot > 16)
        return {};
    const QString key = QStringLiteral("COM%1").arg(slot);
    if (!settingsFile.isEmpty()) {
        const QString configured = profilefile::readString(QStringLiteral("Ports"), key, QString(), 1024, settingsFile);
        if (!configured.isEmpty())
            return configured;
    }
    // The variable's bytes are decoded as a file name, the inverse of the encodeName that open
    // applies to the path.
    const QByteArray env = qgetenv(("RADIO_" + key).toLatin1().constData());
    if (!env.isEmpty())
        return QFile::decodeName(env);
    const QStringList devices = serialDevices();
    return slot <= devices.size() ? devices[slot - 1] : QString();
}

// When a callback was given, the settings path is fetched on every call. An unmapped slot ends
// here with an error that names the slot; otherwise PosixSerialPort::open fills *error on failure.
std::unique_ptr<SerialPort> SystemSerialPortProvider::open(int slot, QString *error)
{
    const QString path = slotDevicePath(slot, settingsFile_ ? settingsFile_() : QString());
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("COM%1 is not mapped to a device").arg(slot);
        return nullptr;
    }
    return PosixSerialPort::open(path, error);
}

} // namespace platform
