#pragma once
// Files the simulated radio takes its memory from and saves it to: a raw 64 KB image, or the
// program's 12,800-byte scrambled data file, which holds pages 50-59 and 62. A small reader of
// the radio's own, so the simulator depends on nothing of the application.
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace radiosim {

using FlashImage = std::array<uint8_t, 0x10000>;

inline constexpr size_t RawImageSize = 0x10000;
inline constexpr size_t DataFileSize = 12800;

// Decodes a data file into the image's data area (0xC800-0xEFFF, 0xF800-0xFBFF); every other
// byte of the image stays as it was.
void decodeDataFile(std::span<const uint8_t, DataFileSize> file, FlashImage &image);

// Loads by size: 65,536 bytes are a raw image, 12,800 bytes a data file. Any other size is
// refused, and the image is left as it was.
bool loadMemoryFile(const std::string &path, FlashImage &image, std::string *error = nullptr);

bool saveRawImage(const std::string &path, const FlashImage &image, std::string *error = nullptr);

} // namespace radiosim
