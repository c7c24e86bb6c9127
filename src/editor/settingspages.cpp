// The settings pages of the channel window: every settings control made once, placed in its
// frame, loose on a page, or on the spare frame, as the placement tables below say, and tied to
// its handler.
#include "editor/frmchmem.h"

#include "editor/settingslists.h"
#include "editor/textfit.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/listbox.h"
#include "platform/windows/textbox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using settingsmap::SideKey;

namespace {

// Places of the settings controls: a frame fraPc(k) by its number, or one of these.
enum Place : int8_t {
    Spare = -1,     // the spare frame fraNoVisiable
    PageLists = -2, // loose on the second settings page, under the power-on frame
    PageBoxes = -3, // loose on the second settings page, in two columns under its frames
    ModelFrame = 0,
};

// cboPc(i): the frame of the settings map's Group column; its "tab page" rows sit loose, its
// "2-tone page" rows in the two-tone encoding frame.
constexpr std::array<int8_t, settingsmap::ComboCount> ComboPlace{
    /*  0 */ Spare, Spare, Spare, Spare, 2, PageLists, 2, 2, 2, PageLists,
    /* 10 */ Spare, PageLists, PageLists, 2, 5, 3, 3, Spare, 4, Spare,
    /* 20 */ 4, 4, 4, 5, 5, 5, 6, 6, 7, 7,
    /* 30 */ 7, 7, 9, 10, 10, 10, 10, 10, Spare, 10,
    /* 40 */ PageLists, PageLists, 11, 11, 11, 12, 12, 12, Spare, 13,
    /* 50 */ 13, 13, 14, 14, 18, 18, 10, 18, Spare, PageLists,
    /* 60 */ Spare, PageLists, PageLists, Spare, Spare, 19, PageLists, Spare, 19, 19,
    /* 70 */ PageLists, PageLists, PageLists, PageLists, PageLists, 2, PageLists, 6,
};

constexpr std::array<int8_t, settingsmap::CheckCount> CheckPlace{
    /*  0 */ Spare, Spare, PageBoxes, 2, 2, PageBoxes, PageBoxes, PageBoxes, Spare, 3,
    /* 10 */ Spare, 4, 4, 4, Spare, 5, Spare, PageBoxes, 5, Spare,
    /* 20 */ Spare, 5, 5, Spare, 7, Spare, 12, 13, 18, 12,
    /* 30 */ 13, 13, PageBoxes, PageBoxes, PageBoxes, PageBoxes, PageBoxes, PageBoxes, PageBoxes, PageBoxes,
    /* 40 */ PageBoxes, PageBoxes, PageBoxes, 2,
};

constexpr std::array<int8_t, 14> TextPlace{Spare, Spare, 8, 8, 12, 12, 13, 14, PageLists, 9, 9, 9, ModelFrame, ModelFrame};

// An autodial code: the bytes of one entry of the list.
constexpr int AutoMemLength = ImageMap::AutoMemList.stride;

// The label beside cboPc(i): lblPc(i), but lblPc(58) names cboPc(56), and cboPc(58) has none;
// lblPc(56) heads the VOX comparator levels.
int labelOfCombo(int index)
{
    if (index == 56)
        return 58;
    if (index == 58)
        return -1;
    return index;
}

// A frame's content in rows: a caption and its control, or one control across both columns.
class FormRows {
public:
    explicit FormRows(QWidget *owner) : grid_(new QGridLayout(owner))
    {
        grid_->setContentsMargins(6, 4, 6, 4);
        grid_->setVerticalSpacing(3);
        grid_->setColumnStretch(1, 1);
    }
    void add(QLabel *label, QWidget *control)
    {
        if (label)
            grid_->addWidget(label, row_, 0);
        grid_->addWidget(control, row_, 1);
        ++row_;
    }
    void addWide(QWidget *control)
    {
        grid_->addWidget(control, row_, 0, 1, 2);
        ++row_;
    }
    void addLayout(QLayout *layout)
    {
        grid_->addLayout(layout, row_, 0, 1, 2);
        ++row_;
    }

private:
    QGridLayout *grid_;
    int row_ = 0;
};

// A column of frames, from top to bottom.
using Column = std::initializer_list<QWidget *>;

// Rows of columns of frames on a page, from top to bottom. A page is as large as its frames need:
// it never scrolls on its own, the window scrolls instead.
void arrangeRows(QWidget *page, std::initializer_list<std::initializer_list<Column>> rows)
{
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    for (const auto &columns : rows) {
        auto *row = new QHBoxLayout;
        pageLayout->addLayout(row);
        for (const Column &column : columns) {
            auto *stack = new QVBoxLayout;
            for (QWidget *w : column)
                stack->addWidget(w);
            stack->addStretch();
            row->addLayout(stack);
        }
        row->addStretch();
    }
    pageLayout->addStretch();
}

} // namespace

