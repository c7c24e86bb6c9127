/*
 * Runs the automatic-fill window, which writes runs of values into the channel grid of the
 * channel-memory window. Each fill reads its settings from this window's controls, picks rows
 * through FillRange, and commits each cell through the grid's own after-edit handler, so the
 * channel table and tone texts change exactly as if the cell had been typed. One window is kept in
 * a static slot, made and loaded on first use. A counter of running fills lets "Set All", which
 * pumps events, start fills inside one another, and delays deleting the window until none is
 * running.
 */
#include "editor/frmautoinput.h"

#include "editor/autoinputcaptions.h"
#include "editor/autoinputrules.h"
#include "editor/channelcellrules.h"
#include "editor/channelgridlayout.h"
#include "editor/frmchmem.h"
#include "link/commun.h"
#include "link/radiooperation.h"
#include "model/channeltable.h"
#include "model/frequency.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"
#include "shell/shellstate.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace modAutoInput;

namespace {

// The single window, created on demand; an empty slot means the window is not loaded.
std::unique_ptr<frmAutoInput> &windowSlot()
{
    static std::unique_ptr<frmAutoInput> window;
    return window;
}

// Fills under way; "Set All" pumps events, so a fill can start inside another.
int fillsRunning = 0;

// Scope guard for fillsRunning: declared at the top of each fill, it keeps the count raised until
// the fill returns, including the early returns inside it.
class FillRunning {
public:
    FillRunning() { ++fillsRunning; }
    ~FillRunning() { --fillsRunning; }
    FillRunning(const FillRunning &) = delete;
    FillRunning &operator=(const FillRunning &) = delete;
};

// The unit label beside a frequency or step box: the same in every language.
QLabel *unitLabel(const char *unit, QWidget *parent)
{
    return new QLabel(QString::fromLatin1(unit), parent);
}

// Items "first" to "last" as decimal text, so list index i shows the number first + i.
QStringList numberItems(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

} // namespace

// Builds the window and runs Form_Load only on the first call; later calls return the same window,
// so Form_Load runs once per loaded window.
frmAutoInput &AutoInputWindow()
{
    auto &window = windowSlot();
    if (!window) {
        window.reset(new frmAutoInput);
        window->Form_Load();
    }
    return *window;
}

bool AutoInputWindowLoaded()
{
    return windowSlot() != nullptr;
}

// AutoInputOpen is set to 255 while shown and back to 0 by closeEvent.
void ShowAutoInputWindow()
{
    frmAutoInput &window = AutoInputWindow();
    AutoInputOpen = 255;
    window.show();
    window.raise();
    window.activateWindow();
}

// Leaves the slot empty in both branches, so AutoInputWindowLoaded turns false and a later
// AutoInputWindow builds a fresh window.
void UnloadAutoInputWindow()
{
    auto &window = windowSlot();
    if (!window)
        return;
    if (fillsRunning > 0) {
        // A fill waiting inside "Set All" still works through the window: it goes once that
        // handler has returned.
        window->hide();
        // release() hands the window out of the slot without deleting it; deleteLater destroys it
        // only after control is back in the event loop.
        window.release()->deleteLater();
        return;
    }
    window.reset();
}

bool AutoInputFillRunning()
{
    return fillsRunning > 0;
}

// Stays above other windows and has no parent, so it lives until unloaded rather than with another
// widget.
frmAutoInput::frmAutoInput() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    buildControls();
}

frmAutoInput::~frmAutoInput() = default;

