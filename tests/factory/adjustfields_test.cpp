// The adjust fields: every control's store and display over images of all zeros and all ones,
// and the vectors of the register editors.
#include "factory/adjustfields.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

using namespace modAdjust;

namespace {

// Each test builds its own images with this helper, so no store in one test can leave bits behind
// for another.
std::unique_ptr<MemoryImage> FilledImage(uint8_t fill)
{
    auto image = std::make_unique<MemoryImage>();
    image->fill(fill);
    return image;
}

std::string Name(const AdjField &f)
{
    // Fields with an index are named like "cboReg5A(2)". A negative index marks a control with no
    // index and gives the bare control name.
    return std::string(f.control) + (f.index >= 0 ? "(" + std::to_string(f.index) + ")" : std::string());
}

} // namespace

// Runs the whole table twice: over 0x00, where a stray set bit shows, and over 0xFF, where a stray
// cleared bit shows.
TEST(AdjFields, EveryPositionStoresOnlyItsOwnBitsAndShowsBack)
{
    // One working image serves every store: after each, the field's own bits are put back as the
    // fill had them, and what is left must equal the fill image byte for byte.
    for (const uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
        const auto before = FilledImage(fill);
        auto image = FilledImage(fill);
        for (const AdjField &field : AdjFieldTable()) {
            std::vector<ByteMask> own;
            // Only entries with an address of 0 or more are kept. The restore below indexes the
            // image with each kept address.
            for (const ByteMask &m : field.touches())
                if (m.address >= 0)
                    own.push_back(m);
            // Valid positions run from 0 to positions - 1. Each must store, then show back as the
            // same position before its bits are restored.
            for (int p = 0; p < field.positions; ++p) {
                ASSERT_TRUE(StoreField(field, p, *image)) << Name(field);
                EXPECT_EQ(ShowField(field, *image), p) << Name(field) << " position " << p << " over " << int(fill);
                for (const ByteMask &m : own) {
                    uint8_t &byte = (*image)[static_cast<size_t>(m.address)];
                    // Keeps the byte's bits outside the mask and takes the masked bits from the
                    // fill. For example, with mask 0x0F, working byte 0x3A and fill 0xFF, the
                    // result is (0x3A & 0xF0) | 0x0F = 0x3F.
                    byte = static_cast<uint8_t>((byte & ~m.mask) | ((*before)[static_cast<size_t>(m.address)] & m.mask));
                }
                // No bit outside the field's bytes and bits moved.
                if (*image != *before) {
                    // std::mismatch gives the first differing byte, so the message names the
                    // lowest changed address.
                    const auto changed = std::mismatch(image->begin(), image->end(), before->begin()).first - image->begin();
                    // After reporting, the image is reset to the fill so that the next position
                    // starts clean.
                    ADD_FAILURE() << Name(field) << " position " << p << " changed 0x" << std::hex << changed;
                    *image = *before;
                }
            }
        }
    }
}

// Stores just outside the range, at -1 and at positions, must return false and leave a 0x5A-filled
// image untouched.
TEST(AdjFields, PositionsOutsideTheListWriteNothing)
{
    for (const AdjField &field : AdjFieldTable()) {
        auto image = FilledImage(0x5A);
        EXPECT_FALSE(StoreField(field, -1, *image)) << Name(field);
        EXPECT_FALSE(StoreField(field, field.positions, *image)) << Name(field);
        EXPECT_EQ(*image, *FilledImage(0x5A)) << Name(field);
    }
}

TEST(AdjFields, EveryImageByteShowsAPositionInsideItsListOrNone)
{
    // All 256 fill values are tried. ShowField must answer -1 for no match, or a valid position,
    // for every field and every byte.
    for (int b = 0; b < 256; ++b) {
        const auto image = FilledImage(static_cast<uint8_t>(b));
        for (const AdjField &field : AdjFieldTable()) {
            const int shown = ShowField(field, *image);
            EXPECT_GE(shown, -1) << Name(field);
            EXPECT_LT(shown, field.positions) << Name(field) << " byte " << b;
        }
    }
}

