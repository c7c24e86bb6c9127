#pragma once
// The simulated radio's own codec: key material, header rules, the two sums, page coding in both
// directions, and the frames that cross the line. It is written from the radio's side and shares
// no code with the application's link, so a mistake in one shows up against the other.
// Header-only, so any test can check its own coding against it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace radiosim {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t SyncByte = 0x5A;
inline constexpr uint16_t SumSeed = 0x5AA5;
inline constexpr size_t PageSize = 1024;
inline constexpr int PageCount = 64;
inline constexpr int HeaderSize = 6;

// Command numbers; the request's command byte is 0x31 + the number.
enum Command : int {
    CmdLink = 0,
    CmdMode = 1,
    CmdWrPage = 2,
    CmdRdPage = 3,
    CmdUnused = 4,
    CmdRdMem = 5,
    CmdWrMem = 6,
    CmdRemote = 7,
    CmdWrDatPage = 8,
    CmdRdDatPage = 9,
};
inline constexpr int RequestCommandCount = 10;
// Reply header 10 answers no request; its bytes come from the key file as they stand.
inline constexpr int UnansweredReplyHeader = 10;

inline constexpr std::array<uint8_t, 3> ModeCodeA{0x5A, 0xC3, 0xE1}; // page writes, memory, identification
inline constexpr std::array<uint8_t, 3> ModeCodeB{0x5A, 0x3C, 0x1E}; // page reads

// Operation bytes after header 7.
inline constexpr std::array<uint8_t, 8> FinishAfterCodePages{0x00, 0x5C, 0x17, 0xE2, 0xB8, 0xA9, 0x4D, 0x03};
inline constexpr std::array<uint8_t, 8> FinishAfterDataPages{0x11, 0xD0, 0x46, 0x8F, 0x3B, 0x72, 0xC5, 0xE9};
inline constexpr std::array<uint8_t, 3> RemoteOpParam{0x22, 0xB6, 0x1F};
inline constexpr std::array<uint8_t, 3> KeyPadParam{0x55, 0xF2, 0x9D};
inline constexpr uint8_t ClosingOpByte = 0xA6; // selector A6 A6, value A6

inline constexpr uint8_t SubInternalRam = 0x37;
inline constexpr uint8_t SubExternalRam = 0x85;

// Pages 50-62 travel with the data-area commands 8 and 9, all others with 2 and 3.
constexpr bool isDataAreaPage(int page) { return page >= 50 && page <= 62; }
constexpr int pageWriteCommand(int page) { return isDataAreaPage(page) ? CmdWrDatPage : CmdWrPage; }
constexpr int pageReadCommand(int page) { return isDataAreaPage(page) ? CmdRdDatPage : CmdRdPage; }

constexpr uint8_t swapNibbles(uint8_t b) { return static_cast<uint8_t>((b << 4) | (b >> 4)); }

struct KeyMaterial {
    std::array<std::array<uint8_t, 4>, RequestCommandCount> headers{};
    std::array<uint8_t, 5> replyHeader10{};
    std::array<uint8_t, 6> signature{};
    std::array<uint8_t, 256> tableA{};
    std::array<uint8_t, 256> tableB{};
    std::array<uint8_t, 256> tableC{};
    // Filled by the parser: the radio undoes A and B, so both must be permutations.
    std::array<uint8_t, 256> inverseA{};
    std::array<uint8_t, 256> inverseB{};
};

namespace detail {
inline std::optional<Bytes> parseHexBytes(std::string_view text)
{
    Bytes out;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        if (word.size() != 2)
            return std::nullopt;
        int value = 0;
        for (char ch : word) {
            int digit = (ch >= '0' && ch <= '9') ? ch - '0'
                        : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                        : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                                                   : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        out.push_back(static_cast<uint8_t>(value));
    }
    return out;
}

inline std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

inline bool invert(const std::array<uint8_t, 256> &table, std::array<uint8_t, 256> &inverse)
{
    std::array<bool, 256> seen{};
    for (int i = 0; i < 256; ++i) {
        if (seen[table[i]])
            return false;
        seen[table[i]] = true;
        inverse[table[i]] = static_cast<uint8_t>(i);
    }
    return true;
}

inline bool fail(std::string *error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}
} // namespace detail

