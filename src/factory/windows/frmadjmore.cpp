/*
 * Builds the more-adjust window, in which every list, check box and scroll bar edits one adjust
 * field that AdjFieldOf finds by control name and index. fieldList, fieldBox and fieldBar make
 * each editor, wire its handler to StoreField and register it under that (name, index) key, and
 * showAdjData later walks those maps to put each stored field value back into its control. An
 * editor's handler stores nothing while AdjMoreLoading is nonzero, and while a radio transfer runs
 * it puts the stored value back instead. Gate buttons ask an access code and show or hide the
 * frames that modAccessCode::AdjMoreGates lists for them. The window is a single instance: it is
 * created on first use and destroyed again after it closes.
 */
#include "factory/windows/frmadjmore.h"

#include "factory/accesscodes.h"
#include "factory/adjustdisplay.h"
#include "factory/adjustfields.h"
#include "factory/adjustimage.h"
#include "factory/windows/frminputcode.h"
#include "link/radiooperation.h"
#include "link/rangehook.h"
#include "model/memoryimage.h"
#include "platform/windows/steadylayout.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/hscrollbar.h"
#include "platform/windows/scrollingwindow.h"
#include "platform/windows/textbox.h"
#include "shell/errorlog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using modAdjust::AdjFieldOf;

namespace {

// A function-local static owning the only window: AdjMoreWindow fills it on first use, and
// resetting it destroys the window with all its controls.
std::unique_ptr<frmAdjMore> &windowSlot()
{
    static std::unique_ptr<frmAdjMore> window;
    return window;
}

// Returns count numbers counting up from first, e.g. (3, 6) gives "3" to "8"; a count of zero
// gives an empty list.
QStringList NumberItems(int first, int count)
{
    QStringList items;
    for (int n = 0; n < count; ++n)
        items << QString::number(first + n);
    return items;
}

// The editors leave the image alone while a radio operation runs (a handler may run inside one
// of its waits); the control shows the stored value again.
bool EditRefused(std::string_view control)
{
    if (!modCommun::TransferRunning())
        return false;
    // The log names the refused edit as frmAdjMore-><control>_Click, e.g.
    // frmAdjMore->cboSqlWide_Click; every refused click logs once.
    modShowErr::ShowErr(QStringLiteral("frmAdjMore->%1_Click").arg(QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()))),
                        QStringLiteral("a radio operation is running; the image is not changed"));
    return true;
}

// A centred label, used for the column heads above the lists.
QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The squelch-parameter rows: caption and the four columns narrow high, narrow low, wide high,
// wide low (-1 where NOISE2 has none).
struct ThresholdRow {
    const char *caption;
    std::array<int, 4> lists;
};
// Across the rows the list indices 0 to 17 each appear once; a row's -1 columns get no list. Each
// index also picks its tool tip from ThresholdTips.
constexpr std::array<ThresholdRow, 5> ThresholdRows{{
    {"3CH", {3, 2, 1, 0}},
    {"3FH", {7, 6, 5, 4}},
    {"62H", {11, 10, 9, 8}},
    {"48H", {15, 14, 13, 12}},
    {"NOISE2阈值60H", {-1, -1, 17, 16}},
}};
// Tool tips of the threshold lists, by list.
constexpr std::array<const char *, 18> ThresholdTips{
    "PkDet阈值_宽带_低阈值", "PkDet阈值_宽带_高阈值", "PkDet阈值_窄带_低阈值", "PkDet阈值_窄带_高阈值",
    "RSSI3阈值_宽带_低阈值", "RSSI3阈值_宽带_高阈值", "RSSI3阈值_窄带_低阈值", "RSSI3阈值_窄带_高阈值",
    "ModSig阈值_宽带_低阈值", "ModSig阈值_宽带_高阈值", "ModSig阈值_窄带_低阈值", "ModSig阈值_窄带_高阈值",
    "NOISE1阈值_宽带_低阈值", "NOISE1阈值_宽带_高阈值", "NOISE1阈值_窄带_低阈值", "NOISE1阈值_窄带_高阈值",
    "NOISE2阈值_低阈值", "NOISE2阈值_高阈值"};
// Captions of the cboReg5A lists by list index; buildSqlPara places them in reverse, so index 4 is
// in column 0 and index 0 is in column 4.
constexpr std::array<const char *, 5> Reg5ALabels{"NOISE次数5AH_2_0", "SIF次数5AH_5_3", "MODU次数5AH_8_6", "RSSI次数5AH_11_9",
                                                  "PkDet次数5AH_14_12"};
