// The engineering window driven as a user would: page boxes, lists, tabs, grids, hints, marks,
// edits and the auto-write loop against the simulated radio's engine on the virtual clock.
#include "frmmainfixture.h"

#include "shell/errorlogcapture.h"
#include "link/radiooperation.h"
#include "model/datafile.h"
#include "link/windows/linkwindowentries.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/windowtable.h"

#include <QLabel>
#include <QMouseEvent>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Black is the uncoloured cell foreground and Red the colour of a changed byte. rgbNumber packs
// the three components into the single number that CellForeColor returns, so the two can be
// compared directly.
constexpr uint32_t Black = rgbNumber(0, 0, 0);
constexpr uint32_t Red = rgbNumber(255, 0, 0);

// Scrolls the cell into view and lets the layout settle before taking the cell's centre, because a
// cell off screen has no point inside the viewport. The move event carries no button and goes
// straight to the viewport, the widget a scroll area's mouse events arrive at. Its local and
// global positions describe the same point.
void moveMouseOver(FlexGrid &grid, int row, int col)
{
    grid.ShowCell(row, col);
    QApplication::processEvents();
    const QPoint at = gridinput::cellCentre(grid, row, col);
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(grid.viewport()->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &move);
}

} // namespace

TEST_F(EngineeringWindowTest, LoadShowsEveryImageAndTheDesignedControls)
{
    // Each address gets its own pattern, a*7 plus its high byte, so a cell filled from the wrong
    // address fails. For 0x1234: 0x1234*7 is 0x7F6C, plus 0x12 gives 0x7F7E, and the byte kept is
    // 0x7E.
    for (size_t a = 0; a < IicDat.size(); ++a)
        IicDat[a] = uint8_t(a * 7 + (a >> 8));
    modCommun::InRamDat[0x30] = 0x5A;
    // This byte lies below 0x30, where the internal RAM grid starts, so it must not appear
    // anywhere in that grid.
    modCommun::InRamDat[0x10] = 0x77;
    modCommun::ExtRamDat[0xAFF] = 0x0F;

    frmMain &w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PW91烧写文件读写    2012.07.28  V1.0"));
    // Each grid row holds 16 bytes in columns 1 to 16, and row 0 and column 0 carry no byte text.
    // 4096 flash rows cover 65536 bytes. The 16 internal RAM rows cover 256 bytes. The 176
    // external rows cover 176*16 = 2816 bytes, so the last address is 0xAFF.
    EXPECT_EQ(w.vsfgGridFlash->Rows(), 4097);
    EXPECT_EQ(w.vsfgGridFlash->Cols(), 17);
    EXPECT_EQ(w.vsfgGridInRam->Rows(), 17);
    EXPECT_EQ(w.vsfgGridExtRam->Rows(), 177);
    for (int32_t a : {0, 0x1234, 0xC800, 0xFFFF})
        EXPECT_EQ(cellOf(*w.vsfgGridFlash, a), modMemoryGrid::ByteCellText(IicDat[size_t(a)])) << a;
    EXPECT_EQ(cellOf(*w.vsfgGridInRam, 0x30), QStringLiteral("5A"));
    EXPECT_EQ(cellOf(*w.vsfgGridInRam, 0x31), QStringLiteral("00"));
    // Internal RAM below 0x30 lies outside the grid's range: empty, and not editable.
    EXPECT_EQ(cellOf(*w.vsfgGridInRam, 0x10), QString());
    EXPECT_FALSE(w.inRamGrid().editable(2, 1));
    EXPECT_EQ(cellOf(*w.vsfgGridExtRam, 0xAFF), QStringLiteral("0F"));
    EXPECT_EQ(w.vsfgGridFlash->TextMatrix(0, 1), QString());
    EXPECT_EQ(w.vsfgGridFlash->TextMatrix(1, 0), QString());

    // There are 64 pages of 0x400 bytes each, and the last page, 63, is preselected. Page 50
    // starts at 50*0x400 = 0xC800, which is also where the default fill range begins.
    EXPECT_EQ(w.cboFlashPage->ListCount(), 64);
    EXPECT_EQ(w.cboFlashPage->Text(), QStringLiteral("63"));
    EXPECT_EQ(w.txtWrInterval->text(), QStringLiteral("1500"));
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("0"));
    EXPECT_EQ(w.lblBpsDat->text(), QStringLiteral("38400,n,8,2"));
    EXPECT_FALSE(w.cmdSaveDat->isEnabled());
    EXPECT_FALSE(w.cmdClrFlashPage->isEnabled());
    EXPECT_TRUE(w.txtAddrNote->text().isEmpty());
    EXPECT_EQ(modPartFill::FillStartAddr, 0xC800);
    EXPECT_EQ(modPartFill::FillEndAddr, 0xFFFF);
    // The address lists stay empty until a ticked init box asks for them, as the next test shows.
    for (ComboList *list : {w.cboWrInRamFir, w.cboRdInRamLast, w.cboWrExtRamFir, w.cboRdExtRamLast})
        EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(EngineeringWindowTest, PageBoxesAndTheirStateFollowEachOther)
{
    frmMain &w = window();
    w.chkFlashPage[50]->click();
    // A click on a box reaches the shared state at once. TickPages goes the other way, from the
    // state to the boxes. TickedPages returns page numbers in ascending order, so the page 50
    // clicked earlier sits between 3 and 62.
    EXPECT_TRUE(modCommun::frmMainState.chkFlashPage[50].ticked);

    modCommun::TickPages(std::vector<int32_t>{3, 62});
    EXPECT_EQ(w.chkFlashPage[3]->Value(), 1);
    EXPECT_EQ(w.chkFlashPage[62]->Value(), 1);
    EXPECT_EQ(modCommun::TickedPages(), (std::vector<int32_t>{3, 50, 62}));

    // The select-all button alternates. Its first press ticks all 64 boxes and changes its label
    // to the deselect text. Its second press clears every box and restores the select label.
    w.cmdFlashPageAll->click();
    EXPECT_EQ(w.cmdFlashPageAll->text(), QStringLiteral("全否"));
    EXPECT_EQ(modCommun::TickedPages().size(), 64u);
    for (CheckBox *box : w.chkFlashPage)
        EXPECT_EQ(box->Value(), 1);
    w.cmdFlashPageAll->click();
    EXPECT_EQ(w.cmdFlashPageAll->text(), QStringLiteral("全选"));
    EXPECT_TRUE(modCommun::TickedPages().empty());

    // The switches the transfers read.
    w.chkSoftShowGrid->click();
    w.chkGridFlashColor->click();
    w.chkGridExtRamColor->click();
    EXPECT_TRUE(modCommun::frmMainState.chkSoftShowGrid);
    EXPECT_EQ(modCommun::frmMainState.chkGridFlashColor, 1);
    EXPECT_EQ(modCommun::frmMainState.chkGridInRamColor, 0);
    EXPECT_EQ(modCommun::frmMainState.chkGridExtRamColor, 1);
    w.txtWrInterval->setText(QStringLiteral("700"));
    EXPECT_EQ(modCommun::frmMainState.txtWrInterval, QStringLiteral("700"));

    // A transfer's changes show at once.
    modCommun::frmMainState.chkFlashPage[7].colour = modCommun::PageBoxColour::Red;
    modCommun::frmMainState.chkFlashPage[7].enabled = false;
    modCommun::frmMainState.txtWrRightCnt = 4;
    modCommun::transferView().transferWindowChanged();
    EXPECT_FALSE(w.chkFlashPage[7]->isEnabled());
    EXPECT_EQ(w.chkFlashPage[7]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("4"));
    w.cmdZero->click();
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("0"));
    EXPECT_EQ(modCommun::frmMainState.txtWrRightCnt, 0);
}

