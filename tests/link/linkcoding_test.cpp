// Page coding against the simulated radio's independent codec: what we send, the radio decodes
// to the plain page; what the radio sends, we decode to the plain page. For every key index.
#include "linkfixture.h"

#include "radiosim/shippedkeys.h"

#include <random>

using namespace linktest;

namespace {

using LinkCoding = LinkFixture;

TEST_F(LinkCoding, PagesRoundTripThroughTheRadioForEveryKeyIndex)
{
    const radiosim::KeyMaterial &km = radiosim::testing::shippedKeys();

    // Every byte value at every position class, plus a stretch of random bytes.
    std::array<uint8_t, modEncode::PageSize> plain{};
    std::mt19937 rng(7);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = i < 512 ? static_cast<uint8_t>(i * 3 + i / 256) : static_cast<uint8_t>(rng());

    std::array<uint8_t, modEncode::PageSize> coded{};
    std::array<uint8_t, modEncode::PageSize> decoded{};
    for (int r = 0; r < 256; ++r) {
        SCOPED_TRACE(r);
        const auto key = static_cast<uint8_t>(r);
        modEncode::EncodePage(plain, key, coded);
        const radiosim::Bytes atRadio = radiosim::decodeWrittenPage(km, coded, key);
        ASSERT_TRUE(std::equal(atRadio.begin(), atRadio.end(), plain.begin())) << "written page";

        const radiosim::Bytes fromRadio = radiosim::encodeReadPage(km, plain, key);
        std::copy(fromRadio.begin(), fromRadio.end(), coded.begin());
        modEncode::DecodePage(coded, key, decoded);
        ASSERT_EQ(decoded, plain) << "read page";
    }
}

} // namespace