// Captions of the chkEnableSqlCacl boxes by index; two boxes go to each row, so even indices sit
// on the left and odd on the right.
constexpr std::array<const char *, 8> SqlCaclCaptions{
    "窄带:启动FM MOD计算3AH_6", "宽带:启动FM MOD计算3AH_6", "窄带:启动NOISE计算3AH_7", "宽带:启动NOISE计算3AH_7",
    "窄带:启动RSSI计算3AH_10",  "宽带:启动RSSI计算3AH_10",  "窄带:启动PkDet计算40H_5", "宽带:启动PkDet计算40H_5"};

struct BatteryPoint {
    const char *label;
    const char *tip;
};
// One entry for each cboBatVoltPara index 0 to 16; entries 1 to 4 have an empty label and are told
// apart only by their tool tips.
constexpr std::array<BatteryPoint, 17> BatteryPoints{{
    {"电压伏数", "电压的最大值42 = 0x2A, 84 = 0x54"},
    {"", "电压参数计算系数: P0"},
    {"", "电压参数计算系数: P1"},
    {"", "电压参数计算系数: P2"},
    {"", "电压参数计算系数: P3"},
    {"电池0_L", "电池0: 关机电压(L)"},
    {"电池0_H", "电池0: 关机电压(H)"},
    {"电池1_L", "电压1: 空壳(L)   (低电)"},
    {"电池1_H", "电压1: 空壳(H)   (低电)"},
    {"电池2_L", "电压2: 空壳1(L)"},
    {"电池2_H", "电压2: 空壳1(H)"},
    {"电池3_L", "电压3: 空壳2(L)"},
    {"电池3_H", "电压3: 空壳2(H)"},
    {"电池4_L", "电压4: 空壳3(L)"},
    {"电池4_H", "电压4: 空壳3(H)"},
    {"电池5_L", "电池5: 高电电压(L)"},
    {"电池5_H", "电池5: 高电电压(H)"},
}};

// The deviation bars of the three band frames, wide then narrow.
constexpr std::array<const char *, 6> DeviationBars{"hscWideDev134174", "hscNarrowDev134174", "hscWideDev200260",
                                                    "hscNarrowDev200260", "hscWideDev400520", "hscNarrowDev400520"};

} // namespace

// ---- Window lifetime ------------------------------------------------------------------------

frmAdjMore &AdjMoreWindow()
{
    // Built on the first call only; later calls return the same window until UnloadAdjMoreWindow
    // resets the slot.
    auto &window = windowSlot();
    if (!window)
        window.reset(new frmAdjMore);
    return *window;
}

bool AdjMoreWindowLoaded()
{
    // Unlike AdjMoreWindow this never creates the window, so callers can ask without loading it.
    return windowSlot() != nullptr;
}

void ShowAdjMoreWindow()
{
    frmAdjMore &window = AdjMoreWindow();
    // Show, raise and activate together bring an open window to the front instead of opening a
    // second one.
    window.show();
    window.raise();
    window.activateWindow();
}

void UnloadAdjMoreWindow()
{
    windowSlot().reset();
}

// A parentless QWidget, so it is a top-level window; all of its controls exist once the
// constructor returns.
frmAdjMore::frmAdjMore() : QWidget(nullptr)
{
    buildControls();
}

frmAdjMore::~frmAdjMore() = default;

void frmAdjMore::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing unloads: the next opening starts from the design state again.
    QTimer::singleShot(0, [] {
        // Deferred with a zero timer so the widget is not destroyed inside its own close event.
        // The check runs when the timer fires, so a window that was shown again or unloaded in the
        // meantime is left alone.
        if (AdjMoreWindowLoaded() && !AdjMoreWindow().isVisible())
            UnloadAdjMoreWindow();
    });
}

// ---- Bound editors ----------------------------------------------------------------------------

ComboList *frmAdjMore::fieldList(QWidget *parent, std::string_view control, int index, int firstItem)
{
    // The handler below captures this field by reference, so the field that AdjFieldOf returns
    // must stay alive as long as the list does.
    const modAdjust::AdjField &field = AdjFieldOf(control, index);
    auto *list = new ComboList(parent);
    // One item for each position of the field, labelled from firstItem: positions 16 with
    // firstItem 1 shows "1" to "16". Only the labels shift; StoreField still gets the 0-based
    // ListIndex.
    list->setItems(NumberItems(firstItem, field.positions));
    list->setMaxVisibleItems(16);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(3);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    list->onClick = [list, &field] {
        // While AdjMoreLoading is nonzero, a click stores nothing.
        if (AdjMoreLoading != 0)
            return;
        if (EditRefused(field.control)) {
            const int stored = modAdjust::ShowField(field);
            // The stored position is put back through QComboBox's own setCurrentIndex. A stored
            // value beyond the items, e.g. 20 in a 16-item list, shows no selection (-1).
            list->QComboBox::setCurrentIndex(stored < list->count() ? stored : -1);
            return;
        }
        modAdjust::StoreField(field, list->ListIndex());
        // Only the battery lists pass on the range of their image bytes, BatVoltPara.first to
        // last(), to RangeHook after storing.
        if (field.control == "cboBatVoltPara")
            RangeHook(ImageMap::BatVoltPara.first, ImageMap::BatVoltPara.last());
    };
    // Registered under its (control, index) key. Building a second editor with the same key
    // replaces this entry, so showAdjData then reaches only the later one.
    lists_[{std::string(control), index}] = list;
    return list;
}

