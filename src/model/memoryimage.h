#pragma once
// The radio memory image: 64 pages of 1 KB mirroring the radio's memory. One array for the
// whole run, zero at start, never resized. Everything reaches it by fixed address; the
// region constants below are those addresses, so codecs loop with exactly these bounds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class QDateTime;

using MemoryImage = std::array<uint8_t, 0x10000>;

inline MemoryImage IicDat{};

namespace ImageMap {

inline constexpr int32_t PageSize = 0x400;
inline constexpr int32_t PageCount = 64;
inline constexpr int32_t LastAddress = 0xFFFF;

constexpr int32_t PageFirstAddress(int32_t page) { return page * PageSize; }

// A fixed stretch of the image. Table regions hold `count` entries of `stride` bytes,
// numbered from `firstEntry`; a plain field has one entry as wide as the region.
struct ImageRegion {
    int32_t first;
    int32_t size;
    int32_t stride = 0;
    int32_t firstEntry = 0;

    constexpr int32_t last() const { return first + size - 1; }
    constexpr int32_t count() const { return stride > 0 ? size / stride : 1; }
    constexpr bool hasEntry(int32_t n) const { return n >= firstEntry && n < firstEntry + count(); }
    // Callers keep n inside hasEntry(): an entry beyond the end would land in the next region.
    constexpr int32_t entry(int32_t n) const { return first + stride * (n - firstEntry); }
    constexpr bool contains(int32_t address) const { return address >= first && address <= last(); }
};

// Areas.
inline constexpr ImageRegion BootArea{0x0000, 0x1C00};
inline constexpr ImageRegion FlashSoftArea{0x1C00, 0xAC00};
inline constexpr ImageRegion DataArea{0xC800, 0x3400};

// Pages 50-55: channels.
inline constexpr ImageRegion ChRecord{0xC800, 4096, 16, 1};
inline constexpr ImageRegion ChName{0xD800, 2048, 8, 1};

// Page 56: code texts and phone book.
inline constexpr ImageRegion AutoMemList{0xE000, 256, 16, 0};
inline constexpr ImageRegion PttIdBotCode{0xE100, 16};
inline constexpr ImageRegion PttIdEotCode{0xE110, 16};
inline constexpr ImageRegion IdCode{0xE120, 10};
inline constexpr ImageRegion StunCode{0xE130, 10};
inline constexpr ImageRegion StunGroupCode{0xE146, 1};
inline constexpr ImageRegion StunType{0xE149, 1};
inline constexpr ImageRegion PhoneBookCallId{0xE150, 400, 16, 1};
inline constexpr ImageRegion PhoneBookName{0xE2F0, 200, 8, 1};

// Page 57: lists, texts and radio-wide values.
inline constexpr ImageRegion TwoToneList{0xE400, 256, 8, 1};
inline constexpr ImageRegion TwoToneDtmfVol{0xE602, 1};
inline constexpr ImageRegion Message1{0xE610, 32};
inline constexpr ImageRegion Message2{0xE630, 32};
inline constexpr ImageRegion RadioChList{0xE650, 100, 4, 1};
inline constexpr ImageRegion ProgramTime{0xE6CB, 5};
inline constexpr ImageRegion PowerOnMsgA{0xE6D0, 6};
inline constexpr ImageRegion PowerOnMsgB{0xE6D7, 6};
inline constexpr ImageRegion PowerOnCode{0xE6E0, 6};
inline constexpr ImageRegion FreBand{0xE700, 16, 4, 0};
inline constexpr ImageRegion ModelIndex{0xE710, 1};
inline constexpr ImageRegion AlarmSet{0xE711, 5};
inline constexpr ImageRegion FullResetCode{0xE717, 6};
inline constexpr ImageRegion VoxCmpDat{0xE721, 10, 1, 1};
inline constexpr ImageRegion AllCtdcsFlag{0xE72B, 2};
inline constexpr ImageRegion VolumeDat{0xE730, 11, 1, 0};
inline constexpr ImageRegion VolumeIic{0xE73B, 1};
inline constexpr ImageRegion RdWrCode{0xE780, 12};
// An empty read/write code is 0xFF in these 14 bytes, two more than the code itself.
inline constexpr ImageRegion RdWrCodeBlank{0xE780, 14};

// Page 58: factory adjust data.
inline constexpr ImageRegion AdjDat{0xE800, 0x400};
inline constexpr ImageRegion DevPara{0xE800, 12};
inline constexpr ImageRegion RxResp42H43H{0xE817, 4};
inline constexpr ImageRegion RfGains{0xE81B, 2};
inline constexpr ImageRegion SqlCaclFlag{0xE81E, 1};
inline constexpr ImageRegion SqlThreshold{0xE820, 18, 1, 0};
inline constexpr ImageRegion Reg5A{0xE832, 2};
inline constexpr ImageRegion SoftMute{0xE840, 1};
inline constexpr ImageRegion Reg34H{0xE841, 2};
inline constexpr ImageRegion SwitchWordA{0xE843, 2};
inline constexpr ImageRegion SwitchWordB{0xE845, 2};
inline constexpr ImageRegion Reg65H{0xE847, 4, 2, 0};
inline constexpr ImageRegion RxVoiceGain{0xE84B, 1};
inline constexpr ImageRegion BpsHlPara{0xE890, 1};
inline constexpr ImageRegion PwrOutput{0xE900, 3, 1, 0};
inline constexpr ImageRegion BatVoltPara{0xE907, 17, 1, 0};
inline constexpr ImageRegion TimeTone{0xE92B, 4};
inline constexpr ImageRegion AdjFixTbl{0xE951, 10};
inline constexpr ImageRegion FreBandFlag{0xE95D, 3, 1, 0};
inline constexpr ImageRegion FreBandCopy{0xE960, 16};
inline constexpr ImageRegion CompanNameIdx{0xEA0A, 1};
// Row r (from 1) of the factory menu grid; the grid's row count bounds it.
inline constexpr int32_t MenuMapRow1 = 0xEA80;
inline constexpr ImageRegion SetBackup{0xEB00, 255};
inline constexpr ImageRegion SetBackupSum{0xEBFF, 1};

// Page 59: the radio's function settings (0xEC00-0xECA9 used).
inline constexpr ImageRegion RadioSet{0xEC00, 0x400};
inline constexpr int32_t RadioSetUsedEnd = 0xECA9;
inline constexpr int32_t BacklightSet0 = 0xEC08;
inline constexpr int32_t MenuShowTime = 0xEC58;
inline constexpr int32_t RadioSetForced99 = 0xEC99;
inline constexpr int32_t RadioSetFlagsA0 = 0xECA0;
inline constexpr int32_t CrystalSet = 0xECA2;

// Page 62: power and squelch tables.
inline constexpr ImageRegion AdjTbl{0xF800, 0x400};
inline constexpr ImageRegion PwrAdjTbl{0xF800, 51, 1, 0};
inline constexpr ImageRegion PwrAdjSum{0xF833, 2};
inline constexpr ImageRegion SqlWideTbl{0xF840, 31, 1, 0};
inline constexpr ImageRegion SqlNarrowTbl{0xF860, 31, 1, 0};

// Outside the data area.
inline constexpr ImageRegion BootCompare{0x0000, 0x1800};
inline constexpr ImageRegion SoftIdCode{0x1C20, 5};

// The data file's payload: pages 50-59, then page 62.
inline constexpr ImageRegion DatFilePart1{0xC800, 0x2800};
inline constexpr ImageRegion DatFilePart2{0xF800, 0x400};
inline constexpr int32_t DatFileAreaSize = DatFilePart1.size + DatFilePart2.size;

// Image address of payload index i (0 to DatFileAreaSize - 1).
constexpr int32_t DatFileAreaAddress(int32_t i)
{
    return i < DatFilePart1.size ? DatFilePart1.first + i : DatFilePart2.first + (i - DatFilePart1.size);
}

} // namespace ImageMap

