#pragma once
// The link's key material: the four fixed bytes of each request header, the extra reply header
// 10, the radio-variant signature and the three page-coding tables. It is data, read once when
// the link core starts, so that other key material can be dropped in without a rebuild.
//
// File format: "Name = hex bytes separated by blanks", one per line; "#" starts a comment line.
// Names: Header0..Header9 (4 bytes), ReplyHeader10 (5), Signature (6), LinkTblA, LinkTblB and
// LinkTblC (256 each). Every name must appear exactly once.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace modLink {

struct KeyMaterial {
    std::array<std::array<uint8_t, 4>, 10> header{};
    std::array<uint8_t, 5> replyHeader10{};
    std::array<uint8_t, 6> signature{};
    std::array<uint8_t, 256> tableA{};
    std::array<uint8_t, 256> tableB{};
    std::array<uint8_t, 256> tableC{};
};

// The material in text, or nothing with the first problem (line number and what is wrong) in
// *error.
std::optional<KeyMaterial> parseKeyMaterial(const QByteArray &text, QString *error = nullptr);

// SHA-256 over all values in a fixed order (headers, reply header 10, signature, A, B, C).
QByteArray keyMaterialDigest(const KeyMaterial &material);
// True for the material this project generated (resources/keymaterial.txt): the radio that
// speaks it is our simulated radio.
bool isGeneratedKeyMaterial(const KeyMaterial &material);

// The material the link core runs with; empty until StartLinkCore has loaded it.
const std::optional<KeyMaterial> &loadedKeyMaterial();
// Installs material directly (tests, tools); std::nullopt removes it.
void setKeyMaterial(std::optional<KeyMaterial> material);

} // namespace modLink
