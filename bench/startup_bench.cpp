// Start-up benchmark: the time from starting the program's process to its main window being
// shown, and the process's resident memory once it is up. Each round starts a fresh process
// (this program again, in its child role) that runs the application's own start-up (the splash
// window's load, SoftInit, the channel window) and reports when the main window shows.
//
//   startup_bench [rounds]      default 5 rounds; the first is a fresh machine's first start
//
// The rounds share one set of temporary folders, so every round after the first starts from the
// settings file the first one seeded, as a user's later starts do. A second series of as many
// rounds then starts with that settings file grown to 1 MB, and is set beside the first.
#include "link/windows/linkwindows.h"
#include "platform/windows/applicationsetup.h"
#include "shell/windows/frmsplash.h"
#include "shell/windows/mdifrmmain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// VmRSS of this process in KiB, or -1.
long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The child: the program's main(), reporting once the main window is up.
int runChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    QApplication::setApplicationName(QStringLiteral("radioprog"));
    modLinkWindows::installLinkWindows();
    if (!frmSplash::StartUp()) {
        std::printf("ended\n");
        return 1;
    }
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!MainWindowLoaded() || !MainWindow().isVisible() || SplashWindowLoaded())
            return;
        poll.stop();
        std::printf("shown\n");
        std::fflush(stdout);
        // Memory once the first paint and the events that follow it have been handled.
        QTimer::singleShot(200, [] {
            std::printf("rss %ld\n", residentKib());
            std::fflush(stdout);
            // Leaves the loop at once; quit() would close the windows, which asks the user.
            QCoreApplication::exit(0);
        });
    });
    poll.start();
    const int result = QApplication::exec();
    UnloadAllWindows();
    modLinkWindows::uninstallLinkWindows();
    return result;
}

struct Round {
    double shownMs = 0;
    long rssKib = 0;
};

bool runRound(const QString &self, const QProcessEnvironment &environment, Round &round)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child")});
    bool shown = false;
    while (child.waitForReadyRead(30000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "shown") {
                round.shownMs = double(clock.nsecsElapsed()) / 1e6;
                shown = true;
            } else if (line.startsWith("rss ")) {
                round.rssKib = line.mid(4).toLong();
            }
        }
        if (round.rssKib != 0)
            break;
    }
    child.waitForFinished(10000);
    return shown && round.rssKib > 0;
}

// Runs the rounds, collecting their times and memory; false when a start-up failed.
bool runSeries(const QProcessEnvironment &environment, int rounds, const QString &firstNote, std::vector<double> &times,
               std::vector<double> &memory)
{
    for (int i = 1; i <= rounds; ++i) {
        Round round;
        if (!runRound(QCoreApplication::applicationFilePath(), environment, round)) {
            std::fprintf(stderr, "startup_bench: round %d: the main window did not come up\n", i);
            return false;
        }
        std::printf("round %d%s: main window shown after %.1f ms, resident memory %.1f MiB\n", i,
                    i == 1 ? qPrintable(firstNote) : "", round.shownMs, double(round.rssKib) / 1024.0);
        times.push_back(round.shownMs);
        memory.push_back(double(round.rssKib) / 1024.0);
    }
    return true;
}

// Appends sections the program does not know (it leaves them untouched) until the settings file
// holds 1 MB.
bool growToOneMegabyte(const QString &settings)
{
    QFile file(settings);
    if (!file.open(QIODevice::Append))
        return false;
    const QByteArray value(60, 'x');
    for (int n = 0; file.size() < 1024 * 1024; ++n) {
        if (file.write("[Unused" + QByteArray::number(n) + "]\nKey=" + value + "\n") < 0)
            return false;
    }
    return file.flush();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QTemporaryDir folders;
    if (!folders.isValid()) {
        std::fprintf(stderr, "startup_bench: no temporary folder\n");
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RADIO_CONFIG_DIR"), folders.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("RADIO_DATA_DIR"), folders.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("RADIO_CACHE_DIR"), folders.filePath(QStringLiteral("cache")));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("radio.errorlog=false"));

    std::printf("platform: %s\n", qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("(desktop)"))));
    std::vector<double> times;
    std::vector<double> memory;
    if (!runSeries(environment, rounds, QStringLiteral(" (first start)"), times, memory))
        return 1;
    const double plainMs = median(times);
    std::printf("median: %.1f ms to the main window, %.1f MiB resident\n", plainMs, median(memory));

    // The same later starts with a settings file of 1 MB: every setting is read from the file,
    // so its size must not multiply the start-up.
    const QString settings = folders.filePath(QStringLiteral("config/tarnbex.def"));
    if (!growToOneMegabyte(settings)) {
        std::fprintf(stderr, "startup_bench: cannot grow %s\n", qPrintable(settings));
        return 1;
    }
    times.clear();
    memory.clear();
    if (!runSeries(environment, rounds, QString(), times, memory))
        return 1;
    const double largeMs = median(times);
    std::printf("median with a 1 MB settings file: %.1f ms to the main window (%.2f x the plain start-up; "
                "target within 1.2 x), %.1f MiB resident\n",
                largeMs, plainMs > 0 ? largeMs / plainMs : 0.0, median(memory));
    return 0;
}