// Page sets of the radio transfers. Page 58 is re-read from the radio before every Write.
inline constexpr std::array<int32_t, 9> UserRdPages{50, 51, 52, 53, 54, 55, 56, 57, 59};
inline constexpr std::array<int32_t, 10> UserWrPages{50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
inline constexpr std::array<int32_t, 11> AdjRdWrPages{50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 62};
inline constexpr auto FlashSoftPages = [] {
    std::array<int32_t, 43> pages{};
    for (int32_t i = 0; i < 43; ++i)
        pages[static_cast<size_t>(i)] = 7 + i;
    return pages;
}();

// One byte at an address; an address outside 0x0000-0xFFFF is refused and changes nothing.
std::optional<uint8_t> ReadImageByte(int32_t address, const MemoryImage &image = IicDat);
bool WriteImageByte(int32_t address, uint8_t value, MemoryImage &image = IicDat);

// The data pages that a firmware or HEX load overwrites, kept before the load and put back
// after it by the 0xE907 rule (RestoreAfterLoad).
struct KeptDataPages {
    std::array<uint8_t, 0x2000> channelsAndTexts{}; // 0xC800-0xE7FF, pages 50-57
    std::array<uint8_t, 0x400> radioSet{};          // 0xEC00-0xEFFF, page 59
    std::array<uint8_t, 0x400> adjDat{};            // 0xE800-0xEBFF, page 58
    std::array<uint8_t, 0x400> adjTbl{};            // 0xF800-0xFBFF, page 62
};

KeptDataPages KeepDataPages(const MemoryImage &image = IicDat);
// Pages 50-57 and 59 always come back. Pages 58 and 62 come back only when the byte at 0xE907,
// as the load left it, is above 0x20; otherwise the loaded adjust data stays. Returns whether
// pages 58 and 62 were put back.
bool RestoreAfterLoad(const KeptDataPages &kept, MemoryImage &image = IicDat);

// The fixed setting bytes that a Write from the communication dialog forces before sending:
// menu show time, backlight, 0xEC99, bit 1 of 0xECA0 and the fixed adjust table.
void ForceWriteBytes(MemoryImage &image = IicDat);
// The programming stamp of that Write: year - 2000, month, day, hour, minute as plain bytes,
// only when the year is 2010 or later. Returns whether it stamped.
bool StampProgramTime(const QDateTime &now, MemoryImage &image = IicDat);
// Every Write copies the band limits into page 58 before re-reading that page.
void CopyFreBandToCopy(MemoryImage &image = IicDat);
// The band limits and the model index (0xE700-0xE710), which a template reload keeps: the
// band the user chose survives File > New.
using BandAndModelBytes = std::array<uint8_t, ImageMap::FreBand.size + ImageMap::ModelIndex.size>;
BandAndModelBytes TakeBandAndModel(const MemoryImage &image = IicDat);
void PutBandAndModel(const BandAndModelBytes &kept, MemoryImage &image = IicDat);

// Copies 0xEC00-0xECFE to 0xEB00-0xEBFE and stores (0x69 + their sum) mod 256 at 0xEBFF.
uint8_t RefreshSetBackup(MemoryImage &image = IicDat);
// (0x5A5A + the 51 power levels) mod 65536, stored low byte first at 0xF833.
uint16_t RefreshPwrAdjSum(MemoryImage &image = IicDat);
