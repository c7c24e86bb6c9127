#include "hanglimit.h"
#include "shippedkeys.h"
#include "tools/radiosim/radioprotocol.h"
#include "tools/radiosim/radiosimprocess.h"

#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace radiosim;
using namespace radiosim::testing;

namespace {
// The port as the application's port layer opens it: raw, 38400 8N2, non-blocking.
int openPort(const QString &path)
{
    const int fd = open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fd;
    termios tio{};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    cfsetspeed(&tio, B38400);
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &tio);
    tcflush(fd, TCIOFLUSH);
    return fd;
}

// Sends a request and collects `expected` reply bytes; stops early only on a generous deadline,
// so a slow machine gives the same outcome.
Bytes exchange(int fd, const Bytes &request, size_t expected)
{
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
        return {};
    Bytes reply;
    const auto deadline = std::chrono::steady_clock::now() + HangLimit;
    while (reply.size() < expected && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        uint8_t buffer[2048];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            reply.insert(reply.end(), buffer, buffer + n);
    }
    return reply;
}
} // namespace

TEST(RadioSimProgram, ServesTheLinkOverItsPseudoTerminalAcrossReopens)
{
    const KeyMaterial &km = shippedKeys();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("saved.bin"));

    RadioSimProcess radio;
    ASSERT_TRUE(radio.start(9, {QStringLiteral("--save"), saved, QStringLiteral("--version-code"),
                                QStringLiteral("10 2B 05 00 83")}))
        << radio.errorString().toStdString();
    EXPECT_EQ(qEnvironmentVariable("RADIO_COM9"), radio.ptyPath());

    // The program opens and closes the port for every operation; the radio keeps serving.
    for (int round = 0; round < 2; ++round) {
        const int fd = openPort(radio.ptyPath());
        ASSERT_GE(fd, 0) << std::strerror(errno);
        EXPECT_EQ(exchange(fd, linkRequest(km), 6), headerReply(km, CmdLink)) << "round " << round;
        EXPECT_EQ(exchange(fd, modeRequest(km, ModeCodeA), 6), headerReply(km, CmdMode));
        const Bytes data = bytesOf({0xC0 + round, 0xDE});
        EXPECT_EQ(exchange(fd, memWriteRequest(km, SubExternalRam, 0x0400, data), 6), headerReply(km, CmdWrMem));
        EXPECT_EQ(exchange(fd, memReadRequest(km, SubExternalRam, VersionCodeAddress, 5), 6 + 5 + 5 + 2),
                  memReadReply(km, SubExternalRam, VersionCodeAddress, bytesOf({0x10, 0x2B, 0x05, 0x00, 0x83})));
        close(fd);
    }
    EXPECT_EQ(radio.peek(MemorySpace::ExternalRam, 0x0400, 2), QByteArray::fromHex("C1DE"));

    ASSERT_TRUE(radio.poke(MemorySpace::Flash, 0xC800, QByteArray::fromHex("A1B2C3")));
    const std::optional<QByteArray> memory = radio.memory();
    ASSERT_TRUE(memory.has_value()) << radio.errorString().toStdString();
    ASSERT_EQ(memory->size(), 0x10000);
    EXPECT_EQ(memory->mid(0xC800, 3), QByteArray::fromHex("A1B2C3"));
    EXPECT_FALSE(radio.poke(MemorySpace::Flash, 0xFFFF, QByteArray::fromHex("0102")));

    EXPECT_TRUE(radio.stop()) << radio.errorString().toStdString();
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("RADIO_COM9"));
    QFile savedFile(saved);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(savedFile.readAll(), *memory);
    EXPECT_EQ(radio.events().mid(0, 4),
              (QStringList{QStringLiteral("link"), QStringLiteral("mode A"), QStringLiteral("write ext 0400 2"),
                           QStringLiteral("read ext 02F6 5")}));
}

// Requests that reach the simulator together piled up while it was held up (a busy machine); the
// program has given up on all but the newest, so only the newest is answered: a stale answer
// would be read as the reply to the newest request.
TEST(RadioSimProgram, AnswersOnlyTheNewestOfRequestsThatPiledUp)
{
    const KeyMaterial &km = shippedKeys();
    RadioSimProcess radio;
    ASSERT_TRUE(radio.start(12)) << radio.errorString().toStdString();
    const int fd = openPort(radio.ptyPath());
    ASSERT_GE(fd, 0);
    Bytes piled = linkRequest(km);
    const Bytes mode = modeRequest(km, ModeCodeB);
    piled.insert(piled.end(), mode.begin(), mode.end());
    EXPECT_EQ(exchange(fd, piled, 6), headerReply(km, CmdMode));
    EXPECT_EQ(exchange(fd, linkRequest(km), 6), headerReply(km, CmdLink));
    close(fd);
    EXPECT_TRUE(radio.stop());
    // Both requests were still handled, as a radio that heard them would have.
    EXPECT_EQ(radio.events().mid(0, 2), (QStringList{QStringLiteral("link"), QStringLiteral("mode B")}));
}

TEST(RadioSimProgram, InjectsFaultsAndRefusesBadOptions)
{
    const KeyMaterial &km = shippedKeys();
    RadioSimProcess radio;
    ASSERT_TRUE(radio.start(10, {QStringLiteral("--fault"), QStringLiteral("silence:first1@link"),
                                 QStringLiteral("--fault"), QStringLiteral("badsum@rdmem")}))
        << radio.errorString().toStdString();
    const int fd = openPort(radio.ptyPath());
    ASSERT_GE(fd, 0);
    // The first link exchange goes unanswered. A stray answer to it would shift every later
    // reply by six bytes, so the exchanges below would not match.
    const Bytes link = linkRequest(km);
    ASSERT_EQ(write(fd, link.data(), link.size()), static_cast<ssize_t>(link.size()));
    EXPECT_EQ(exchange(fd, link, 6), headerReply(km, CmdLink));
    EXPECT_EQ(exchange(fd, modeRequest(km, ModeCodeA), 6), headerReply(km, CmdMode));
    Bytes expected = memReadReply(km, SubExternalRam, BlankMarkAddress, bytesOf({0x00}));
    expected.back() += 1;
    EXPECT_EQ(exchange(fd, memReadRequest(km, SubExternalRam, BlankMarkAddress, 1), expected.size()), expected);
    close(fd);
    EXPECT_TRUE(radio.stop());
    EXPECT_TRUE(radio.events().contains(QStringLiteral("fault silence on link")));

    for (const QStringList &bad : {QStringList{QStringLiteral("--fault"), QStringLiteral("smoke")},
                                   QStringList{QStringLiteral("--keys"), QStringLiteral("/nonexistent")},
                                   QStringList{QStringLiteral("--identity"), QStringLiteral("12 3C")},
                                   QStringList{QStringLiteral("--bogus")}}) {
        RadioSimProcess refused;
        EXPECT_FALSE(refused.start(11, bad)) << bad.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(refused.errorString().isEmpty());
        EXPECT_TRUE(qEnvironmentVariableIsEmpty("RADIO_COM11"));
    }
}