CheckBox *frmAdjMore::fieldBox(QWidget *parent, std::string_view control, int index, const QString &caption)
{
    const modAdjust::AdjField &field = AdjFieldOf(control, index);
    auto *box = new CheckBox(caption, parent);
    box->onClick = [box, &field] {
        if (AdjMoreLoading != 0)
            return;
        if (EditRefused(field.control)) {
            // Shown checked only when the stored value is exactly 1.
            box->setChecked(modAdjust::ShowField(field) == 1);
            return;
        }
        modAdjust::StoreField(field, box->Value());
    };
    boxes_[{std::string(control), index}] = box;
    return box;
}

HScrollBar *frmAdjMore::fieldBar(QWidget *parent, std::string_view control, int index, TextBox *text)
{
    const modAdjust::AdjField &field = AdjFieldOf(control, index);
    auto *bar = new HScrollBar(parent);
    // One bar step for each field position: a field of 64 positions gives the range 0 to 63.
    bar->setRange(0, field.positions - 1);
    bar->setMinimumWidth(70);
    bar->onChange = [bar, text, &field] {
        if (AdjMoreLoading != 0)
            return;
        if (EditRefused(field.control)) {
            // QSignalBlocker silences the bar while its stored value is put back, so the restore
            // emits no change signal.
            const QSignalBlocker quiet(bar);
            bar->setValue(modAdjust::ShowField(field));
            return;
        }
        // The text box is updated before the store, so it shows the bar's value even though the
        // box itself is read-only.
        text->setText(QString::number(bar->Value()));
        modAdjust::StoreField(field, bar->Value());
    };
    bars_[{std::string(control), index}] = bar;
    // The text is kept under the same key as its bar; showAdjData's barTexts_.at(key) relies on
    // every bar key having an entry here.
    barTexts_[{std::string(control), index}] = text;
    return bar;
}

ComboList *frmAdjMore::list(std::string_view control, int index) const
{
    // Returns nullptr when no list was built under that name and index; box, bar and barText below
    // follow the same rule.
    const auto it = lists_.find({std::string(control), index});
    return it == lists_.end() ? nullptr : it->second;
}

CheckBox *frmAdjMore::box(std::string_view control, int index) const
{
    const auto it = boxes_.find({std::string(control), index});
    return it == boxes_.end() ? nullptr : it->second;
}

HScrollBar *frmAdjMore::bar(std::string_view control, int index) const
{
    const auto it = bars_.find({std::string(control), index});
    return it == bars_.end() ? nullptr : it->second;
}

TextBox *frmAdjMore::barText(std::string_view control, int index) const
{
    const auto it = barTexts_.find({std::string(control), index});
    return it == barTexts_.end() ? nullptr : it->second;
}

QGroupBox *frmAdjMore::frame(std::string_view name) const
{
    // The map is rebuilt on every call. A gate frame name missing from it yields nullptr, and
    // callers then skip it.
    const std::map<std::string_view, QGroupBox *> frames{
        {"fraAdjPwr400520", fraAdjPwr400520}, {"Frame3", Frame3},       {"Frame4", Frame4},
        {"fra134174", fra134174},             {"fraRxRespDev", fraRxRespDev}, {"fraSqlPara", fraSqlPara},
        {"fraReg65H", fraReg65H},             {"fraReg34H", fraReg34H}, {"fraAdjMenu", fraAdjMenu},
    };
    const auto it = frames.find(name);
    return it == frames.end() ? nullptr : it->second;
}

// ---- Layout -----------------------------------------------------------------------------------