// Reads the key file: "Name = hex bytes" lines, '#' starts a comment line. Names the radio does
// not know are skipped, so a replacement file may carry more.
inline std::optional<KeyMaterial> parseKeyMaterial(std::string_view text, std::string *error = nullptr)
{
    KeyMaterial km;
    std::array<bool, RequestCommandCount> haveHeader{};
    bool haveReply10 = false, haveSignature = false, haveA = false, haveB = false, haveC = false;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = detail::trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            detail::fail(error, "line " + std::to_string(lineNumber) + ": no '='");
            return std::nullopt;
        }
        std::string name(detail::trim(line.substr(0, eq)));
        std::optional<Bytes> bytes = detail::parseHexBytes(line.substr(eq + 1));
        if (!bytes) {
            detail::fail(error, "line " + std::to_string(lineNumber) + ": bytes must be two hex digits each");
            return std::nullopt;
        }
        auto take = [&](auto &target, bool &have) {
            if (bytes->size() != target.size())
                return detail::fail(error, name + ": expected " + std::to_string(target.size()) + " bytes, found " +
                                               std::to_string(bytes->size()));
            std::copy(bytes->begin(), bytes->end(), target.begin());
            have = true;
            return true;
        };
        bool ok = true;
        if (name.size() == 7 && name.starts_with("Header") && name[6] >= '0' && name[6] <= '9') {
            bool have = false;
            ok = take(km.headers[name[6] - '0'], have);
            haveHeader[name[6] - '0'] = have;
        } else if (name == "ReplyHeader10") {
            ok = take(km.replyHeader10, haveReply10);
        } else if (name == "Signature") {
            ok = take(km.signature, haveSignature);
        } else if (name == "LinkTblA") {
            ok = take(km.tableA, haveA);
        } else if (name == "LinkTblB") {
            ok = take(km.tableB, haveB);
        } else if (name == "LinkTblC") {
            ok = take(km.tableC, haveC);
        }
        if (!ok)
            return std::nullopt;
    }
    for (int n = 0; n < RequestCommandCount; ++n)
        if (!haveHeader[n]) {
            detail::fail(error, "Header" + std::to_string(n) + " missing");
            return std::nullopt;
        }
    const std::pair<bool, const char *> required[] = {{haveReply10, "ReplyHeader10"}, {haveSignature, "Signature"},
                                                      {haveA, "LinkTblA"},           {haveB, "LinkTblB"},
                                                      {haveC, "LinkTblC"}};
    for (const auto &[have, what] : required)
        if (!have) {
            detail::fail(error, std::string(what) + " missing");
            return std::nullopt;
        }
    if (!detail::invert(km.tableA, km.inverseA)) {
        detail::fail(error, "LinkTblA is not a permutation of 0-255");
        return std::nullopt;
    }
    if (!detail::invert(km.tableB, km.inverseB)) {
        detail::fail(error, "LinkTblB is not a permutation of 0-255");
        return std::nullopt;
    }
    return km;
}

