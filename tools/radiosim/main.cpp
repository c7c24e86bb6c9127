// The simulated radio: plays the radio's side of the link on a pseudo-terminal. Prints the
// terminal's path as its first line, then answers until SIGTERM, SIGINT or "quit".
#include "controlcommands.h"
#include "faultplan.h"
#include "memoryfile.h"
#include "radiocodec.h"
#include "radioprotocol.h"
#include "replyschedule.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <deque>
#include <mutex>
#include <optional>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef RADIOSIM_DEFAULT_KEYS
#define RADIOSIM_DEFAULT_KEYS "resources/keymaterial.txt"
#endif

using namespace radiosim;
using Clock = SimClock;

namespace {

const char Usage[] =
    "usage: radiosim [options]\n"
    "  --keys FILE            key material (default " RADIOSIM_DEFAULT_KEYS ")\n"
    "  --image FILE           initial memory: a 65536-byte raw image or a 12800-byte data file\n"
    "  --save FILE            write the 64 KB memory to FILE (raw) on exit\n"
    "  --version-code HEX     5 bytes at external RAM 02F6 (default 12 3C 1B 68 83)\n"
    "  --identity HEX         5 bytes at external RAM 02FB (default 12 3C 1B 68 83)\n"
    "  --blank                external RAM 00F1 reads FF (a blank radio)\n"
    "  --variant-mismatch     another radio variant: the signature at 0388 differs\n"
    "  --pace                 send replies at the line rate of 38400 baud 8N2\n"
    "  --fault SPEC           KIND[:N|:firstN|:CHANCE][@FRAME], repeatable; KIND silence, truncate,\n"
    "                         flip, badsum, late, garbage; FRAME link, mode, wrpage, rdpage, rdmem,\n"
    "                         wrmem, remote\n"
    "  --seed N               seed of key indices and faults (default 1)\n"
    "  --events FILE          log every frame handled or ignored, one line each ('-': stderr)\n"
    "  --control              take control commands on standard input; quit at its end\n"
    "                         (sync: answers once every event so far is in the events file)\n"
    "  --print-path           accepted for scripts; the path is always printed\n";

// A frame that stops growing this long is given up, so the next request is found.
constexpr auto PartialFrameTimeout = std::chrono::milliseconds(50);
// Replies nobody reads this long are dropped rather than piled up.
constexpr auto StaleOutputTimeout = std::chrono::seconds(2);

int signalPipe[2] = {-1, -1};

// The event lines go out on a thread of their own: a radio answers on time, and a write to a
// busy disk (or a reader that does not keep up) must never hold back a reply.
class EventLog {
public:
    explicit EventLog(FILE *out) : out_(out)
    {
        if (out_)
            writer_ = std::thread([this] { run(); });
    }
    ~EventLog()
    {
        if (!out_)
            return;
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        writer_.join();
    }
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    void add(const std::string &line)
    {
        if (!out_)
            return;
        {
            const std::lock_guard lock(mutex_);
            pending_.push_back(line);
            ++queued_;
        }
        changed_.notify_all();
    }
    // Returns once every line added so far is written and flushed.
    void drain()
    {
        std::unique_lock lock(mutex_);
        const uint64_t target = queued_;
        changed_.wait(lock, [&] { return written_ >= target; });
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
            if (pending_.empty())
                return;
            std::deque<std::string> lines;
            lines.swap(pending_);
            lock.unlock();
            for (const std::string &line : lines)
                std::fprintf(out_, "%s\n", line.c_str());
            std::fflush(out_);
            lock.lock();
            written_ += lines.size();
            changed_.notify_all();
        }
    }

    FILE *out_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> pending_;
    uint64_t queued_ = 0;
    uint64_t written_ = 0;
    bool stopping_ = false;
    std::thread writer_;
};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
}

struct Options {
    std::string keys = RADIOSIM_DEFAULT_KEYS;
    std::string image;
    std::string save;
    std::string events;
    RadioIdentity identity;
    std::vector<std::string> faults;
    uint32_t seed = 1;
    bool pace = false;
    bool control = false;
};

std::optional<std::array<uint8_t, 5>> parseFiveBytes(const std::string &text)
{
    std::string digits;
    for (char ch : text)
        if (ch != ' ' && ch != ',')
            digits += ch;
    std::string spaced;
    for (size_t i = 0; i < digits.size(); i += 2)
        spaced += digits.substr(i, 2) + " ";
    std::optional<Bytes> bytes = detail::parseHexBytes(spaced);
    if (!bytes || bytes->size() != 5)
        return std::nullopt;
    std::array<uint8_t, 5> out;
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return out;
}

