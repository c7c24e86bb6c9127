#pragma once
#include "tools/radiosim/radiocodec.h"

#include <gtest/gtest.h>

namespace radiosim::testing {

inline std::string shippedKeyPath() { return RADIO_SOURCE_DIR "/resources/keymaterial.txt"; }

// The key file the application ships; its literal bytes appear in the tests' expectations.
inline const KeyMaterial &shippedKeys()
{
    static const KeyMaterial km = [] {
        std::string why;
        std::optional<KeyMaterial> loaded = loadKeyMaterial(shippedKeyPath(), &why);
        if (!loaded)
            ADD_FAILURE() << why;
        return loaded.value_or(KeyMaterial{});
    }();
    return km;
}

inline Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// A page whose bytes differ from their neighbours and from their position.
inline Bytes samplePage(uint8_t seed)
{
    Bytes page(PageSize);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>(i * 7 + seed + (i >> 8));
    return page;
}

} // namespace radiosim::testing
