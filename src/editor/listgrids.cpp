// The FM, phone-book and two-tone grids of the channel window: their set-ups, their loads from
// the image and their after-edit stores. An edit stores only the row it was made in: the rows the
// user did not touch keep their bytes even where the grid cannot show them as stored.
#include "editor/listgrids.h"

#include "editor/frmchmem.h"
#include "editor/textfit.h"
#include "model/gridheads.h"
#include "model/memoryimage.h"
#include "model/phonebook.h"
#include "model/radiochars.h"
#include "model/radiochlist.h"
#include "model/twotonelist.h"
#include "platform/windows/flexgrid.h"
#include "shell/shellstate.h"

namespace {

// Header row from the language block of a head table, then the widths of `columns` columns.
void applyHead(FlexGrid &grid, const gridheads::HeadTable &head, int columns)
{
    const int base = gridheads::LanguageBase(CurLanguage);
    grid.setCols(1);
    grid.setRows(1);
    grid.setFormatString(head[size_t(base)]);
    grid.setCols(columns);
    for (int c = 1; c <= columns; ++c)
        grid.setColWidthTwips(c - 1, head[size_t(base + c)].toInt());
}

// Rows 1..rows numbered, every row (the header included) `twips` high, all columns centred.
void numberRows(FlexGrid &grid, int rows, int twips)
{
    grid.setRowHeightTwips(0, twips);
    grid.setRows(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setRowHeightTwips(r, twips);
    }
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setColAlignment(c, Qt::AlignCenter);
}

void finish(FlexGrid &grid)
{
    grid.setCurrentCell(1, 1);
    grid.setFontSize(10);
    grid.setEditable(2);
}

} // namespace

void modRadioCh::InitRadioChGrid(FlexGrid &grid)
{
    SetRadioChHead();
    applyHead(grid, RadioChHead, 2);
    numberRows(grid, RadioChRows, 260);
    grid.setColComboList(1, RadioChEditItems().join(QLatin1Char('|')));
    finish(grid);
}

void modPhoneBook::InitPhoneBookGrid(FlexGrid &grid)
{
    SetPhoneBookHead();
    applyHead(grid, PhoneBookHead, 3);
    numberRows(grid, PhoneBookRows, 280);
    finish(grid);
    // In this font a full CALL ID or name may need more than the design widths.
    const QString callIdShape(ImageMap::PhoneBookCallId.stride, QLatin1Char('#'));
    textfit::WidenColumnFor(grid, CallIdColumn, textfit::FilledShapes(callIdShape, textfit::CodeTextCharacters()));
    textfit::WidenColumnFor(grid, NameColumn,
                            textfit::FilledShapes(QStringLiteral("######"), QString::fromLatin1(modChMem::RadioCharSet)));
}

void modTwoTone::InitTwoToneGrid(FlexGrid &grid)
{
    InitTwoToneHead();
    applyHead(grid, TwoToneHead, 6);
    numberRows(grid, TwoToneRows, 260);
    const QString times = TwoToneTimeItems().join(QLatin1Char('|'));
    for (const int c : {1, 3}) {
        grid.setColDataType(c, FlexGrid::DataTypeDecimal);
        grid.setColFormat(c, QStringLiteral("###.#"));
    }
    grid.setColComboList(2, times);
    grid.setColComboList(4, times);
    grid.setColComboList(5, TwoToneIntervalItems().join(QLatin1Char('|')));
    finish(grid);
}

// ---- Loads and stores --------------------------------------------------------------------------

void frmChMem::setPhoneBookCellText(int row, int col, const QString &text)
{
    if (row >= 1 && row <= modPhoneBook::PhoneBookRows && (col == 1 || col == 2))
        vsfgGridPhoneBook->setTextMatrix(row, col, text);
}

void frmChMem::setRadioChCellText(int row, const QString &text)
{
    if (row >= 1 && row <= modRadioCh::RadioChRows)
        vsfgGridRadio->setTextMatrix(row, 1, text);
}

void frmChMem::showTwoToneRow(int row)
{
    // A look only: the repairs of a load are for InitOpt.
    MemoryImage copy = IicDat;
    const modTwoTone::TwoToneCells cells = modTwoTone::TwoToneRowLoad(row, copy);
    for (int c = 1; c <= 5; ++c)
        vsfgGridTwoTone[0]->setTextMatrix(row, c, cells[size_t(c - 1)]);
}

void frmChMem::vsfgGridRadio_AfterEdit(int row, int col)
{
    if (OptLoading == -1 || row < 1 || row > modRadioCh::RadioChRows || col != 1)
        return;
    if (textsLocked() || !modRadioCh::StoreRadioCh(row, vsfgGridRadio->TextMatrix(row, 1)))
        setRadioChCellText(row, modRadioCh::RadioChText(row));
}

void frmChMem::vsfgGridPhoneBook_AfterEdit(int row, int col)
{
    if (OptLoading == -1 || row < 1 || row > modPhoneBook::PhoneBookRows)
        return;
    if (textsLocked()) {
        modChMem::PhoneBookCallIdShow(int16_t(row));
        modChMem::PhoneBookNameShow(int16_t(row));
        return;
    }
    if (col == modPhoneBook::CallIdColumn) {
        vsfgGridPhoneBook->setTextMatrix(row, col,
                                         modChMem::StorePhoneBookCallId(row, vsfgGridPhoneBook->TextMatrix(row, col)));
        modChMem::PhoneBookCallIdShow(int16_t(row));
    } else if (col == modPhoneBook::NameColumn) {
        modChMem::StorePhoneBookName(row, vsfgGridPhoneBook->TextMatrix(row, col));
        modChMem::PhoneBookNameShow(int16_t(row));
    }
}

void frmChMem::vsfgGridTwoTone_AfterEdit(int index, int row, int col)
{
    if (OptLoading == -1 || index != 0 || row < 1 || row > modTwoTone::TwoToneRows || col < 1 || col > 5)
        return;
    if (textsLocked()) {
        showTwoToneRow(row);
        return;
    }
    FlexGrid &grid = *vsfgGridTwoTone[0];
    modTwoTone::TwoToneCells cells;
    for (int c = 1; c <= 5; ++c)
        cells[size_t(c - 1)] = grid.TextMatrix(row, c);
    modTwoTone::TwoToneRowStore(row, cells);
    for (int c = 1; c <= 5; ++c)
        if (grid.TextMatrix(row, c) != cells[size_t(c - 1)])
            grid.setTextMatrix(row, c, cells[size_t(c - 1)]);
}