// Control arrays are filled at sparse indices only; every other entry stays null, and later code
// reaches controls only at the indices created here.
void frmAutoInput::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(this);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);

    // Made here, placed below: each layout takes its controls into its own frame.
    for (int i = 5; i <= 13; ++i)
        lblAutoInput[size_t(i)] = new QLabel(frame);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 18})
        cmdAutoInput[size_t(i)] = new QPushButton(frame);
    for (int i = 0; i < 4; ++i)
        txtAutoInput[size_t(i)] = new TextBox(frame);
    for (int i = 0; i < 2; ++i)
        chkAutoInput[size_t(i)] = new CheckBox(frame);
    for (int i : {5, 6, 7, 11})
        cboAutoInput[size_t(i)] = new ComboList(frame);

    // Channel range and "Set All".
    auto *range = new QHBoxLayout;
    range->addWidget(lblAutoInput[5]);
    range->addWidget(cboAutoInput[5]);
    range->addSpacing(12);
    range->addWidget(lblAutoInput[6]);
    range->addWidget(cboAutoInput[6]);
    range->addStretch();
    range->addWidget(lblAutoInput[13]);
    range->addWidget(cmdAutoInput[18]);
    layout->addLayout(range);
    // Both range lists show 1 to 199, so list index i stands for channel i + 1; the defaults give
    // channels 1 to 16.
    cboAutoInput[5]->setItems(numberItems(1, 199));
    cboAutoInput[6]->setItems(numberItems(1, 199));
    cboAutoInput[5]->setCurrentIndex(0);
    cboAutoInput[6]->setCurrentIndex(15);

    // Receive and transmit frames: first frequency, step, and their "Set".
    const auto frequencyFrame = [&](int frameIndex, int firstLabel, int firstBox, int button) {
        auto *box = new QGroupBox(frame);
        fraAutoInput[size_t(frameIndex)] = box;
        auto *row = new QHBoxLayout(box);
        for (int k = 0; k < 2; ++k) {
            row->addWidget(lblAutoInput[size_t(firstLabel + k)]);
            row->addWidget(txtAutoInput[size_t(firstBox + k)]);
            row->addWidget(unitLabel(k == 0 ? "MHz" : "KHz", box));
            row->addSpacing(8);
        }
        txtAutoInput[size_t(firstBox)]->setMinimumWidth(90);
        txtAutoInput[size_t(firstBox + 1)]->setMaximumWidth(70);
        txtAutoInput[size_t(firstBox + 1)]->setText(QStringLiteral("25"));
        row->addStretch();
        if (frameIndex == 1) {
            row->addWidget(chkAutoInput[0]);
        }
        row->addWidget(cmdAutoInput[size_t(button)]);
        layout->addWidget(box);
    };
    // Frame 1 is receive, frame 2 transmit; only the receive frame holds the "same frequency"
    // check box.
    frequencyFrame(1, 7, 0, 0);
    frequencyFrame(2, 9, 2, 1);
    // As designed: the receive fill writes both frequencies, and the transmit frame waits.
    chkAutoInput[0]->setChecked(true);
    fraAutoInput[2]->setEnabled(false);

    // Tone frame: target, first tone, step, random, "Set".
    auto *tones = new QGroupBox(frame);
    fraAutoInput[3] = tones;
    auto *toneLayout = new QVBoxLayout(tones);
    // Options 0, 1 and 2 choose decode only, encode only, or both; toneFill reads them in that
    // sense.
    auto *targets = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optAutoInput[size_t(i)] = new QRadioButton(tones);
        targets->addWidget(optAutoInput[size_t(i)]);
    }
    targets->addStretch();
    optAutoInput[2]->setChecked(true);
    toneLayout->addLayout(targets);
    auto *toneRow = new QHBoxLayout;
    cboAutoInput[7]->setMaxVisibleItems(20);
    cboAutoInput[7]->setItems({QStringLiteral("0"), QStringLiteral("1")});
    cboAutoInput[7]->setCurrentIndex(0);
    // Step list index equals the step value, 0 to 25, so index 3 starts with a step of 3.
    cboAutoInput[11]->setItems(numberItems(0, 25));
    cboAutoInput[11]->setCurrentIndex(3);
    toneRow->addWidget(lblAutoInput[11]);
    toneRow->addWidget(cboAutoInput[7]);
    toneRow->addSpacing(8);
    toneRow->addWidget(lblAutoInput[12]);
    toneRow->addWidget(cboAutoInput[11]);
    toneRow->addSpacing(8);
    toneRow->addWidget(chkAutoInput[1]);
    toneRow->addStretch();
    toneRow->addWidget(cmdAutoInput[2]);
    toneLayout->addLayout(toneRow);
    layout->addWidget(tones);

    // "Others": one small frame per option column, its choices and its "Set".
    auto *others = new QGroupBox(frame);
    fraAutoInput[4] = others;
    auto *othersLayout = new QGridLayout(others);
    // Each entry puts a frame's options, a preset choice and its "Set" button together; optionFill
    // later takes the chosen value from the order given by OptionFillOf.
    const struct {
        int frame;
        std::array<int, 4> options; // top to bottom; -1 past the last
        int checked;
        int button;
    } optionFrames[] = {
        {5, {3, 4, -1, -1}, 3, 3},   {6, {5, 6, -1, -1}, 5, 4},   {7, {7, 8, -1, -1}, 7, 5},
        {8, {11, 10, 9, -1}, 11, 6}, {9, {12, 13, -1, -1}, 12, 7}, {11, {16, 17, 18, 19}, 16, 9},
    };
    int place = 0;
    for (const auto &entry : optionFrames) {
        auto *box = new QGroupBox(others);
        fraAutoInput[size_t(entry.frame)] = box;
        auto *column = new QVBoxLayout(box);
        for (int option : entry.options) {
            if (option < 0)
                continue;
            optAutoInput[size_t(option)] = new QRadioButton(box);
            column->addWidget(optAutoInput[size_t(option)]);
        }
        optAutoInput[size_t(entry.checked)]->setChecked(true);
        column->addStretch();
        column->addWidget(cmdAutoInput[size_t(entry.button)]);
        // Frames are laid out three to a row: place 4 goes to row 1, column 1.
        othersLayout->addWidget(box, place / 3, place % 3);
        ++place;
    }
    layout->addWidget(others);

    // Button index i reaches cmdAutoInput_Click as i, so the switch there dispatches on the same
    // numbers created above.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9, 18})
        connect(cmdAutoInput[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdAutoInput_Click(int16_t(i)); });
    for (int i = 0; i < 4; ++i)
        txtAutoInput[size_t(i)]->onLostFocus = [this, i] { txtAutoInput_LostFocus(i); };
    for (int i = 0; i < 2; ++i)
        chkAutoInput[size_t(i)]->onClick = [this, i] { chkAutoInput_Click(i); };
    for (size_t i = 0; i < optAutoInput.size(); ++i)
        if (optAutoInput[i])
            connect(optAutoInput[i], &QRadioButton::clicked, this, [this, i] { optAutoInput_Click(int(i)); });
}