std::optional<Options> parseOptions(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "radiosim: %s needs a value\n", arg.c_str());
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (arg == "--keys" || arg == "--image" || arg == "--save" || arg == "--events" || arg == "--fault" ||
            arg == "--seed" || arg == "--version-code" || arg == "--identity") {
            if (!(v = value()))
                return std::nullopt;
        }
        if (arg == "--keys")
            o.keys = *v;
        else if (arg == "--image")
            o.image = *v;
        else if (arg == "--save")
            o.save = *v;
        else if (arg == "--events")
            o.events = *v;
        else if (arg == "--fault")
            o.faults.push_back(*v);
        else if (arg == "--seed") {
            char *end = nullptr;
            const unsigned long seed = std::strtoul(v->c_str(), &end, 0);
            if (v->empty() || *end != '\0') {
                std::fprintf(stderr, "radiosim: bad seed \"%s\"\n", v->c_str());
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(seed);
        } else if (arg == "--version-code" || arg == "--identity") {
            std::optional<std::array<uint8_t, 5>> bytes = parseFiveBytes(*v);
            if (!bytes) {
                std::fprintf(stderr, "radiosim: %s needs 5 hex bytes\n", arg.c_str());
                return std::nullopt;
            }
            (arg == "--identity" ? o.identity.identity : o.identity.versionCode) = *bytes;
        } else if (arg == "--blank")
            o.identity.blank = true;
        else if (arg == "--variant-mismatch")
            o.identity.variantMismatch = true;
        else if (arg == "--pace")
            o.pace = true;
        else if (arg == "--control")
            o.control = true;
        else if (arg == "--print-path") {
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "radiosim: unknown option %s\n%s", arg.c_str(), Usage);
            return std::nullopt;
        }
    }
    return o;
}

// Opens the pseudo-terminal in raw mode at the radio's line settings. The simulator keeps a
// slave descriptor of its own open, so the master never sees a hang-up when the program closes
// the port, and keeps serving when it opens the port again.
bool openPseudoTerminal(int &master, int &slave, std::string &path)
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::fprintf(stderr, "radiosim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
        return false;
    }
    const char *name = ptsname(master);
    if (!name) {
        std::fprintf(stderr, "radiosim: no pseudo-terminal name: %s\n", std::strerror(errno));
        return false;
    }
    path = name;
    slave = open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        std::fprintf(stderr, "radiosim: cannot open %s: %s\n", name, std::strerror(errno));
        return false;
    }
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B38400);
    cfsetospeed(&tio, B38400);
    tio.c_cflag |= CSTOPB | CLOCAL | CREAD;
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | CRTSCTS);
    tcsetattr(slave, TCSANOW, &tio);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    return true;
}

class Simulator {
public:
    Simulator(const Options &options, const KeyMaterial &km, RadioMemory &memory, FILE *events)
        : protocol_(km, memory, options.seed), faults_(options.seed + 1), output_(options.pace), memory_(memory),
          events_(events), control_(options.control)
    {
        protocol_.setEventSink([this](const std::string &line) { log(line); });
    }

    bool addFault(const std::string &spec)
    {
        std::string why;
        if (!faults_.add(spec, &why)) {
            std::fprintf(stderr, "radiosim: %s\n", why.c_str());
            return false;
        }
        return true;
    }

    // Serves until a signal, "quit", or the end of the control input.
    void run(int master)
    {
        const bool stdinOpen = control_;
        std::string controlLine;
        Clock::time_point lastInput = Clock::now();
        bool quit = false;
        while (!quit) {
            Clock::time_point now = Clock::now();
            const bool blocked = !sendDue(master, now);
            if (blocked && now - blockedSince_ > StaleOutputTimeout)
                dropOutput();
            if (protocol_.hasPartialFrame() && now - lastInput >= PartialFrameTimeout)
                queue(protocol_.abandonPartialFrame(), now);

            int timeoutMs = -1;
            auto wakeAt = [&](Clock::time_point t) {
                const auto ms = std::chrono::ceil<std::chrono::milliseconds>(t - now).count();
                const int clamped = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(ms, 1000)));
                timeoutMs = timeoutMs < 0 ? clamped : std::min(timeoutMs, clamped);
            };
            if (std::optional<Clock::time_point> next = output_.nextDue(); next && !blocked)
                wakeAt(*next);
            if (blocked)
                wakeAt(now + std::chrono::milliseconds(100));
            if (protocol_.hasPartialFrame())
                wakeAt(lastInput + PartialFrameTimeout);

            pollfd fds[3] = {{master, static_cast<short>(POLLIN | (blocked ? POLLOUT : 0)), 0},
                             {signalPipe[0], POLLIN, 0},
                             {stdinOpen ? 0 : -1, POLLIN, 0}};
            if (poll(fds, 3, timeoutMs) < 0 && errno != EINTR) {
                std::fprintf(stderr, "radiosim: poll: %s\n", std::strerror(errno));
                return;
            }
            now = Clock::now();
            if (fds[1].revents & POLLIN)
                return;
            if (fds[0].revents & POLLIN) {
                if (readRequests(master, now))
                    lastInput = now;
            } else if (fds[0].revents & (POLLHUP | POLLERR)) {
                // Nobody has the port open; wait rather than spin until somebody does.
                usleep(10000);
            }
            if (fds[2].revents & (POLLIN | POLLHUP)) {
                char buffer[4096];
                const ssize_t n = read(0, buffer, sizeof buffer);
                if (n <= 0) {
                    // The controller went away: a test that crashed leaves no simulator behind.
                    return;
                }
                controlLine.append(buffer, static_cast<size_t>(n));
                size_t end;
                while (!quit && (end = controlLine.find('\n')) != std::string::npos) {
                    const std::string_view command = std::string_view(controlLine).substr(0, end);
                    ControlResult result;
                    if (command == "sync") {
                        log_.drain();
                        result.answer = "ok";
                    } else {
                        result = runControlCommand(command, memory_);
                    }
                    controlLine.erase(0, end + 1);
                    std::printf("%s\n", result.answer.c_str());
                    std::fflush(stdout);
                    quit = result.quit;
                }
            }
        }
    }

    // Returns once every event so far is written, before the events file is closed.
    void finishLog() { log_.drain(); }

