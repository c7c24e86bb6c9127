#pragma once
// Runs the simulated radio for a test: starts the program, points a COM slot at its
// pseudo-terminal through RADIO_COMn, reads and changes its memory through the control commands
// on its standard input, and stops it again. Header-only; needs QtCore and the compile
// definition RADIO_BINARY_DIR, which every test executable gets.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

#ifndef RADIO_BINARY_DIR
#error "RADIO_BINARY_DIR must name the build folder"
#endif

namespace radiosim {

enum class MemorySpace { Flash, InternalRam, ExternalRam };

class RadioSimProcess {
public:
    // How long a call waits for the simulator. The wait only tells a hung simulator from a slow
    // (loaded) machine, so it is generous; every call returns as soon as the simulator answers.
    static constexpr int DefaultWaitMs = 60000;

    static QString binaryPath() { return QStringLiteral(RADIO_BINARY_DIR "/tools/radiosim/radiosim"); }

    RadioSimProcess() = default;
    RadioSimProcess(const RadioSimProcess &) = delete;
    RadioSimProcess &operator=(const RadioSimProcess &) = delete;
    ~RadioSimProcess() { stop(); }

    // Starts the simulator with the given options (tools/radiosim/README.md) and sets the
    // environment variable RADIO_COM<comSlot> to its pseudo-terminal. False when it did not come
    // up; errorString() says why.
    bool start(int comSlot, const QStringList &options = {}, int timeoutMs = DefaultWaitMs)
    {
        stop();
        if (!dir_.isValid())
            return failed(QStringLiteral("no temporary folder"));
        if (eventsPath_.isEmpty())
            QFile::remove(eventsPath());
        QStringList args = options;
        args << QStringLiteral("--control") << QStringLiteral("--events") << eventsPath();
        process_.setProgram(binaryPath());
        process_.setArguments(args);
        process_.start();
        if (!process_.waitForStarted(timeoutMs))
            return failed(QStringLiteral("cannot start %1: %2").arg(binaryPath(), process_.errorString()));
        std::optional<QString> path = readLine(timeoutMs);
        if (!path || !path->startsWith(QLatin1Char('/'))) {
            QString why = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
            stop();
            return failed(QStringLiteral("simulator gave no pseudo-terminal: %1").arg(why));
        }
        pty_ = *path;
        envName_ = "RADIO_COM" + QByteArray::number(comSlot);
        qputenv(envName_.constData(), pty_.toLocal8Bit());
        return true;
    }

    bool isRunning() const { return process_.state() == QProcess::Running; }
    QString ptyPath() const { return pty_; }
    QString errorString() const { return error_; }
    QString eventsPath() const { return eventsPath_.isEmpty() ? dir_.filePath(QStringLiteral("events.log")) : eventsPath_; }
    // Where the next start() has the events written instead of a file of its own (a test that
    // reads them itself); "" for the own file again. events() reads only the own file.
    void setEventsPath(const QString &path) { eventsPath_ = path; }

