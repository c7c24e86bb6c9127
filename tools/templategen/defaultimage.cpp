#include "defaultimage.h"

#include "model/settingsmap.h"

#include <algorithm>

using namespace ImageMap;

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

    // The function settings at the defaults of their controls, from the settings map; model 0.
    settingsmap::WriteDefaultSettings(image);
    image[size_t(ModelIndex.first)] = 0;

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
