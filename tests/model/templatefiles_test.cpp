// The template "rodeduv.def" and the defaults file "DefRadioSet.def" as the program carries them:
// a new file starts with no channels, the settings at the defaults of their controls, and every
// text, code and list empty.
#include "chmemtestsupport.h"

#include "model/datafile.h"
#include "model/memoryimage.h"
#include "model/radiochars.h"

#include <algorithm>

using namespace modChMem;

namespace {

// The fixture runs once for each file name given at the instantiation at the end, so every test
// here checks both shipped data files against the same expectations.
class ShippedDataFiles : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        // Every byte starts as 0x5C so that a byte the read leaves alone still shows 0x5C; the
        // last check of the first test relies on this to show that nothing below 0xC800 is
        // written.
        image.fill(0x5C);
        QString error;
        // The name is looked up under the Qt resource prefix ":/resources/", and the read error
        // text is printed when it fails; ASSERT_TRUE ends SetUp, so no test body runs against a
        // partly read image.
        ASSERT_TRUE(ReadDatFile(QStringLiteral(":/resources/") + QLatin1String(GetParam()), image, &error))
            << error.toStdString();
    }
    bool allBytes(uint32_t first, uint32_t count, uint8_t value) const
    {
        // This checks the half-open range [first, first + count); a count of 0 gives true, because
        // std::all_of is true on an empty range. The caller must keep the range inside the image.
        return std::all_of(image.begin() + first, image.begin() + first + count, [value](uint8_t b) { return b == value; });
    }

    MemoryImage image;
};