    // The frames the radio handled or ignored, one line each, oldest first ("link", "mode A",
    // "write page 50 key 3F", "read ext 02F6 10", "close", "ignored ...", "fault ...").
    // The simulator writes them beside its replies, so a running one is asked first to finish
    // writing what it has logged.
    QStringList events() const
    {
        if (!eventsPath_.isEmpty())
            return {};
        if (isRunning())
            command(QStringLiteral("sync"), DefaultWaitMs);
        QFile file(eventsPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The radio's 64 KB memory as it is now.
    std::optional<QByteArray> memory(int timeoutMs = DefaultWaitMs)
    {
        const QString file = dir_.filePath(QStringLiteral("dump.bin"));
        if (!command(QStringLiteral("dump ") + file, timeoutMs))
            return std::nullopt;
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return std::nullopt;
        return in.readAll();
    }

    std::optional<QByteArray> peek(MemorySpace space, int address, int length, int timeoutMs = DefaultWaitMs)
    {
        std::optional<QString> reply = command(QStringLiteral("peek %1 %2 %3")
                                                   .arg(spaceName(space))
                                                   .arg(address, 4, 16, QLatin1Char('0'))
                                                   .arg(length),
                                               timeoutMs);
        if (!reply)
            return std::nullopt;
        return QByteArray::fromHex(reply->toLatin1());
    }

    bool poke(MemorySpace space, int address, const QByteArray &bytes, int timeoutMs = DefaultWaitMs)
    {
        return command(QStringLiteral("poke %1 %2 %3")
                           .arg(spaceName(space))
                           .arg(address, 4, 16, QLatin1Char('0'))
                           .arg(QString::fromLatin1(bytes.toHex())),
                       timeoutMs)
            .has_value();
    }

    // Replaces the memory from a raw 64 KB image or a data file.
    bool load(const QString &file, int timeoutMs = DefaultWaitMs)
    {
        return command(QStringLiteral("load ") + file, timeoutMs).has_value();
    }

    // Ends the simulator at once (SIGKILL), as a pulled cable or a dead adapter would end the
    // line: its pseudo-terminal hangs up and nothing is saved. The COM slot's variable stays.
    void kill(int timeoutMs = DefaultWaitMs)
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished(timeoutMs);
    }

    // Asks the simulator to quit (it saves first when started with --save), waits, and clears
    // the COM slot's variable. True when it ended cleanly.
    bool stop(int timeoutMs = DefaultWaitMs)
    {
        if (!envName_.isEmpty()) {
            qunsetenv(envName_.constData());
            envName_.clear();
        }
        pty_.clear();
        if (process_.state() == QProcess::NotRunning)
            return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
        process_.write("quit\n");
        process_.closeWriteChannel();
        if (!process_.waitForFinished(timeoutMs)) {
            process_.terminate();
            if (!process_.waitForFinished(timeoutMs)) {
                process_.kill();
                process_.waitForFinished(timeoutMs);
            }
            return failed(QStringLiteral("simulator did not quit"));
        }
        if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0)
            return failed(QStringLiteral("simulator ended with code %1: %2")
                              .arg(process_.exitCode())
                              .arg(QString::fromLocal8Bit(process_.readAllStandardError()).trimmed()));
        return true;
    }

private:
    static QString spaceName(MemorySpace space)
    {
        switch (space) {
        case MemorySpace::Flash: return QStringLiteral("flash");
        case MemorySpace::InternalRam: return QStringLiteral("int");
        case MemorySpace::ExternalRam: return QStringLiteral("ext");
        }
        return {};
    }

    bool failed(const QString &why) const
    {
        error_ = why;
        return false;
    }

    std::optional<QString> readLine(int timeoutMs) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!process_.canReadLine()) {
            if (process_.state() != QProcess::Running || deadline.hasExpired())
                return std::nullopt;
            process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        }
        return QString::fromLocal8Bit(process_.readLine()).trimmed();
    }

    // Sends one control line; the text after "ok" on success.
    std::optional<QString> command(const QString &line, int timeoutMs) const
    {
        if (process_.state() != QProcess::Running) {
            failed(QStringLiteral("simulator is not running"));
            return std::nullopt;
        }
        process_.write(line.toLocal8Bit() + '\n');
        process_.waitForBytesWritten(timeoutMs);
        std::optional<QString> reply = readLine(timeoutMs);
        if (!reply) {
            failed(QStringLiteral("no answer to \"%1\"").arg(line));
            return std::nullopt;
        }
        if (*reply == QLatin1String("ok"))
            return QString();
        if (reply->startsWith(QLatin1String("ok ")))
            return reply->mid(3);
        failed(*reply);
        return std::nullopt;
    }

    // The control channel is used by const queries too (events() syncs the log first).
    mutable QProcess process_;
    QTemporaryDir dir_;
    QString pty_;
    QString eventsPath_;
    QByteArray envName_;
    mutable QString error_;
};

} // namespace radiosim
