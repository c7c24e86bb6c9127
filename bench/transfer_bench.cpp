// A user Read and a user Write against the simulated radio pacing its replies at 38400 baud 8N2,
// through the real port layer. Reports wall time against the waits the link asks for, and the
// program's processor time as a share of wall time. Usage: transfer_bench [rounds]
#include "factory/firmwarecatalogue.h"
#include "link/commun.h"
#include "link/transfers.h"
#include "model/memoryimage.h"
#include "platform/clock.h"
#include "shell/settingsfile.h"

#include "tools/radiosim/radiosimprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// The port slot shared by the simulated radio, CurComPort and CheckComPort; all three must name
// the same slot.
constexpr int Slot = 1;

// The system clock, counting every wait it is asked for: the waits the link mandates.
class CountingClock : public platform::SystemClock {
public:
    // Adds the milliseconds asked for before sleeping, so waitedMs totals the requested waits, not
    // the time actually slept.
    void sleep(uint32_t ms) override
    {
        waitedMs += ms;
        SystemClock::sleep(ms);
    }
    // Counts maxWaitMs in full, whatever time the pump actually spends.
    void pumpEvents(uint32_t maxWaitMs) override
    {
        waitedMs += maxWaitMs;
        SystemClock::pumpEvents(maxWaitMs);
    }
    // Measure zeroes this before each operation, because one clock serves every read and write of
    // every round.
    uint64_t waitedMs = 0;
};

// User plus system processor time of this process in seconds; for example, 1 s user and 250000 µs
// system give 1.25.
double ProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Figures {
    double wallMs = 0;
    double waitMs = 0;
    double cpuMs = 0;
};

// Wall time comes from steady_clock around the operation, waits from the clock's counter and
// processor time from the rusage difference, all in milliseconds.
template <typename F>
Figures Measure(CountingClock &clock, F operation)
{
    clock.waitedMs = 0;
    const double cpuBefore = ProcessorSeconds();
    const auto started = std::chrono::steady_clock::now();
    operation();
    const auto ended = std::chrono::steady_clock::now();
    Figures f;
    f.wallMs = std::chrono::duration<double, std::milli>(ended - started).count();
    f.waitMs = static_cast<double>(clock.waitedMs);
    f.cpuMs = (ProcessorSeconds() - cpuBefore) * 1000.0;
    return f;
}

void Report(const char *name, const Figures &f)
{
    std::printf("%-11s wall %8.1f ms   mandated waits %8.1f ms   wall/waits %.4f %s   cpu %6.1f ms = %5.2f %% of wall %s\n",
                name, f.wallMs, f.waitMs, f.wallMs / f.waitMs, f.wallMs / f.waitMs <= 1.05 ? "(ok)" : "(OVER 1.05)", f.cpuMs,
                100.0 * f.cpuMs / f.wallMs, 100.0 * f.cpuMs / f.wallMs < 5.0 ? "(ok)" : "(OVER 5 %)");
}

// Page p is the 0x400 bytes starting at p * 0x400; page 50, for example, starts at 0xC800.
QByteArray Page(const uint8_t *memory, int p) { return QByteArray(reinterpret_cast<const char *>(memory + p * 0x400), 0x400); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives 0 from atoi and is raised to 1 round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;

    QTemporaryDir dir;
    IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
    if (!modLink::StartLinkCore(QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt"))) {
        std::fprintf(stderr, "transfer_bench: the key material did not load\n");
        return 1;
    }
    modFlashSoft::InitFlashSoftTbl();

    // The radio's memory and the image differ in every data page.
    MemoryImage radioImage{};
    // Both patterns share a * 7 + (a >> 10) * 13 and differ only by 0x77 against 0x21, so every
    // byte of the two images differs.
    for (std::size_t a = 0; a < radioImage.size(); ++a) {
        radioImage[a] = static_cast<uint8_t>(a * 7 + (a >> 10) * 13 + 0x77);
        IicDat[a] = static_cast<uint8_t>(a * 7 + (a >> 10) * 13 + 0x21);
    }
    QFile file(dir.filePath(QStringLiteral("radio.bin")));
    // Anything short of the full 0x10000 bytes written counts as failure.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char *>(radioImage.data()), static_cast<qint64>(radioImage.size())) != 0x10000) {
        std::fprintf(stderr, "transfer_bench: cannot write the radio's image\n");
        return 1;
    }
    file.close();

    radiosim::RadioSimProcess radio;
    if (!radio.start(Slot, {QStringLiteral("--pace"), QStringLiteral("--image"), file.fileName()})) {
        std::fprintf(stderr, "transfer_bench: %s\n", qPrintable(radio.errorString()));
        return 1;
    }

    CountingClock clock;
    platform::ScopedClock useClock(clock);
    // The application's wait: a Qt event loop ended by a timer.
    platform::setEventPump(platform::pumpQtEvents);

    using namespace modCommun;
    CurComPort = Slot;
    CheckComPort(Slot);
    UserModeFlag = -1;
    AutoUpdateFlag = -1;

    std::printf("user Read and user Write, simulated radio paced at 38400 baud 8N2, %d round(s)\n", rounds);
    bool correct = true;
    for (int round = 0; round < rounds; ++round) {
        const Figures read = Measure(clock, [] { cmdRead_Click(); });
        if (ComErr != 0)
            correct = false;
        // After a read, pages 50 to 57 and 59 must equal the radio's image; page 58 is not
        // compared.
        for (int p : {50, 51, 52, 53, 54, 55, 56, 57, 59})
            correct = correct && Page(IicDat.data(), p) == Page(radioImage.data(), p);
        Report("user Read", read);

        // XOR with 0x5A changes every byte of those pages, so the write carries data the radio
        // does not yet hold.
        for (int p : {50, 51, 52, 53, 54, 55, 56, 57, 59})
            for (int i = 0; i < 0x400; ++i)
                IicDat[static_cast<std::size_t>(p * 0x400 + i)] ^= 0x5A;
        const Figures write = Measure(clock, [] { cmdWrite_Click(); });
        if (ComErr != 0)
            correct = false;
        const std::optional<QByteArray> after = radio.memory();
        correct = correct && after.has_value();
        // After the write, all of pages 50 to 59 must match the radio's memory; the loop stops at
        // the first mismatch.
        for (int p = 50; p <= 59 && correct; ++p)
            correct = Page(reinterpret_cast<const uint8_t *>(after->constData()), p) == Page(IicDat.data(), p);
        Report("user Write", write);
        // The radio's memory becomes the reference, so the next round's read is checked against
        // what the radio now holds.
        if (after)
            std::copy(after->cbegin(), after->cend(), radioImage.begin());
    }
    platform::setEventPump(nullptr);
    radio.stop();
    if (!correct) {
        std::fprintf(stderr, "transfer_bench: the bytes on the two sides differ, or a transfer failed\n");
        return 1;
    }
    return 0;
}