private:
    void log(const std::string &line) { log_.add(line); }

    // Takes the request bytes that have arrived and queues the replies of the frames they
    // complete; false when nothing had arrived.
    bool readRequests(int master, Clock::time_point now)
    {
        uint8_t buffer[4096];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        // A reply still held back goes out before anything that answers a later request.
        output_.release(now);
        std::vector<Reply> replies = protocol_.receive(std::span<const uint8_t>(buffer, static_cast<size_t>(n)));
        // Requests that piled up while the simulator itself was held up: a radio answers each on
        // time, and the program's flush before its next request discards those answers. A
        // pseudo-terminal's flush cannot reach requests not read yet, so only the newest one is
        // answered here, and none while the next is still arriving.
        const size_t stale = protocol_.hasPartialFrame() ? replies.size() : replies.empty() ? 0 : replies.size() - 1;
        queue(replies, now, stale);
        return true;
    }

    // Queues the replies after their faults; the first `stale` of them are dropped instead.
    void queue(const std::vector<Reply> &replies, Clock::time_point now, size_t stale = 0)
    {
        for (const Reply &reply : replies) {
            Outgoing out = faults_.apply(reply);
            for (const std::string &fault : out.faults)
                log("fault " + fault);
            if (stale > 0) {
                --stale;
                log(std::string("dropped the reply to ") + frameKindName(reply.kind) + ": a later request followed");
                continue;
            }
            output_.add(std::move(out.bytes), reply.requestSize, std::chrono::milliseconds(out.delayMs), now);
        }
    }

    // Writes what is due; false while the terminal takes no more.
    bool sendDue(int master, Clock::time_point now)
    {
        for (std::span<const uint8_t> due = output_.due(now); !due.empty(); due = output_.due(now)) {
            const ssize_t n = write(master, due.data(), due.size());
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EIO) {
                    if (!blocked_)
                        blockedSince_ = now;
                    blocked_ = true;
                    return false;
                }
                std::fprintf(stderr, "radiosim: write: %s\n", std::strerror(errno));
                dropOutput();
                break;
            }
            output_.taken(static_cast<size_t>(n));
        }
        blocked_ = false;
        return true;
    }

    void dropOutput()
    {
        log("dropped " + std::to_string(output_.pendingBytes()) + " reply bytes that nobody read");
        output_.clear();
        blocked_ = false;
    }

    RadioProtocol protocol_;
    FaultPlan faults_;
    ReplySchedule output_;
    RadioMemory &memory_;
    FILE *events_;
    EventLog log_{events_};
    bool control_;
    bool blocked_ = false;
    Clock::time_point blockedSince_;
};

} // namespace

int main(int argc, char **argv)
{
    std::optional<Options> options = parseOptions(argc, argv);
    if (!options)
        return 2;

    std::string why;
    std::optional<KeyMaterial> km = loadKeyMaterial(options->keys, &why);
    if (!km) {
        std::fprintf(stderr, "radiosim: %s\n", why.c_str());
        return 2;
    }
    static RadioMemory memory;
    if (!options->image.empty() && !loadMemoryFile(options->image, memory.flash, &why)) {
        std::fprintf(stderr, "radiosim: %s\n", why.c_str());
        return 2;
    }
    applyIdentity(memory, *km, options->identity);

    FILE *events = nullptr;
    if (options->events == "-")
        events = stderr;
    else if (!options->events.empty() && !(events = std::fopen(options->events.c_str(), "w"))) {
        std::fprintf(stderr, "radiosim: cannot create %s: %s\n", options->events.c_str(), std::strerror(errno));
        return 2;
    }

    Simulator simulator(*options, *km, memory, events);
    for (const std::string &fault : options->faults)
        if (!simulator.addFault(fault))
            return 2;

    if (pipe(signalPipe) != 0) {
        std::fprintf(stderr, "radiosim: pipe: %s\n", std::strerror(errno));
        return 2;
    }
    fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // A reader of the first line may go away (a script's fifo); later answers must not kill us.
    std::signal(SIGPIPE, SIG_IGN);

    int master = -1, slave = -1;
    std::string path;
    if (!openPseudoTerminal(master, slave, path))
        return 2;
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    simulator.run(master);
    simulator.finishLog();

    int status = 0;
    if (!options->save.empty() && !saveRawImage(options->save, memory.flash, &why)) {
        std::fprintf(stderr, "radiosim: %s\n", why.c_str());
        status = 1;
    }
    if (events && events != stderr)
        std::fclose(events);
    close(slave);
    close(master);
    return status;
}