TEST_F(EngineeringWindowTest, AddressListsFillOnRequestAndKeepFirstNotAboveLast)
{
    frmMain &w = window();
    // Ticking this init box fills all eight lists. Each entry reads as the decimal value, then the
    // hex value.
    w.chkInitInExtRamAddr[1]->click();
    for (ComboList *list : {w.cboWrInRamFir, w.cboWrInRamLast, w.cboRdInRamFir, w.cboRdInRamLast}) {
        ASSERT_EQ(list->ListCount(), 208);
        EXPECT_EQ(list->itemText(0), QStringLiteral("48 0x30"));
        EXPECT_EQ(list->itemText(207), QStringLiteral("255 0xFF"));
    }
    for (ComboList *list : {w.cboWrExtRamFir, w.cboWrExtRamLast, w.cboRdExtRamFir, w.cboRdExtRamLast}) {
        ASSERT_EQ(list->ListCount(), 2816);
        EXPECT_EQ(list->itemText(0), QStringLiteral("0 0x0"));
        EXPECT_EQ(list->itemText(2815), QStringLiteral("2815 0xAFF"));
    }
    // The internal read range preselects its whole list. The external read range stops at 255, not
    // at the list's end. The state stores list indices, not addresses: wrInRam.last is 207 because
    // 255 - 48 = 207 in a list that starts at 0x30.
    EXPECT_EQ(w.cboRdInRamFir->Text(), QStringLiteral("48 0x30"));
    EXPECT_EQ(w.cboRdInRamLast->Text(), QStringLiteral("255 0xFF"));
    EXPECT_EQ(w.cboRdExtRamFir->Text(), QStringLiteral("0 0x0"));
    EXPECT_EQ(w.cboRdExtRamLast->Text(), QStringLiteral("255 0xFF"));
    EXPECT_EQ(modCommun::frmMainState.rdExtRam.first, 0);
    EXPECT_EQ(modCommun::frmMainState.rdExtRam.last, 255);
    EXPECT_EQ(modCommun::frmMainState.wrInRam.last, 207);

    // A first address above the last moves back to it; a last below the first moves up to it.
    w.cboRdExtRamFir->setListIndex(300);
    // Index 300 is above the current last index of 255, so first is pulled down to 255. Next,
    // first becomes 100 and last is set to 50, so last is pushed up to 100. For the internal write
    // range, last is 10 and first is set to 20, so first drops to 10.
    EXPECT_EQ(w.cboRdExtRamFir->ListIndex(), 255);
    w.cboRdExtRamFir->setListIndex(100);
    w.cboRdExtRamLast->setListIndex(50);
    EXPECT_EQ(w.cboRdExtRamLast->ListIndex(), 100);
    EXPECT_EQ(modCommun::frmMainState.rdExtRam.first, 100);
    EXPECT_EQ(modCommun::frmMainState.rdExtRam.last, 100);
    w.cboWrInRamLast->setListIndex(10);
    w.cboWrInRamFir->setListIndex(20);
    EXPECT_EQ(w.cboWrInRamFir->ListIndex(), 10);
    EXPECT_EQ(modCommun::frmMainState.wrInRam.first, 10);
}