ListBox *frmChMem::sideKeyList(SideKey key) const
{
    switch (key) {
    case SideKey::Sk1Short:
        return listSk1Short;
    case SideKey::Sk1Long:
        return listSk1Long;
    case SideKey::Sk2Short:
        return listSk2Short;
    case SideKey::Sk2Long:
        return listSk2Long;
    case SideKey::Sk3Short:
        return listSk3Short;
    case SideKey::Sk3Long:
        return listSk3Long;
    }
    return nullptr;
}

void frmChMem::buildSettingsPages()
{
    const int listWidth = twipsToPixels(this, 1500);
    for (int i = 0; i < settingsmap::ComboCount; ++i) {
        cboPc[size_t(i)] = new ComboList;
        cboPc[size_t(i)]->setMinimumWidth(listWidth);
        // As wide as the longest item (the list set-up keeps the pages from squeezing it).
        cboPc[size_t(i)]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cboPc[size_t(i)]->setMaxVisibleItems(16);
        lblPc[size_t(i)] = new QLabel;
    }
    // Created with the window: every byte value.
    for (const int i : {57, 75})
        cboPc[size_t(i)]->setItems(settingslists::ByteValueItems());
    for (int i = 0; i < settingsmap::CheckCount; ++i)
        chkPc[size_t(i)] = new CheckBox;
    for (int i = 0; i < 14; ++i) {
        txtPc[size_t(i)] = new TextBox;
        lblPcTxt[size_t(i)] = new QLabel;
        // Codes and short texts need no more room than a list's; the model frame's two stretch.
        if (i < 12)
            txtPc[size_t(i)]->setMaximumWidth(twipsToPixels(this, 2100));
    }
    // A code box takes as many characters as its field holds, and shows them all.
    for (const settingsmap::CodeBoxRow &row : settingsmap::CodeBoxes) {
        txtPc[size_t(row.box)]->setMaxLength(row.length);
        textfit::FitCodeBox(*txtPc[size_t(row.box)], row.length);
    }
    // Display only: the radio's version and the programming stamp.
    txtPc[12]->setReadOnly(true);
    txtPc[13]->setReadOnly(true);
    for (int i = 0; i < 6; ++i)
        cmdPc[size_t(i)] = new QPushButton;
    chkDelChA = new CheckBox(QStringLiteral("A"));
    chkDelChB = new CheckBox(QStringLiteral("B"));
    for (int i = 1; i <= 10; ++i) {
        cboVoxCmpDat[size_t(i)] = new ComboList;
        cboVoxCmpDat[size_t(i)]->setItems(settingslists::ByteValueItems());
        cboVoxCmpDat[size_t(i)]->setMaxVisibleItems(16);
        lblVoxCmpLevel[size_t(i - 1)] = new QLabel;
    }
    // Each side-key list shows all its functions, at their full width.
    int keyTextWidth = 0;
    for (const QString &item : settingslists::SideKeyItems(9))
        keyTextWidth = std::max(keyTextWidth, fontMetrics().horizontalAdvance(item));
    for (ListBox **list : {&listSk1Short, &listSk1Long, &listSk2Short, &listSk2Long, &listSk3Short, &listSk3Long}) {
        *list = new ListBox;
        (*list)->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*list)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        (*list)->setFixedSize(keyTextWidth + 16, 9 * (fontMetrics().height() + 2) + 6);
    }
    for (int i = 0; i < 6; ++i)
        lblKeySk[size_t(i)] = new QLabel;
    listSkKey4 = new ListBox;
    listSkKey4->AddItem(QStringLiteral("SK2长按"));
    listSkKey4->setFixedHeight(3 * (fontMetrics().height() + 2));
    for (int j = 0; j < 16; ++j) {
        txtAutoMem[size_t(j)] = new TextBox;
        txtAutoMem[size_t(j)]->setMaxLength(AutoMemLength);
        textfit::FitCodeBox(*txtAutoMem[size_t(j)], AutoMemLength);
        txtAutoMem[size_t(j)]->setToolTip(QStringLiteral("0--9, A--D, E, F"));
        lblAutoMem[size_t(j)] = new QLabel(QString::number(j + 1));
    }
    Label5 = new QLabel(QStringLiteral("0--9, A--D, *, #"));
    chkAutoNextSn = new CheckBox;
    cmdImportSeq = new QPushButton;

    // Frames 2-19; 0 and 1 are the model and channel frames of the first page.
    for (int k = 2; k < 20; ++k)
        fraPc[size_t(k)] = new QGroupBox;
    std::array<std::unique_ptr<FormRows>, 20> rows;
    for (int k = 2; k < 20; ++k)
        rows[size_t(k)] = std::make_unique<FormRows>(fraPc[size_t(k)]);
    fraNoVisiable = new QGroupBox(QStringLiteral("No Visiable"));
    auto *spare = new QGridLayout(fraNoVisiable);
    int spareItem = 0;
    // The spare frame in two columns of caption and control.
    const auto addSpare = [&](QLabel *label, QWidget *control) {
        const int row = spareItem / 2;
        const int col = 2 * (spareItem % 2);
        if (label)
            spare->addWidget(label, row, col);
        spare->addWidget(control, row, col + 1);
        ++spareItem;
    };
    auto *looseCombos = new QWidget;
    FormRows looseComboRows(looseCombos);
    auto *looseChecks = new QWidget;
    auto *looseCheckGrid = new QGridLayout(looseChecks);
    looseCheckGrid->setContentsMargins(6, 4, 6, 4);
    looseCheckGrid->setColumnStretch(2, 1);
    int looseCheckCount = 0;
    const auto place = [&](int8_t where, QLabel *label, QWidget *control) {
        if (where == Spare)
            addSpare(label, control);
        else if (where == PageLists)
            looseComboRows.add(label, control);
        else if (where == PageBoxes) {
            looseCheckGrid->addWidget(control, looseCheckCount / 2, looseCheckCount % 2);
            ++looseCheckCount;
        }
        else if (label)
            rows[size_t(where)]->add(label, control);
        else
            rows[size_t(where)]->addWide(control);
    };

    // Model frame: model, band, version and time, and the blank factory button.
    auto *stampRow = new QHBoxLayout;
    for (const int i : {12, 13}) {
        stampRow->addWidget(lblPcTxt[size_t(i)]);
        stampRow->addWidget(txtPc[size_t(i)], 1);
    }
    cmdPc[4]->setFixedSize(twipsToPixels(this, 375), twipsToPixels(this, 375));
    stampRow->addWidget(cmdPc[4]);
    static_cast<QBoxLayout *>(fraPc[0]->layout())->addLayout(stampRow);

    // Combo boxes (the VOX frame's two lists before its levels), then code and text boxes, then
    // check boxes, each in index order within its place.
    for (int i = 0; i < settingsmap::ComboCount; ++i) {
        const int label = labelOfCombo(i);
        place(ComboPlace[size_t(i)], label >= 0 ? lblPc[size_t(label)] : nullptr, cboPc[size_t(i)]);
    }
    for (int i = 0; i < 12; ++i)
        place(TextPlace[size_t(i)], lblPcTxt[size_t(i)], txtPc[size_t(i)]);
    for (int i = 0; i < settingsmap::CheckCount; ++i)
        place(CheckPlace[size_t(i)], nullptr, chkPc[size_t(i)]);
    addSpare(nullptr, listSkKey4);

    // The volume levels' window opens from the optional features.
    rows[2]->addWide(cmdPc[3]);
    // VOX: the comparator levels under their heading, and their "Default" button.
    rows[3]->addWide(lblPc[56]);
    for (int i = 1; i <= 10; ++i)
        rows[3]->add(lblVoxCmpLevel[size_t(i - 1)], cboVoxCmpDat[size_t(i)]);
    rows[3]->addWide(cmdPc[2]);
    // Key assignment: SK1, SK2, then the top key, the short press beside the long one, each list
    // under its caption.
    const std::array<ListBox *, 6> keyLists{listSk1Short, listSk1Long, listSk2Short, listSk2Long, listSk3Short, listSk3Long};
    auto *keyLayout = new QGridLayout;
    keyLayout->setHorizontalSpacing(6);
    keyLayout->setVerticalSpacing(3);
    for (int i = 0; i < 6; ++i) {
        keyLayout->addWidget(lblKeySk[size_t(i)], 2 * (i / 2), i % 2);
        keyLayout->addWidget(keyLists[size_t(i)], 2 * (i / 2) + 1, i % 2);
    }
    rows[6]->addLayout(keyLayout);
    // Embedded messages: the serial-number import joins them.
    rows[8]->addWide(chkAutoNextSn);
    rows[8]->addWide(cmdImportSeq);
    // Autodial list in two columns of eight.
    auto *autodial = new QGridLayout;
    for (int j = 0; j < 16; ++j) {
        autodial->addWidget(lblAutoMem[size_t(j)], j % 8, 2 * (j / 8));
        autodial->addWidget(txtAutoMem[size_t(j)], j % 8, 2 * (j / 8) + 1);
    }
    rows[15]->addLayout(autodial);
    rows[15]->addWide(Label5);

    // Channel frame: the group buttons above the grid, restore, delete and fill below it.
    auto *channelLayout = static_cast<QVBoxLayout *>(fraPc[1]->layout());
    auto *commands = new QHBoxLayout;
    commands->addWidget(cmdPc[0]);
    commands->addStretch();
    commands->addWidget(cmdPc[1]);
    commands->addWidget(chkDelChA);
    commands->addWidget(chkDelChB);
    commands->addStretch();
    commands->addWidget(cmdPc[5]);
    channelLayout->addLayout(commands);

    // The settings pages of the first tab control.
    for (int n = 1; n <= 4; ++n)
        fraSysSet[size_t(n)] = new QGroupBox;
    // Each page whole on a 1920 x 1080 screen: the key lists two by two, the columns balanced.
    arrangeRows(fraSysSet[1], {{{fraPc[2], fraPc[4], fraPc[5]}, {fraPc[3], fraPc[7]}, {fraPc[19], fraPc[6]}}});
    arrangeRows(fraSysSet[2], {{{fraPc[8], fraPc[11], fraPc[10]}, {fraPc[9], looseCombos}}, {{looseChecks}}});
    for (int n = 1; n <= 2; ++n)
        sstabSetMode->addTab(fraSysSet[size_t(n)], QString());

    // The second tab control: the spare frame, the band boxes, the DTMF page, the two-tone page.
    arrangeRows(fraSysSet[3], {{{fraPc[12], fraPc[14], fraPc[15]}, {fraPc[13], fraPc[16]}}});
    arrangeRows(fraSysSet[4], {{{fraPc[17]}, {fraPc[18]}}});
    auto *sparePage = new QWidget;
    auto *sparePageLayout = new QVBoxLayout(sparePage);
    sparePageLayout->addWidget(fraNoVisiable);
    sparePageLayout->addStretch();
    QWidget *bandPage = SSTab1->widget(0);
    const std::array<QWidget *, 4> secondPages{sparePage, bandPage, fraSysSet[3], fraSysSet[4]};
    SSTab1->clear();
    for (int t = 0; t < 4; ++t)
        SSTab1->addTab(secondPages[size_t(t)], QStringLiteral("Tab %1").arg(t));
}

// ---- Handlers ------------------------------------------------------------------------------

void frmChMem::connectSettingsHandlers()
{
    for (int i = 0; i < settingsmap::ComboCount; ++i)
        cboPc[size_t(i)]->onClick = [this, i] { cboPc_Click(i); };
    for (int i = 0; i < settingsmap::CheckCount; ++i)
        chkPc[size_t(i)]->onClick = [this, i] { chkPc_Click(i); };
    for (int i = 0; i < 14; ++i)
        txtPc[size_t(i)]->onChange = [this, i] { txtPc_Change(i); };
    for (int i = 0; i < 6; ++i)
        connect(cmdPc[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPc_Click(i); });
    for (int i = 1; i <= 10; ++i)
        cboVoxCmpDat[size_t(i)]->onClick = [this, i] { cboVoxCmpDat_Click(i); };
    for (int j = 0; j < 16; ++j)
        txtAutoMem[size_t(j)]->onChange = [this, j] { txtAutoMem_Change(j); };
    for (const settingsmap::SideKeyRow &row : settingsmap::SideKeys)
        sideKeyList(row.key)->onClick = [this, key = row.key] { listSk_Click(key); };
}