void frmAdjMore::buildControls()
{
    setWindowTitle(QStringLiteral("参数调节"));
    // Title, close and minimize buttons only: no maximize button is requested.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto *outer = new QVBoxLayout(this);
    sstabAdjMore = new QTabWidget(this);
    outer->addWidget(sstabAdjMore);
    sstabAdjMore->addTab(buildSquelchPage(), QStringLiteral("静噪,接收响应,频偏,SQL参数"));
    sstabAdjMore->addTab(buildOtherPage(), QStringLiteral("其它参数"));
    sstabAdjMore->addTab(buildMenuPage(), QStringLiteral("菜单"));
    // The window opens on the squelch page.
    sstabAdjMore->setCurrentIndex(0);
    // A frame that a gate shows or hides keeps its room while hidden, so the window keeps its
    // size and the frames beside and below it stay where they were.
    for (const modAccessCode::FrameGate &gate : modAccessCode::AdjMoreGates) {
        for (std::u16string_view name : gate.frames) {
            // Gate frame names are UTF-16; they are converted to match frame()'s keys, and names
            // that frame() does not know are passed over.
            if (QGroupBox *f = frame(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())).toStdString()))
                keepRoomWhenHidden(f);
        }
    }
    // The design is wider than a laptop screen, and taller once the gates open: it scrolls.
    makeWindowScroll(this);
    // Sized to the content only after the scroll area is in place, so the fit applies to the
    // scrolling window.
    fitWindowToContent(this);
}

QWidget *frmAdjMore::buildSquelchPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setSpacing(4);
    // Arguments are first list index, frequency count, first MHz and step index: 400 MHz uses
    // lists 12 to 24 for 400 to 520, step list 29 and difference list 30. The other bands use 5 to
    // 11 with 27 and 28, and 0 to 4 with 25 and 26, so wide and narrow indices 0 to 30 are each
    // used once.
    fraAdjPwr400520 = buildSquelchBand(QStringLiteral("静噪 400--520MHz"), 12, 13, 400, 29);
    Frame3 = buildSquelchBand(QStringLiteral("静噪 200--260MHz"), 5, 7, 200, 27);
    Frame4 = buildSquelchBand(QStringLiteral("静噪 134--174MHz"), 0, 5, 134, 25);
    // The band frames are built without a parent and given the page here.
    for (QGroupBox *f : {fraAdjPwr400520, Frame3, Frame4})
        f->setParent(page);

    fra134174 = new QGroupBox(QStringLiteral("频偏"), page);
    auto *deviation = new QHBoxLayout(fra134174);
    // The band at firstPair 0 uses deviation bars 0 and 1, the next uses 2 and 3, the last 4 and
    // 5.
    deviation->addWidget(buildDeviationBand(QStringLiteral("VHF-- 134-174MHz"), 0));
    deviation->addWidget(buildDeviationBand(QStringLiteral("VHF-- 200-260MHz"), 2));
    deviation->addWidget(buildDeviationBand(QStringLiteral("UHF-- 400-520MHz"), 4));

    buildRxResponse();
    buildSqlPara();
    // Built without a parent, like the band frames, and placed on the page here.
    fraRxRespDev->setParent(page);
    fraSqlPara->setParent(page);

    cmdRespDevSql = new QPushButton(QStringLiteral("接收响应和频偏"), page);
    cmdSqlPara = new QPushButton(QStringLiteral("SQL参数"), page);
    cmdMenuAdjust = new QPushButton(QStringLiteral("菜单"), page);
    connect(cmdRespDevSql, &QPushButton::clicked, this, [this] { cmdRespDevSql_Click(); });
    connect(cmdSqlPara, &QPushButton::clicked, this, [this] { cmdSqlPara_Click(); });
    connect(cmdMenuAdjust, &QPushButton::clicked, this, [this] { cmdMenuAdjust_Click(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRespDevSql);
    buttons->addWidget(cmdSqlPara);
    buttons->addWidget(cmdMenuAdjust);
    buttons->addStretch();

    auto *lowBands = new QHBoxLayout;
    lowBands->addWidget(Frame4);
    lowBands->addWidget(Frame3);
    lowBands->addStretch();
    // The 400 MHz frame and the row of low bands span both grid columns; the two gated frames
    // share row 4 side by side.
    grid->addWidget(fraAdjPwr400520, 0, 0, 1, 2);
    grid->addLayout(lowBands, 1, 0, 1, 2);
    grid->addWidget(fra134174, 2, 0, 1, 2);
    // The gate buttons above the frames they show: the buttons stay in view where a fresh
    // window opens, with the frames' room below them.
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->addWidget(fraRxRespDev, 4, 0);
    grid->addWidget(fraSqlPara, 4, 1);
    // Extra height goes to the empty row 5, below every frame.
    grid->setRowStretch(5, 1);
    // Both frames stay hidden until their gate button accepts a code.
    fraRxRespDev->hide();
    fraSqlPara->hide();
    return page;
}

QGroupBox *frmAdjMore::buildSquelchBand(const QString &caption, int first, int count, int firstMhz, int stepIndex)
{
    auto *frame = new QGroupBox(caption);
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(QStringLiteral("宽带"), frame), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("窄带"), frame), 2, 0);
    // Columns: step, difference, then one per frequency.
    std::vector<std::pair<QString, int>> columns{{QStringLiteral("步进"), stepIndex}, {QStringLiteral("差值"), stepIndex + 1}};
    for (int c = 0; c < count; ++c)
        columns.emplace_back(QString::number(firstMhz + 10 * c), first + c);
    for (size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c) + 1;
        grid->addWidget(Caption(columns[c].first, frame), 0, col);
        // A column's wide row and narrow row use the same index, in cboSqlWide and cboSqlNarrow
        // respectively.
        grid->addWidget(fieldList(frame, "cboSqlWide", columns[c].second), 1, col);
        grid->addWidget(fieldList(frame, "cboSqlNarrow", columns[c].second), 2, col);
    }
    // Spare width goes after the lists, not into the caption column.
    grid->setColumnStretch(static_cast<int>(columns.size()) + 1, 1);
    return frame;
}

