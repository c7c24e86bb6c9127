// Every editor of the more-adjust window, and the crystal and radio options of the adjust window,
// against a table written out by hand from the register and table definitions: the address,
// the bits and the number of entries of each control. The program's own field table is not read
// here, so a wrong or swapped row in it shows as a failure.
#include "adjwindowsfixture.h"

#include "model/imagedifference.h"

#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/hscrollbar.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// How a control's position sits in the image.
enum class Field : uint8_t {
    Bits,          // the position in `width` bits from `shift` of the byte, or of the word (low byte first)
    PlusHalf,      // the whole byte holds the position + 128
    SplitGain,     // bit 4 in 0xE81B bit 7, bits 3-0 in 0xE81C bits 7-4
    HighThreshold, // bits 13-7 of the word; the store writes the high byte whole (bits 15-14 become 0)
    SwitchWord,    // a box: ticked writes the word `ticked`, clear the word `clear`
};

enum class Window : uint8_t { More, Adjust };

struct ControlRow {
    const char *control;
    int index; // -1 for a single control
    Field field;
    uint16_t address;
    bool word;
    uint8_t shift;
    uint8_t width;
    int entries; // list entries, bar maximum + 1, or 2 for a box
    uint16_t ticked = 0;
    uint16_t clear = 0;
    Window window = Window::More;
};

std::vector<ControlRow> BuildRows()
{
    using enum Field;
    std::vector<ControlRow> r{
        {"cboCryFre", -1, Bits, 0xECA2, false, 6, 2, 4, 0, 0, Window::Adjust},
        {"chkRadioFre", -1, Bits, 0xECA2, false, 1, 1, 2, 0, 0, Window::Adjust},
        {"chkOffMindBaseCry", -1, SwitchWord, 0xE843, true, 0, 16, 2, 0x0000, 0x2A28},
        {"chkOffAfcFunc", -1, SwitchWord, 0xE845, true, 0, 16, 2, 0x7320, 0x5320},
        {"chkReg34_Interval_Dr", -1, Bits, 0xE841, true, 15, 1, 2},
        {"chkReg34_Tone_Step_Dr", -1, Bits, 0xE841, true, 14, 1, 2},
        {"chkReg34_Limit_Sel", -1, Bits, 0xE841, true, 13, 1, 2},
        {"cboReg34_Over_Th_Sel", -1, Bits, 0xE841, true, 10, 3, 8},
        {"cboReg34_Dig_Gain", -1, Bits, 0xE841, true, 5, 5, 32},
        {"cboReg34_Agc_Thd", -1, Bits, 0xE841, true, 0, 5, 32},
        {"cboReg65H_Weak_Wide", -1, Bits, 0xE847, true, 12, 3, 8},
        {"cboReg65H_Strong_Wide", -1, Bits, 0xE847, true, 9, 3, 8},
        {"cboReg65H_Weak_Narr", -1, Bits, 0xE849, true, 12, 3, 8},
        {"cboReg65H_Strong_Narr", -1, Bits, 0xE849, true, 9, 3, 8},
        {"chkSoftMute", -1, Bits, 0xE840, false, 3, 1, 2},
        {"cboMuteTime", -1, Bits, 0xE840, false, 4, 4, 16},
        {"cboSoftMuteGain", -1, Bits, 0xE840, false, 0, 3, 8},
        {"cboPgaGain0AH", -1, SplitGain, 0xE81B, false, 0, 5, 32},
        {"cboGainTx44H", -1, Bits, 0xE81C, false, 0, 4, 16},
        {"cboVoiceGainTx41H", -1, Bits, 0xE81B, false, 0, 7, 128},
        {"cboVoiceGainRx41H", -1, PlusHalf, 0xE84B, false, 0, 8, 128},
        {"cboRxResp42L", -1, Bits, 0xE817, false, 0, 8, 256},
        {"cboRxResp42H", -1, Bits, 0xE818, false, 0, 8, 256},
        {"cboRxResp43L", -1, Bits, 0xE819, false, 0, 8, 256},
        {"cboRxResp43H", -1, Bits, 0xE81A, false, 0, 8, 256},
    };
    // Deviation: per band and bandwidth, bar 0 is the even byte, bar 1 bits 4-0 of the odd byte
    // and the list beside it bits 7-5.
    const char *bars[] = {"hscWideDev134174",   "hscNarrowDev134174", "hscWideDev200260",
                          "hscNarrowDev200260", "hscWideDev400520",   "hscNarrowDev400520"};
    for (int k = 0; k < 6; ++k) {
        const auto even = uint16_t(0xE800 + 2 * k);
        r.push_back({bars[k], 0, Bits, even, false, 0, 8, 256});
        r.push_back({bars[k], 1, Bits, uint16_t(even + 1), false, 0, 5, 32});
        r.push_back({"cboCdVoiSub", k, Bits, uint16_t(even + 1), false, 5, 3, 8});
    }
    for (int i = 0; i < 17; ++i)
        r.push_back({"cboBatVoltPara", i, Bits, uint16_t(0xE907 + i), false, 0, 8, 256});
    // Power output: the low (0) and the high (2) level; the middle one (1) never shows and the
    // window does not build it.
    for (int i : {0, 2})
        r.push_back({"cboRda1846SPwrOutput", i, Bits, uint16_t(0xE900 + i), false, 0, 8, 8});
    for (int i = 0; i < 4; ++i)
        r.push_back({"cboTimeTone", i, Bits, uint16_t(0xE92B + i), false, 0, 8, 256});
    for (int i = 0; i < 31; ++i) {
        r.push_back({"cboSqlWide", i, Bits, uint16_t(0xF840 + i), false, 0, 8, 256});
        r.push_back({"cboSqlNarrow", i, Bits, uint16_t(0xF860 + i), false, 0, 8, 256});
    }
    // Register 5AH: five counts of three bits; a store changes its own count only.
    for (int k = 0; k < 5; ++k)
        r.push_back({"cboReg5A", k, Bits, 0xE832, true, uint8_t(3 * k), 3, 8});
    for (int k = 0; k < 18; ++k) {
        const auto word = uint16_t(0xE820 + 2 * (k / 2));
        if (k % 2 == 0)
            r.push_back({"cboSqlThreshold", k, Bits, word, true, 0, 7, 128});
        else
            r.push_back({"cboSqlThreshold", k, HighThreshold, word, true, 7, 7, 128});
    }
    for (int n = 0; n < 8; ++n)
        r.push_back({"chkEnableSqlCacl", n, Bits, 0xE81E, false, uint8_t(n), 1, 2});
    return r;
}

