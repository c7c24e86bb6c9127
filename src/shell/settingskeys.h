#pragma once
// Every key of the settings file "tarnbex.def" that the program reads or writes by name, with
// the default a reader passes and the read buffer (a value keeps at most bufferLength - 1
// characters). Callers use the named entries with the helpers of settingsfile.h; the channel-grid
// layout keys of [ChInfo] are numbered per language and read one by one by their reader.
#include <array>
#include <cstdint>
#include <string_view>

struct SettingsKey {
    std::u16string_view section;
    std::u16string_view key;
    std::u16string_view defaultValue;
    int32_t bufferLength;
};

namespace SettingsKeys {
// [Config]
inline constexpr SettingsKey Com{u"Config", u"COM", u"1", 9};
inline constexpr SettingsKey Tm{u"Config", u"Tm", u"0", 9};
// Written by the auto-write window's interval box and read by nothing; the default is the
// interval the box starts with.
inline constexpr SettingsKey AutoWrInterval{u"Config", u"AutoWrInterval", u"3000", 9};

// [Setting]
// FirRun is read with "2" at start-up and with "1" inside the language detection.
inline constexpr SettingsKey FirRun{u"Setting", u"FirRun", u"2", 3};
inline constexpr SettingsKey FirRunInLanguageDetection{u"Setting", u"FirRun", u"1", 3};
inline constexpr SettingsKey Language{u"Setting", u"Language", u"2", 9};
inline constexpr SettingsKey EngFont{u"Setting", u"EngFont", u"Times New Roman", 30};
inline constexpr SettingsKey ChsFont{u"Setting", u"ChsFont", u"\u5B8B\u4F53", 30};
// The colour of emptied channel-grid cells, as the decimal number its users convert: white, as
// in the shipped settings file.
inline constexpr SettingsKey DefColor{u"Setting", u"DefColor", u"16777215", 30};
inline constexpr SettingsKey FreBandFre0{u"Setting", u"FreBandFre0", u"136.00000", 15};
inline constexpr SettingsKey FreBandFre1{u"Setting", u"FreBandFre1", u"174.00000", 15};
inline constexpr SettingsKey FreBandFre2{u"Setting", u"FreBandFre2", u"400.00000", 15};
inline constexpr SettingsKey FreBandFre3{u"Setting", u"FreBandFre3", u"470.00000", 15};
inline constexpr SettingsKey ChannelLock{u"Setting", u"ChannelLock", u"ShowNo", 15};
inline constexpr SettingsKey VolumeMode{u"Setting", u"VolumeMode", u"0", 30};

// [Soft], all read as numbers through GetIniInt
inline constexpr SettingsKey Update{u"Soft", u"Update", u"1", 5};
inline constexpr SettingsKey ModelSelect{u"Soft", u"ModelSelect", u"0", 10};
inline constexpr SettingsKey SoftFileAddr{u"Soft", u"SoftFileAddr", u"0", 200};

// The four band limits in box order, for the loops that read or write them together.
inline constexpr std::array<SettingsKey, 4> FreBandFre{FreBandFre0, FreBandFre1, FreBandFre2, FreBandFre3};

// Section of the channel-grid layout.
inline constexpr std::u16string_view ChInfoSection = u"ChInfo";
} // namespace SettingsKeys
