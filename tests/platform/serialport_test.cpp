// The termios port layer over a real pseudo-terminal pair: the test holds the master side, the
// layer opens the slave as it would open a serial device.
#include "platform/serialport.h"

#include "hanglimit.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace platform;

namespace {

class PtyPair {
public:
    PtyPair()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            slavePath = QString::fromLocal8Bit(::ptsname(master));
        // Opened before the layer takes the device for itself: lets the test look at the line's
        // settings and its input queue.
        inspect = ::open(slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // The master side raw too, so bytes pass unchanged both ways.
        termios tio {};
        ::tcgetattr(master, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(master, TCSANOW, &tio);
    }
    ~PtyPair()
    {
        closeMaster();
        if (inspect >= 0)
            ::close(inspect);
    }
    void closeMaster()
    {
        if (master >= 0)
            ::close(master);
        master = -1;
    }
    void send(const QByteArray &bytes) { ASSERT_EQ(::write(master, bytes.constData(), bytes.size()), bytes.size()); }
    // What the master side received, waiting for `expected` bytes up to the hang limit.
    QByteArray received(qsizetype expected)
    {
        QByteArray out;
        const QDeadlineTimer deadline(HangLimit);
        while (out.size() < expected) {
            pollfd p {master, POLLIN, 0};
            if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            out.append(buf, n);
        }
        return out;
    }
    // Waits until the device side has input queued, so a flush is tested on bytes that are there.
    void waitUntilQueued(int count)
    {
        const QDeadlineTimer deadline(HangLimit);
        while (!deadline.hasExpired()) {
            int queued = 0;
            if (::ioctl(inspect, FIONREAD, &queued) == 0 && queued >= count)
                return;
            ::usleep(5000);
        }
    }
    int master = -1;
    int inspect = -1;
    QString slavePath;
};

QByteArray readAll(SerialPort &port, std::size_t max)
{
    QByteArray buf(static_cast<qsizetype>(max), '\0');
    const int64_t n = port.read(reinterpret_cast<uint8_t *>(buf.data()), max);
    return n < 0 ? QByteArray("error") : buf.left(n);
}

// Reads until `count` bytes have come or the hang limit has passed, asking each read for at most
// `piece` bytes (0: as many as are still missing).
QByteArray readUntil(SerialPort &port, qsizetype count, std::size_t piece = 0)
{
    QByteArray got;
    const QDeadlineTimer deadline(HangLimit);
    while (got.size() < count && !deadline.hasExpired()) {
        got += readAll(port, piece ? piece : static_cast<std::size_t>(count - got.size()));
        if (got.size() < count)
            ::usleep(5000);
    }
    return got;
}

TEST(SerialPort, MovesBytesBothWaysAndReadReturnsAtOnceWithWhatHasArrived)
{
    PtyPair pty;
    ASSERT_FALSE(pty.slavePath.isEmpty());
    QString why;
    auto port = PosixSerialPort::open(pty.slavePath, &why);
    ASSERT_TRUE(port) << why.toStdString();

    EXPECT_EQ(readAll(*port, 16), QByteArray()) << "nothing has arrived: an empty read, not a wait";

    const QByteArray request = QByteArray::fromHex("5a31787c5203") + QByteArray(200, '\xA6');
    EXPECT_EQ(port->write(reinterpret_cast<const uint8_t *>(request.constData()), static_cast<std::size_t>(request.size())),
              request.size());
    EXPECT_EQ(pty.received(request.size()), request);

    const QByteArray reply = QByteArray::fromHex("5a13877c25300d0a11ff00");
    pty.send(reply);
    // Reads never return more than asked for; the rest stays queued.
    EXPECT_EQ(readUntil(*port, 4), reply.left(4));
    EXPECT_EQ(readUntil(*port, reply.size() - 4, 64), reply.mid(4));
}

TEST(SerialPort, FlushDiscardsWhatArrivedBeforeIt)
{
    PtyPair pty;
    auto port = PosixSerialPort::open(pty.slavePath, nullptr);
    ASSERT_TRUE(port);
    pty.send(QByteArray("late bytes"));
    pty.waitUntilQueued(10);
    port->flush();
    pty.send(QByteArray("fresh"));
    EXPECT_EQ(readUntil(*port, 5, 64), QByteArray("fresh"));
}

TEST(SerialPort, OpensWithTheFixedLineSettings)
{
    PtyPair pty;
    auto port = PosixSerialPort::open(pty.slavePath, nullptr);
    ASSERT_TRUE(port);
    termios tio {};
    ASSERT_EQ(::tcgetattr(pty.inspect, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), B38400);
    EXPECT_EQ(::cfgetispeed(&tio), B38400);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(tio.c_cflag & CSTOPB) << "two stop bits";
    EXPECT_FALSE(tio.c_cflag & PARENB) << "no parity";
    EXPECT_FALSE(tio.c_cflag & CRTSCTS) << "no hardware flow control";
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF)) << "no software flow control";
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG)) << "raw";
    EXPECT_FALSE(tio.c_oflag & OPOST) << "raw";
    EXPECT_EQ(tio.c_cc[VMIN], 0) << "reads do not wait";
    EXPECT_EQ(tio.c_cc[VTIME], 0) << "reads do not wait";

    // The device is now ours: a later open by anybody but root is refused.
    if (::geteuid() != 0) {
        EXPECT_LT(::open(pty.slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK), 0);
        EXPECT_EQ(errno, EBUSY);
    }
}