// Until a range is chosen in both address lists, a RAM button sends nothing and says why where
// the outcome shows.
TEST_F(EngineeringWindowTest, RamButtonsWithoutARangeSayWhyOnScreen)
{
    // No init box is ticked, so every list is empty and no range exists. The status label starts
    // with a success text so the test proves each button replaced it. The line must also carry no
    // request at all.
    connectRadio();
    frmMain &w = window();
    const struct {
        QPushButton *button;
        const char *text;
    } buttons[] = {
        {w.cmdRdInRam, "Read Failed: no address range chosen"},
        {w.cmdWrInRam, "Write Fail: no address range chosen"},
        {w.cmdRdExtRam, "Read Failed: no address range chosen"},
        {w.cmdWrExtRam, "Write Fail: no address range chosen"},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.text);
        w.lblComStatus->setText(QStringLiteral("Read Successful"));
        b.button->click();
        EXPECT_EQ(w.lblComStatus->text(), QString::fromLatin1(b.text));
    }
    EXPECT_TRUE(ports.line(Slot).requests.empty());
}

TEST_F(EngineeringWindowTest, TabStripsFollowEachOther)
{
    frmMain &w = window();
    // Indices 0 to 2 are mirrored in both directions between the two tab strips. Control index 3
    // leaves the data strip on its previous page.
    w.sstabData->setCurrentIndex(1);
    EXPECT_EQ(w.sstabCtl->currentIndex(), 1);
    w.sstabCtl->setCurrentIndex(3);
    EXPECT_EQ(w.sstabData->currentIndex(), 1);
    w.sstabCtl->setCurrentIndex(2);
    EXPECT_EQ(w.sstabData->currentIndex(), 2);
    w.sstabData->setCurrentIndex(0);
    EXPECT_EQ(w.sstabCtl->currentIndex(), 0);
}

TEST_F(EngineeringWindowTest, EditStoresItsOwnCellOnlyAsTwoUpperCaseDigits)
{
    for (size_t a = 0; a < IicDat.size(); ++a)
        IicDat[a] = 0xA5;
    IicDat[0xC800] = 0x11;
    // The snapshot lets the final loop prove that only the edited address changed. The 0x11 at
    // 0xC800 keeps the image from being uniform.
    const MemoryImage before = IicDat;
    frmMain &w = window();

    struct Case {
        const char *typed;
        uint8_t stored;
        const char *shown;
    };
    // "1FF" is no byte: the image keeps its byte and the cell shows it again.
    const Case cases[] = {{"a5", 0xA5, "A5"}, {"5", 0x05, "05"}, {"", 0x00, "00"}, {"G", 0x00, "00"},
                          {"1G", 0x01, "01"}, {"1FF", 0x01, "01"}, {"FFFFFFFFF", 0x01, "01"}};
    // The cell for 0x1000 is row 257, column 1: 0x1000/16 + 1 gives the row and 0x1000%16 + 1
    // gives the column.
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(0x1000);
    for (const Case &c : cases) {
        editCell(*w.vsfgGridFlash, cell.row, cell.col, QString::fromUtf8(c.typed));
        EXPECT_EQ(IicDat[0x1000], c.stored) << c.typed;
        EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0x1000), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Not one other byte moved.
    for (size_t a = 0; a < IicDat.size(); ++a) {
        if (a == 0x1000)
            continue;
        ASSERT_EQ(IicDat[a], before[a]) << a;
    }
}