// Load handler: runs once, on the first touch of the window.
void frmAutoInput::Form_Load()
{
    // Restores the default choices only where a list has none, so choices made before loading are
    // kept.
    const std::pair<int, int> initialChoices[] = {{5, 0}, {6, 15}, {7, 0}, {11, 3}};
    for (auto [list, index] : initialChoices)
        if (cboAutoInput[size_t(list)]->ListIndex() == -1)
            cboAutoInput[size_t(list)]->setListIndex(index);
    // Label 13 shows the busy text only while setAll runs.
    lblAutoInput[13]->clear();
    applyCaptions();
}

void frmAutoInput::applyCaptions()
{
    for (const AutoInputCaption &caption : AutoInputCaptions()) {
        const QString text = CaptionText(caption, CurLanguage);
        // Returning here also leaves every caption after this one untouched, not only this
        // caption.
        if (text.isEmpty())
            return; // another language: the captions stay as they are
        for (int i = caption.first; i <= caption.last; ++i) {
            const auto at = size_t(i);
            switch (caption.target) {
            case CaptionTarget::Window:
                setWindowTitle(text);
                break;
            case CaptionTarget::BusyText:
                busyText_ = text;
                break;
            case CaptionTarget::Label:
                // Each target is checked against its array and for null, since captions may name
                // indices that were never created.
                if (at < lblAutoInput.size() && lblAutoInput[at])
                    lblAutoInput[at]->setText(text);
                break;
            case CaptionTarget::Frame:
                if (at < fraAutoInput.size() && fraAutoInput[at])
                    fraAutoInput[at]->setTitle(text);
                break;
            case CaptionTarget::Button:
                if (at < cmdAutoInput.size() && cmdAutoInput[at])
                    cmdAutoInput[at]->setText(text);
                break;
            case CaptionTarget::Check:
                if (at < chkAutoInput.size() && chkAutoInput[at])
                    chkAutoInput[at]->setText(text);
                break;
            case CaptionTarget::Option:
                if (at < optAutoInput.size() && optAutoInput[at])
                    optAutoInput[at]->setText(text);
                break;
            }
        }
    }
}

