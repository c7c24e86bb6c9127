/*
 * Parses and runs one control line against the simulated memory, returning the answer text and
 * whether to quit. nextWord consumes from a view shared with the caller, so each call yields the
 * next blank-separated word. dump and load pass the rest of the line as a path to the memory file
 * functions. peek and poke choose one of three spaces by name, check address and length against
 * its size, and read or write hex; they change nothing when they answer with an error.
 */
#include "controlcommands.h"

#include "memoryfile.h"

#include <charconv>
#include <cstdio>

namespace radiosim {

namespace {
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The trailing '\r' is dropped too, so lines ending in CRLF parse the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view nextWord(std::string_view &rest)
{
    rest = trimmed(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    // With no blank left, rest becomes empty, so later calls return an empty word, which the
    // parsers below reject.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::span<uint8_t> spaceNamed(std::string_view name, RadioMemory &memory)
{
    if (name == "flash")
        return memory.flash;
    if (name == "int")
        return memory.internalRam;
    if (name == "ext")
        return memory.externalRam;
    // An unknown name gives an empty span, which the caller treats as the error.
    return {};
}

template <typename T> bool parseNumber(std::string_view text, T &value, int base)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole word must be consumed, so "1g" or "0x10" fails. The empty check makes a missing
    // word an error.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

ControlResult error(std::string why) { return {"error " + why}; }
} // namespace

ControlResult runControlCommand(std::string_view line, RadioMemory &memory)
{
    std::string_view rest = line;
    const std::string_view verb = nextWord(rest);
    if (verb == "quit")
        return {"ok", true};
    if (verb == "dump" || verb == "load") {
        // The path is the trimmed rest of the line, so it may contain blanks.
        const std::string path(trimmed(rest));
        if (path.empty())
            return error(std::string(verb) + " needs a file");
        std::string why;
        const bool ok = verb == "dump" ? saveRawImage(path, memory.flash, &why)
                                       : loadMemoryFile(path, memory.flash, &why);
        return ok ? ControlResult{"ok"} : error(why);
    }
    if (verb == "peek" || verb == "poke") {
        std::span<uint8_t> space = spaceNamed(nextWord(rest), memory);
        if (space.empty())
            return error("memory must be flash, int or ext");
        size_t address = 0;
        if (!parseNumber(nextWord(rest), address, 16) || address >= space.size())
            return error("bad address");
        const std::string_view argument = nextWord(rest);
        if (verb == "peek") {
            size_t length = 0;
            // The length is checked against what remains after the address, using a subtraction
            // that cannot overflow. In a 65536-byte space, ADDR FFF0 with LEN 16 passes and LEN 17
            // fails.
            if (!parseNumber(argument, length, 10) || length > space.size() - address)
                return error("bad length");
            std::string hex;
            for (size_t i = 0; i < length; ++i) {
                char pair[3];
                std::snprintf(pair, sizeof pair, "%02X", space[address + i]);
                hex += pair;
            }
            return {"ok " + hex};
        }
        // Bytes come as pairs of hex digits. An odd digit count, or more bytes than fit after the
        // address, is refused before anything is written.
        if (argument.empty() || argument.size() % 2 != 0 || argument.size() / 2 > space.size() - address)
            return error("bad bytes");
        std::vector<uint8_t> bytes(argument.size() / 2);
        // Every pair is parsed before the copy, so a bad pair leaves the memory as it was.
        for (size_t i = 0; i < bytes.size(); ++i)
            if (!parseNumber(argument.substr(2 * i, 2), bytes[i], 16))
                return error("bad bytes");
        std::copy(bytes.begin(), bytes.end(), space.begin() + static_cast<std::ptrdiff_t>(address));
        return {"ok"};
    }
    // An empty line also lands here, as an unknown command "".
    return error("unknown command \"" + std::string(verb) + "\"");
}

} // namespace radiosim