QGroupBox *frmAdjMore::buildDeviationBand(const QString &caption, int firstPair)
{
    auto *frame = new QGroupBox(caption);
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(3);
    const QStringList rowCaptions{QStringLiteral("亚音"), QStringLiteral("CD/VOI"), QStringLiteral("亚音S"), QStringLiteral("CD/VOIS")};
    // Each side takes four grid columns (col = side * 4). With firstPair 2, side 0 puts
    // hscWideDev200260 in columns 0 to 3 and side 1 puts hscNarrowDev200260 in columns 4 to 7.
    for (int side = 0; side < 2; ++side) { // wide on the left, narrow on the right
        const int pair = firstPair + side;
        const char *control = DeviationBars[static_cast<size_t>(pair)];
        const int col = side * 4;
        // Two bars per side, indices 0 and 1 of the side's bar name, each with a caption and a
        // read-only value box to its left.
        for (int n = 0; n < 2; ++n) {
            auto *text = new TextBox(frame);
            text->setReadOnly(true);
            text->setFixedWidth(34);
            grid->addWidget(new QLabel(rowCaptions[2 * side + n], frame), n, col);
            grid->addWidget(text, n, col + 1);
            grid->addWidget(fieldBar(frame, control, n, text), n, col + 2);
        }
        // The cboCdVoiSub list shares the bar pair's index and sits on the second row after the
        // bars.
        ComboList *selector = fieldList(frame, "cboCdVoiSub", pair);
        selector->setToolTip(QStringLiteral("差值:默认2"));
        grid->addWidget(selector, 1, col + 3);
    }
    return frame;
}

void frmAdjMore::buildRxResponse()
{
    fraRxRespDev = new QGroupBox(QStringLiteral("接收响应和频偏"));
    auto *grid = new QGridLayout(fraRxRespDev);
    // Each row has one or two single controls (index -1); a null second entry leaves that column
    // empty.
    const struct {
        const char *label;
        std::array<const char *, 2> controls;
    } rows[] = {
        {"Pga_Gain0AH", {"cboPgaGain0AH", nullptr}},
        {"Gain_Tx44H", {"cboGainTx44H", nullptr}},
        {"Voice_Gain_Tx41H", {"cboVoiceGainTx41H", nullptr}},
        {"Voice_Gain_Rx41H", {"cboVoiceGainRx41H", nullptr}},
        {"接收音频响应42H", {"cboRxResp42H", "cboRxResp42L"}},
        {"接收音频响应43H", {"cboRxResp43H", "cboRxResp43L"}},
    };
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), fraRxRespDev), r, 0);
        for (int c = 0; c < 2; ++c)
            if (row.controls[static_cast<size_t>(c)])
                grid->addWidget(fieldList(fraRxRespDev, row.controls[static_cast<size_t>(c)], -1), r, 1 + c);
        ++r;
    }
}