TEST_F(EngineeringWindowTest, RamEditAfterAReloadStoresOnlyThatCell)
{
    linktest::InProcessRadio &radio = connectRadio();
    // The radio's external RAM holds a+1 at each address a, so after the read, 0x123 holds 0x24.
    // Index 0x2FF selects 0x2FF as the last address, which is well past 0x123.
    for (size_t a = 0; a < radio.memory().externalRam.size(); ++a)
        radio.memory().externalRam[a] = uint8_t(a + 1);
    for (size_t a = 0x30; a < modCommun::InRamDat.size(); ++a)
        modCommun::InRamDat[a] = uint8_t(a);
    {
        // The first window reads and is then closed. The check below proves that a window loaded
        // later stores only the single edited cell and does not write whole grids back.
        frmMain &first = window();
        first.chkInitInExtRamAddr[1]->click();
        first.cboRdExtRamLast->setListIndex(0x2FF);
        first.cmdRdExtRam->click();
        ASSERT_EQ(modCommun::ComErr, 0);
        ASSERT_EQ(modCommun::ExtRamDat[0x123], 0x24);
        first.close();
    }
    ASSERT_FALSE(EngineeringWindowLoaded());
    const auto extBefore = modCommun::ExtRamDat;
    const auto inBefore = modCommun::InRamDat;

    frmMain &w = window();
    const modMemoryGrid::GridCell ext = modMemoryGrid::CellOfAddress(0x123);
    // Lower-case "c3" is stored as 0xC3 and shown in upper case. "7" is shown padded to "07".
    editCell(*w.vsfgGridExtRam, ext.row, ext.col, QStringLiteral("c3"));
    const modMemoryGrid::GridCell in = modMemoryGrid::CellOfAddress(0x40);
    editCell(*w.vsfgGridInRam, in.row, in.col, QStringLiteral("7"));
    EXPECT_EQ(cellOf(*w.vsfgGridExtRam, 0x123), QStringLiteral("C3"));
    EXPECT_EQ(cellOf(*w.vsfgGridInRam, 0x40), QStringLiteral("07"));
    for (size_t a = 0; a < modCommun::ExtRamDat.size(); ++a)
        EXPECT_EQ(modCommun::ExtRamDat[a], a == 0x123 ? 0xC3 : extBefore[a]) << a;
    for (size_t a = 0; a < modCommun::InRamDat.size(); ++a)
        EXPECT_EQ(modCommun::InRamDat[a], a == 0x40 ? 0x07 : inBefore[a]) << a;

    // Rows 1 to 3 of the internal RAM grid take no edit.
    w.vsfgGridInRam->setCurrentCell(2, 1);
    w.vsfgGridInRam->EditCell();
    EXPECT_FALSE(w.vsfgGridInRam->isEditing());
}

TEST_F(EngineeringWindowTest, GridsFollowImageChangesFromEveryWriter)
{
    frmMain &w = window();
    // A writer that announces its change.
    IicDat[0xC810] = 0x3C;
    // RangeHook announces 0xC810 to 0xC810, so only that single-address range is redrawn.
    RangeHook(0xC810, 0xC810);
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0xC810), QStringLiteral("3C"));

    // A data file opened in the main window.
    QTemporaryDir files;
    MemoryImage saved{};
    for (size_t a = 0xC800; a < 0xFC00; ++a)
        saved[a] = uint8_t(a ^ (a >> 8));
    const QString path = files.filePath(QStringLiteral("radio.dat"));
    ASSERT_TRUE(modChMem::WriteDatFile(path, saved));
    ASSERT_TRUE(modChMem::ReadDatFile(path));
    for (int32_t a : {0xC800, 0xD123, 0xE6CB, 0xEBFF, 0xFBFF})
        EXPECT_EQ(cellOf(*w.vsfgGridFlash, a), modMemoryGrid::ByteCellText(IicDat[size_t(a)])) << a;

    // A writer that says nothing shows once the window is shown, and before an edit.
    IicDat[0x20] = 0x99;
    w.show();
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0x20), QStringLiteral("99"));
    IicDat[0x21] = 0x98;
    // Row 3, column 2 is address 0x21. Starting an edit there must first show the byte that was
    // written without any announcement.
    w.vsfgGridFlash->setCurrentCell(3, 2);
    w.vsfgGridFlash->EditCell();
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0x21), QStringLiteral("98"));
}

TEST_F(EngineeringWindowTest, HintFollowsTheMouse)
{
    IicDat[0xC800] = 0xA5;
    frmMain &w = window();
    w.resize(1100, 700);
    w.show();
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(0xC800);
    moveMouseOver(*w.vsfgGridFlash, cell.row, cell.col);
    // The hint holds the address in hex, the binary form, each bit from B7 down to B0 and the
    // decimal value, and it ends in CR LF. For 0xA5 that is 10100101, bits 7, 5, 2 and 0 set,
    // decimal 165. Hovering also makes the cell current.
    const QString hint =
        QStringLiteral("0xC800 二进制:10100101  B7:1 B6:0 B5:1 B4:0   B3:0 B2:1 B1:0 B0:1   十进制165  \r\n");
    EXPECT_EQ(w.txtAddrNote->text(), hint);
    EXPECT_EQ(w.vsfgGridFlash->toolTip(), hint);
    EXPECT_EQ(w.vsfgGridFlash->Row(), cell.row);
    EXPECT_EQ(w.vsfgGridFlash->Col(), cell.col);

    // A cell outside the internal RAM grid's range becomes current but changes no hint.
    w.sstabData->setCurrentIndex(1);
    QApplication::processEvents();
    // Row 1 of the internal grid is below 0x30, so the cell becomes current but the flash hint
    // stays. Row 4, column 1 is 0x30, and the hint then changes to it.
    moveMouseOver(*w.vsfgGridInRam, 1, 5);
    EXPECT_EQ(w.vsfgGridInRam->Row(), 1);
    EXPECT_EQ(w.txtAddrNote->text(), hint);
    moveMouseOver(*w.vsfgGridInRam, 4, 1);
    EXPECT_TRUE(w.txtAddrNote->text().startsWith(QStringLiteral("0x30 ")));
}

