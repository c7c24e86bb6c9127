/*
 * Turns bytes arriving at a simulated radio into complete frames and answers each one. receive()
 * appends to a buffer and calls scanOne() until it needs more input. scanOne() resynchronises on
 * the sync byte, checks the command byte and the fixed header from the key material, and gets the
 * frame's size from frameLength(). handle() then passes the frame to a per-command handler, which
 * checks mode, ranges and checksum, updates RadioMemory and mode_, and builds the reply. A refused
 * frame loses only its sync byte so the rest is rescanned; dropLeading() and alreadyReported_ keep
 * those bytes from also being logged as skipped.
 */
#include "radioprotocol.h"

#include <algorithm>
#include <cstdio>

namespace radiosim {

namespace {
// Formats a byte as two uppercase hex digits, e.g. 0x3F gives "3F"; the three-char buffer holds
// the digits and the terminator.
std::string hex2(uint8_t value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// Four uppercase digits, e.g. 0x02F6 gives "02F6".
std::string hex4(uint16_t value)
{
    char text[5];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Joins the bytes with single spaces, e.g. {0x01, 0xAB} gives "01 AB"; an empty span gives "".
std::string hexList(std::span<const uint8_t> bytes)
{
    std::string out;
    for (uint8_t b : bytes) {
        if (!out.empty())
            out += ' ';
        out += hex2(b);
    }
    return out;
}

// Both lookups below search this table, so each name must stay unique for frameKindFromName to
// return the kind that frameKindName printed.
constexpr struct {
    FrameKind kind;
    const char *name;
} FrameKindNames[] = {
    {FrameKind::Link, "link"},     {FrameKind::Mode, "mode"},   {FrameKind::PageWrite, "wrpage"},
    {FrameKind::PageRead, "rdpage"}, {FrameKind::MemRead, "rdmem"}, {FrameKind::MemWrite, "wrmem"},
    {FrameKind::Remote, "remote"},
};

// Indexes by command number without a bounds check, so callers pass only a number already checked
// against the command range.
const char *commandName(int command)
{
    static const char *const names[] = {"link",         "mode select",   "page write",  "page read",
                                        "command 4",    "memory read",   "memory write", "remote operation",
                                        "page write",   "page read"};
    return names[command];
}
} // namespace

// Linear search; a kind missing from the table prints as "?".
const char *frameKindName(FrameKind kind)
{
    for (const auto &entry : FrameKindNames)
        if (entry.kind == kind)
            return entry.name;
    return "?";
}

// Exact, case-sensitive match; an unknown name yields no value.
std::optional<FrameKind> frameKindFromName(std::string_view name)
{
    for (const auto &entry : FrameKindNames)
        if (name == entry.name)
            return entry.kind;
    return std::nullopt;
}

// Writes the identity fields at their fixed external RAM addresses; with variantMismatch each
// signature byte is XORed with 0xFF, e.g. 0x5A becomes 0xA5, so every byte differs.
void applyIdentity(RadioMemory &memory, const KeyMaterial &km, const RadioIdentity &identity)
{
    auto &ext = memory.externalRam;
    std::copy(identity.versionCode.begin(), identity.versionCode.end(), ext.begin() + VersionCodeAddress);
    std::copy(identity.identity.begin(), identity.identity.end(), ext.begin() + IdentityAddress);
    for (size_t i = 0; i < km.signature.size(); ++i)
        ext[SignatureAddress + i] = identity.variantMismatch ? static_cast<uint8_t>(km.signature[i] ^ 0xFF)
                                                             : km.signature[i];
    ext[BlankMarkAddress] = identity.blank ? 0xFF : 0x00;
}

RadioProtocol::RadioProtocol(const KeyMaterial &km, RadioMemory &memory, uint32_t seed)
    : km_(km), memory_(memory), rng_(seed)
{
}

std::vector<Reply> RadioProtocol::receive(std::span<const uint8_t> bytes)
{
    // Appending to the waiting bytes lets a frame split across several calls complete.
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    std::vector<Reply> out;
    // Skipped and Consumed both change the buffer, so scanning goes on until a frame needs more
    // bytes.
    while (scanOne(out) != Scan::NeedMore) {
    }
    // The skipped count is flushed only once nothing waits; while a partial frame waits it keeps
    // growing and is flushed before the next event.
    if (input_.empty())
        reportSkipped();
    return out;
}

std::vector<Reply> RadioProtocol::abandonPartialFrame()
{
    if (input_.empty())
        return {};
    // Only chooses the log wording: a second byte of 0x33 gives index 2, "page write".
    const bool knownCommand = input_.size() >= 2 && input_[1] >= 0x31 && input_[1] < 0x31 + RequestCommandCount;
    ignoreFrame(input_.size(), "an unfinished " + std::string(knownCommand ? commandName(input_[1] - 0x31) : "frame") +
                                   " of " + std::to_string(input_.size()) + " bytes");
    // Rescans what is left without new bytes, so a complete frame behind the broken one is
    // answered now.
    return receive({});
}

void RadioProtocol::dropLeading(size_t count)
{
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(count));
    // Bytes still covered by an earlier "ignored" event are not counted again: with 10 reported,
    // dropping 3 adds 0 skipped and leaves 7; dropping 12 adds 2.
    const size_t quiet = std::min(count, alreadyReported_);
    alreadyReported_ -= quiet;
    skipped_ += count - quiet;
}

// The bytes of a frame reported as ignored are scanned again for a header, but not reported
// a second time as skipped.
void RadioProtocol::ignoreFrame(size_t length, const std::string &why)
{
    // event() flushes the pending skipped count first, before alreadyReported_ is replaced below.
    event("ignored " + why);
    // Marks the whole frame as reported; dropLeading(1) then uses one of those bytes, leaving
    // length - 1 to be rescanned quietly.
    alreadyReported_ = length;
    dropLeading(1);
}

void RadioProtocol::reportSkipped()
{
    // The count is reset even without a sink.
    if (skipped_ > 0 && sink_)
        sink_("skipped " + std::to_string(skipped_) + " bytes");
    skipped_ = 0;
}

// Bytes skipped so far are reported before the event, so the log keeps the line's order.
void RadioProtocol::event(const std::string &text)
{
    reportSkipped();
    if (sink_)
        sink_(text);
}

RadioProtocol::Scan RadioProtocol::scanOne(std::vector<Reply> &out)
{
    // Everything before the first sync byte is dropped as skipped; with no sync byte the buffer
    // empties and the size check returns NeedMore.
    auto sync = std::find(input_.begin(), input_.end(), SyncByte);
    if (sync != input_.begin())
        dropLeading(static_cast<size_t>(sync - input_.begin()));
    if (input_.size() < 2)
        return Scan::NeedMore;
    // Command 4 has a header but no operation sends it; the radio treats it as noise.
    const int command = input_[1] - 0x31;
    // Command numbers come from the byte after sync minus 0x31; anything outside the range loses
    // only its sync byte.
    if (command < 0 || command >= RequestCommandCount || command == CmdUnused) {
        dropLeading(1);
        return Scan::Skipped;
    }
    const auto &fixed = km_.headers[static_cast<size_t>(command)];
    // Header bytes are compared as they arrive, so a wrong byte rejects the frame before the
    // header is complete.
    for (size_t i = 2; i < std::min<size_t>(input_.size(), HeaderSize); ++i)
        if (input_[i] != fixed[i - 2]) {
            dropLeading(1);
            return Scan::Skipped;
        }
    if (input_.size() < HeaderSize)
        return Scan::NeedMore;
    std::optional<size_t> length = frameLength(command);
    if (!length)
        return Scan::NeedMore;
    // Zero marks a memory write outside RAM; it is reported as header plus the five field bytes
    // that frameLength read.
    if (*length == 0) {
        ignoreFrame(HeaderSize + 5, "memory write outside RAM");
        return Scan::Skipped;
    }
    if (input_.size() < *length)
        return Scan::NeedMore;

    std::string refusal;
    // The handler sees exactly one frame; when it returns no reply it has filled refusal.
    std::optional<Reply> reply = handle(command, std::span<const uint8_t>(input_.data(), *length), refusal);
    if (!reply) {
        ignoreFrame(*length, std::string(commandName(command)) + ": " + refusal);
        return Scan::Skipped;
    }
    // A handled frame ends any quiet span, and its bytes are erased without being counted as
    // skipped.
    alreadyReported_ = 0;
    reply->requestSize = *length;
    input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(*length));
    out.push_back(std::move(*reply));
    return Scan::Consumed;
}

// Length of the whole frame; no value while more bytes are needed to know it, 0 for a memory
// write whose range lies outside RAM.
std::optional<size_t> RadioProtocol::frameLength(int command)
{
    switch (command) {
    case CmdLink: return HeaderSize;
    // Header plus the three-byte mode code; link, mode and remote carry no separate trailing sum.
    case CmdMode: return HeaderSize + 3;
    case CmdWrPage:
    // Page number, PageSize coded bytes, key index, then a two-byte sum.
    case CmdWrDatPage: return HeaderSize + 1 + PageSize + 1 + 2;
    case CmdRdPage:
    case CmdRdDatPage: return HeaderSize + 4 + 2;
    // Subcode, two address bytes and two length bytes, then the sum.
    case CmdRdMem: return HeaderSize + 5 + 2;
    case CmdRemote: return HeaderSize + 8;
    case CmdWrMem: {
        // The size depends on the frame's length word, so it waits until the five field bytes are
        // in.
        if (input_.size() < HeaderSize + 5)
            return std::nullopt;
        const uint16_t address = readWord(input_, 7);
        const uint16_t length = readWord(input_, 9);
        if (ramRange(input_[6], address, length).empty())
            return 0;
        // A write of 4 bytes gives HeaderSize + 11.
        return HeaderSize + 5 + length + 2;
    }
    }
    return 0;
}

// A subcode other than internal or external RAM leaves ram empty, so every range fails.
std::span<uint8_t> RadioProtocol::ramRange(uint8_t subCode, uint16_t address, uint16_t length)
{
    std::span<uint8_t> ram;
    if (subCode == SubInternalRam)
        ram = memory_.internalRam;
    else if (subCode == SubExternalRam)
        ram = memory_.externalRam;
    // Adding in size_t avoids 16-bit wrap: address 0xFFFF with length 2 gives 0x10001, out of
    // range. A zero length is refused as well.
    if (length == 0 || size_t{address} + length > ram.size())
        return {};
    return ram.subspan(address, length);
}

std::optional<Reply> RadioProtocol::handle(int command, std::span<const uint8_t> frame, std::string &refusal)
{
    switch (command) {
    case CmdLink:
        // A link resets the mode, so every session must select a mode again.
        mode_ = RadioMode::None;
        event("link");
        return Reply{FrameKind::Link, headerReply(km_, CmdLink)};
    case CmdMode: {
        std::span<const uint8_t> code = frame.subspan(HeaderSize, 3);
        if (std::equal(code.begin(), code.end(), ModeCodeA.begin()))
            mode_ = RadioMode::A;
        else if (std::equal(code.begin(), code.end(), ModeCodeB.begin()))
            mode_ = RadioMode::B;
        else {
            refusal = "unknown mode code " + hexList(code);
            return std::nullopt;
        }
        event(mode_ == RadioMode::A ? "mode A" : "mode B");
        return Reply{FrameKind::Mode, headerReply(km_, CmdMode)};
    }
    case CmdWrPage:
    case CmdWrDatPage: return handlePageWrite(command, frame, refusal);
    case CmdRdPage:
    case CmdRdDatPage: return handlePageRead(command, frame, refusal);
    case CmdRdMem: return handleMemRead(frame, refusal);
    case CmdWrMem: return handleMemWrite(frame, refusal);
    case CmdRemote: return handleRemote(frame, refusal);
    }
    refusal = "unknown command";
    return std::nullopt;
}

std::optional<Reply> RadioProtocol::handlePageWrite(int command, std::span<const uint8_t> frame, std::string &refusal)
{
    const int page = frame[HeaderSize];
    std::span<const uint8_t> payload = frame.subspan(HeaderSize + 1, PageSize + 1); // coded page and key index
    const uint8_t keyIndex = payload.back();
    // Checks run in order (page exists, command fits page, mode A, sum) and the first failure is
    // the refusal.
    if (page >= PageCount) {
        refusal = "page " + std::to_string(page) + " does not exist";
        return std::nullopt;
    }
    if (pageWriteCommand(page) != command) {
        refusal = "page " + std::to_string(page) + " sent with command " + std::to_string(command);
        return std::nullopt;
    }
    if (mode_ != RadioMode::A) {
        refusal = "mode A not selected";
        return std::nullopt;
    }
    // The sum covers the coded page and key index, not the header.
    if (sum16(payload) != readWord(frame, HeaderSize + 1 + PageSize + 1)) {
        refusal = "wrong sum for page " + std::to_string(page);
        return std::nullopt;
    }
    // Decoded with the frame's key index and stored at page * PageSize in flash.
    Bytes plain = decodeWrittenPage(km_, payload.first(PageSize), keyIndex);
    std::copy(plain.begin(), plain.end(), memory_.flash.begin() + static_cast<std::ptrdiff_t>(page * PageSize));
    event("write page " + std::to_string(page) + " key " + hex2(keyIndex));
    return Reply{FrameKind::PageWrite, pageWriteReply(km_, command, plain), 0, true};
}

std::optional<Reply> RadioProtocol::handlePageRead(int command, std::span<const uint8_t> frame, std::string &refusal)
{
    // fields[0] is the page number times 4 and the rest must read 00 04 00, e.g. 08 00 04 00 asks
    // for page 2.
    std::span<const uint8_t, 4> fields = frame.subspan<HeaderSize, 4>();
    const int page = fields[0] / 4;
    if (fields[0] % 4 != 0 || fields[1] != 0x00 || fields[2] != 0x04 || fields[3] != 0x00) {
        refusal = "not a whole page: " + hexList(fields);
        return std::nullopt;
    }
    if (pageReadCommand(page) != command) {
        refusal = "page " + std::to_string(page) + " asked with command " + std::to_string(command);
        return std::nullopt;
    }
    if (mode_ != RadioMode::B) {
        refusal = "mode B not selected";
        return std::nullopt;
    }
    if (sum16(frame.first(HeaderSize + 4)) != readWord(frame, HeaderSize + 4)) {
        refusal = "wrong sum";
        return std::nullopt;
    }
    // The key index is the top 8 bits of the generator output, so a given seed always yields the
    // same key sequence.
    const uint8_t keyIndex = static_cast<uint8_t>(rng_() >> 24);
    std::span<const uint8_t> plain(memory_.flash.data() + page * PageSize, PageSize);
    event("read page " + std::to_string(page) + " key " + hex2(keyIndex));
    return Reply{FrameKind::PageRead, pageReadReply(km_, command, fields, plain, keyIndex), 0, true};
}

std::optional<Reply> RadioProtocol::handleMemRead(std::span<const uint8_t> frame, std::string &refusal)
{
    const uint8_t subCode = frame[HeaderSize];
    const uint16_t address = readWord(frame, HeaderSize + 1);
    const uint16_t length = readWord(frame, HeaderSize + 3);
    // The range is checked before the mode, so a bad address is refused first.
    std::span<uint8_t> range = ramRange(subCode, address, length);
    if (range.empty()) {
        refusal = "no RAM " + hex2(subCode) + " at " + hex4(address) + " length " + std::to_string(length);
        return std::nullopt;
    }
    if (mode_ != RadioMode::A) {
        refusal = "mode A not selected";
        return std::nullopt;
    }
    if (sum16(frame.first(HeaderSize + 5)) != readWord(frame, HeaderSize + 5)) {
        refusal = "wrong sum";
        return std::nullopt;
    }
    event(std::string("read ") + (subCode == SubInternalRam ? "int " : "ext ") + hex4(address) + " " +
          std::to_string(length));
    return Reply{FrameKind::MemRead, memReadReply(km_, subCode, address, range), 0, true};
}

std::optional<Reply> RadioProtocol::handleMemWrite(std::span<const uint8_t> frame, std::string &refusal)
{
    const uint8_t subCode = frame[HeaderSize];
    const uint16_t address = readWord(frame, HeaderSize + 1);
    const uint16_t length = readWord(frame, HeaderSize + 3);
    // frameLength already refused out-of-RAM writes, so the range found below is non-empty when
    // reached from scanOne.
    std::span<const uint8_t> data = frame.subspan(HeaderSize + 5, length);
    if (mode_ != RadioMode::A) {
        refusal = "mode A not selected";
        return std::nullopt;
    }
    // Unlike the reads, this sum covers only the data bytes.
    if (sum16(data) != readWord(frame, HeaderSize + 5 + length)) {
        refusal = "wrong sum";
        return std::nullopt;
    }
    std::span<uint8_t> range = ramRange(subCode, address, length);
    std::copy(data.begin(), data.end(), range.begin());
    event(std::string("write ") + (subCode == SubInternalRam ? "int " : "ext ") + hex4(address) + " " +
          std::to_string(length));
    return Reply{FrameKind::MemWrite, headerReply(km_, CmdWrMem)};
}

std::optional<Reply> RadioProtocol::handleRemote(std::span<const uint8_t> frame, std::string &refusal)
{
    std::span<const uint8_t> op = frame.subspan(HeaderSize, 8);
    // Each prefix is compared over its own length against the start of the eight operation bytes.
    auto opIs = [&](std::span<const uint8_t> prefix) { return std::equal(prefix.begin(), prefix.end(), op.begin()); };
    std::string text;
    // Finishes need no sum and end the current mode.
    if (opIs(FinishAfterCodePages)) {
        text = "finish code pages";
        mode_ = RadioMode::None;
    } else if (opIs(FinishAfterDataPages)) {
        text = "finish data pages";
        mode_ = RadioMode::None;
    } else if (opIs(RemoteOpParam) || opIs(KeyPadParam)) {
        // The sum covers the header and the first six operation bytes; the last two hold it.
        if (sum16(frame.first(HeaderSize + 6)) != readWord(frame, HeaderSize + 6)) {
            refusal = "wrong sum";
            return std::nullopt;
        }
        std::span<const uint8_t> args = op.subspan(3, 3);
        if (opIs(KeyPadParam)) {
            text = "key " + hexList(args);
        } else if (args[0] == ClosingOpByte && args[1] == ClosingOpByte && args[2] == ClosingOpByte) {
            text = "close";
            mode_ = RadioMode::None;
        } else {
            text = "remote " + hexList(args);
        }
    } else {
        refusal = "unknown operation " + hexList(op);
        return std::nullopt;
    }
    event(text);
    return Reply{FrameKind::Remote, headerReply(km_, CmdRemote)};
}

} // namespace radiosim