TEST(SerialPort, ClosingGivesUpExclusiveUseSoTheNextOpenSucceeds)
{
    // The test keeps the device open, as a simulated radio keeps its pseudo-terminal: exclusive
    // use left behind would refuse every later open but root's.
    PtyPair pty;
    int exclusive = -1;
    {
        auto port = PosixSerialPort::open(pty.slavePath, nullptr);
        ASSERT_TRUE(port);
        ASSERT_EQ(::ioctl(pty.inspect, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1);
    }
    ASSERT_EQ(::ioctl(pty.inspect, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    EXPECT_TRUE(PosixSerialPort::open(pty.slavePath, nullptr));
}

// An idle line reads as nothing yet; a hung-up one (the far end closed, as when an adapter is
// unplugged) reports the device gone, naming it and the cause, and every later call fails at once.
TEST(SerialPort, AHungUpLineIsGoneWhileAnIdleOneIsNotAndOpenFailuresSayWhy)
{
    PtyPair pty;
    auto port = PosixSerialPort::open(pty.slavePath, nullptr);
    ASSERT_TRUE(port);
    EXPECT_EQ(readAll(*port, 8), QByteArray());
    EXPECT_FALSE(port->gone());
    EXPECT_EQ(port->failure(), QString());

    pty.send("ab");
    pty.waitUntilQueued(2);
    pty.closeMaster();
    // What arrived before the hang-up may still be read; then the loss shows.
    const QByteArray last = readAll(*port, 8);
    if (last != QByteArray("error")) {
        EXPECT_EQ(readAll(*port, 8), QByteArray("error"));
    }
    EXPECT_TRUE(port->gone());
    EXPECT_TRUE(port->failure().contains(pty.slavePath)) << port->failure().toStdString();
    EXPECT_TRUE(port->failure().contains(QStringLiteral("gone"))) << port->failure().toStdString();
    const uint8_t byte = 0x55;
    EXPECT_EQ(port->write(&byte, 1), -1);
    EXPECT_EQ(readAll(*port, 8), QByteArray("error"));

    QTemporaryDir dir;
    const QString plainFile = dir.filePath(QStringLiteral("not-a-tty"));
    QFile f(plainFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        QString path;
        const char *reason;
    } cases[] = {
        {plainFile, "not a serial device"},
        {dir.filePath(QStringLiteral("missing")), "No such file"},
        {QString(), "no device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString why;
        EXPECT_FALSE(PosixSerialPort::open(c.path, &why));
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.reason))) << why.toStdString();
        if (!c.path.isEmpty()) {
            EXPECT_TRUE(why.contains(c.path)) << "names the device";
        }
    }
}

TEST(SerialPortSlots, SettingsThenEnvironmentThenTheMachinesDevices)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("tarnbex.def"));
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Config]\nCOM=3\n[Ports]\nCOM3=/dev/from-settings\nCOM4=\n");
    f.close();
    qputenv("RADIO_COM3", "/dev/from-env-3");
    qputenv("RADIO_COM4", "/dev/from-env-4");
    EXPECT_EQ(slotDevicePath(3, settings), QStringLiteral("/dev/from-settings"));
    EXPECT_EQ(slotDevicePath(4, settings), QStringLiteral("/dev/from-env-4")) << "an empty key is not set";
    EXPECT_EQ(slotDevicePath(3, QString()), QStringLiteral("/dev/from-env-3"));
    qunsetenv("RADIO_COM3");
    qunsetenv("RADIO_COM4");
    const QStringList machine = serialDevices();
    EXPECT_EQ(slotDevicePath(5, QString()), machine.size() >= 5 ? machine[4] : QString());
    for (int outside : {0, 17, -1})
        EXPECT_EQ(slotDevicePath(outside, settings), QString()) << outside;
}

TEST(SerialPortSlots, UsbAdaptersComeFirstThenNumberedInOrder)
{
    const QStringList found = {"/dev/ttyS1",   "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyUSB2",
                               "/dev/ttyS0",   "/dev/ttyX3",    "/dev/ttyS10",  "/dev/ttyUSBx"};
    EXPECT_EQ(orderSerialDevices(found), (QStringList{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0",
                                                       "/dev/ttyS1", "/dev/ttyS10"}));
}

TEST(SerialPortSlots, TheSystemProviderOpensTheMappedDevice)
{
    PtyPair pty;
    qputenv("RADIO_COM9", pty.slavePath.toLocal8Bit());
    SystemSerialPortProvider provider;
    QString why;
    auto port = provider.open(9, &why);
    qunsetenv("RADIO_COM9");
    ASSERT_TRUE(port) << why.toStdString();
    const uint8_t b = 0x5A;
    port->write(&b, 1);
    EXPECT_EQ(pty.received(1), QByteArray("\x5A", 1));
}

} // namespace