TEST_F(EngineeringWindowTest, MarksColourByColumnGroupAndClear)
{
    frmMain &w = window();
    w.resize(1100, 700);
    w.show();
    // The first argument plays the colour box's role: 1 marks, 0 marks nothing, 2 clears. The call
    // marks 0x400 to 0x7FF, which is rows 65 to 128. The colour depends on the column, and 0x3FF
    // at row 64 and 0x800 at row 129 stay black. The current row moves to the last marked row, and
    // the view scrolls to show it.
    modCommun::transferView().MarkGridCells(1, modCommun::FlashGrid, 0x400, 0x400);
    FlexGrid &g = *w.vsfgGridFlash;
    EXPECT_EQ(g.CellForeColor(65, 1), rgbNumber(255, 0, 0));
    EXPECT_EQ(g.CellForeColor(65, 5), rgbNumber(245, 50, 210));
    EXPECT_EQ(g.CellForeColor(128, 9), rgbNumber(0, 0, 255));
    EXPECT_EQ(g.CellForeColor(128, 16), rgbNumber(245, 115, 10));
    EXPECT_EQ(g.CellForeColor(64, 16), Black);
    EXPECT_EQ(g.CellForeColor(129, 1), Black);
    EXPECT_EQ(g.Row(), 128);
    EXPECT_TRUE(g.visualRect(g.model()->index(127, 0)).intersects(g.viewport()->rect()));

    // An unticked colour box marks nothing; a clear leaves no mark anywhere.
    modCommun::transferView().MarkGridCells(0, modCommun::FlashGrid, 0, 0x400);
    EXPECT_EQ(g.CellForeColor(1, 1), Black);
    modCommun::transferView().MarkGridCells(2, modCommun::FlashGrid, 0, 0);
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 1; c < g.Cols(); ++c)
            ASSERT_EQ(g.CellForeColor(r, c), Black) << r << "," << c;

    // 0xAF0 plus 0x40 runs past the grid's last address, 0xAFF. The last cell, at row 176 column
    // 16, still gets its colour.
    modCommun::transferView().MarkGridCells(1, modCommun::ExtRamGrid, 0xAF0, 0x40);
    EXPECT_EQ(w.vsfgGridExtRam->CellForeColor(176, 16), rgbNumber(245, 115, 10));
}

TEST_F(EngineeringWindowTest, ShowFlashChangeHighlightsOnlyTheLatestChanges)
{
    frmMain &w = window();
    // The first look reports every byte that is not 0.
    IicDat.fill(0);
    IicDat[0x10] = 1;
    IicDat[0x2345] = 2;
    ShowFlashChange();
    FlexGrid &g = *w.vsfgGridFlash;
    EXPECT_EQ(colourOf(g, 0x10), Red);
    EXPECT_EQ(colourOf(g, 0x2345), Red);
    const modMemoryGrid::GridCell last = modMemoryGrid::CellOfAddress(0x2345);
    EXPECT_EQ(g.Row(), last.row);
    EXPECT_EQ(g.Col(), last.col);
    EXPECT_TRUE(w.txtAddrNote->text().startsWith(QStringLiteral("0x2345 ")));

    // No change: nothing at all happens, not even the colour reset.
    g.setCurrentCell(1, 1);
    ShowFlashChange();
    EXPECT_EQ(colourOf(g, 0x10), Red);
    EXPECT_EQ(g.Row(), 1);

    // A real change first returns the earlier red cells to black, then marks and redraws the new
    // byte.
    IicDat[0x8000] = 7;
    ShowFlashChange();
    EXPECT_EQ(colourOf(g, 0x8000), Red);
    EXPECT_EQ(cellOf(g, 0x8000), QStringLiteral("07"));
    EXPECT_EQ(colourOf(g, 0x10), Black);
    EXPECT_EQ(colourOf(g, 0x2345), Black);

    // While a cell is edited, its edit keeps the current cell.
    g.setCurrentCell(2, 2);
    g.EditCell();
    ASSERT_TRUE(g.isEditing());
    IicDat[0x9000] = 8;
    ShowFlashChange();
    EXPECT_TRUE(g.isEditing());
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(colourOf(g, 0x9000), Red);
}

TEST_F(EngineeringWindowTest, NothingChangesTheImageWhileARadioOperationRuns)
{
    IicDat.fill(0x11);
    frmMain &w = window();
    // TransferBusy set to -1 marks a radio operation as running. Cell edits, page box clicks,
    // select-all and the part fill are all refused, and a refused box click reverts to unticked.
    modCommun::TransferBusy = -1;
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(0x100);
    w.vsfgGridFlash->setCurrentCell(cell.row, cell.col);
    w.vsfgGridFlash->EditCell();
    EXPECT_FALSE(w.vsfgGridFlash->isEditing());

    w.chkFlashPage[5]->click();
    EXPECT_FALSE(modCommun::frmMainState.chkFlashPage[5].ticked);
    EXPECT_EQ(w.chkFlashPage[5]->Value(), 0);
    w.cmdFlashPageAll->click();
    EXPECT_TRUE(modCommun::TickedPages().empty());

    frmPartFill &fill = PartFillWindow();
    fill.cmdFillData->click();
    EXPECT_EQ(IicDat[0xC800], 0x11);

    // The window refuses to close until the operation has ended.
    w.show();
    // close() returns false and the window stays loaded while the mark is set. Once the mark is
    // cleared, the same close succeeds.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(EngineeringWindowLoaded());
    modCommun::TransferBusy = 0;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(EngineeringWindowLoaded());
}