const std::vector<ControlRow> &Rows()
{
    static const std::vector<ControlRow> rows = BuildRows();
    return rows;
}

std::string Name(const ControlRow &row)
{
    return std::string(row.control) + (row.index >= 0 ? "(" + std::to_string(row.index) + ")" : "");
}

uint32_t ReadField(const MemoryImage &image, const ControlRow &row)
{
    return image[row.address] | (row.word ? uint32_t(image[row.address + 1u]) << 8 : 0u);
}

void WriteField(MemoryImage &image, const ControlRow &row, uint32_t value)
{
    image[row.address] = uint8_t(value);
    if (row.word)
        image[row.address + 1u] = uint8_t(value >> 8);
}

// The image as it must be after the control stores `position` over `image`.
void PutPosition(MemoryImage &image, const ControlRow &row, int position)
{
    const auto p = uint32_t(position);
    const uint32_t mask = ((1u << row.width) - 1u) << row.shift;
    const uint32_t now = ReadField(image, row);
    switch (row.field) {
    case Field::Bits:
        WriteField(image, row, (now & ~mask) | (p << row.shift));
        return;
    case Field::HighThreshold:
        WriteField(image, row, (now & 0x7F) | (p << 7));
        return;
    case Field::PlusHalf:
        image[row.address] = uint8_t(p + 128);
        return;
    case Field::SplitGain:
        image[0xE81B] = uint8_t((image[0xE81B] & 0x7F) | ((p >> 4) << 7));
        image[0xE81C] = uint8_t((image[0xE81C] & 0x0F) | ((p & 0x0F) << 4));
        return;
    case Field::SwitchWord:
        WriteField(image, row, p ? row.ticked : row.clear);
        return;
    }
}

class AdjustControls : public AdjWindows {
protected:
    void SetUp() override
    {
        AdjWindows::SetUp();
        TmFlag = -1;
    }

