// The range fill dialog: its defaults, the image choice, and fills into each image.
#include "frmmainfixture.h"

#include <QRadioButton>

namespace {

using modPartFill::FillStartAddr;
using modPartFill::FillEndAddr;

// Picks the byte array a fill case checks: image 1 is the internal RAM, image 2 the external RAM,
// and any other number, 0 included, the main data image IicDat.
std::span<uint8_t> ImageOf(int image)
{
    if (image == 1)
        return modCommun::InRamDat;
    if (image == 2)
        return modCommun::ExtRamDat;
    return IicDat;
}

} // namespace

using RangeFillDialog = EngineeringWindowTest;

TEST_F(RangeFillDialog, DefaultsFillTheDataPagesWithFF)
{
    // Every byte starts at 0x11, so a byte the default fill skips can be told from one it sets to
    // 0xFF.
    IicDat.fill(0x11);
    frmMain &w = window();
    w.cmdPartFill->click();
    ASSERT_TRUE(PartFillWindowLoaded());
    frmPartFill &d = PartFillWindow();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("部分填充"));
    EXPECT_TRUE(d.optGridFlashRam[0]->isChecked());
    EXPECT_EQ(d.txtFillData->text(), QStringLiteral("FF"));
    EXPECT_EQ(d.cboFillData->Text(), QStringLiteral("H"));
    EXPECT_EQ(d.txtStartAddr->text(), QStringLiteral("C800"));
    EXPECT_EQ(d.txtEndAddr->text(), QStringLiteral("FFFF"));

    d.cmdFillData->click();
    // Walks the whole image: from 0xC800 up each byte must be 0xFF, and below it each must still
    // hold 0x11.
    for (size_t a = 0; a < IicDat.size(); ++a)
        ASSERT_EQ(IicDat[a], a >= 0xC800 ? 0xFF : 0x11) << a;
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0xC800), QStringLiteral("FF"));
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0xFFFF), QStringLiteral("FF"));
    // 0xC7FF, one below the default start, proves the fill stops at the range's first address.
    EXPECT_EQ(cellOf(*w.vsfgGridFlash, 0xC7FF), QStringLiteral("11"));
}

TEST_F(RangeFillDialog, ImageChoiceSuitsTheRangeAndShowsItsGrid)
{
    frmMain &w = window();
    frmPartFill &d = PartFillWindow();
    d.optGridFlashRam[1]->click();
    // Choosing image 1 sets the range 30..FF in short text, and the globals FillStartAddr and
    // FillEndAddr follow the boxes.
    EXPECT_EQ(d.txtStartAddr->text(), QStringLiteral("30"));
    EXPECT_EQ(d.txtEndAddr->text(), QStringLiteral("FF"));
    EXPECT_EQ(FillStartAddr, 0x30);
    EXPECT_EQ(FillEndAddr, 0xFF);
    EXPECT_EQ(w.sstabData->currentIndex(), 1);
    EXPECT_EQ(w.sstabCtl->currentIndex(), 1);

    // The range 30..FF still fits image 0, so the start text stays and only the shown grid tab
    // changes.
    d.optGridFlashRam[0]->click();
    EXPECT_EQ(d.txtStartAddr->text(), QStringLiteral("30"));
    EXPECT_EQ(w.sstabData->currentIndex(), 0);

    d.close();
    // The range outlives the dialog; value and image start afresh.
    frmPartFill &again = PartFillWindow();
    // A reopened dialog writes the kept range with four hex digits, so 0x30 shows as "0030".
    EXPECT_EQ(again.txtStartAddr->text(), QStringLiteral("0030"));
    EXPECT_EQ(again.txtEndAddr->text(), QStringLiteral("00FF"));
    EXPECT_TRUE(again.optGridFlashRam[0]->isChecked());

    modPartFill::FillStartAddr = 0xC800;
    modPartFill::FillEndAddr = 0xFFFF;
    // Unloading destroys the dialog, so the next PartFillWindow call builds a new one from the
    // globals just set.
    UnloadPartFillWindow();
    frmPartFill &fresh = PartFillWindow();
    fresh.optGridFlashRam[2]->click();
    // Image 2 writes its range with three digits, and the flash end 0xFFFF is cut to the image's
    // last byte 0xAFF.
    EXPECT_EQ(fresh.txtStartAddr->text(), QStringLiteral("000"));
    EXPECT_EQ(fresh.txtEndAddr->text(), QStringLiteral("AFF"));
    EXPECT_EQ(w.sstabData->currentIndex(), 2);
}

