#include "defaultimage.h"

#include <algorithm>
#include <iterator>

using namespace ImageMap;

// Bounded bytes take their control's default; unbounded lists, switches and bit bytes 0.
const DefaultSetting DefaultSettings[] = {
    // Page 56: stun group and type.
    {0xE146, 0},   {0xE149, 0},
    // Page 57: alarm settings, VOX comparator levels 1-10, all CTCSS/DCS off, model 0.
    {0xE710, 0},   {0xE711, 0},   {0xE712, 0},   {0xE713, 0},   {0xE714, 0},   {0xE715, 0},
    {0xE721, 170}, {0xE722, 160}, {0xE723, 150}, {0xE724, 140}, {0xE725, 130}, {0xE726, 120},
    {0xE727, 110}, {0xE728, 100}, {0xE729, 90},  {0xE72A, 80},  {0xE72B, 0x0F}, {0xE72C, 0xAA},
    // Page 59: the function settings.
    {0xEC01, 4},   {0xEC03, 4},   {0xEC05, 5},   {0xEC07, 4},   {0xEC08, 1},   {0xEC09, 0},
    {0xEC0A, 0},   {0xEC0B, 0},   {0xEC0C, 2},   {0xEC0E, 0},   {0xEC0F, 0},   {0xEC13, 0},
    {0xEC14, 0},   {0xEC15, 0},   {0xEC16, 0},   {0xEC17, 0},   {0xEC1B, 0},   {0xEC1D, 3},
    {0xEC21, 7},   {0xEC23, 0},   {0xEC24, 0},   {0xEC25, 0},   {0xEC26, 0},   {0xEC27, 0},
    {0xEC29, 0},   {0xEC2B, 0},   {0xEC2C, 0},   {0xEC2D, 40},  {0xEC2E, 247}, {0xEC2F, 247},
    {0xEC31, 10},  {0xEC32, 0},   {0xEC33, 0},   {0xEC34, 0},   {0xEC35, 0},   {0xEC37, 250},
    {0xEC38, 0},   {0xEC39, 0},   {0xEC3A, 0},   {0xEC3D, 0},   {0xEC3E, 250}, {0xEC3F, 0},
    {0xEC41, 4},   {0xEC42, 0},   {0xEC43, 0},   {0xEC44, 17},  {0xEC45, 15},  {0xEC46, 2},
    {0xEC47, 0},   {0xEC48, 0},   {0xEC49, 30},  {0xEC4A, 0},   {0xEC4B, 0},   {0xEC4C, 0},
    {0xEC4D, 0},   {0xEC4E, 3},   {0xEC50, 0},   {0xEC55, 0},   {0xEC56, 30},  {0xEC58, 10},
    {0xEC59, 0},   {0xEC5A, 0},   {0xEC5B, 0},   {0xEC5C, 0},   {0xEC5D, 0},   {0xEC5E, 0},
    {0xEC5F, 250}, {0xEC60, 0},   {0xEC62, 0},   {0xEC63, 0},   {0xEC92, 0},   {0xEC93, 0},
    {0xEC98, 0},   {0xEC9A, 0},   {0xEC9B, 150}, {0xEC9C, 150}, {0xEC9D, 0},   {0xEC9F, 10},
    {0xECA2, 0},   {0xECA3, 0},   {0xECA5, 0},   {0xECA9, 150},
};
const size_t DefaultSettingCount = std::size(DefaultSettings);

namespace {

void fill(MemoryImage &image, const ImageRegion &region, uint8_t value)
{
    std::fill_n(image.begin() + region.first, region.size, value);
}

// Eight BCD digits of a frequency in 10 Hz units, the first digit pair at the highest address.
void putFrequency(MemoryImage &image, int32_t address, int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        const int pair = value % 100;
        value /= 100;
        image[size_t(address + i)] = uint8_t((pair / 10) << 4 | (pair % 10));
    }
}

void putWord(MemoryImage &image, int32_t address, uint16_t word)
{
    image[size_t(address)] = uint8_t(word & 0xFF);
    image[size_t(address) + 1] = uint8_t(word >> 8);
}

} // namespace

MemoryImage DefaultImage()
{
    MemoryImage image{};
    // Erased flash everywhere in the data area: no channels, names, codes, tones or FM entries.
    fill(image, DatFilePart1, 0xFF);
    fill(image, DatFilePart2, 0xFF);

    // The two messages are wide texts, filled with the space code 0.
    fill(image, Message1, 0x00);
    fill(image, Message2, 0x00);
    fill(image, TwoToneDtmfVol, 0x00);
    fill(image, ProgramTime, 0x00);

    // Band A is the placeholder band, band B the 400-470 MHz band the channel window starts on.
    putFrequency(image, FreBand.entry(0), 460'000);
    putFrequency(image, FreBand.entry(1), 470'000);
    putFrequency(image, FreBand.entry(2), 40'000'000);
    putFrequency(image, FreBand.entry(3), 47'000'000);

    for (const DefaultSetting &setting : DefaultSettings)
        image[setting.address] = setting.value;

    // The register defaults of the adjust page; the radio's own page 58 replaces it at a Write.
    putWord(image, Reg34H.first, 0x2986);
    putWord(image, Reg65H.entry(0), 0x248A);
    putWord(image, Reg65H.entry(1), 0x2494);
    image[size_t(RxVoiceGain.first)] = 142;
    image[size_t(BpsHlPara.first)] = 150;
    fill(image, PwrOutput, 15);

    // The power table is erased; its sum still has to match it.
    RefreshPwrAdjSum(image);
    return image;
}
