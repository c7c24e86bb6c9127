#pragma once
// The radio's side of the protocol as a state machine without any I/O: bytes go in, the replies
// of every complete frame come out. Frames it cannot parse are skipped up to the next sync byte,
// as a radio would.
#include "radiocodec.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace radiosim {

struct RadioMemory {
    static constexpr size_t FlashSize = 0x10000;
    static constexpr size_t InternalRamSize = 0x100;
    static constexpr size_t ExternalRamSize = 0xB00;
    std::array<uint8_t, FlashSize> flash{};
    std::array<uint8_t, InternalRamSize> internalRam{};
    std::array<uint8_t, ExternalRamSize> externalRam{};
};

// Fields of external RAM that the program reads to identify the radio.
inline constexpr uint16_t VersionCodeAddress = 0x02F6; // 5 bytes: version, date, day, two more
inline constexpr uint16_t IdentityAddress = 0x02FB;    // 5 bytes: the identity record, model code last
inline constexpr uint16_t SignatureAddress = 0x0388;   // 6 bytes: the radio-variant signature
inline constexpr uint16_t BlankMarkAddress = 0x00F1;   // 0xFF on a blank radio

struct RadioIdentity {
    // Version 1.2 of 2013-12-27 on model 131, the identity the program's catalogue expects; its
    // version is above the carried firmware's, so a Write does not replace the firmware.
    std::array<uint8_t, 5> versionCode{0x12, 0x3C, 0x1B, 0x68, 0x83};
    std::array<uint8_t, 5> identity{0x12, 0x3C, 0x1B, 0x68, 0x83};
    bool blank = false;
    // Another radio variant: the signature differs from the key file's in every byte.
    bool variantMismatch = false;
};

void applyIdentity(RadioMemory &memory, const KeyMaterial &km, const RadioIdentity &identity);

enum class FrameKind { Link, Mode, PageWrite, PageRead, MemRead, MemWrite, Remote };

// Names used in fault filters and event lines: link, mode, wrpage, rdpage, rdmem, wrmem, remote.
const char *frameKindName(FrameKind kind);
std::optional<FrameKind> frameKindFromName(std::string_view name);

struct Reply {
    FrameKind kind;
    Bytes bytes;
    size_t requestSize = 0; // the request it answers, for pacing and the late fault
    bool endsWithSum = false;
};

// Which mode select came last since the link exchange: page reads need B, page writes and
// memory frames need A. Remote operations, key frames and finishes need none.
enum class RadioMode { None, A, B };

class RadioProtocol {
public:
    using EventSink = std::function<void(const std::string &)>;

    RadioProtocol(const KeyMaterial &km, RadioMemory &memory, uint32_t seed = 1);

    // Takes the bytes that arrived; returns the replies of every frame they completed, in order.
    std::vector<Reply> receive(std::span<const uint8_t> bytes);
    // True while bytes wait for the rest of a frame.
    bool hasPartialFrame() const { return !input_.empty(); }
    // A frame that stopped growing is given up: its sync byte is skipped and the rest scanned
    // again, so a request that follows a broken one is still answered.
    std::vector<Reply> abandonPartialFrame();

    RadioMode mode() const { return mode_; }
    void setEventSink(EventSink sink) { sink_ = std::move(sink); }

private:
    enum class Scan { NeedMore, Skipped, Consumed };
    Scan scanOne(std::vector<Reply> &out);
    std::optional<size_t> frameLength(int command);
    std::optional<Reply> handle(int command, std::span<const uint8_t> frame, std::string &refusal);
    std::optional<Reply> handlePageWrite(int command, std::span<const uint8_t> frame, std::string &refusal);
    std::optional<Reply> handlePageRead(int command, std::span<const uint8_t> frame, std::string &refusal);
    std::optional<Reply> handleMemRead(std::span<const uint8_t> frame, std::string &refusal);
    std::optional<Reply> handleMemWrite(std::span<const uint8_t> frame, std::string &refusal);
    std::optional<Reply> handleRemote(std::span<const uint8_t> frame, std::string &refusal);
    std::span<uint8_t> ramRange(uint8_t subCode, uint16_t address, uint16_t length);
    void dropLeading(size_t count);
    void ignoreFrame(size_t length, const std::string &why);
    void reportSkipped();
    void event(const std::string &text);

    const KeyMaterial &km_;
    RadioMemory &memory_;
    std::mt19937 rng_;
    Bytes input_;
    size_t skipped_ = 0;
    size_t alreadyReported_ = 0;
    RadioMode mode_ = RadioMode::None;
    EventSink sink_;
};

} // namespace radiosim