TEST(AdjFields, RegisterVectors)
{
    // Each case applies its stores in order to one all-zero image, then checks only the listed
    // bytes; other bytes are not looked at.
    struct Case {
        const char *what;
        std::vector<std::tuple<std::string_view, int, int>> stores; // control, index, position
        std::vector<std::pair<int32_t, uint8_t>> expect;             // address, byte
    };
    // In the first case, five 3-bit fields of 7,0,0,0,7 make the 16-bit word 0x7007. It is stored
    // low byte first: 0x07 at 0xE832 and 0x70 at 0xE833.
    const std::vector<Case> cases{
        {"Reg5A 7,0,0,0,7 gives 0x7007",
         {{"cboReg5A", 0, 7}, {"cboReg5A", 1, 0}, {"cboReg5A", 2, 0}, {"cboReg5A", 3, 0}, {"cboReg5A", 4, 7}},
         {{0xE832, 0x07}, {0xE833, 0x70}}},
        {"threshold pair 127 then 5", {{"cboSqlThreshold", 1, 127}, {"cboSqlThreshold", 0, 5}}, {{0xE820, 0x85}, {0xE821, 63}}},
        {"odd threshold 2 clears bit 7 of the low byte", {{"cboSqlThreshold", 1, 2}}, {{0xE821, 1}}},
        {"PGA 21", {{"cboPgaGain0AH", -1, 21}}, {{0xE81B, 0x80}, {0xE81C, 0x50}}},
        {"PGA 3", {{"cboPgaGain0AH", -1, 3}}, {{0xE81B, 0x00}, {0xE81C, 0x30}}},
        {"Dig_Gain 31", {{"cboReg34_Dig_Gain", -1, 31}}, {{0xE841, 0xE0}, {0xE842, 0x03}}},
        {"Dig_Gain 8", {{"cboReg34_Dig_Gain", -1, 8}}, {{0xE841, 0x00}, {0xE842, 0x01}}},
        {"smart oscillator off", {{"chkOffMindBaseCry", -1, 1}}, {{0xE843, 0x00}, {0xE844, 0x00}}},
        {"smart oscillator on", {{"chkOffMindBaseCry", -1, 0}}, {{0xE843, 0x28}, {0xE844, 0x2A}}},
        {"AFC off and on", {{"chkOffAfcFunc", -1, 1}}, {{0xE845, 0x20}, {0xE846, 0x73}}},
        {"wide squelch step of 134-174", {{"cboSqlWide", 25, 9}}, {{0xF859, 9}}},
        {"narrow squelch difference of 400-520", {{"cboSqlNarrow", 30, 7}}, {{0xF87E, 7}}},
        {"squelch calculation box 7 alone", {{"chkEnableSqlCacl", 7, 1}}, {{0xE81E, 0x80}}},
        {"receive voice gain 0 and 127", {{"cboVoiceGainRx41H", -1, 0}}, {{0xE84B, 128}}},
        {"receive voice gain 127", {{"cboVoiceGainRx41H", -1, 127}}, {{0xE84B, 255}}},
        {"deviation bar then selector", {{"hscNarrowDev200260", 1, 31}, {"cboCdVoiSub", 3, 7}}, {{0xE807, 0xFF}}},
        {"26.0MHz crystal", {{"cboCryFre", -1, 3}}, {{0xECA2, 0xC0}}},
        {"VHF in range 0 is its own band", {{"cboFreBand", 0, 0}}, {{0xE95D, 255}}},
        {"VHF in range 1 is the other band", {{"cboFreBand", 1, 0}}, {{0xE95E, 150}}},
        {"UHF in range 2", {{"cboFreBand", 2, 1}}, {{0xE95F, 255}}},
        {"high speed ticked and cleared", {{"chkBpsHlPara", -1, 1}}, {{0xE890, 0}}},
        {"high speed cleared", {{"chkBpsHlPara", -1, 0}}, {{0xE890, 150}}},
    };
    for (const Case &c : cases) {
        auto image = std::make_unique<MemoryImage>();
        // This is the only case that starts from a nonzero byte. 0xE807 holds 0x40 before the bar
        // and the selector are stored.
        if (std::string_view(c.what) == "deviation bar then selector")
            (*image)[0xE807] = 0x40;
        // A failed store ends the whole test, not just the case, because ASSERT returns from the
        // test body.
        for (const auto &[control, index, position] : c.stores)
            ASSERT_TRUE(StoreField(AdjFieldOf(control, index), position, *image)) << c.what;
        for (const auto &[address, byte] : c.expect)
            EXPECT_EQ((*image)[static_cast<size_t>(address)], byte) << c.what << " at " << std::hex << address;
    }
}

TEST(AdjFields, ClickedBoxAndListKeepTheOtherSwitchesAndCounts)
{
    // Only the clicked control's bits are stored, whatever the other controls show.
    auto image = FilledImage(0);
    (*image)[0xE81E] = 0x15;
    // Ticking box 7 sets bit 7 only. 0x15 becomes 0x95, and the bits of the other boxes stay as
    // they were.
    ASSERT_TRUE(StoreField(AdjFieldOf("chkEnableSqlCacl", 7), 1, *image));
    EXPECT_EQ((*image)[0xE81E], 0x95);
    (*image)[0xE832] = 0xFF;
    (*image)[0xE833] = 0x7F;
    ASSERT_TRUE(StoreField(AdjFieldOf("cboReg5A", 2), 0, *image));
    // The two bytes form the word 0x7FFF. Storing 0 at index 2 clears bits 6 to 8, since 7 << 6 is
    // 0x1C0, which gives 0x7E3F; the other four counts are kept.
    EXPECT_EQ((*image)[0xE832] | ((*image)[0xE833] << 8), 0x7FFF & ~(7 << 6));
}