void frmAdjMore::buildSqlPara()
{
    fraSqlPara = new QGroupBox(QStringLiteral("SQL参数"));
    auto *outer = new QVBoxLayout(fraSqlPara);
    auto *thresholds = new QGridLayout;
    const QStringList heads{QStringLiteral("窄带高"), QStringLiteral("窄带低"), QStringLiteral("宽带高"), QStringLiteral("宽带低")};
    for (int c = 0; c < 4; ++c)
        thresholds->addWidget(Caption(heads[c], fraSqlPara), 0, c + 1);
    int r = 1;
    for (const ThresholdRow &row : ThresholdRows) {
        thresholds->addWidget(new QLabel(QString::fromUtf8(row.caption), fraSqlPara), r, 0);
        for (int c = 0; c < 4; ++c) {
            const int i = row.lists[static_cast<size_t>(c)];
            // The NOISE2 row has no narrow-band lists, so its -1 columns stay empty.
            if (i < 0)
                continue;
            ComboList *list = fieldList(fraSqlPara, "cboSqlThreshold", i);
            list->setToolTip(QString::fromUtf8(ThresholdTips[static_cast<size_t>(i)]));
            thresholds->addWidget(list, r, c + 1);
        }
        ++r;
    }
    outer->addLayout(thresholds);
    auto *counts = new QGridLayout;
    // k runs down from 4 while c runs up, which puts index 4 in the first column.
    for (int k = 4, c = 0; k >= 0; --k, ++c) {
        counts->addWidget(Caption(QString::fromUtf8(Reg5ALabels[static_cast<size_t>(k)]), fraSqlPara), 0, c);
        counts->addWidget(fieldList(fraSqlPara, "cboReg5A", k), 1, c);
    }
    outer->addLayout(counts);
    auto *switches = new QGridLayout;
    // The eight boxes fill four rows of two.
    for (int n = 0; n < 8; ++n)
        switches->addWidget(fieldBox(fraSqlPara, "chkEnableSqlCacl", n, QString::fromUtf8(SqlCaclCaptions[static_cast<size_t>(n)])), n / 2, n % 2);
    outer->addLayout(switches);
}

QWidget *frmAdjMore::buildOtherPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    buildReg65H();
    buildReg34H();
    buildBattery();
    buildPowerOutput();
    buildTimes();
    buildOthers();
    // The gated frames and four fraBatPara frames (3, 0, 4, 6) are built without a parent and
    // given the page here.
    for (QGroupBox *f : {fraReg65H, fraReg34H, fraBatPara[3], fraBatPara[0], fraBatPara[4], fraBatPara[6]})
        f->setParent(page);
    // The battery frame spans the first three rows on the left; the power, time and other frames
    // stack beside it.
    grid->addWidget(fraBatPara[3], 0, 0, 3, 1);
    grid->addWidget(fraBatPara[0], 0, 1);
    grid->addWidget(fraBatPara[4], 1, 1);
    grid->addWidget(fraBatPara[6], 2, 1);
    grid->addWidget(fraReg34H, 0, 2, 2, 1);
    grid->addWidget(fraReg65H, 2, 2);
    grid->setRowStretch(3, 1);
    // The two register frames stay hidden until a gate shows them.
    fraReg65H->hide();
    fraReg34H->hide();
    return page;
}

void frmAdjMore::buildReg65H()
{
    fraReg65H = new QGroupBox(QStringLiteral("REG:65H"));
    auto *outer = new QVBoxLayout(fraReg65H);
    auto *sides = new QHBoxLayout;
    const struct {
        const char *caption;
        const char *weak;
        const char *strong;
    } subFrames[] = {{"宽带", "cboReg65H_Weak_Wide", "cboReg65H_Strong_Wide"}, {"窄带", "cboReg65H_Weak_Narr", "cboReg65H_Strong_Narr"}};
    for (const auto &s : subFrames) {
        auto *sub = new QGroupBox(QString::fromUtf8(s.caption), fraReg65H);
        auto *grid = new QGridLayout(sub);
        grid->addWidget(new QLabel(QStringLiteral("Weak"), sub), 0, 0);
        grid->addWidget(fieldList(sub, s.weak, -1), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Strong"), sub), 1, 0);
        grid->addWidget(fieldList(sub, s.strong, -1), 1, 1);
        sides->addWidget(sub);
    }
    outer->addLayout(sides);
    cmdReg65H_Def = new QPushButton(QStringLiteral("默认"), fraReg65H);
    // The default button writes the Reg65H defaults into the image. Until showAdjData runs again,
    // the lists keep showing the old values.
    connect(cmdReg65H_Def, &QPushButton::clicked, this, [this] { cmdReg65H_Def_Click(); });
    outer->addWidget(cmdReg65H_Def, 0, Qt::AlignRight);
}

void frmAdjMore::buildReg34H()
{
    fraReg34H = new QGroupBox(QStringLiteral("REG:34H"));
    auto *grid = new QGridLayout(fraReg34H);
    grid->addWidget(fieldBox(fraReg34H, "chkReg34_Interval_Dr", -1, QStringLiteral("15_Interval_Dr")), 0, 0, 1, 2);
    grid->addWidget(fieldBox(fraReg34H, "chkReg34_Tone_Step_Dr", -1, QStringLiteral("14_Tone_Step_Dr")), 1, 0, 1, 2);
    grid->addWidget(fieldBox(fraReg34H, "chkReg34_Limit_Sel", -1, QStringLiteral("13_Limit_Sel")), 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("12_10_Over_Th_Sel"), fraReg34H), 3, 0);
    grid->addWidget(fieldList(fraReg34H, "cboReg34_Over_Th_Sel", -1), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("9_5_Dig_Gain"), fraReg34H), 4, 0);
    grid->addWidget(fieldList(fraReg34H, "cboReg34_Dig_Gain", -1), 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("4_0_Agc_Thd"), fraReg34H), 5, 0);
    grid->addWidget(fieldList(fraReg34H, "cboReg34_Agc_Thd", -1), 5, 1);
    cmdReg34H_Def = new QPushButton(QStringLiteral("默认"), fraReg34H);
    // Like the 65H default button, it changes the image only, not the controls.
    connect(cmdReg34H_Def, &QPushButton::clicked, this, [this] { cmdReg34H_Def_Click(); });
    grid->addWidget(cmdReg34H_Def, 6, 1);
}

