#pragma once
// The simulated radio's own protocol engine answering on a fake line. It is the radio of the
// simulator program, written from the radio's side, but it runs on the virtual clock: a whole
// Read or Write takes no real time, and counts of exchanges are exact.
#include "fakeport.h"

#include "tools/radiosim/faultplan.h"
#include "tools/radiosim/radioprotocol.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace linktest {

class InProcessRadio {
public:
    explicit InProcessRadio(const radiosim::KeyMaterial &keys, const radiosim::RadioIdentity &identity = {})
        : keys_(keys), memory_(std::make_unique<radiosim::RadioMemory>()), protocol_(keys_, *memory_)
    {
        protocol_.setEventSink([this](const std::string &e) { events.push_back(QString::fromStdString(e)); });
        setIdentity(identity);
    }

    void setIdentity(const radiosim::RadioIdentity &identity) { radiosim::applyIdentity(*memory_, keys_, identity); }

    // Faults in the simulator's own notation ("silence:first3@rdpage").
    void addFault(const std::string &spec) { ASSERT_TRUE(faults_.add(spec)) << spec; }

    // Called with each request; returning true keeps the radio silent for it (it still acts on it).
    std::function<bool(const QByteArray &request)> silenceWhen;

    Responder responder()
    {
        return [this](const QByteArray &request) {
            const auto *bytes = reinterpret_cast<const uint8_t *>(request.constData());
            std::vector<radiosim::Reply> replies = protocol_.receive(std::span(bytes, static_cast<std::size_t>(request.size())));
            if (protocol_.hasPartialFrame()) {
                std::vector<radiosim::Reply> more = protocol_.abandonPartialFrame();
                replies.insert(replies.end(), more.begin(), more.end());
            }
            Reply out;
            if (silenceWhen && silenceWhen(request))
                return out;
            for (const radiosim::Reply &r : replies) {
                radiosim::Outgoing o = faults_.apply(r);
                out.push_back({5 + o.delayMs, QByteArray(reinterpret_cast<const char *>(o.bytes.data()), static_cast<qsizetype>(o.bytes.size()))});
            }
            return out;
        };
    }

    radiosim::RadioMemory &memory() { return *memory_; }
    QByteArray flash(int first, int count) const
    {
        return QByteArray(reinterpret_cast<const char *>(memory_->flash.data() + first), count);
    }
    QByteArray flashPage(int page) const { return flash(page * 0x400, 0x400); }

    // Every frame handled or ignored, in the simulator's words ("write page 50 key 3F", "link").
    QStringList events;
    QStringList eventsStartingWith(const QString &prefix) const
    {
        QStringList found;
        for (const QString &e : events)
            if (e.startsWith(prefix))
                found << e;
        return found;
    }

private:
    radiosim::KeyMaterial keys_;
    std::unique_ptr<radiosim::RadioMemory> memory_;
    radiosim::RadioProtocol protocol_;
    radiosim::FaultPlan faults_;
};

} // namespace linktest
