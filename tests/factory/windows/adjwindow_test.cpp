// The adjust window's own controls and the adjust display in both windows.
#include "adjwindowsfixture.h"

#include "factory/adjustfields.h"
#include "factory/adjustimage.h"
#include "factory/adjustwindowrules.h"
#include "link/rangehook.h"
#include "model/datafile.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/hscrollbar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// Every list and box of both windows, with the field it shows.
struct Editor {
    // Control name with its index in parentheses, so a failed check names the exact editor.
    std::string name;
    QWidget *control;
    const modAdjust::AdjField *field;
};

// Looks up each field of the adjust field table in the more-adjust window as a list, then as a
// box, then as a bar, and takes the first it finds. Fields with none of the three there are left
// out, so the result follows the table's order.
std::vector<Editor> MoreEditors(frmAdjMore &more)
{
    std::vector<Editor> editors;
    for (const modAdjust::AdjField &f : modAdjust::AdjFieldTable()) {
        QWidget *w = more.list(f.control, f.index);
        if (!w)
            w = more.box(f.control, f.index);
        if (!w)
            w = more.bar(f.control, f.index);
        if (w)
            editors.push_back({std::string(f.control) + "(" + std::to_string(f.index) + ")", w, &f});
    }
    return editors;
}

// Reads the shown position of a list, box or bar alike. Anything that is neither a list nor a box
// is taken as a bar, so it expects only controls as MoreEditors returns them.
int Position(QWidget *w)
{
    if (auto *list = qobject_cast<ComboList *>(w))
        return list->ListIndex();
    if (auto *box = qobject_cast<CheckBox *>(w))
        return box->Value();
    return qobject_cast<HScrollBar *>(w)->Value();
}

} // namespace

// Both buttons start disabled. Choice 3 enables only Write, and choice 2 enables only Read.
TEST_F(AdjWindows, ReadWriteChoiceEnablesOneButton)
{
    frmAdjMode &w = AdjModeWindow();
    EXPECT_FALSE(w.cmdRead->isEnabled());
    EXPECT_FALSE(w.cmdWrite->isEnabled());
    w.optRwSort[3]->click();
    EXPECT_TRUE(w.cmdWrite->isEnabled());
    EXPECT_FALSE(w.cmdRead->isEnabled());
    w.optRwSort[2]->click();
    EXPECT_TRUE(w.cmdRead->isEnabled());
    EXPECT_FALSE(w.cmdWrite->isEnabled());
}

// The 15-twip tolerance allows for one pixel of rounding at 96 dpi, where a pixel is 15 twips.
TEST_F(AdjWindows, HeightButtonShrinksToTheReadWriteFrameAndBack)
{
    frmAdjMode &w = AdjModeWindow();
    w.show();
    const int full = w.heightTwips();
    EXPECT_NEAR(full, modAdjust::AdjWindowFullTwips, 15);
    w.cmdAdjPwr->click();
    EXPECT_NEAR(w.heightTwips(), modAdjust::AdjWindowShrunkTwips, 15);
    EXPECT_LE(w.fraRw->geometry().bottom(), w.height());
    // The frames below would show a cut strip; they wait hidden for the window to grow back.
    EXPECT_FALSE(w.fraOptPara->isVisible());
    EXPECT_FALSE(w.fraPwrAdj->isVisible());
    w.cmdAdjPwr->click();
    EXPECT_NEAR(w.heightTwips(), modAdjust::AdjWindowFullTwips, 15);
    EXPECT_LE(w.fraPwrAdj->geometry().bottom(), w.height());
    EXPECT_TRUE(w.fraOptPara->isVisible());
    EXPECT_TRUE(w.fraPwrAdj->isVisible());
}