void frmAdjMore::buildBattery()
{
    fraBatPara[3] = new QGroupBox(QStringLiteral("电池参数"));
    auto *grid = new QGridLayout(fraBatPara[3]);
    grid->setVerticalSpacing(1);
    // One labelled row per BatteryPoints entry, list index equal to row, 17 rows in all.
    for (int i = 0; i < static_cast<int>(BatteryPoints.size()); ++i) {
        const BatteryPoint &point = BatteryPoints[static_cast<size_t>(i)];
        ComboList *list = fieldList(fraBatPara[3], "cboBatVoltPara", i);
        list->setToolTip(QString::fromUtf8(point.tip));
        grid->addWidget(new QLabel(QString::fromUtf8(point.label), fraBatPara[3]), i, 0);
        grid->addWidget(list, i, 1);
    }
}

void frmAdjMore::buildPowerOutput()
{
    fraBatPara[0] = new QGroupBox(QStringLiteral("1846S功率输出"));
    auto *grid = new QGridLayout(fraBatPara[0]);
    // The middle-power list (1) never shows; its byte is only repaired by the display.
    ComboList *low = fieldList(fraBatPara[0], "cboRda1846SPwrOutput", 0);
    QStringList lowItems{QStringLiteral("-12.5dBm"), QStringLiteral("-11.9dBm")};
    lowItems << NumberItems(3, 6);
    // The field's numbered items are replaced: two dBm labels followed by "3" to "8", eight items
    // in all.
    low->setItems(lowItems);
    low->setMinimumContentsLength(8);
    low->setToolTip(QStringLiteral("RDA1846S的低功功率输出"));
    // The high-power list's labels start at 1 instead of 0.
    ComboList *high = fieldList(fraBatPara[0], "cboRda1846SPwrOutput", 2, 1);
    high->setToolTip(QStringLiteral("RDA1846S的高功功率输出"));
    grid->addWidget(new QLabel(QStringLiteral("低功输出"), fraBatPara[0]), 0, 0);
    grid->addWidget(low, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("高功输出"), fraBatPara[0]), 1, 0);
    grid->addWidget(high, 1, 1);
}

void frmAdjMore::buildTimes()
{
    fraBatPara[4] = new QGroupBox(QStringLiteral("时间"));
    auto *grid = new QGridLayout(fraBatPara[4]);
    const QStringList labels{QStringLiteral("提示音前延时"), QStringLiteral("提示音后延时"), QStringLiteral("报号前延时"),
                             QStringLiteral("报号后延时")};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(labels[i], fraBatPara[4]), i, 0);
        // cboTimeTone indices 0 to 3, one row each.
        grid->addWidget(fieldList(fraBatPara[4], "cboTimeTone", i), i, 1);
    }
}

void frmAdjMore::buildOthers()
{
    fraBatPara[6] = new QGroupBox(QStringLiteral("其它"));
    auto *grid = new QGridLayout(fraBatPara[6]);
    grid->addWidget(fieldBox(fraBatPara[6], "chkOffMindBaseCry", -1, QStringLiteral("关闭智能本振(默认不打勾)")), 0, 0, 1, 3);
    grid->addWidget(fieldBox(fraBatPara[6], "chkOffAfcFunc", -1, QStringLiteral("关闭AFC功能(默认不打勾)")), 1, 0, 1, 3);
    grid->addWidget(fieldBox(fraBatPara[6], "chkSoftMute", -1, QStringLiteral("功能1")), 2, 0);
    ComboList *muteTime = fieldList(fraBatPara[6], "cboMuteTime", -1);
    muteTime->setToolTip(QStringLiteral("功能1:设置1"));
    ComboList *muteGain = fieldList(fraBatPara[6], "cboSoftMuteGain", -1);
    muteGain->setToolTip(QStringLiteral("功能1:设置2"));
    grid->addWidget(muteTime, 2, 1);
    grid->addWidget(muteGain, 2, 2);
    // Shown as designed; nothing reads it.
    chkVirtualShow = new CheckBox(QStringLiteral("VS(默认不打勾)"), fraBatPara[6]);
    grid->addWidget(chkVirtualShow, 3, 0, 1, 3);
}