    // The control's position as it shows it.
    int shown(const ControlRow &row)
    {
        if (row.window == Window::Adjust)
            return std::string_view(row.control) == "cboCryFre" ? AdjModeWindow().cboCryFre->ListIndex()
                                                                : AdjModeWindow().chkRadioFre->Value();
        frmAdjMore &more = AdjMoreWindow();
        if (ComboList *list = more.list(row.control, row.index))
            return list->ListIndex();
        if (CheckBox *box = more.box(row.control, row.index))
            return box->Value();
        if (HScrollBar *bar = more.bar(row.control, row.index))
            return bar->Value();
        ADD_FAILURE() << "no control " << Name(row);
        return -2;
    }

    // The positions the control offers: a list's items, a bar's values, a box's states.
    int entries(const ControlRow &row)
    {
        if (row.window == Window::Adjust)
            return std::string_view(row.control) == "cboCryFre" ? AdjModeWindow().cboCryFre->ListCount()
                                                                : states(*AdjModeWindow().chkRadioFre);
        frmAdjMore &more = AdjMoreWindow();
        if (ComboList *list = more.list(row.control, row.index))
            return list->ListCount();
        if (HScrollBar *bar = more.bar(row.control, row.index))
            return bar->maximum() - bar->minimum() + 1;
        if (CheckBox *box = more.box(row.control, row.index))
            return states(*box);
        ADD_FAILURE() << "no control " << Name(row);
        return -1;
    }

    static int states(const CheckBox &box) { return box.isTristate() ? 3 : 2; }

    // Sets the control as the user does; its handler stores.
    void choose(const ControlRow &row, int position)
    {
        if (row.window == Window::Adjust) {
            if (std::string_view(row.control) == "cboCryFre")
                AdjModeWindow().cboCryFre->setListIndex(position);
            else
                AdjModeWindow().chkRadioFre->setValue(position);
            return;
        }
        frmAdjMore &more = AdjMoreWindow();
        if (ComboList *list = more.list(row.control, row.index))
            list->setListIndex(position);
        else if (CheckBox *box = more.box(row.control, row.index))
            box->setValue(position);
        else if (HScrollBar *bar = more.bar(row.control, row.index))
            bar->setValue(position);
    }

    // A position for each row that differs from its neighbours' and from round to round.
    static int positionOf(size_t rowNumber, const ControlRow &row, int round)
    {
        if (round == 0)
            return row.entries - 1;
        return int((rowNumber * 11 + size_t(round) * 37) % size_t(row.entries));
    }
};

// Over a few displays, every control shows the position its field holds, each row a different
// one; afterwards every list offers exactly its entries.
TEST_F(AdjustControls, EveryControlShowsThePositionItsFieldHolds)
{
    for (int round = 0; round < 6; ++round) {
        IicDat.fill(0);
        for (size_t i = 0; i < Rows().size(); ++i)
            PutPosition(IicDat, Rows()[i], positionOf(i, Rows()[i], round));
        ShowAdjDat();
        for (size_t i = 0; i < Rows().size(); ++i)
            ASSERT_EQ(shown(Rows()[i]), positionOf(i, Rows()[i], round)) << Name(Rows()[i]) << " in round " << round;
    }
    for (const ControlRow &row : Rows())
        EXPECT_EQ(entries(row), row.entries) << Name(row);
}

// Every control stores each of its positions in its own bits and changes no other bit of the
// image.
TEST_F(AdjustControls, EveryPositionStoresInItsOwnBitsAndTouchesNoOther)
{
    for (size_t a = 0xE800; a < 0xEC00; ++a)
        IicDat[a] = uint8_t(a * 29 + 7);
    for (size_t a = 0xF840; a < 0xF880; ++a)
        IicDat[a] = uint8_t(a * 13 + 1);
    IicDat[0xECA2] = 0x5A;
    ShowAdjDat();
    auto expected = std::make_unique<MemoryImage>();
    for (const ControlRow &row : Rows()) {
        // Away from what the display showed first, so that every choice is a change.
        const int start = shown(row);
        for (int n = 1; n <= row.entries; ++n) {
            const int p = (start + n) % row.entries;
            *expected = IicDat;
            PutPosition(*expected, row, p);
            choose(row, p);
            const std::string difference = FirstDifference(IicDat, *expected);
            ASSERT_TRUE(difference.empty()) << Name(row) << " position " << p << ": " << difference;
        }
    }
}

} // namespace