TEST_F(EngineeringWindowTest, EditOpenWhenAnOperationStartsIsNotStored)
{
    IicDat.fill(0x11);
    frmMain &w = window();
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(0x100);
    w.vsfgGridFlash->setCurrentCell(cell.row, cell.col);
    w.vsfgGridFlash->EditCell();
    ASSERT_TRUE(w.vsfgGridFlash->isEditing());
    // The edit was opened before the operation started but is committed during it. Its text is
    // dropped, and the cell shows the image's byte again.
    modCommun::TransferBusy = -1;
    gridinput::typeIntoCell(*w.vsfgGridFlash, QStringLiteral("22"));
    EXPECT_EQ(IicDat[0x100], 0x11);
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0x100), QStringLiteral("11"));
}

// While a radio operation runs (one of this window's transfers, or a Read the communication
// dialog runs through it), the buttons whose start the busy rule refuses are disabled and the
// stop box stays usable; whether the radio answers or stays silent, every button is back when it
// ends.
TEST_F(EngineeringWindowTest, StartButtonsAreDisabledWhileAnyRadioOperationRunsAndComeBackAfterIt)
{
    frmMain &w = window();
    // Page 50 and the first init box are ticked here, so the page and RAM transfers have a page
    // and ranges to work on.
    w.chkFlashPage[50]->click();
    w.chkInitInExtRamAddr[0]->click();
    const std::vector<std::pair<std::string, QPushButton *>> startButtons{
        {"page read", w.cmdReadFlash}, {"page write", w.cmdWriteFlash}, {"IN read", w.cmdRdInRam},
        {"IN write", w.cmdWrInRam}, {"EXT read", w.cmdRdExtRam}, {"EXT write", w.cmdWrExtRam},
        {"select all", w.cmdFlashPageAll}, {"zero", w.cmdZero}, {"HEX file", w.cmdReadDat}, {"port", w.cmdPort}};
    const struct {
        const char *name;
        std::function<void()> run;
    } operations[] = {
        {"page read", [&] { w.cmdReadFlash->click(); }},
        {"page write", [&] { w.cmdWriteFlash->click(); }},
        {"internal RAM write", [&] { w.cmdWrInRam->click(); }},
        {"external RAM read", [&] { w.cmdRdExtRam->click(); }},
        {"communication dialog Read", [&] { frmCommun::OpenInMode(frmCommun::Mode::Read).cmdRead->click(); }},
    };
    for (const bool answers : {true, false}) {
        for (const auto &op : operations) {
            SCOPED_TRACE(::testing::Message() << op.name << (answers ? ", radio answers" : ", radio silent"));
            connectRadio();
            // With no responder, the radio stays silent and each operation must end in failure,
            // with ComErr set to -1.
            if (!answers)
                ports.line(Slot).responder = nullptr;
            int pumps = 0;
            std::set<std::string> wrongDuring;
            // The virtual clock calls this on every wait inside an operation. Any start button
            // found enabled, or the stop box found disabled, is recorded. A pump count above zero
            // proves the checks really ran during the operation.
            clock.onPump = [&](uint32_t) {
                ++pumps;
                for (const auto &[name, button] : startButtons)
                    if (button->isEnabled())
                        wrongDuring.insert(name + " enabled");
                if (!w.chkStopCom->isEnabled())
                    wrongDuring.insert("stop box disabled");
            };
            op.run();
            clock.onPump = nullptr;
            // A dialog whose Read failed stays open until it is closed. Unloading it here keeps
            // the next pass from starting with it still loaded.
            UnloadCommunWindow();
            EXPECT_EQ(modCommun::ComErr, answers ? 0 : -1);
            EXPECT_GT(pumps, 0) << "the operation never waited";
            EXPECT_TRUE(wrongDuring.empty()) << ::testing::PrintToString(wrongDuring);
            for (const auto &[name, button] : startButtons)
                EXPECT_TRUE(button->isEnabled()) << name;
        }
    }
}