// Closing by the user only hides the window and keeps its settings. Only during SoftExiting == 1
// is the close accepted.
void frmAutoInput::closeEvent(QCloseEvent *event)
{
    if (SoftExiting == 1) {
        event->accept();
        return;
    }
    AutoInputOpen = 0;
    event->ignore();
    hide();
}

// ---- Handlers -------------------------------------------------------------------------------

void frmAutoInput::cmdAutoInput_Click(int16_t index)
{
    switch (index) {
    case 0:
        frequencyFill(false);
        break;
    case 1:
        frequencyFill(true);
        break;
    case 2:
        toneFill();
        break;
    case 18:
        setAll();
        break;
    default:
        // Any other button fills only when OptionFillOf knows it; an unknown index does nothing.
        if (OptionFillOf(index))
            optionFill(index);
        break;
    }
}

void frmAutoInput::txtAutoInput_LostFocus(int index)
{
    TextBox *box = txtAutoInput[size_t(index)];
    // Boxes 0 and 2 hold first frequencies, shown again in band form after InputFreModify; boxes 1
    // and 3 hold steps. Text that is no number empties a frequency box.
    if (index == 0 || index == 2) {
        if (!modChMem::IsNumericText(box->text()))
            box->clear();
        else
            box->setText(modChMem::FormatBandMHz(InputFreModify(box->text())));
    } else {
        box->setText(StepBoxText(InputStepModify(box->text())));
    }
}

void frmAutoInput::chkAutoInput_Click(int index)
{
    if (index == 0) {
        const bool equal = chkAutoInput[0]->Value() == 1;
        fraAutoInput[2]->setEnabled(!equal);
        // Checking "same frequency" disables the transmit frame and refills at once, so the
        // transmit column follows the receive column without a further click.
        if (equal)
            cmdAutoInput_Click(0);
    } else if (index == 1) {
        // A random tone fill ignores the first tone and the step, so both lists are disabled.
        const bool random = chkAutoInput[1]->Value() == 1;
        cboAutoInput[7]->setEnabled(!random);
        cboAutoInput[11]->setEnabled(!random);
    }
}

void frmAutoInput::optAutoInput_Click(int)
{
    // A choice takes effect only through the "Set" button of its frame.
}

// ---- The fills ------------------------------------------------------------------------------

bool frmAutoInput::fillAllowed()
{
    // With the lock on the commit ignores every cell; a fill that went on would still change the
    // cells, the channel table and the tone texts, and the next encode would store them.
    if (ChLockState == QLatin1String("ShowLock"))
        return false;
    // A radio operation owns the image until it ends.
    if (modCommun::TransferRunning())
        return false;
    // A tone still being typed in the channel window is committed first, as Save does: left
    // pending, its commit on the next click in the grid would overwrite what the fill wrote.
    ChMemWindow().cboGridChCtdcs_LostFocus();
    return true;
}