TEST_F(RangeFillDialog, FillsEachImageWithinItsLimits)
{
    struct Case {
        int image;
        const char *value;
        int reading; // H, D, B
        const char *start;
        const char *end;
        int32_t first; // stored range, first > last for none
        int32_t last;
        uint8_t stored;
    };
    // Worked cases: "300" read as decimal stores 255 and "101" read as binary stores 5. "1G" and
    // "12.5" keep their leading digits, 1 and 12. An end past an image's last byte is cut to it
    // (1FFFF to FFFF, 1FF to FF, FFFF to AFF). A start past the end or past the image, a negative
    // or non-numeric value, or a "0x" prefix changes nothing.
    const Case cases[] = {
        {0, "300", 1, "1000", "10FF", 0x1000, 0x10FF, 255},
        {0, "101", 2, "0", "0", 0, 0, 5},
        {0, "1G", 0, "FFF0", "1FFFF", 0xFFF0, 0xFFFF, 1},
        {0, "12.5", 1, "20", "2F", 0x20, 0x2F, 12},
        {1, "A5", 0, "10", "2F", 0x10, 0x2F, 0xA5},
        {1, "7", 0, "F0", "1FF", 0xF0, 0xFF, 7},
        {1, "7", 0, "100", "1FF", 1, 0, 0},
        {2, "3C", 0, "AF0", "FFFF", 0xAF0, 0xAFF, 0x3C},
        {2, "3C", 0, "20", "10", 1, 0, 0},
        {0, "-1", 1, "0", "FF", 1, 0, 0},
        {0, "abc", 1, "0", "FF", 1, 0, 0},
        {0, "5", 0, "0x10", "FF", 1, 0, 0},
    };
    frmMain &w = window();
    for (const Case &c : cases) {
        IicDat.fill(0x11);
        modCommun::InRamDat.fill(0x22);
        modCommun::ExtRamDat.fill(0x33);
        // The image is copied before the dialog acts, so bytes outside the range can be compared
        // with what they held.
        const std::vector<uint8_t> before(ImageOf(c.image).begin(), ImageOf(c.image).end());
        frmPartFill &d = PartFillWindow();
        d.optGridFlashRam[size_t(c.image)]->click();
        d.txtFillData->setText(QString::fromUtf8(c.value));
        d.cboFillData->setListIndex(c.reading);
        d.txtStartAddr->setText(QString::fromUtf8(c.start));
        d.txtEndAddr->setText(QString::fromUtf8(c.end));
        d.cmdFillData->click();
        const std::span<uint8_t> image = ImageOf(c.image);
        for (int32_t a = 0; a < int32_t(image.size()); ++a) {
            const bool inRange = a >= c.first && a <= c.last;
            ASSERT_EQ(image[size_t(a)], inRange ? c.stored : before[size_t(a)]) << c.value << " at " << a;
            // The RAM grids show the filled bytes; rows 1 to 3 of the internal one stay empty.
            FlexGrid *grid = c.image == 1 ? w.vsfgGridInRam : c.image == 2 ? w.vsfgGridExtRam : nullptr;
            if (grid && inRange) {
                EXPECT_EQ(cellOf(*grid, a), c.image == 1 && a < 0x30 ? QString() : modMemoryGrid::ByteCellText(c.stored)) << a;
            }
        }
        // Each case ends by unloading the dialog, so the next one opens with a fresh image choice
        // and value.
        UnloadPartFillWindow();
    }
}

TEST_F(RangeFillDialog, AddressTextThatIsNoNumberKeepsTheRange)
{
    frmPartFill &d = PartFillWindow();
    d.txtStartAddr->setText(QStringLiteral("C9"));
    // "C9G" is no hex number, so FillStartAddr keeps the 0xC9 that the first text set.
    d.txtStartAddr->setText(QStringLiteral("C9G"));
    EXPECT_EQ(FillStartAddr, 0xC9);
    // An empty end text likewise leaves FillEndAddr at its default 0xFFFF.
    d.txtEndAddr->setText(QString());
    EXPECT_EQ(FillEndAddr, 0xFFFF);
}

TEST_F(RangeFillDialog, FillsWhetherOrNotTheEngineeringWindowIsOpen)
{
    IicDat.fill(0);
    // The engineering window stays unloaded through the fill, because the dialog writes the image
    // arrays on its own.
    ASSERT_FALSE(EngineeringWindowLoaded());
    frmPartFill &d = PartFillWindow();
    // On image 2 the default range is cut to 0..0xAFF, so the first and last external bytes both
    // take 0x5A.
    d.optGridFlashRam[2]->click();
    d.txtFillData->setText(QStringLiteral("5A"));
    d.cmdFillData->click();
    EXPECT_FALSE(EngineeringWindowLoaded());
    EXPECT_EQ(modCommun::ExtRamDat[0], 0x5A);
    EXPECT_EQ(modCommun::ExtRamDat[0xAFF], 0x5A);
    d.optGridFlashRam[0]->click();
    d.txtStartAddr->setText(QStringLiteral("E907"));
    d.txtEndAddr->setText(QStringLiteral("E907"));
    int shown = 0;
    // TmFlag is set and the ShowAdjDat handler replaced before the one-byte flash fill, and that
    // fill must call the handler exactly once.
    TmFlag = -1;
    ShowAdjDatHandler() = [&] { ++shown; };
    d.cmdFillData->click();
    EXPECT_EQ(IicDat[0xE907], 0x5A);
    EXPECT_EQ(shown, 1);
    // Calling window() loads the engineering window here, and its external-RAM grid then shows the
    // earlier filled byte in its first cell.
    EXPECT_EQ(window().vsfgGridExtRam->TextMatrix(1, 1), QStringLiteral("5A"));
}