TEST_F(AdjWindows, MarqueeGrowsTheContactLineAndKeepsCountingAcrossAReload)
{
    // The marquee position lives outside the window and is reset here so the count starts at zero.
    // The reload below then proves it survives the window: two ticks show 2 characters, and one
    // more tick after reloading shows 3.
    modAdjust::MarqueePosition = 0;
    frmAdjMode &w = AdjModeWindow();
    EXPECT_TRUE(w.tmrShowCompanyTag->isActive());
    EXPECT_EQ(w.tmrShowCompanyTag->interval(), 150);
    w.tmrShowCompanyTag_Timer();
    w.tmrShowCompanyTag_Timer();
    EXPECT_EQ(w.lblShowCompanyTag->text(), modAdjust::ContactLine.left(2));
    UnloadAdjModeWindow();
    frmAdjMode &again = AdjModeWindow();
    again.tmrShowCompanyTag_Timer();
    EXPECT_EQ(again.lblShowCompanyTag->text(), modAdjust::ContactLine.left(3));
    while (modAdjust::MarqueePosition < modAdjust::ContactLine.size())
        again.tmrShowCompanyTag_Timer();
    EXPECT_EQ(again.lblShowCompanyTag->text(), modAdjust::ContactLine);
    // With the whole line shown, the interval grows to 4000 ms to hold it. The next tick wraps
    // back to one character at 150 ms.
    EXPECT_EQ(again.tmrShowCompanyTag->interval(), 4000);
    again.tmrShowCompanyTag_Timer();
    EXPECT_EQ(again.lblShowCompanyTag->text(), modAdjust::ContactLine.left(1));
    EXPECT_EQ(again.tmrShowCompanyTag->interval(), 150);
}

TEST_F(AdjWindows, ChangeMarkingTimerFollowsItsBox)
{
    frmAdjMode &w = AdjModeWindow();
    // The timer runs only while its box is ticked, at 1000 ms.
    EXPECT_FALSE(w.tmrAutoShowFlash->isActive());
    w.chkAutoShowFlash->setValue(1);
    EXPECT_TRUE(w.tmrAutoShowFlash->isActive());
    EXPECT_EQ(w.tmrAutoShowFlash->interval(), 1000);
    w.chkAutoShowFlash->setValue(0);
    EXPECT_FALSE(w.tmrAutoShowFlash->isActive());
}

TEST_F(AdjWindows, ChangeMarkingTickRunsTheEngineeringWindowsMarking)
{
    frmAdjMode &w = AdjModeWindow();
    w.tmrAutoShowFlash_Timer();
    int marked = 0;
    // The first tick above runs with no handler set. This one must call the handler exactly once.
    ShowFlashChangeHandler() = [&] { ++marked; };
    w.tmrAutoShowFlash_Timer();
    // Cleared so no later tick calls a lambda that holds a reference to the local count.
    ShowFlashChangeHandler() = nullptr;
    EXPECT_EQ(marked, 1);
}

TEST_F(AdjWindows, OptionControlsStoreTheirBytes)
{
    frmAdjMode &w = AdjModeWindow();
    IicDat[0xECA2] = 0x15;
    // The crystal list sets the top two bits and keeps the rest: index 3 turns 0x15 into 0x15 |
    // 0xC0 = 0xD5, and index 0 clears them again. The radio box sets bit 1: 0x15 | 0x02 = 0x17.
    w.cboCryFre->setListIndex(3);
    EXPECT_EQ(IicDat[0xECA2], 0xD5);
    w.cboCryFre->setListIndex(0);
    EXPECT_EQ(IicDat[0xECA2], 0x15);
    w.chkRadioFre->setValue(1);
    EXPECT_EQ(IicDat[0xECA2], 0x17);
    w.chkBpsHlPara->setValue(1);
    // Ticking this box stores 0 and unticking it stores 150.
    EXPECT_EQ(IicDat[0xE890], 0);
    w.chkBpsHlPara->setValue(0);
    EXPECT_EQ(IicDat[0xE890], 150);
    const auto before = std::make_unique<MemoryImage>(IicDat);
    w.chkBps->setValue(1);
    EXPECT_EQ(IicDat, *before);
    // The byte a band list stores depends on the list as well as the index. Index 0 stores 255 for
    // the first list but 150 for the second.
    w.cboFreBand[0]->setListIndex(0);
    w.cboFreBand[1]->setListIndex(0);
    w.cboFreBand[2]->setListIndex(1);
    EXPECT_EQ(IicDat[0xE95D], 255);
    EXPECT_EQ(IicDat[0xE95E], 150);
    EXPECT_EQ(IicDat[0xE95F], 255);
    w.cboCompanName->setListIndex(2);
    EXPECT_EQ(IicDat[0xEA0A], 2);
}