inline std::optional<KeyMaterial> loadKeyMaterial(const std::string &path, std::string *error = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        detail::fail(error, "cannot open key file " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    std::optional<KeyMaterial> km = parseKeyMaterial(text.str(), &why);
    if (!km)
        detail::fail(error, path + ": " + why);
    return km;
}

// ---- Headers and sums -------------------------------------------------------------------------

inline std::array<uint8_t, 6> requestHeader(const KeyMaterial &km, int command)
{
    const auto &fixed = km.headers.at(static_cast<size_t>(command));
    return {SyncByte, static_cast<uint8_t>(0x31 + command), fixed[0], fixed[1], fixed[2], fixed[3]};
}

// The reply repeats the request's bytes 1-5 with their halves exchanged.
inline std::array<uint8_t, 6> replyHeader(const KeyMaterial &km, int command)
{
    if (command == UnansweredReplyHeader) {
        const auto &r = km.replyHeader10;
        return {SyncByte, r[0], r[1], r[2], r[3], r[4]};
    }
    std::array<uint8_t, 6> header = requestHeader(km, command);
    for (size_t i = 1; i < header.size(); ++i)
        header[i] = swapNibbles(header[i]);
    return header;
}

// Both sum rules: 0x5AA5 plus the bytes, modulo 65536. Rule a runs over the whole request before
// the sum, rule b over the payload alone.
inline uint16_t sum16(std::span<const uint8_t> bytes, uint16_t start = SumSeed)
{
    uint32_t sum = start;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<uint16_t>(sum);
}

inline void appendBytes(Bytes &out, std::span<const uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// Sums and 16-bit fields travel high byte first.
inline void appendWord(Bytes &out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

inline uint16_t readWord(std::span<const uint8_t> bytes, size_t offset)
{
    return static_cast<uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

// ---- Page coding ------------------------------------------------------------------------------
// The key of key index r is A[r] in both directions. The program codes a page it writes with B
// on the plain byte, plus C[(i + 7) mod 256], minus the key; it decodes a page it reads by
// subtracting C[(i + 10) mod 256], adding the key and looking the result up in A. The radio does
// the inverse of each, so the two directions are not mirror images.

// Radio side: a byte of a page the program wrote.
inline uint8_t decodeWrittenByte(const KeyMaterial &km, uint8_t coded, size_t position, uint8_t keyIndex)
{
    const uint8_t key = km.tableA[keyIndex];
    return km.inverseB[static_cast<uint8_t>(coded - km.tableC[(position + 7) % 256] + key)];
}

// Radio side: a byte of a page the program reads.
inline uint8_t encodeReadByte(const KeyMaterial &km, uint8_t plain, size_t position, uint8_t keyIndex)
{
    const uint8_t key = km.tableA[keyIndex];
    return static_cast<uint8_t>(km.inverseA[plain] + km.tableC[(position + 10) % 256] - key);
}

// Program side, for building and checking frames in tests.
inline uint8_t encodeWrittenByte(const KeyMaterial &km, uint8_t plain, size_t position, uint8_t keyIndex)
{
    const uint8_t key = km.tableA[keyIndex];
    return static_cast<uint8_t>(km.tableB[plain] + km.tableC[(position + 7) % 256] - key);
}

inline uint8_t decodeReadByte(const KeyMaterial &km, uint8_t coded, size_t position, uint8_t keyIndex)
{
    const uint8_t key = km.tableA[keyIndex];
    return km.tableA[static_cast<uint8_t>(coded - km.tableC[(position + 10) % 256] + key)];
}

template <typename ByteFunction>
inline Bytes codePage(std::span<const uint8_t> page, uint8_t keyIndex, ByteFunction byteFunction)
{
    Bytes out(page.size());
    for (size_t i = 0; i < page.size(); ++i)
        out[i] = byteFunction(page[i], i, keyIndex);
    return out;
}

inline Bytes decodeWrittenPage(const KeyMaterial &km, std::span<const uint8_t> coded, uint8_t keyIndex)
{
    return codePage(coded, keyIndex, [&](uint8_t b, size_t i, uint8_t r) { return decodeWrittenByte(km, b, i, r); });
}
inline Bytes encodeReadPage(const KeyMaterial &km, std::span<const uint8_t> plain, uint8_t keyIndex)
{
    return codePage(plain, keyIndex, [&](uint8_t b, size_t i, uint8_t r) { return encodeReadByte(km, b, i, r); });
}
inline Bytes encodeWrittenPage(const KeyMaterial &km, std::span<const uint8_t> plain, uint8_t keyIndex)
{
    return codePage(plain, keyIndex, [&](uint8_t b, size_t i, uint8_t r) { return encodeWrittenByte(km, b, i, r); });
}
inline Bytes decodeReadPage(const KeyMaterial &km, std::span<const uint8_t> coded, uint8_t keyIndex)
{
    return codePage(coded, keyIndex, [&](uint8_t b, size_t i, uint8_t r) { return decodeReadByte(km, b, i, r); });
}

// ---- Requests, as the program sends them --------------------------------------------------------

inline Bytes headerOnly(const std::array<uint8_t, 6> &header) { return Bytes(header.begin(), header.end()); }

inline Bytes linkRequest(const KeyMaterial &km) { return headerOnly(requestHeader(km, CmdLink)); }

inline Bytes modeRequest(const KeyMaterial &km, std::span<const uint8_t, 3> modeCode)
{
    Bytes out = headerOnly(requestHeader(km, CmdMode));
    appendBytes(out, modeCode);
    return out;
}

// Header, page index, coded page, key index, and the sum over coded bytes and key index.
inline Bytes pageWriteRequest(const KeyMaterial &km, int page, std::span<const uint8_t> plain, uint8_t keyIndex)
{
    Bytes out = headerOnly(requestHeader(km, pageWriteCommand(page)));
    out.push_back(static_cast<uint8_t>(page));
    const size_t payloadStart = out.size();
    appendBytes(out, encodeWrittenPage(km, plain, keyIndex));
    out.push_back(keyIndex);
    appendWord(out, sum16(std::span(out).subspan(payloadStart)));
    return out;
}

// Header, address 4p 00, length 04 00, and the sum over all ten bytes before it.
inline Bytes pageReadRequest(const KeyMaterial &km, int page)
{
    Bytes out = headerOnly(requestHeader(km, pageReadCommand(page)));
    const uint8_t fields[] = {static_cast<uint8_t>(4 * page), 0x00, 0x04, 0x00};
    appendBytes(out, fields);
    appendWord(out, sum16(out));
    return out;
}

inline Bytes memReadRequest(const KeyMaterial &km, uint8_t subCode, uint16_t address, uint16_t length)
{
    Bytes out = headerOnly(requestHeader(km, CmdRdMem));
    out.push_back(subCode);
    appendWord(out, address);
    appendWord(out, length);
    appendWord(out, sum16(out));
    return out;
}

// The write's sum covers the data bytes alone.
inline Bytes memWriteRequest(const KeyMaterial &km, uint8_t subCode, uint16_t address, std::span<const uint8_t> data)
{
    Bytes out = headerOnly(requestHeader(km, CmdWrMem));
    out.push_back(subCode);
    appendWord(out, address);
    appendWord(out, static_cast<uint16_t>(data.size()));
    appendBytes(out, data);
    appendWord(out, sum16(data));
    return out;
}

// Remote operation: parameter 22 B6 1F, a two-byte selector, a value, the sum over all before it.
inline Bytes remoteRequest(const KeyMaterial &km, uint8_t selectorHigh, uint8_t selectorLow, uint8_t value)
{
    Bytes out = headerOnly(requestHeader(km, CmdRemote));
    appendBytes(out, RemoteOpParam);
    const uint8_t op[] = {selectorHigh, selectorLow, value};
    appendBytes(out, op);
    appendWord(out, sum16(out));
    return out;
}

inline Bytes closingRequest(const KeyMaterial &km)
{
    return remoteRequest(km, ClosingOpByte, ClosingOpByte, ClosingOpByte);
}

// Key-pad key: parameter 55 F2 9D, the key code three times, the sum over all before it.
inline Bytes keyPadRequest(const KeyMaterial &km, uint8_t keyCode)
{
    Bytes out = headerOnly(requestHeader(km, CmdRemote));
    appendBytes(out, KeyPadParam);
    const uint8_t op[] = {keyCode, keyCode, keyCode};
    appendBytes(out, op);
    appendWord(out, sum16(out));
    return out;
}

// The finish after a page write carries no sum.
inline Bytes finishRequest(const KeyMaterial &km, bool codePagesWritten)
{
    Bytes out = headerOnly(requestHeader(km, CmdRemote));
    appendBytes(out, codePagesWritten ? FinishAfterCodePages : FinishAfterDataPages);
    return out;
}

// ---- Replies, as the radio sends them -----------------------------------------------------------

inline Bytes headerReply(const KeyMaterial &km, int command) { return headerOnly(replyHeader(km, command)); }

// The write reply proves the decoding: it carries the sum of the plain bytes as decoded.
inline Bytes pageWriteReply(const KeyMaterial &km, int command, std::span<const uint8_t> plain)
{
    Bytes out = headerReply(km, command);
    appendWord(out, sum16(plain));
    return out;
}

// Header, the echo of the four address and length bytes, the coded page, the key index, and the
// sum over coded bytes and key index.
inline Bytes pageReadReply(const KeyMaterial &km, int command, std::span<const uint8_t, 4> echo,
                           std::span<const uint8_t> plain, uint8_t keyIndex)
{
    Bytes out = headerReply(km, command);
    appendBytes(out, echo);
    const size_t payloadStart = out.size();
    appendBytes(out, encodeReadPage(km, plain, keyIndex));
    out.push_back(keyIndex);
    appendWord(out, sum16(std::span(out).subspan(payloadStart)));
    return out;
}

// Header, the echo of sub-code, address and length, the data, and the sum of the data. The
// program reads the data and leaves the sum unread except in its identification read.
inline Bytes memReadReply(const KeyMaterial &km, uint8_t subCode, uint16_t address, std::span<const uint8_t> data)
{
    Bytes out = headerReply(km, CmdRdMem);
    out.push_back(subCode);
    appendWord(out, address);
    appendWord(out, static_cast<uint16_t>(data.size()));
    appendBytes(out, data);
    appendWord(out, sum16(data));
    return out;
}

} // namespace radiosim