// Columns past the layout's handled count are not in the grid, so fills leave them alone.
bool frmAutoInput::columnShown(int col)
{
    return col <= modChMem::HandledColCount();
}

// The cell text is written before GridChAfterEdit, which reads it back; a hidden column is skipped
// without committing.
void frmAutoInput::commitCell(int row, int col, const QString &text)
{
    if (!columnShown(col))
        return;
    frmChMem &chMem = ChMemWindow();
    // The commit takes its text from the current cell.
    chMem.vsfgGridCh->setCurrentCell(row, col);
    chMem.vsfgGridCh->setTextMatrix(row, col, text);
    chMem.GridChAfterEdit(row, col);
}

void frmAutoInput::frequencyFill(bool transmit)
{
    if (!fillAllowed())
        return;
    const FillRunning running;
    TextBox *firstBox = txtAutoInput[transmit ? 2 : 0];
    TextBox *stepBox = txtAutoInput[transmit ? 3 : 1];
    // An empty first box starts at the bottom of window B, shown in band form.
    if (firstBox->text().isEmpty())
        firstBox->setText(modChMem::FormatBandMHz(modChMem::FreWinBLow));
    if (!modChMem::IsNumericText(firstBox->text())) {
        firstBox->clear();
        return;
    }
    const int32_t first = InputFreModify(firstBox->text());
    const int32_t step = InputStepModify(stepBox->text());
    // When InputStepModify returns the default step, the box text is reset to "25".
    if (step == DefaultStep)
        stepBox->setText(QStringLiteral("25"));

    // With "same frequency" checked, a receive fill also writes each row's transmit cell; a
    // transmit fill never touches receive.
    const bool bothColumns = !transmit && chkAutoInput[0]->Value() == 1;
    const ChannelRange range =
        FillRange(cboAutoInput[5]->ListIndex(), cboAutoInput[6]->ListIndex(), modChMem::HandledRowCount());
    // Row k of the range gets first + k × step. For first 100 and step 25, rows get 100, 125 and
    // 150. The sum is formed in 64 bits and capped, so a long range stays at the cap.
    for (int row = range.first, k = 0; row <= range.last; ++row, ++k) {
        // Past 999 MHz the text would have four integer digits, which the commit cannot read by
        // position; at 999 MHz it places the channel at the top of the band as intended.
        const int64_t frequency = std::min<int64_t>(int64_t(first) + int64_t(k) * step, modChMem::MaxCellFrequency);
        const QString text = modChMem::FrequencyCellText(int32_t(frequency));
        if (transmit) {
            commitCell(row, modChMem::TxColumn, text);
        } else {
            commitCell(row, modChMem::RxColumn, text);
            if (bothColumns)
                commitCell(row, modChMem::TxColumn, text);
        }
    }
}

