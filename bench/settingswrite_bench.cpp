// Settings-write benchmark: the cost of one settings write on the largest settings file the
// program accepts (profilefile::MaxFileSize bytes: the shipped settings followed by sections the
// program does not know). Each write goes through the program's own helper, WriteIni, and so
// through the profile file's read, edit, synced replacement and folder sync.
//
//   settingswrite_bench [rounds]      default 20 writes of each kind
//
// Kinds: a changed [Setting] key near the top of the file, a changed [Soft] key in the file's
// last section, and a write of the value a key already holds (which must leave the file alone).
// The file is built in the shipped form (CR LF line ends) and every timed write keeps its size, so
// each one runs on a file of exactly the largest accepted size; it prints that size. It prints
// the median and the slowest write of each kind (target: under 100 ms on a quiet machine), and
// exits non-zero when the file is not accepted, when a value does not reach the file, or when
// the file leaves the largest accepted size.
#include "platform/profilefile.h"
#include "shell/settingsfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The shipped settings as they ship (CR LF), then unknown sections up to exactly `size` bytes,
// then [Soft] Update so that a key of the last section is written in place. The keys written are
// there already, with values of equal length, so no write changes the size.
bool makeSettingsFile(const QString &path, qint64 size)
{
    QFile shipped(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QByteArray contents = shipped.readAll();
    // A key in the first [Setting] section, where the program's own keys are.
    const QByteArray firstRun = "[Setting]\r\nFirRun=1\r\n";
    if (!contents.contains(firstRun)) {
        std::fprintf(stderr, "settingswrite_bench: the shipped settings file has no \"[Setting] FirRun=1\" line\n");
        return false;
    }
    contents.replace(firstRun, "[Setting]\r\nFirRun=0\r\nChannelLock=ShowNo\r\n");
    const QByteArray tail = "[Soft]\r\nUpdate=1\r\n";
    const QByteArray value(60, 'x');
    for (int n = 0;; ++n) {
        const QByteArray section = "[Unused" + QByteArray::number(n) + "]\r\nKey=" + value + "\r\n";
        if (contents.size() + section.size() + tail.size() > size)
            break;
        contents += section;
    }
    // Pads the last value, before its line end, so that the file ends exactly at the size.
    contents.insert(contents.size() - 2, QByteArray(size - contents.size() - tail.size(), 'x'));
    contents += tail;
    QFile file(path);
    return contents.size() == size && file.open(QIODevice::WriteOnly) && file.write(contents) == size;
}

// The size of the settings file on disk now.
qint64 fileSize()
{
    return QFileInfo(IniFilePath).size();
}

struct Timing {
    double medianMs = 0;
    double slowestMs = 0;
};

// Times `rounds` writes of section/key, the value of each taken from values in turn, after an
// untimed write of the last one; false when a value written is not what the file holds (a write
// kept for the run only reads back too, so the file itself is read) or the file is no longer
// the largest accepted size.
bool timeWrites(const char *section, const char *key, const std::vector<const char *> &values, int rounds, Timing &timing)
{
    modMain::WriteIni(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(values.back()), IniFilePath);
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const QString value = QString::fromLatin1(values[size_t(i) % values.size()]);
        QElapsedTimer clock;
        clock.start();
        modMain::WriteIni(QString::fromLatin1(section), QString::fromLatin1(key), value, IniFilePath);
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (profilefile::readString(QString::fromLatin1(section), QString::fromLatin1(key), QString(), 30, IniFilePath) != value) {
            std::fprintf(stderr, "settingswrite_bench: [%s] %s did not reach the file as %s\n", section, key, qPrintable(value));
            return false;
        }
        if (fileSize() != profilefile::MaxFileSize) {
            std::fprintf(stderr, "settingswrite_bench: the file left the largest accepted size: %lld bytes\n",
                         static_cast<long long>(fileSize()));
            return false;
        }
    }
    std::sort(times.begin(), times.end());
    timing.medianMs = times[times.size() / 2];
    timing.slowestMs = times.back();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 20;
    QTemporaryDir folder;
    IniFilePath = folder.filePath(QStringLiteral("tarnbex.def"));
    if (!folder.isValid() || !makeSettingsFile(IniFilePath, profilefile::MaxFileSize)) {
        std::fprintf(stderr, "settingswrite_bench: cannot make the settings file\n");
        return 1;
    }
    if (!modMain::UseSettingsFile(QStringLiteral("settingswrite_bench"))) {
        std::fprintf(stderr, "settingswrite_bench: the settings file of %lld bytes is not used\n",
                     static_cast<long long>(profilefile::MaxFileSize));
        return 1;
    }
    std::printf("settings file timed: %lld bytes (%.2f MiB), the largest accepted\n", static_cast<long long>(fileSize()),
                double(fileSize()) / (1024.0 * 1024.0));

    const struct {
        const char *label;
        const char *section;
        const char *key;
        std::vector<const char *> values;
    } kinds[] = {
        {"changed value, key near the top", "Setting", "ChannelLock", {"NoMenu", "ShowNo"}},
        {"changed value, key in the last section", "Soft", "Update", {"0", "1"}},
        {"unchanged value", "Setting", "ChannelLock", {"ShowNo"}},
    };
    for (const auto &kind : kinds) {
        Timing timing;
        if (!timeWrites(kind.section, kind.key, kind.values, rounds, timing))
            return 1;
        std::printf("%s: median %.1f ms, slowest %.1f ms a write (target under 100 ms)\n", kind.label, timing.medianMs,
                    timing.slowestMs);
    }
    std::printf("settings file after the timed writes: %lld bytes\n", static_cast<long long>(fileSize()));
    return 0;
}
