// The controls of the texts and lists on the settings pages: the FM grid in the "Radio" frame,
// the phone book and the two-tone list in their frames, the serial-number list beside the
// embedded messages, and the read/write code on the spare frame.
#include "editor/frmchmem.h"

#include "editor/serialnumbers.h"
#include "platform/windows/steadylayout.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/readonlytextbox.h"
#include "platform/windows/textbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int RdWrCodeLength = 6;

// Adds a control below everything a settings frame holds, across its width.
void appendToFrame(QGroupBox *frame, QWidget *control)
{
    auto *grid = static_cast<QGridLayout *>(frame->layout());
    grid->addWidget(control, grid->rowCount(), 0, 1, std::max(2, grid->columnCount()));
}

void appendToFrame(QGroupBox *frame, QLayout *layout)
{
    auto *grid = static_cast<QGridLayout *>(frame->layout());
    grid->addLayout(layout, grid->rowCount(), 0, 1, std::max(2, grid->columnCount()));
}

// A list grid showing `rows` rows of `rowTwips` below its header; its set-up gives its columns,
// and the window then makes it as wide as they are.
FlexGrid *listGrid(QWidget *window, int rows, int rowTwips)
{
    auto *grid = new FlexGrid;
    grid->setFixedHeight(twipsToPixels(window, (rows + 1) * rowTwips) + 2 * grid->frameWidth() + 4);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

} // namespace

void frmChMem::buildTextsAndLists()
{
    // FM channels, phone book, two-tone list.
    vsfgGridRadio = listGrid(this, 12, 260);
    appendToFrame(fraPc[7], vsfgGridRadio);
    vsfgGridPhoneBook = listGrid(this, 25, 280);
    appendToFrame(fraPc[16], vsfgGridPhoneBook);
    vsfgGridTwoTone[0] = listGrid(this, 32, 260);
    appendToFrame(fraPc[17], vsfgGridTwoTone[0]);

    // Serial numbers beside the embedded messages. Before the first import the list and the
    // example show; the steps and "Auto" wait for a list.
    cboImportSeq = new ComboList;
    cboImportSeq->setMaxVisibleItems(20);
    // Wide enough for an item with a number of Message1's sixteen characters.
    cboImportSeq->setMinimumWidth(cboImportSeq->fontMetrics().horizontalAdvance(QStringLiteral("0000 -- MMMMMMMMMMMMMMMM")));
    auto *seqRow = new QHBoxLayout;
    seqRow->addWidget(cboImportSeq, 1);
    for (size_t i = 0; i < cmdSeqSwitch.size(); ++i) {
        cmdSeqSwitch[i] = new QPushButton(i == 0 ? QStringLiteral("<<") : QStringLiteral(">>"));
        cmdSeqSwitch[i]->hide();
        seqRow->addWidget(cmdSeqSwitch[i]);
    }
    appendToFrame(fraPc[8], seqRow);
    // An example of the file: shown whole, the wheel over it scrolls the page.
    auto *example = new ReadOnlyTextBox;
    example->setText(serialnumbers::SerialNumberExample());
    txtSeqExample = example;
    appendToFrame(fraPc[8], txtSeqExample);
    chkAutoNextSn->hide();

    // Read/write code: the spare frame's own "Program Code" and "New Program Code" rows.
    txtRdWrCode = txtPc[0];
    txtNewRdWrCode = txtPc[1];
    chkNewRdWrCode = chkPc[0];
    lblNewRdWrCode = lblPcTxt[1];
    lblRdWrCodeHint = {lblPc[2], lblPc[3]};
    txtRdWrCode->setMaxLength(RdWrCodeLength);
    txtNewRdWrCode->setMaxLength(RdWrCodeLength);
    chkNewRdWrCode->setText(QStringLiteral("Input new code"));
    lblNewRdWrCode->setText(QStringLiteral("New Program Code"));
    lblPcTxt[0]->setText(QStringLiteral("Program Code"));
    for (QLabel *hint : lblRdWrCodeHint)
        hint->setText(QStringLiteral("[Input:Chinese,0-9,A-Z,etc]"));
    lblNewRdWrCode->hide();
    txtNewRdWrCode->hide();
    lblRdWrCodeHint[1]->hide();
    // The serial-number import and "Input new code" show and hide these; the pages stay put.
    for (QWidget *control : std::initializer_list<QWidget *>{cmdSeqSwitch[0], cmdSeqSwitch[1], chkAutoNextSn,
                                                             txtSeqExample, lblNewRdWrCode, txtNewRdWrCode,
                                                             lblRdWrCodeHint[1]})
        keepRoomWhenHidden(control);
}

void frmChMem::connectTextsAndLists()
{
    vsfgGridRadio->onAfterEdit = [this](int row, int col) { vsfgGridRadio_AfterEdit(row, col); };
    vsfgGridPhoneBook->onAfterEdit = [this](int row, int col) { vsfgGridPhoneBook_AfterEdit(row, col); };
    vsfgGridTwoTone[0]->onAfterEdit = [this](int row, int col) { vsfgGridTwoTone_AfterEdit(0, row, col); };
    // The spare frame's boxes keep their own (empty) settings handlers and add the code's.
    txtRdWrCode->onChange = [this] {
        txtPc_Change(0);
        txtRdWrCode_Change();
    };
    txtNewRdWrCode->onChange = [this] {
        txtPc_Change(1);
        txtNewRdWrCode_Change();
    };
    chkNewRdWrCode->onClick = [this] {
        chkPc_Click(0);
        chkNewRdWrCode_Click();
    };
    connect(cmdImportSeq, &QPushButton::clicked, this, [this] { cmdImportSeq_Click(); });
    cboImportSeq->onClick = [this] { cboImportSeq_Click(); };
    for (int16_t i = 0; i < int16_t(cmdSeqSwitch.size()); ++i)
        connect(cmdSeqSwitch[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSeqSwitch_Click(i); });
}