void frmAutoInput::toneFill()
{
    if (!fillAllowed())
        return;
    const FillRunning running;
    using namespace modChMem;
    FlexGrid &grid = *ChMemWindow().vsfgGridCh;
    ComboList &tones = *cboAutoInput[7];
    // Read once before the loop; the list index is changed per row below and set back at the end.
    const int startIndex = tones.ListIndex();
    const int count = tones.ListCount();
    // A list without a choice (index −1) gives step 0, filling every row with the same tone.
    const int step = std::max(cboAutoInput[11]->ListIndex(), 0);
    const bool random = chkAutoInput[1]->Value() == 1;
    const bool decode = optAutoInput[0]->isChecked() || optAutoInput[2]->isChecked();
    const bool both = optAutoInput[2]->isChecked();
    const bool encodeOnly = optAutoInput[1]->isChecked();

    const ChannelRange range = FillRange(cboAutoInput[5]->ListIndex(), cboAutoInput[6]->ListIndex(), HandledRowCount());
    int next = startIndex;
    for (int row = range.first; row <= range.last; ++row) {
        // Sequential mode uses the current index and then advances; random mode draws a fresh
        // index each row and leaves next unused.
        int index = next;
        if (random)
            index = RandomToneIndex(count);
        else
            next = NextToneIndex(next, step, count);
        // Setting the index makes tones.Text() the tone text for this row.
        tones.setListIndex(index);
        // The commit encodes the tone texts, so the row's text follows its cell first.
        const auto fillTone = [&](int col) {
            if (!columnShown(col))
                return;
            grid.setCurrentCell(row, col);
            grid.setTextMatrix(row, col, tones.Text());
            // Index 0 of ToneTxt holds the decode text and index 1 the encode text; both are
            // stored before the commit, which encodes from them.
            ToneTxt[row][col == DecodeColumn ? 0 : 1] = grid.TextMatrix(row, col);
            ChMemWindow().GridChAfterEdit(row, col);
        };
        // Only rows whose frequency cell holds a number get a tone; with "both", the encode tone
        // also needs a transmit frequency.
        const bool hasRx = IsNumericText(grid.TextMatrix(row, RxColumn));
        const bool hasTx = IsNumericText(grid.TextMatrix(row, TxColumn));
        if (decode && hasRx) {
            fillTone(DecodeColumn);
            if (both && hasTx)
                fillTone(EncodeColumn);
        } else if (encodeOnly && hasTx) {
            fillTone(EncodeColumn);
        }
    }
    // Puts the tone list back to the user's first tone, so a repeated fill starts from the same
    // place.
    tones.setListIndex(startIndex);
}

void frmAutoInput::optionFill(int button)
{
    if (!fillAllowed())
        return;
    const OptionFill *fill = OptionFillOf(button);
    // A column the layout does not show cannot be typed into, and is not filled either.
    if (!fill || !columnShown(fill->column))
        return;
    const FillRunning running;
    // The value is the position in valueOptions of the checked option, with 0 if none is checked;
    // a negative entry is an unused slot.
    int value = 0;
    for (size_t v = 0; v < fill->valueOptions.size(); ++v) {
        const int option = fill->valueOptions[v];
        if (option >= 0 && optAutoInput[size_t(option)]->isChecked())
            value = int(v);
    }
    FlexGrid &grid = *ChMemWindow().vsfgGridCh;
    const ChannelRange range =
        FillRange(cboAutoInput[5]->ListIndex(), cboAutoInput[6]->ListIndex(), modChMem::HandledRowCount());
    for (int row = range.first; row <= range.last; ++row) {
        // Rows whose test column holds no number are taken as empty channels and skipped.
        if (!modChMem::IsNumericText(grid.TextMatrix(row, fill->testColumn)))
            continue;
        // The channel table takes the value before the commit, and the cell receives the layout's
        // text for that value.
        modChMem::ChInfo[row][fill->column] = value;
        commitCell(row, fill->column, modChMem::OptionText(fill->column, value));
    }
}

void frmAutoInput::setAll()
{
    if (!fillAllowed())
        return;
    const FillRunning running;
    // The running guard above keeps fillsRunning raised during the wait, so unloading the window
    // meanwhile is delayed.
    lblAutoInput[13]->setText(busyText_);
    // Lets the label paint; a fill button pressed meanwhile runs its own fill inside the wait.
    modCommun::DelayNms(200);
    // The receive fill runs first; the transmit fill runs only when "same frequency" is unchecked,
    // because otherwise the receive fill has already written transmit.
    cmdAutoInput_Click(0);
    if (chkAutoInput[0]->Value() == 0)
        cmdAutoInput_Click(1);
    // Each later fill runs through the same dispatcher and checks fillAllowed again, as if its own
    // button had been pressed.
    for (int button : SetAllLaterFills)
        cmdAutoInput_Click(int16_t(button));
    lblAutoInput[13]->clear();
}