TEST_F(AdjWindows, PowerListStoresTheLevelAndTheSumWithoutSendingWhenUnticked)
{
    frmAdjMode &w = AdjModeWindow();
    // List 14 stores its level at 0xF800 + 14. The two-byte little-endian sum at 0xF833 comes to
    // 0x5A5A + 100 here, with every other level zero.
    w.cboPwrAdj[14]->setListIndex(100);
    EXPECT_EQ(IicDat[0xF80E], 100);
    EXPECT_EQ(IicDat[0xF833] | (IicDat[0xF834] << 8), 0x5A5A + 100);
    EXPECT_TRUE(w.cboPwrAdj[14]->isEnabled());
}

TEST_F(AdjWindows, DisplayIsOffWithoutTheSwitch)
{
    // TmFlag is 0 from SetUp, so the display is off: the image stays as filled, lists keep no
    // selection (-1), and the more window is never loaded.
    frmAdjMode &w = AdjModeWindow();
    IicDat.fill(0x33);
    const auto before = std::make_unique<MemoryImage>(IicDat);
    ShowAdjDat();
    EXPECT_EQ(IicDat, *before);
    EXPECT_EQ(w.cboPwrAdj[5]->ListIndex(), -1);
    EXPECT_EQ(w.cboCryFre->ListIndex(), -1);
    EXPECT_FALSE(AdjMoreWindowLoaded());
}

TEST_F(AdjWindows, DisplayCompletesForEveryByteValueAndChangesOnlyItsBytes)
{
    // -1 turns the display on.
    TmFlag = -1;
    // Fills the whole image with each byte value from 0 to 255. The display must change it into
    // exactly the repaired image with a fresh sum and the band bytes, and nothing else.
    for (int b = 0; b < 256; ++b) {
        IicDat.fill(static_cast<uint8_t>(b));
        auto expected = std::make_unique<MemoryImage>(IicDat);
        modAdjust::RepairAdjImage(*expected);
        RefreshPwrAdjSum(*expected);
        // The band lists store the band they show: 150 stays, any other byte marks the range's own band.
        for (int i = 0; i < 3; ++i)
            (*expected)[static_cast<size_t>(0xE95D + i)] = b == 150 ? 150 : 255;
        ShowAdjDat();
        // The display must end with loading cleared, or the editors would stop writing the image.
        ASSERT_EQ(AdjMoreLoading, 0);
        for (size_t a = 0; a < IicDat.size(); ++a)
            ASSERT_EQ(IicDat[a], (*expected)[a]) << "byte " << b << " at " << std::hex << a;

        frmAdjMore &more = AdjMoreWindow();
        for (const Editor &e : MoreEditors(more)) {
            const int shown = Position(e.control);
            ASSERT_GE(shown, -1) << e.name;
            // Each editor's position must be -1 or below the field's count of positions, and must
            // equal what ShowField reports for that field.
            ASSERT_LT(shown, e.field->positions) << e.name << " byte " << b;
            ASSERT_EQ(shown, modAdjust::ShowField(*e.field)) << e.name << " byte " << b;
        }
        frmAdjMode &adjust = AdjModeWindow();
        // List 50 shows its byte as is, so all 256 values must be positions of it. The crystal
        // list shows the top two bits, so b >> 6 gives 0 to 3.
        ASSERT_EQ(adjust.cboPwrAdj[50]->ListIndex(), b);
        ASSERT_EQ(adjust.cboCryFre->ListIndex(), b >> 6);
        ASSERT_EQ(adjust.chkBpsHlPara->Value(), 0);
        ASSERT_EQ(more.vsfgGridMenu->TextMatrix(1, 1), modAdjust::MenuRowName(1));
    }
}