// A transfer started while another radio operation runs (from code, the buttons being disabled)
// sends nothing, leaves ComErr to that operation, and replaces the earlier outcome in the status
// label with the refusal; the auto-write tick skips without a word. A window loaded again after
// an unload follows the busy mark just the same.
TEST_F(EngineeringWindowTest, TransferStartedDuringAnotherOperationSendsNothingAndShowsTheRefusal)
{
    connectRadio();
    frmMain &w = window();
    w.chkFlashPage[50]->click();
    w.chkInitInExtRamAddr[0]->click();
    // The successful read puts a success text in the status label, so each refusal below must
    // visibly replace it.
    w.cmdReadFlash->click();
    ASSERT_EQ(w.lblComStatus->text(), QStringLiteral("Read Successful"));
    const size_t requestsBefore = ports.line(Slot).requests.size();
    {
        // While this RadioOperation object lives, the radio counts as busy, and the mark ends with
        // the object's scope. The click handlers are called directly because their buttons are
        // disabled. ComErr is reset before each call so that any change made by a refused start
        // would show.
        const modCommun::RadioOperation other(QStringLiteral("test->other"));
        EXPECT_FALSE(w.cmdReadFlash->isEnabled());
        const struct {
            void (frmMain::*start)();
            const char *refusal;
        } starts[] = {
            {&frmMain::cmdReadFlash_Click, "Read Failed: radio busy"},
            {&frmMain::cmdWriteFlash_Click, "Write Fail: radio busy"},
            {&frmMain::cmdRdInRam_Click, "Read Failed: radio busy"},
            {&frmMain::cmdWrExtRam_Click, "Write Fail: radio busy"},
        };
        for (const auto &s : starts) {
            SCOPED_TRACE(s.refusal);
            modCommun::ComErr = 0;
            (w.*s.start)();
            EXPECT_EQ(w.lblComStatus->text(), QString::fromLatin1(s.refusal));
            EXPECT_EQ(modCommun::ComErr, 0);
        }
        w.lblComStatus->setText(QString());
        // The auto-write tick skips silently: the label stays empty.
        w.tmrAutoWr_Timer();
        EXPECT_TRUE(w.lblComStatus->text().isEmpty());
    }
    // Not one request reached the line during the refusals.
    EXPECT_EQ(ports.line(Slot).requests.size(), requestsBefore);
    EXPECT_TRUE(w.cmdReadFlash->isEnabled());

    // A freshly loaded window must also pick up the busy mark and disable its buttons, including
    // the port button.
    UnloadEngineeringWindow();
    frmMain &again = window();
    {
        const modCommun::RadioOperation other(QStringLiteral("test->other"));
        EXPECT_FALSE(again.cmdReadFlash->isEnabled());
        EXPECT_FALSE(again.cmdPort->isEnabled());
    }
    EXPECT_TRUE(again.cmdReadFlash->isEnabled());
    EXPECT_TRUE(again.cmdPort->isEnabled());
}

TEST_F(EngineeringWindowTest, EngineeringSwitchIsReadAtEveryLoad)
{
    struct Case {
        const char *value;
        int16_t flag;
        bool logged;
    };
    // "1" gives -1. "0" and "2" give 0 without any log. "x" also gives 0, but is logged as an
    // error. Each case gets a fresh log capture and its own load.
    for (const Case &c : {Case{"1", -1, false}, Case{"0", 0, false}, Case{"x", 0, true}, Case{"2", 0, false}}) {
        modMain::WriteIni(SettingsKeys::Tm, QString::fromUtf8(c.value));
        ErrorLogCapture log;
        window();
        EXPECT_EQ(TmFlag, c.flag) << c.value;
        EXPECT_EQ(!log.logged().isEmpty(), c.logged) << c.value;
        UnloadEngineeringWindow();
    }
}

TEST_F(EngineeringWindowTest, LoadKeepsTheCatalogueTheFirmwareWindowCut)
{
    const QString newest = modFlashSoft::FlashSoftTbl(131, 2);
    ASSERT_FALSE(newest.isEmpty());
    // The firmware window blanks versions after the one chosen for writing.
    modFlashSoft::FlashSoftTbl.Set(131, 2, QString());
    window();
    UnloadEngineeringWindow();
    window();
    EXPECT_TRUE(modFlashSoft::FlashSoftTbl(131, 2).isEmpty());
    modFlashSoft::InitFlashSoftTbl();
}

TEST_F(EngineeringWindowTest, ClosingStopsAutoWriteAndResetsTheUserSettings)
{
    connectRadio();
    frmMain &w = window();
    w.chkFlashPage[52]->click();
    w.chkSoftShowGrid->click();
    w.chkAutoWr->click();
    ASSERT_TRUE(w.tmrAutoWr->isActive());
    // Closing stops the auto-write timer and clears the shown grid and the ticked pages in the
    // shared state. A new window therefore opens with everything unticked.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(modCommun::frmMainState.tmrAutoWrEnabled);
    EXPECT_FALSE(modCommun::frmMainState.chkSoftShowGrid);
    EXPECT_TRUE(modCommun::TickedPages().empty());
    frmMain &again = window();
    EXPECT_FALSE(again.tmrAutoWr->isActive());
    EXPECT_EQ(again.chkAutoWr->Value(), 0);
    EXPECT_EQ(again.chkFlashPage[52]->Value(), 0);
}