TEST_P(ShippedDataFiles, HoldNoChannelsAndTheUpperBand)
{
    // The records end at 0xC800 + 0x1000 = 0xD800, where the names begin, so the two blank ranges
    // meet and together cover 0xC800 to 0xE000.
    EXPECT_TRUE(allBytes(0xC800, 0x1000, 0xFF)) << "channel records";
    EXPECT_TRUE(allBytes(0xD800, 0x800, 0xFF)) << "channel names";
    // There are four BCD words four bytes apart from 0xE700, read as two pairs: 460'000/470'000
    // and 40'000'000/47'000'000.
    EXPECT_EQ(ReadBcdFrequency(image, 0xE700), 460'000);
    EXPECT_EQ(ReadBcdFrequency(image, 0xE704), 470'000);
    EXPECT_EQ(ReadBcdFrequency(image, 0xE708), 40'000'000);
    EXPECT_EQ(ReadBcdFrequency(image, 0xE70C), 47'000'000);
    EXPECT_EQ(image[0xE710], 0) << "model index";
    // The image keeps its 0x5C fill all the way up to 0xC800, so the read wrote nothing there.
    EXPECT_TRUE(allBytes(0, 0xC800, 0x5C)) << "a data file carries the data pages only";
}

// The defaults of the settings controls, byte by byte.
TEST_P(ShippedDataFiles, HoldTheSettingsAtTheirDefaults)
{
    // These are address and byte pairs compared one at a time; a failing pair reports its address
    // in hex.
    const struct {
        uint32_t address;
        uint8_t value;
    } defaults[] = {
        {0xEC0C, 2},   {0xEC43, 0},   {0xEC16, 0},   {0xEC42, 0},   {0xEC05, 5},   {0xEC15, 0},   {0xEC58, 10},
        {0xEC92, 0},   {0xEC41, 4},   {0xEC23, 0},   {0xEC03, 4},   {0xEC46, 2},   {0xEC4D, 0},   {0xEC14, 0},
        {0xEC4E, 3},   {0xEC1D, 3},   {0xEC13, 0},   {0xEC48, 0},   {0xEC49, 30},  {0xEC9B, 150}, {0xEC9C, 150},
        {0xEC9A, 0},   {0xEC44, 17},  {0xEC45, 15},  {0xEC93, 0},   {0xEC17, 0},   {0xEC5D, 0},   {0xE711, 0},
        {0xE712, 0},   {0xE713, 0},   {0xE714, 0},   {0xE715, 0},   {0xEC5E, 0},   {0xEC5C, 0},   {0xEC07, 4},
        {0xEC08, 1},   {0xEC09, 0},   {0xEC0A, 0},   {0xEC2D, 40},  {0xEC2E, 247}, {0xEC2F, 247}, {0xEC37, 250},
        {0xEC38, 0},   {0xEC39, 0},   {0xE146, 0},   {0xE149, 0},   {0xEC3E, 250}, {0xEC5F, 250}, {0xEC5A, 0},
        {0xEC9F, 10},  {0xEC4C, 0},   {0xEC35, 0},   {0xEC34, 0},   {0xEC31, 10},  {0xEC33, 0},   {0xEC32, 0},
        {0xEC01, 4},   {0xEC21, 7},   {0xEC55, 0},   {0xEC56, 30},  {0xECA9, 150}, {0xEC1B, 0},   {0xEC0B, 0},
        {0xEC0E, 0},   {0xEC29, 0},   {0xEC47, 0},   {0xEC50, 0},   {0xEC4B, 0},   {0xEC59, 0},   {0xEC4A, 0},
        {0xEC9D, 0},   {0xEC0F, 0},   {0xEC2B, 0},   {0xEC3A, 0},   {0xEC3D, 0},   {0xEC2C, 0},   {0xEC3F, 0},
        {0xEC5B, 0},   {0xEC60, 0},   {0xECA2, 0},   {0xECA3, 0},   {0xEC24, 0},   {0xEC25, 0},   {0xEC26, 0},
        {0xEC27, 0},   {0xEC62, 0},   {0xEC63, 0},
        // "Support All CTCSS/DCS" clear; the VOX comparator levels 1-10.
        {0xE72B, 15},  {0xE72C, 0xAA}, {0xE721, 170}, {0xE722, 160}, {0xE723, 150}, {0xE724, 140}, {0xE725, 130},
        {0xE726, 120}, {0xE727, 110},  {0xE728, 100}, {0xE729, 90},  {0xE72A, 80},
    };
    for (const auto &d : defaults)
        EXPECT_EQ(image[d.address], d.value) << std::hex << d.address;
}

TEST_P(ShippedDataFiles, HoldEmptyTextsCodesAndLists)
{
    // There are two 32-byte message fields, at 0xE610 and 0xE630, and they end at 0xE650, where
    // the FM channels begin. A code of 0x00 is stored here rather than 0xFF.
    EXPECT_TRUE(allBytes(0xE610, 64, 0x00)) << "both messages are spaces";
    EXPECT_TRUE(allBytes(0xE650, 100, 0xFF)) << "FM channels";
    EXPECT_TRUE(allBytes(0xE000, 0x100, 0xFF)) << "autodial list";
    EXPECT_TRUE(allBytes(0xE100, 0x3A, 0xFF)) << "PTT ID, ID and stun codes";
    // The numbers take 25 × 16 = 400 bytes, 0xE150 to 0xE2E0, and the names take 25 × 8 = 200
    // bytes starting at 0xE2F0.
    EXPECT_TRUE(allBytes(0xE150, 25 * 16, 0xFF)) << "phone-book numbers";
    EXPECT_TRUE(allBytes(0xE2F0, 25 * 8, 0xFF)) << "phone-book names";
    EXPECT_TRUE(allBytes(0xE400, 0x100, 0xFF)) << "two-tone list";
    EXPECT_TRUE(allBytes(0xE6E0, 6, 0xFF)) << "power-on code";
    EXPECT_TRUE(allBytes(0xE717, 6, 0xFF)) << "full-reset code";
    EXPECT_TRUE(allBytes(0xE780, 14, 0xFF)) << "read/write code";
    // The all-0x00 message fields decode to two empty texts, so the spaces are trimmed away
    // entirely.
    EXPECT_EQ(PowerOnMsgTexts(image), std::make_pair(QString(), QString()));
    // Phone-book entries are numbered from 1 up to PhoneBookEntries inclusive.
    for (int k = 1; k <= PhoneBookEntries; ++k)
        EXPECT_EQ(PhoneBookNameText(k, image), QString()) << k;
}

INSTANTIATE_TEST_SUITE_P(TemplateAndDefaults, ShippedDataFiles, ::testing::Values("rodeduv.def", "DefRadioSet.def"));

} // namespace
