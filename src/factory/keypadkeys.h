#pragma once
// The keys of the virtual key pad and the codes the radio knows them by. A side key has two
// codes, chosen by the tick box beside it; a key-pad key's code is its index + 0x20, sent three
// times.
#include <array>
#include <cstdint>
#include <string_view>

namespace modKeyPad {

struct SideKey {
    std::u16string_view caption;
    uint8_t codeClear;  // tick box clear
    uint8_t codeTicked; // tick box ticked
};

inline constexpr std::array<SideKey, 3> SideKeys{{
    {u"PTT", 0x01, 0x02},
    {u"SK1", 0x04, 0x08},
    {u"SK2", 0x10, 0x20},
}};

inline constexpr std::array<std::u16string_view, 18> KeyPadCaptions{
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
    u"\u25B2", u"\u25BC", u"Menu", u"V/M", u"Exit", u"AB", u"#", u"*",
};

inline constexpr uint8_t FirstKeyPadCode = 0x20;

// The code of side key `index` (0..2) with its tick box ticked or clear.
constexpr uint8_t SideKeyCode(int index, bool ticked)
{
    const SideKey &key = SideKeys.at(static_cast<size_t>(index));
    return ticked ? key.codeTicked : key.codeClear;
}

// The code of key-pad key `index` (0..17): "0" is 0x20, "*" 0x31.
constexpr uint8_t KeyPadCode(int index)
{
    return static_cast<uint8_t>(FirstKeyPadCode + index);
}

} // namespace modKeyPad