QWidget *frmAdjMore::buildMenuPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    fraAdjMenu = new QGroupBox(QStringLiteral("菜单"), page);
    auto *inner = new QVBoxLayout(fraAdjMenu);
    vsfgGridMenu = new FlexGrid(fraAdjMenu);
    // One header row plus MenuGridRows data rows; row r holds menu position r in column 0.
    vsfgGridMenu->setRows(modAdjust::MenuGridRows + 1);
    vsfgGridMenu->setFormatString(QStringLiteral("位置|菜单"));
    for (int r = 1; r <= modAdjust::MenuGridRows; ++r)
        vsfgGridMenu->setTextMatrix(r, 0, QString::number(r));
    vsfgGridMenu->setColWidthTwips(0, 600);
    vsfgGridMenu->setColWidthTwips(1, 2400);
    // The widest the grid may grow is 3600 twips, against the 3000 its two columns take.
    vsfgGridMenu->setMaximumWidth(twipsToPixels(vsfgGridMenu, 3600));
    vsfgGridMenu->setEditable(2);
    vsfgGridMenu->setComboList(modAdjust::MenuComboList());
    // Edits reach vsfgGridMenu_AfterEdit, which stores the chosen menu or restores the row.
    vsfgGridMenu->onAfterEdit = [this](int row, int col) { vsfgGridMenu_AfterEdit(row, col); };
    inner->addWidget(vsfgGridMenu);
    layout->addWidget(fraAdjMenu);
    return page;
}

// ---- Handlers ---------------------------------------------------------------------------------

void frmAdjMore::frameGate(std::u16string_view button)
{
    // Every gate whose button matches asks for its own code, so a button named by two gates asks
    // twice.
    for (const modAccessCode::FrameGate &gate : modAccessCode::AdjMoreGates) {
        if (gate.button != button)
            continue;
        const bool match = AskAccessCode(this, gate.code);
        for (std::u16string_view name : gate.frames) {
            if (name.empty())
                continue;
            const QString text = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
            if (QGroupBox *f = frame(text.toStdString()))
                f->setVisible(match);
        }
    }
}

void frmAdjMore::cmdMenuAdjust_Click()
{
    // Each gate button passes its own name, and frameGate finds its gates by that name.
    frameGate(u"cmdMenuAdjust");
}

void frmAdjMore::cmdSqlPara_Click()
{
    frameGate(u"cmdSqlPara");
}

void frmAdjMore::cmdRespDevSql_Click()
{
    frameGate(u"cmdRespDevSql");
}

void frmAdjMore::cmdReg34H_Def_Click()
{
    // Refused while a radio transfer runs, like the editors; otherwise the default values go
    // straight into the image.
    if (EditRefused("cmdReg34H_Def"))
        return;
    modAdjust::StoreReg34HDefault();
}

void frmAdjMore::cmdReg65H_Def_Click()
{
    if (EditRefused("cmdReg65H_Def"))
        return;
    modAdjust::StoreReg65HDefault();
}

void frmAdjMore::vsfgGridMenu_AfterEdit(int row, int /*col*/)
{
    if (EditRefused("vsfgGridMenu")) {
        // When refused, the row's text is put back from the stored choice.
        vsfgGridMenu->setTextMatrix(row, 1, modAdjust::MenuRowName(row));
        return;
    }
    // The grid's combo index is stored as the menu choice for that row.
    modAdjust::StoreMenuChoice(row, vsfgGridMenu->ComboIndex());
}

void frmAdjMore::showAdjData()
{
    // Every registered list, box and bar is set from its field; an editor replaced under the same
    // key is skipped.
    for (const auto &[key, list] : lists_)
        list->setListIndex(modAdjust::ShowField(AdjFieldOf(key.first, key.second)));
    for (const auto &[key, box] : boxes_)
        box->setValue(modAdjust::ShowField(AdjFieldOf(key.first, key.second)));
    for (const auto &[key, bar] : bars_) {
        const int value = modAdjust::ShowField(AdjFieldOf(key.first, key.second));
        bar->setValue(value);
        barTexts_.at(key)->setText(QString::number(value));
    }
    // Row 0 is the header, so the menu names start at row 1.
    for (int r = 1; r < vsfgGridMenu->Rows(); ++r)
        vsfgGridMenu->setTextMatrix(r, 1, modAdjust::MenuRowName(r));
}