TEST_F(EngineeringWindowTest, AutoWriteWritesAtOnceThenAnIntervalAfterEachWrite)
{
    linktest::InProcessRadio &radio = connectRadio();
    for (int i = 0; i < 0x400; ++i)
        IicDat[size_t(0xC800 + i)] = uint8_t(i * 3);
    frmMain &w = window();
    w.chkFlashPage[50]->click();
    w.txtWrInterval->setText(QStringLiteral("1200"));

    // Ticking starts with an immediate write of page 50, which equals image bytes 0xC800 to
    // 0xCBFF, and the success counter goes to 1.
    w.chkAutoWr->click();
    EXPECT_EQ(radio.eventsStartingWith(QStringLiteral("write page 50")).size(), 1);
    EXPECT_EQ(radio.flashPage(50), imageBytes(0xC800, 0x400));
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("1"));
    // The write re-armed the timer: its next tick comes a full interval after the write.
    EXPECT_TRUE(w.tmrAutoWr->isActive());
    EXPECT_EQ(w.tmrAutoWr->interval(), 1200);

    // Each tick that writes also raises the counter by one.
    w.tmrAutoWr_Timer();
    EXPECT_EQ(radio.eventsStartingWith(QStringLiteral("write page 50")).size(), 2);
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("2"));

    // A tick during a radio operation does nothing.
    modCommun::TransferBusy = -1;
    w.tmrAutoWr_Timer();
    modCommun::TransferBusy = 0;
    EXPECT_EQ(radio.eventsStartingWith(QStringLiteral("write page 50")).size(), 2);

    // A changed interval takes effect at the next write; an interval that is no number keeps it.
    w.txtWrInterval->setText(QStringLiteral("800"));
    w.tmrAutoWr_Timer();
    EXPECT_EQ(w.tmrAutoWr->interval(), 800);
    w.txtWrInterval->setText(QStringLiteral("soon"));
    w.tmrAutoWr_Timer();
    EXPECT_EQ(w.tmrAutoWr->interval(), 800);

    w.chkAutoWr->click();
    EXPECT_FALSE(w.tmrAutoWr->isActive());
    EXPECT_FALSE(modCommun::frmMainState.tmrAutoWrEnabled);
}

TEST_F(EngineeringWindowTest, AutoWriteWithoutAnyIntervalDoesNotStart)
{
    connectRadio();
    frmMain &w = window();
    // An interval of 0 leaves the timer stopped and the box unticked, and an error is logged.
    w.txtWrInterval->setText(QStringLiteral("0"));
    ErrorLogCapture log;
    w.chkAutoWr->click();
    EXPECT_FALSE(w.tmrAutoWr->isActive());
    EXPECT_EQ(w.chkAutoWr->Value(), 0);
    EXPECT_FALSE(log.logged().isEmpty());
}

TEST_F(EngineeringWindowTest, OpensAndUnloadsByNameThroughTheWindowTable)
{
    // Registration makes both windows openable by name. A part-fill window opened with the
    // engineering window as owner still has no parent widget.
    modLinkWindows::registerLinkWindows();
    ASSERT_TRUE(windowTable::Registered(QStringLiteral("frmMain")));
    ASSERT_TRUE(windowTable::Registered(QStringLiteral("frmPartFill")));
    EXPECT_FALSE(windowTable::Loaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(windowTable::Open(QStringLiteral("frmMain"), nullptr));
    EXPECT_TRUE(EngineeringWindow().isVisible());
    EXPECT_EQ(windowTable::Window(QStringLiteral("frmMain")), &EngineeringWindow());
    EXPECT_TRUE(windowTable::Open(QStringLiteral("frmPartFill"), &EngineeringWindow()));
    EXPECT_TRUE(PartFillWindow().isVisible());
    EXPECT_EQ(PartFillWindow().parentWidget(), nullptr);

    // A radio operation keeps the window loaded; the close order unloads it once it has ended.
    modCommun::TransferBusy = -1;
    // While busy, the close order leaves the engineering window loaded. Once the operation has
    // ended, both windows unload and both image handlers are dropped.
    windowTable::UnloadInCloseOrder();
    EXPECT_TRUE(EngineeringWindowLoaded());
    modCommun::TransferBusy = 0;
    windowTable::UnloadInCloseOrder();
    EXPECT_FALSE(EngineeringWindowLoaded());
    EXPECT_FALSE(PartFillWindowLoaded());
    EXPECT_FALSE(RangeHookHandler());
    EXPECT_FALSE(ShowFlashChangeHandler());
}

TEST_F(EngineeringWindowTest, PortButtonOpensTheChooserAndShowsItsChoice)
{
    connectRadio(1);
    connectRadio(3);
    frmMain &w = window();
    // Radios answer on ports 1 and 3. Changing the rate list must not open either port.
    const int opensBefore = ports.line(1).opens + ports.line(3).opens;
    // The rate list changes nothing: the link runs at 38400 baud and no port opens for it.
    w.cboComBps->setListIndex(3);
    EXPECT_EQ(ports.line(1).opens + ports.line(3).opens, opensBefore);

    bool chooserModal = false;
    // The chooser runs modally, so this queued call runs inside the chooser's own event loop. It
    // ticks port 3 and confirms the choice.
    QTimer::singleShot(0, [&] {
        chooserModal = QApplication::activeModalWidget() == &ToolComWindow();
        ToolComWindow().tickPort(3);
        ToolComWindow().cmdOk->click();
    });
    w.cmdPort->click();
    EXPECT_TRUE(chooserModal);
    EXPECT_EQ(modCommun::CurComPort, 3);
    EXPECT_EQ(w.cmdPort->text(), QStringLiteral("端口 3"));

    // While a radio operation runs the button does nothing.
    modCommun::TransferBusy = -1;
    bool opened = false;
    // While busy, the click returns without any modal window. processEvents lets the queued check
    // run, and it must find nothing open.
    QTimer::singleShot(0, [&] {
        opened = QApplication::activeModalWidget() != nullptr;
        if (opened)
            ToolComWindow().cmdCancel->click();
    });
    w.cmdPort->click();
    QApplication::processEvents();
    EXPECT_FALSE(opened);
}
