#include "tools/radiosim/memoryfile.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <vector>

using namespace radiosim;

namespace {
// A data file built by hand: inverse substitutions v ^ 0F (even bytes) and FF - v (odd bytes),
// masks n (even) and 2n (odd). The forward substitutions in groups 0-511 are filled with AA:
// the reader must not use them.
std::vector<uint8_t> handBuiltDataFile()
{
    std::vector<uint8_t> file(DataFileSize, 0);
    for (size_t g = 0; g < 1024; ++g) {
        const size_t e = g % 256;
        file[g * 12 + 11] = g < 512 ? 0xAA : g < 768 ? static_cast<uint8_t>(e ^ 0x0F) : static_cast<uint8_t>(0xFF - e);
    }
    for (size_t n = 0; n < 256; ++n) {
        file[0x3000 + 2 * n] = static_cast<uint8_t>(n);
        file[0x3001 + 2 * n] = static_cast<uint8_t>(2 * n);
    }
    return file;
}

bool writeFile(const QString &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
} // namespace

TEST(RadioDataFile, DecodesHandBuiltPairsIntoTheDataArea)
{
    // payload index, file offset, coded byte, image address, plain byte (worked by hand)
    const struct {
        size_t payload;
        size_t offset;
        uint8_t coded;
        size_t address;
        uint8_t plain;
    } cases[] = {
        {0, 0, 0x42, 0xC800, 0x4D},          // pair 0, even: (42 - 0) ^ 0F
        {10, 10, 0x05, 0xC80A, 0x0F},        // pair 5 spans groups 0 and 1: (05 - 5) ^ 0F
        {11, 12, 0x20, 0xC80B, 0xE9},        // odd, in group 1: FF - (20 - 0A)
        {512, 558, 0x10, 0xCA00, 0x1F},      // pair 256 takes mask 0 again
        {10240, 11170, 0x77, 0xF800, 0x78},  // the second area starts at F800
        {11263, 12286, 0x00, 0xFBFF, 0xFD},  // the last byte: pair counter 255, mask FE
    };
    std::vector<uint8_t> file = handBuiltDataFile();
    for (const auto &c : cases)
        file[c.offset] = c.coded;
    FlashImage image;
    image.fill(0xEE);
    decodeDataFile(std::span<const uint8_t, DataFileSize>(file.data(), DataFileSize), image);
    for (const auto &c : cases)
        EXPECT_EQ(image[c.address], c.plain) << "payload " << c.payload;
    // Outside the two areas nothing changes.
    for (size_t address : {0x0000u, 0xC7FFu, 0xF000u, 0xF7FFu, 0xFC00u, 0xFFFFu})
        EXPECT_EQ(image[address], 0xEE) << std::hex << address;
}

TEST(RadioDataFile, LoadsByFileSize)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<uint8_t> raw(RawImageSize);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<uint8_t>(i * 13 + (i >> 8));
    std::vector<uint8_t> dataFile = handBuiltDataFile();
    dataFile[0] = 0x42;
    ASSERT_TRUE(writeFile(dir.filePath("image.bin"), raw));
    ASSERT_TRUE(writeFile(dir.filePath("radio.QN52"), dataFile));
    ASSERT_TRUE(writeFile(dir.filePath("odd.bin"), std::vector<uint8_t>(DataFileSize + 1)));

    FlashImage image{};
    std::string why;
    ASSERT_TRUE(loadMemoryFile(dir.filePath("image.bin").toStdString(), image, &why)) << why;
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), image.begin()));

    ASSERT_TRUE(loadMemoryFile(dir.filePath("radio.QN52").toStdString(), image, &why)) << why;
    EXPECT_EQ(image[0xC800], 0x4D);
    EXPECT_EQ(image[0x1234], raw[0x1234]); // outside the data area the raw image stays

    const FlashImage before = image;
    for (const char *name : {"odd.bin", "missing.bin"}) {
        EXPECT_FALSE(loadMemoryFile(dir.filePath(name).toStdString(), image, &why)) << name;
        EXPECT_NE(why.find(name), std::string::npos) << why;
        EXPECT_EQ(image, before) << name;
    }

    const std::string saved = dir.filePath("saved.bin").toStdString();
    ASSERT_TRUE(saveRawImage(saved, image, &why)) << why;
    FlashImage reloaded{};
    ASSERT_TRUE(loadMemoryFile(saved, reloaded, &why)) << why;
    EXPECT_EQ(reloaded, image);
    EXPECT_FALSE(saveRawImage(dir.filePath("no/such/folder/x.bin").toStdString(), image, &why));
}