TEST_F(AdjWindows, DisplayOfTheDocumentedVectors)
{
    TmFlag = -1;
    // Chosen before the display, which then leaves this choice and 0xEA0A's 255 alone.
    AdjModeWindow().cboCompanName->setListIndex(1);
    IicDat[0xE84B] = 0x05;
    IicDat[0xE900] = 200;
    IicDat[0xE902] = 9;
    IicDat[0xEA0A] = 255;
    IicDat[0xE833] = 0x7F;
    IicDat[0xE832] = 0xFF;
    IicDat[0xE820] = 0x85;
    IicDat[0xE821] = 0x2A;
    IicDat[0xE81B] = 0x80;
    IicDat[0xE81C] = 0x3F;
    IicDat[0xE95D] = 150;
    IicDat[0xE95E] = 150;
    ShowAdjDat();
    frmAdjMore &more = AdjMoreWindow();
    frmAdjMode &adjust = AdjModeWindow();
    // Some bytes set above are rewritten by the display (0x05 becomes 142, 200 becomes 15). A
    // position of -1 means a list left without a selection.
    EXPECT_EQ(IicDat[0xE84B], 142);
    EXPECT_EQ(more.list("cboVoiceGainRx41H")->ListIndex(), 14);
    EXPECT_EQ(IicDat[0xE900], 15);
    EXPECT_EQ(more.list("cboRda1846SPwrOutput", 0)->ListIndex(), -1);
    EXPECT_EQ(IicDat[0xE902], 9);
    EXPECT_EQ(more.list("cboRda1846SPwrOutput", 2)->ListIndex(), -1);
    EXPECT_EQ(adjust.cboCompanName->ListIndex(), 1);
    EXPECT_EQ(IicDat[0xEA0A], 255);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(more.list("cboReg5A", k)->ListIndex(), 7);
    EXPECT_EQ(more.list("cboSqlThreshold", 0)->ListIndex(), 5);
    EXPECT_EQ(more.list("cboSqlThreshold", 1)->ListIndex(), 85);
    EXPECT_EQ(more.list("cboSqlThreshold", 1)->ListCount(), 128);
    EXPECT_EQ(more.list("cboPgaGain0AH")->ListIndex(), 19);
    EXPECT_EQ(more.list("cboGainTx44H")->ListIndex(), 15);
    // Both band bytes are 150, so each list shows its band by text.
    EXPECT_EQ(adjust.cboFreBand[0]->Text(), QStringLiteral("UHF段"));
    EXPECT_EQ(adjust.cboFreBand[1]->Text(), QStringLiteral("VHF段"));
    EXPECT_EQ(AdjMoreLoading, 0);
}

TEST_F(AdjWindows, MoreAdjustEditorsStoreOnlyOutsideTheDisplay)
{
    frmAdjMore &more = AdjMoreWindow();
    // A bar stores its value and also writes it into its text box.
    more.bar("hscWideDev134174", 0)->setValue(200);
    EXPECT_EQ(IicDat[0xE800], 200);
    EXPECT_EQ(more.barText("hscWideDev134174", 0)->text(), QStringLiteral("200"));
    IicDat[0xE807] = 0x40;
    more.bar("hscNarrowDev200260", 1)->setValue(31);
    // This bar fills the low five bits: 0x40 | 31 = 0x5F. The list then fills the top three: 0x5F
    // | (7 << 5) = 0xFF.
    EXPECT_EQ(IicDat[0xE807], 0x5F);
    more.list("cboCdVoiSub", 3)->setListIndex(7);
    EXPECT_EQ(IicDat[0xE807], 0xFF);

    // While the display fills the window, no editor writes the image.
    const auto before = std::make_unique<MemoryImage>(IicDat);
    // -1 marks the display as filling the window. While it is set, every editor change below must
    // leave the image, and the bar's text box, untouched.
    AdjMoreLoading = -1;
    for (const Editor &e : MoreEditors(more)) {
        if (auto *list = qobject_cast<ComboList *>(e.control))
            list->setListIndex(1);
        else if (auto *box = qobject_cast<CheckBox *>(e.control))
            box->setValue(1 - box->Value());
        else
            qobject_cast<HScrollBar *>(e.control)->setValue(3);
    }
    // Cleared before the checks so the fixture's state is back to normal even if a check fails.
    AdjMoreLoading = 0;
    EXPECT_EQ(IicDat, *before);
    EXPECT_EQ(more.barText("hscWideDev134174", 0)->text(), QStringLiteral("200"));
}

