#pragma once
// A fake serial line per COM slot, driven by a virtual clock: a request is the bytes written
// since the last flush; the slot's responder answers it with chunks that arrive a given time
// after the request went out. Reads return what has arrived by the clock's current time, as the
// real layer does. Counts of requests are therefore exact.
#include "platform/clock.h"
#include "platform/serialport.h"

#include <QByteArray>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace linktest {

struct Chunk {
    uint32_t delayMs; // after the request
    QByteArray bytes;
};
using Reply = std::vector<Chunk>;
using Responder = std::function<Reply(const QByteArray &request)>;

inline Reply after(uint32_t delayMs, const QByteArray &bytes) { return {{delayMs, bytes}}; }
inline Reply promptly(const QByteArray &bytes) { return after(5, bytes); }

struct FakeLine {
    bool present = true;  // the device opens
    Responder responder;  // nullptr: nothing answers
    // The device goes away (an adapter unplugged) once this many requests have been made: the
    // last one gets no reply, every read and write fails from then on, and it does not open
    // until the test sets gone back to false.
    std::optional<std::size_t> vanishAfterRequests;
    QString vanishCause = QStringLiteral("Input/output error");
    bool gone = false;
    int callsWhileGone = 0; // reads and writes that found it gone
    QString device;       // its path, as the port layer names it
    std::vector<QByteArray> requests;      // every request, in order
    std::vector<std::size_t> writeSizes;   // every write call's length, in order
    int opens = 0;
};

class FakePort : public platform::SerialPort {
public:
    FakePort(FakeLine &line, platform::Clock &clock, int &openNow) : line_(line), clock_(clock), openNow_(openNow) { ++openNow_; }
    ~FakePort() override
    {
        finishRequest();
        --openNow_;
    }

    void flush() override
    {
        finishRequest();
        incoming_.clear();
    }
    int64_t write(const uint8_t *data, std::size_t length) override
    {
        if (line_.gone) {
            ++line_.callsWhileGone;
            return -1;
        }
        line_.writeSizes.push_back(length);
        pending_.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
        sentAt_ = clock_.now();
        return static_cast<int64_t>(length);
    }
    int64_t read(uint8_t *data, std::size_t maxLength) override
    {
        finishRequest();
        if (line_.gone) {
            ++line_.callsWhileGone;
            return -1;
        }
        std::size_t n = 0;
        const uint32_t now = clock_.now();
        while (n < maxLength && !incoming_.empty() && static_cast<int32_t>(now - incoming_.front().first) >= 0) {
            data[n++] = incoming_.front().second;
            incoming_.pop_front();
        }
        return static_cast<int64_t>(n);
    }

    bool gone() const override { return line_.gone; }
    QString failure() const override
    {
        return line_.gone ? QStringLiteral("device %1 is gone: %2").arg(line_.device, line_.vanishCause) : QString();
    }

private:
    void finishRequest()
    {
        if (pending_.isEmpty())
            return;
        const QByteArray request = pending_;
        pending_.clear();
        line_.requests.push_back(request);
        const Reply reply = line_.responder ? line_.responder(request) : Reply{};
        if (line_.vanishAfterRequests && line_.requests.size() >= *line_.vanishAfterRequests) {
            line_.gone = true;
            incoming_.clear();
            return;
        }
        for (const Chunk &c : reply)
            for (char b : c.bytes)
                incoming_.emplace_back(sentAt_ + c.delayMs, static_cast<uint8_t>(b));
    }

    FakeLine &line_;
    platform::Clock &clock_;
    int &openNow_;
    QByteArray pending_;
    uint32_t sentAt_ = 0;
    std::deque<std::pair<uint32_t, uint8_t>> incoming_;
};

class FakePortProvider : public platform::SerialPortProvider {
public:
    explicit FakePortProvider(platform::Clock &clock) : clock_(clock) {}
    std::unique_ptr<platform::SerialPort> open(int slot, QString *error) override
    {
        openLog.push_back(slot);
        auto it = lines.find(slot);
        if (it == lines.end() || !it->second.present || it->second.gone) {
            if (error)
                *error = QStringLiteral("absent");
            return nullptr;
        }
        ++it->second.opens;
        if (it->second.device.isEmpty())
            it->second.device = QStringLiteral("/dev/fake%1").arg(slot);
        return std::make_unique<FakePort>(it->second, clock_, openNow);
    }
    FakeLine &line(int slot) { return lines[slot]; }

    std::map<int, FakeLine> lines;
    std::vector<int> openLog; // every open attempt, in order
    int openNow = 0;          // ports open at this moment

private:
    platform::Clock &clock_;
};

} // namespace linktest