TEST(AdjFields, DisplayOfTheShownVectors)
{
    auto image = FilledImage(0);
    auto &im = *image;
    // A word of 0x7FFF sets every bit of the five 3-bit fields, so each index shows 7.
    im[0xE833] = 0x7F;
    im[0xE832] = 0xFF;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(ShowField(AdjFieldOf("cboReg5A", k), im), 7);
    im[0xE820] = 0x85;
    im[0xE821] = 0x2A;
    EXPECT_EQ(ShowField(AdjFieldOf("cboSqlThreshold", 0), im), 5);
    EXPECT_EQ(ShowField(AdjFieldOf("cboSqlThreshold", 1), im), 85);
    // The same two bytes are read by two controls, cboPgaGain0AH and cboGainTx44H, and each shows
    // its own value, 19 and 15.
    im[0xE81B] = 0x80;
    im[0xE81C] = 0x3F;
    EXPECT_EQ(ShowField(AdjFieldOf("cboPgaGain0AH"), im), 19);
    EXPECT_EQ(ShowField(AdjFieldOf("cboGainTx44H"), im), 15);
    im[0xE95D] = 150;
    im[0xE95E] = 150;
    EXPECT_EQ(ShowField(AdjFieldOf("cboFreBand", 0), im), 1); // UHF
    EXPECT_EQ(ShowField(AdjFieldOf("cboFreBand", 1), im), 0); // VHF
    im[0xEA0A] = 255;
    // A byte with no matching entry shows -1 rather than a position.
    EXPECT_EQ(ShowField(AdjFieldOf("cboCompanName"), im), -1);
    im[0xE900] = 9;
    EXPECT_EQ(ShowField(AdjFieldOf("cboRda1846SPwrOutput", 0), im), -1);
}

TEST(AdjFields, PowerTableSumAndMenuChoices)
{
    auto image = FilledImage(0);
    // Storing any list also rewrites the two sum bytes at 0xF833 and 0xF834.
    StorePwrAdj(0, 0, *image);
    EXPECT_EQ((*image)[0xF833], 0x5A);
    EXPECT_EQ((*image)[0xF834], 0x5A);
    for (int i = 0; i < PwrAdjListCount; ++i)
        StorePwrAdj(i, 255, *image);
    EXPECT_EQ((*image)[0xF833], 0x27);
    EXPECT_EQ((*image)[0xF834], 0x8D);
    StorePwrAdj(14, 100, *image);
    EXPECT_EQ((*image)[0xF80E], 100);
    // List 14 drops from 255 to 100, and the 16-bit sum drops by the same 155.
    EXPECT_EQ((*image)[0xF833] | ((*image)[0xF834] << 8), 0x8D27 - 155);
    // An index with no list must leave the sum as it was.
    StorePwrAdj(51, 1, *image); // no such list
    EXPECT_EQ((*image)[0xF833] | ((*image)[0xF834] << 8), 0x8D27 - 155);

    // Row r is stored at 0xEA80 + r - 1, so row 40 lands at 0xEAA7. Choice 3 stores 2, and choices
    // 0 and -1 both store 0xFF.
    StoreMenuChoice(1, 0, *image);
    EXPECT_EQ((*image)[0xEA80], 0xFF);
    StoreMenuChoice(2, 3, *image);
    EXPECT_EQ((*image)[0xEA81], 2);
    StoreMenuChoice(40, -1, *image);
    EXPECT_EQ((*image)[0xEAA7], 0xFF);
    (*image)[0xEAA8] = 7;
    // Row 41 lies past the grid, so the 7 put at 0xEAA8 must survive.
    StoreMenuChoice(41, 1, *image); // past the grid's rows
    EXPECT_EQ((*image)[0xEAA8], 7);
}

TEST(AdjFields, DefaultButtonsWriteTheRegisterDefaults)
{
    auto image = FilledImage(0xFF);
    // Starting from all-0xFF bytes proves that the default writes both bytes in full.
    StoreReg34HDefault(*image);
    EXPECT_EQ((*image)[0xE841] | ((*image)[0xE842] << 8), 0x2986);
    // Only the low bits change, 0x86 to 0x83, and the rest of the default stays.
    ASSERT_TRUE(StoreField(AdjFieldOf("cboReg34_Agc_Thd"), 3, *image));
    EXPECT_EQ((*image)[0xE841] | ((*image)[0xE842] << 8), 0x2983);
    // Three registers are checked: two 16-bit words and the single byte at 0xE84B.
    StoreReg65HDefault(*image);
    EXPECT_EQ((*image)[0xE847] | ((*image)[0xE848] << 8), 0x248A);
    EXPECT_EQ((*image)[0xE849] | ((*image)[0xE84A] << 8), 0x2494);
    EXPECT_EQ((*image)[0xE84B], 0xFF);
}
