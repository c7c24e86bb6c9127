// Random replies, and random scripts, fed to the script interpreter through a fake port on a
// virtual clock: it must neither crash nor hang, whatever arrives or is asked of it.
#include "../tests/link/fakeport.h"

#include "link/commun.h"
#include "link/keymaterial.h"

#include <cstddef>
#include <cstdint>

namespace {

// Any tables do for the interpreter; these are simply fixed.
bool installKeyMaterial()
{
    modLink::KeyMaterial km;
    for (int n = 0; n < 10; ++n)
        for (int i = 0; i < 4; ++i)
            km.header[n][i] = static_cast<uint8_t>(0x11 * (n + 1) + i);
    for (int i = 0; i < 5; ++i)
        km.replyHeader10[i] = static_cast<uint8_t>(0xA0 + i);
    for (int i = 0; i < 6; ++i)
        km.signature[i] = static_cast<uint8_t>(0x60 + i);
    for (int i = 0; i < 256; ++i) {
        km.tableA[i] = static_cast<uint8_t>(i * 167 + 13);
        km.tableB[i] = static_cast<uint8_t>(i * 89 + 7);
        km.tableC[i] = static_cast<uint8_t>(i * i + 3);
    }
    modLink::setKeyMaterial(km);
    modEncode::InitLinkTables();
    modCommun::InitCmdTable();
    return true;
}

class Input {
public:
    Input(const uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
    QByteArray bytes(std::size_t n)
    {
        n = std::min(n, size_ - std::min(pos_, size_));
        QByteArray out(reinterpret_cast<const char *>(data_ + pos_), static_cast<qsizetype>(n));
        pos_ += n;
        return out;
    }

private:
    const uint8_t *data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    static const bool ready = installKeyMaterial();
    (void)ready;
    using namespace modCommun;

    Input in(data, size);
    platform::VirtualClock clock(static_cast<uint32_t>(in.byte()) << 24);
    platform::ScopedClock useClock(clock);
    linktest::FakePortProvider ports(clock);
    setPortProvider(&ports);

    // Each request is answered by the input: a flags byte (start with the request's proper reply
    // header, so the checks behind the header are reached; stop now), a delay, a length, then
    // that many bytes; the input running out means silence.
    linktest::FakeLine &line = ports.line(1);
    line.responder = [&in](const QByteArray &request) -> linktest::Reply {
        if (in.empty())
            return {};
        const uint8_t flags = in.byte();
        if (flags & 0x80)
            StopComFlag = -1;
        const uint32_t delay = in.byte();
        QByteArray reply;
        if (flags & 0x01) {
            reply = request.left(6);
            for (qsizetype i = 1; i < reply.size(); ++i)
                reply[i] = static_cast<char>(SwapNibbles(static_cast<uint8_t>(reply[i])));
        }
        reply += in.bytes(in.byte());
        return {{delay, reply}, {delay * 3u, in.bytes(flags & 0x0E)}};
    };
    ComPortState.fill(0);
    ComPortState[1] = 1;
    CurComPort = 1;
    StopComFlag = 0;

    const uint8_t mode = in.byte();
    switch (mode % 4) {
    case 0: {
        // A script of the input's own, run once on an open port.
        OpenPortCom(1, 38400);
        ConvComCode(QString::fromLatin1(in.bytes(in.byte() * 8u)));
        ProtocolCom();
        CloseCom();
        break;
    }
    case 1:
        ComProcSeq(CmdScript[0]);
        break;
    case 2:
        ComProcSeq(TxHead[CmdLink] + RxHead[CmdLink] + CmdScript[1] + QStringLiteral("EN"));
        break;
    default: {
        // A page read frame with its 1,027 variable bytes.
        const QString fields = QStringLiteral("C8000400");
        ComProcSeq(TxHead[CmdRdDatPage] + fields + QStringLiteral("0000") + RxHead[CmdRdDatPage] + fields
                   + QStringLiteral("VA").repeated(1027) + QStringLiteral("EN"));
        break;
    }
    }
    setPortProvider(nullptr);
    return 0;
}