TEST_F(AdjWindows, DefaultButtonsAndMenuGridWriteTheImage)
{
    frmAdjMore &more = AdjMoreWindow();
    more.list("cboReg34_Agc_Thd")->setListIndex(9);
    // The default button writes the whole word and leaves the list at 9. The list then changes
    // only the low bits: index 3 turns 0x2986 into 0x2983.
    more.cmdReg34H_Def->click();
    EXPECT_EQ(IicDat[0xE841] | (IicDat[0xE842] << 8), 0x2986);
    EXPECT_EQ(more.list("cboReg34_Agc_Thd")->ListIndex(), 9);
    more.list("cboReg34_Agc_Thd")->setListIndex(3);
    EXPECT_EQ(IicDat[0xE841] | (IicDat[0xE842] << 8), 0x2983);
    more.cmdReg65H_Def->click();
    EXPECT_EQ(IicDat[0xE847] | (IicDat[0xE848] << 8), 0x248A);
    EXPECT_EQ(IicDat[0xE849] | (IicDat[0xE84A] << 8), 0x2494);

    // One header row above the menu rows.
    EXPECT_EQ(more.vsfgGridMenu->Rows(), modAdjust::MenuGridRows + 1);
    // A pick in a row's list: the first entry (an empty place) stores 255, entry n stores n - 1.
    const struct {
        int row;
        int pick;
        int32_t address;
        uint8_t stored;
    } picks[] = {{1, 3, 0xEA80, 2}, {40, 255, 0xEAA7, 254}, {1, 0, 0xEA80, 255}};
    for (const auto &p : picks) {
        more.vsfgGridMenu->setCurrentCell(p.row, 1);
        more.vsfgGridMenu->EditCell();
        auto *pickList = qobject_cast<QComboBox *>(more.vsfgGridMenu->cellEditor());
        ASSERT_NE(pickList, nullptr);
        ASSERT_EQ(pickList->count(), 256);
        EXPECT_EQ(pickList->itemText(0), QStringLiteral("无"));
        pickList->setCurrentIndex(p.pick);
        // Setting the index alone does not emit activated in Qt, so the signal is sent by hand.
        // processEvents then lets the grid take the pick.
        emit pickList->activated(p.pick);
        QApplication::processEvents();
        EXPECT_EQ(IicDat[static_cast<size_t>(p.address)], p.stored) << p.row << " " << p.pick;
    }
}

TEST_F(AdjWindows, TemplateFileShowsInBothWindowsWithTheSwitchOn)
{
    TmFlag = -1;
    QString error;
    // With the display on, reading the file fills both windows without showing either, and leaves
    // 150 at 0xE890.
    ASSERT_TRUE(modChMem::ReadDatFile(QStringLiteral(RADIO_BINARY_DIR "/resources/rodeduv.def"), IicDat, &error))
        << error.toStdString();
    EXPECT_EQ(AdjMoreLoading, 0);
    EXPECT_EQ(IicDat[0xE890], 150);
    frmAdjMode &adjust = AdjModeWindow();
    frmAdjMore &more = AdjMoreWindow();
    EXPECT_FALSE(adjust.isVisible());
    EXPECT_FALSE(more.isVisible());
    // Each list shows the byte it was loaded from.
    EXPECT_EQ(adjust.cboPwrAdj[0]->ListIndex(), IicDat[0xF800]);
    EXPECT_EQ(more.list("cboSqlWide", 0)->ListIndex(), IicDat[0xF840]);
}
