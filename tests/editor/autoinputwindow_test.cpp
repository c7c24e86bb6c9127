// The automatic fill window on the real channel window: each fill as the user presses it, what
// it leaves in the grid, the channel table and the image, and the window's own behaviour.
#include "chmemwindowfixture.h"

#include "editor/autoinputrules.h"
#include "editor/frmautoinput.h"
#include "model/channeltable.h"
#include "model/ctdcslist.h"
#include "model/datafile.h"
#include "link/radiooperation.h"
#include "platform/clock.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/textbox.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <set>

using namespace modChMem;
using Bytes = std::vector<uint8_t>;

namespace {

class FillWindow : public ChannelWindow {
protected:
    // TearDown unloads the fill window and clears AutoInputOpen so the next test builds and shows
    // it afresh. It also drops the event pump, which only the Set All test installs.
    void TearDown() override
    {
        UnloadAutoInputWindow();
        AutoInputOpen = 0;
        platform::setEventPump(nullptr);
        ChannelWindow::TearDown();
    }

    // Each call goes through AutoInputWindow(), so after an unload the next use builds a new
    // window.
    frmAutoInput &fill() { return AutoInputWindow(); }

    // The range lists count from index 0 for channel 1, so setRange(3, 9) selects list indexes 2
    // and 8, as the closing test checks.
    void setRange(int first, int last)
    {
        fill().cboAutoInput[5]->setListIndex(first - 1);
        fill().cboAutoInput[6]->setListIndex(last - 1);
    }
    void press(int button) { fill().cmdAutoInput[size_t(button)]->click(); }
    void choose(int option) { fill().optAutoInput[size_t(option)]->click(); }
    // A user's click on the check box, which runs its handler.
    void toggle(int box) { fill().chkAutoInput[size_t(box)]->click(); }
    // Only sets the text; the box's lost-focus handler does not run, so nothing typed is
    // normalised until a fill reads it or a test calls txtAutoInput_LostFocus itself.
    void typeFirst(int box, const QString &text) { fill().txtAutoInput[size_t(box)]->setText(text); }

    // Index 0 is "None"; the 260 tones follow it.
    QString toneText(int index) { return fill().cboAutoInput[7]->itemText(index); }

    // Row 1 a whole channel, row 2 a receive frequency only, row 3 a transmit frequency only,
    // row 4 empty.
    void makeMixedRows()
    {
        // Row 1 gets a whole channel: only the receive cell is typed, and the transmit frequency
        // is not cleared afterwards.
        enterCell(1, 1, QStringLiteral("436.125"));
        // Row 2: typing the receive frequency and then emptying the transmit cell leaves a
        // receive-only channel.
        enterCell(2, 1, QStringLiteral("437"));
        enterCell(2, 2, QString());
        // With TX EQU RX off, the transmit fill on row 3 sets only the transmit frequency, so row
        // 3 has no receive side.
        toggle(0); // "TX EQU RX" off: the transmit frame works
        typeFirst(2, QStringLiteral("438"));
        setRange(3, 3);
        press(1);
        // -1 in ChInfo marks an empty frequency. The asserts prove that only row 3 was touched and
        // that it got 438 MHz in 10 Hz units.
        ASSERT_EQ(ChInfo[3][1], -1);
        ASSERT_EQ(ChInfo[3][2], 43'800'000);
        ASSERT_EQ(ChInfo[2][2], -1);
    }
};

TEST_F(FillWindow, StartUpCreatesTheWindowHiddenWithTheToneListAndItsDesignValues)
{
    ASSERT_TRUE(AutoInputWindowLoaded()) << "the tone list set-up is its first touch";
    EXPECT_FALSE(fill().isVisible());
    // 261 is "None" plus 260 tones; entry 260 is the last one.
    EXPECT_EQ(fill().cboAutoInput[7]->ListCount(), 261);
    EXPECT_EQ(fill().cboAutoInput[7]->ListIndex(), 0);
    EXPECT_EQ(fill().cboAutoInput[7]->Text(), QStringLiteral("None"));
    EXPECT_EQ(toneText(1), QStringLiteral("67.0"));
    EXPECT_EQ(toneText(260), QStringLiteral("D754I"));
    EXPECT_EQ(fill().cboAutoInput[5]->Text(), QStringLiteral("1"));
    EXPECT_EQ(fill().cboAutoInput[6]->Text(), QStringLiteral("16"));
    EXPECT_EQ(fill().cboAutoInput[6]->ListCount(), 199);
    EXPECT_EQ(fill().cboAutoInput[11]->Text(), QStringLiteral("3"));
    EXPECT_EQ(fill().txtAutoInput[1]->text(), QStringLiteral("25"));
    EXPECT_EQ(fill().txtAutoInput[0]->text(), QString());
    EXPECT_EQ(fill().chkAutoInput[0]->Value(), 1);
    // The transmit frame stays disabled while TX EQU RX (chkAutoInput[0]) is ticked.
    EXPECT_FALSE(fill().fraAutoInput[2]->isEnabled());
    EXPECT_EQ(fill().chkAutoInput[1]->Value(), 0);
    for (int option : {2, 3, 5, 7, 11, 12, 16})
        EXPECT_TRUE(fill().optAutoInput[size_t(option)]->isChecked()) << option;
    EXPECT_EQ(fill().windowTitle(), QStringLiteral("Auto Input"));
    EXPECT_EQ(fill().cmdAutoInput[18]->text(), QStringLiteral("Set All"));
    EXPECT_EQ(fill().fraAutoInput[3]->title(), QStringLiteral("QT/DQT DEC/Enc"));
    EXPECT_EQ(fill().optAutoInput[19]->text(), QStringLiteral("BOTH"));
    EXPECT_EQ(fill().lblAutoInput[13]->text(), QString());
    EXPECT_TRUE(fill().windowFlags() & Qt::WindowStaysOnTopHint);
    // Setting the design values ran no fill.
    EXPECT_EQ(imageBytes(0xC800, 0x1800), Bytes(0x1800, 0xFF));
}

TEST_F(FillWindow, CaptionsFollowTheRunningLanguageAndStayForAnUnknownOne)
{
    for (const auto &[language, title, setAll] :
         {std::tuple{int16_t(1), "自动输入", "全部设置"}, std::tuple{int16_t(2), "自動輸入", "全部設置"}}) {
        // Unloading first makes fill() build a new window, so its captions are set in the language
        // chosen on the next line.
        UnloadAutoInputWindow();
        CurLanguage = language;
        EXPECT_EQ(fill().windowTitle(), QString::fromUtf8(title));
        EXPECT_EQ(fill().cmdAutoInput[18]->text(), QString::fromUtf8(setAll));
        // The step box keeps its design value in every language.
        EXPECT_EQ(fill().txtAutoInput[1]->text(), QStringLiteral("25"));
    }
    UnloadAutoInputWindow();
    CurLanguage = 7;
    // For an unknown language the captions are left empty rather than falling back to English.
    EXPECT_EQ(fill().windowTitle(), QString());
    EXPECT_EQ(fill().cmdAutoInput[0]->text(), QString());
    // Language 3 is restored for the tests that follow.
    CurLanguage = 3;
}

TEST_F(FillWindow, ReceiveFillWithTxEquRxWritesBothFrequenciesOfNewChannels)
{
    typeFirst(0, QStringLiteral("436.125"));
    typeFirst(1, QStringLiteral("12.5"));
    setRange(2, 5);
    press(0);
    // With a 12.5 kHz step each row adds 1250 in ChInfo's 10 Hz units: 43'612'500, 43'613'750,
    // 43'615'000, 43'616'250.
    const QStringList expected{"436.125", "436.1375", "436.15", "436.1625"};
    for (int row = 2; row <= 5; ++row) {
        EXPECT_EQ(grid().TextMatrix(row, 1), expected[row - 2]);
        EXPECT_EQ(grid().TextMatrix(row, 2), expected[row - 2]);
        EXPECT_EQ(ChInfo[row][2], ChInfo[row][1]);
        EXPECT_EQ(ChInfo[row][1], 43'612'500 + 1250 * (row - 2));
        EXPECT_EQ(grid().TextMatrix(row, 3), QStringLiteral("None"));
        // New channels get the name CH plus the row number padded to three digits and a trailing
        // space, for example "CH002 ".
        EXPECT_EQ(grid().TextMatrix(row, 11), QStringLiteral("CH%1 ").arg(row, 3, 10, QLatin1Char('0')));
    }
    // Rows just outside the range 2–5 stay empty.
    EXPECT_EQ(rowTexts(1), QStringList(12, QString()));
    EXPECT_EQ(rowTexts(6), QStringList(12, QString()));
    EXPECT_EQ(record(3), (Bytes{0x50, 0x37, 0x61, 0x43, 0x50, 0x37, 0x61, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0x34,
                                0x10, 0x20, 0x20}));
    EXPECT_EQ(fill().txtAutoInput[0]->text(), QStringLiteral("436.125")) << "the box stays as typed";
}

TEST_F(FillWindow, ReceiveFillWithoutTxEquRxLeavesExistingTransmitFrequencies)
{
    // Row 2 already exists with its own transmit frequency.
    enterCell(2, 1, QStringLiteral("440"));
    enterCell(2, 2, QStringLiteral("445"));
    toggle(0);
    EXPECT_TRUE(fill().fraAutoInput[2]->isEnabled());
    // Unticking TX EQU RX only enables the transmit frame; row 1 is still empty.
    EXPECT_EQ(ChInfo[1][1], -1) << "clearing the box runs no fill";
    typeFirst(0, QStringLiteral("450"));
    setRange(1, 3);
    press(0);
    // Row 2 is the second row of the range: 450 MHz plus the default 25 kHz step gives 45'002'500.
    EXPECT_EQ(ChInfo[2][1], 45'002'500);
    EXPECT_EQ(ChInfo[2][2], 44'500'000) << "an existing channel keeps its transmit frequency";
    EXPECT_EQ(ChInfo[1][2], 45'000'000) << "a new channel takes the receive frequency";
    EXPECT_EQ(ChInfo[3][2], 45'005'000);
    EXPECT_EQ(record(2)[4], 0x00);
    EXPECT_EQ(record(2)[7], 0x44);
}

TEST_F(FillWindow, TickingTxEquRxRunsTheReceiveFillAtOnce)
{
    // Unticked first, so typing the frequency and setting the range run no fill.
    toggle(0);
    setRange(1, 2);
    typeFirst(0, QStringLiteral("440"));
    EXPECT_EQ(ChInfo[1][1], -1);
    // Ticking it again runs the receive fill. Row 2 then gets 440.025 MHz on both sides because
    // transmit follows receive.
    toggle(0);
    EXPECT_FALSE(fill().fraAutoInput[2]->isEnabled());
    EXPECT_EQ(ChInfo[1][1], 44'000'000);
    EXPECT_EQ(ChInfo[2][2], 44'002'500);
}

TEST_F(FillWindow, EmptyFirstFrequencyStartsAtTheBandsLowerEdgeAndAWrongStepAtTwentyFive)
{
    // The step box holds text that is no number; the fill puts 25 back in it.
    typeFirst(1, QStringLiteral("abc"));
    setRange(1, 2);
    press(0);
    // With no first frequency the fill writes the band's lower edge into the box, here 400 MHz,
    // and starts there.
    EXPECT_EQ(fill().txtAutoInput[0]->text(), QStringLiteral("400.00000"));
    EXPECT_EQ(fill().txtAutoInput[1]->text(), QStringLiteral("25"));
    EXPECT_EQ(ChInfo[1][1], 40'000'000);
    EXPECT_EQ(ChInfo[2][1], 40'002'500);
}

TEST_F(FillWindow, FirstFrequencyThatIsNoNumberIsEmptiedAndWritesNothing)
{
    typeFirst(0, QStringLiteral("4x0"));
    // The default range of 1–16 is left in place; still, the emptied box leads to no write at all.
    press(0);
    EXPECT_EQ(fill().txtAutoInput[0]->text(), QString());
    EXPECT_EQ(imageBytes(0xC800, 0x1800), Bytes(0x1800, 0xFF));
}

TEST_F(FillWindow, RangeRunningPastTheBandEndsAtItsTop)
{
    // A 100 MHz step (100000 kHz) pushes row 2 to 569.95 MHz, past the band's top of 469.9975 MHz,
    // so it and every later row are held at 46'999'750.
    typeFirst(0, QStringLiteral("469.95"));
    typeFirst(1, QStringLiteral("100000"));
    setRange(1, 8);
    press(0);
    EXPECT_EQ(ChInfo[1][1], 46'995'000);
    // Rows 7 and 8 lie past 999 MHz (1069.95 and 1169.95 MHz): held at the top all the same.
    for (int row = 2; row <= 8; ++row)
        EXPECT_EQ(ChInfo[row][1], 46'999'750) << "row " << row;
}

TEST_F(FillWindow, FirstChannelAfterTheLastWritesNothing)
{
    makeMixedRows();
    const MemoryImage before = IicDat;
    const QStringList row1 = rowTexts(1);
    typeFirst(0, QStringLiteral("440"));
    typeFirst(2, QStringLiteral("445"));
    // First channel 4, last channel 1: the range is empty.
    setRange(4, 1);
    // Every fill button, Set All (18) included, must leave the image and the grid as they were.
    for (int button : {0, 1, 2, 3, 4, 5, 6, 7, 9, 18})
        press(button);
    EXPECT_EQ(IicDat, before);
    EXPECT_EQ(rowTexts(1), row1);
}

TEST_F(FillWindow, ToneFillReachesTheRowsEachTargetAllows)
{
    struct Expected {
        int option;
        // decode and encode text of rows 1-3, "" for the tone index of the row when filled
        std::array<std::array<const char *, 2>, 3> rows;
    };
    // "*" marks a filled cell: the row's stepped tone.
    const Expected cases[] = {
        {0, {{{"*", "None"}, {"*", ""}, {"", ""}}}},
        {1, {{{"None", "*"}, {"None", ""}, {"", "*"}}}},
        {2, {{{"*", "*"}, {"*", ""}, {"", ""}}}},
    };
    for (const Expected &c : cases) {
        // Each case starts from an empty channel table and a new fill window, so cases do not see
        // each other's tones.
        InitChTable(true, true);
        ShowAllChMem();
        UnloadAutoInputWindow();
        // The new window's tone list is filled explicitly before the test picks index 255.
        AutoInputWindow().cboAutoInput[7]->setItems(modCtdcs::CtdcsComboList());
        // Rows 1–3 must exist before the target is chosen and the range 1–4 filled.
        makeMixedRows();
        choose(c.option);
        // With the design step of 3, rows step 255 then 258. The next step runs past the last
        // entry 260 and comes round to index 1, not to "None" at 0.
        fill().cboAutoInput[7]->setListIndex(255);
        setRange(1, 4);
        press(2);
        const int indexes[] = {255, 258, 1};
        for (int row = 1; row <= 3; ++row) {
            for (int side = 0; side < 2; ++side) {
                // "*" means the cell must hold the row's stepped tone; any other text is the exact
                // text expected.
                const QString want = QString::fromLatin1(c.rows[size_t(row - 1)][size_t(side)]) == QLatin1String("*")
                                         ? toneText(indexes[row - 1])
                                         : QString::fromLatin1(c.rows[size_t(row - 1)][size_t(side)]);
                EXPECT_EQ(ToneTxt[row][side], want) << "target " << c.option << " row " << row << " side " << side;
                // The grid's encode cell is checked only when the row has a transmit frequency;
                // row 2 has none.
                if (side == 0 || ChInfo[row][2] != -1) {
                    EXPECT_EQ(grid().TextMatrix(row, 3 + side), want) << "target " << c.option << " row " << row;
                }
            }
        }
        EXPECT_EQ(rowTexts(4), QStringList(12, QString()));
        // After the fill the tone list goes back to the start tone.
        EXPECT_EQ(fill().cboAutoInput[7]->ListIndex(), 255) << "the first tone is shown again";
        // The filled tones are in the image: a fresh decode shows them.
        IicDatToChInfo();
        // Decoding the image again proves the tone was encoded. Target 1 fills encode only, so
        // decode stays "None".
        EXPECT_EQ(ToneTxt[1][0], c.option == 1 ? QStringLiteral("None") : toneText(255));
    }
}

// A tone typed in the channel window and still pending is committed before the fill: left
// pending, the next click in the grid would write it over the filled tone.
TEST_F(FillWindow, APendingToneEditIsCommittedBeforeTheFillAndCannotOverwriteIt)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 3);
    window().cboGridChCtdcs->setText(QStringLiteral("88.5"));
    ASSERT_EQ(window().CtdcsEditCol, 3);
    fill().cboAutoInput[7]->setListIndex(1);
    setRange(1, 1);
    press(2);
    EXPECT_EQ(window().CtdcsEditCol, 0);
    EXPECT_FALSE(window().cboGridChCtdcs->isVisible());
    EXPECT_EQ(ToneTxt[1][0], QStringLiteral("67.0"));
    clickCell(1, 6);
    EXPECT_EQ(ToneTxt[1][0], QStringLiteral("67.0"));
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("67.0"));
}

TEST_F(FillWindow, StepZeroGivesEveryRowTheStartToneAndRandomTonesComeFromTheSeededGenerator)
{
    setRange(1, 6);
    typeFirst(0, QStringLiteral("440"));
    press(0);
    // A step list index of 0 keeps every row on the start tone.
    fill().cboAutoInput[11]->setListIndex(0);
    // With "None" as the start, every row's decode tone is "None".
    fill().cboAutoInput[7]->setListIndex(0);
    press(2);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(ToneTxt[row][0], QStringLiteral("None"));

    // Start index 9 with the same zero step: every row gets that tone on the encode side.
    fill().cboAutoInput[7]->setListIndex(9);
    press(2);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(ToneTxt[row][1], toneText(9));

    // Ticking the random box disables the start-tone and step lists, as the next checks show.
    toggle(1);
    EXPECT_FALSE(fill().cboAutoInput[7]->isEnabled());
    EXPECT_FALSE(fill().cboAutoInput[11]->isEnabled());
    // Seeding, drawing six indexes and seeding again with the same value makes the fill draw
    // exactly these six, one per row.
    modAutoInput::ToneRandomEngine().seed(2024);
    std::vector<int> drawn;
    for (int row = 1; row <= 6; ++row)
        drawn.push_back(modAutoInput::RandomToneIndex(261));
    modAutoInput::ToneRandomEngine().seed(2024);
    press(2);
    std::set<QString> distinct;
    for (int row = 1; row <= 6; ++row) {
        // The same drawn tone goes to both the decode and encode sides of its row.
        EXPECT_EQ(ToneTxt[row][0], toneText(drawn[size_t(row - 1)])) << "row " << row;
        EXPECT_EQ(ToneTxt[row][1], toneText(drawn[size_t(row - 1)])) << "row " << row;
        distinct.insert(ToneTxt[row][0]);
    }
    // Guards against a seed whose draws happen to be all alike, which would prove nothing about
    // per-row drawing.
    EXPECT_GT(distinct.size(), 1u) << "rows do not all draw the same tone";
    // The random fill leaves the start-tone selection at 9.
    EXPECT_EQ(fill().cboAutoInput[7]->ListIndex(), 9);
    toggle(1);
    EXPECT_TRUE(fill().cboAutoInput[7]->isEnabled());
}

TEST_F(FillWindow, EachOptionFillSetsItsColumnOnRowsWithItsTestFrequency)
{
    // Row 2 has only a receive frequency and row 3 only a transmit one; each option shows which of
    // them it reaches.
    makeMixedRows();
    const struct {
        int option, button, column, value;
        bool row2, row3; // filled besides row 1
        const char *text;
    } cases[] = {
        {4, 3, 5, 0, false, true, "Low"},
        {6, 4, 6, 0, true, false, "Narrow"},
        {8, 5, 7, 0, true, false, "Del"},
        {10, 6, 8, 1, true, false, "Carrier"},
        {13, 7, 9, 1, true, false, "On"},
        {18, 9, 12, 2, true, false, "EOT"},
    };
    setRange(1, 4);
    for (const auto &c : cases) {
        // Values taken before each press let the test see that rows 2–4 are left alone where they
        // should be.
        const int32_t row2Before = ChInfo[2][c.column];
        const int32_t row3Before = ChInfo[3][c.column];
        const int32_t row4Before = ChInfo[4][c.column];
        choose(c.option);
        press(c.button);
        EXPECT_EQ(ChInfo[1][c.column], c.value) << c.button;
        EXPECT_EQ(grid().TextMatrix(1, c.column), QString::fromLatin1(c.text)) << c.button;
        EXPECT_EQ(ChInfo[2][c.column], c.row2 ? c.value : row2Before) << c.button;
        EXPECT_EQ(ChInfo[3][c.column], c.row3 ? c.value : row3Before) << c.button;
        // Row 4 has no frequency, so no option fill touches it.
        EXPECT_EQ(ChInfo[4][c.column], row4Before) << c.button;
        EXPECT_EQ(grid().TextMatrix(4, c.column), QString()) << c.button;
    }
    // Power (the first case) is the only column filled on the transmit-only row 3; bandwidth is
    // not.
    EXPECT_EQ(grid().TextMatrix(3, 5), QStringLiteral("Low"));
    EXPECT_EQ(grid().TextMatrix(3, 6), QString());
    // Low power, narrow, no scan, carrier lock, VOX, EOT in the record of row 1.
    IicDatToChInfo();
    // Decoding the image again shows every option value was encoded into row 1's record.
    for (const auto &c : cases)
        EXPECT_EQ(ChInfo[1][c.column], c.value) << "decoded column " << c.column;
}

TEST_F(FillWindow, SetAllRunsTheFrequencyFillsBeforeTonesAndOptionsThenSavesAndReloads)
{
    // The event pump lets the Set All run process Qt events during its pause, so the zero-delay
    // timer below fires while the fill is still running.
    platform::setEventPump(platform::pumpQtEvents);
    toggle(0);
    typeFirst(0, QStringLiteral("440"));
    typeFirst(2, QStringLiteral("445"));
    typeFirst(3, QStringLiteral("12.5"));
    setRange(1, 3);
    fill().cboAutoInput[7]->setListIndex(1);
    fill().cboAutoInput[11]->setListIndex(1);
    choose(4);
    choose(13);
    QString busyDuringPause;
    bool runningDuringPause = false;
    // Captures the busy label and the running flag mid-fill. After the press both must be cleared.
    QTimer::singleShot(0, [&] {
        busyDuringPause = fill().lblAutoInput[13]->text();
        runningDuringPause = AutoInputFillRunning();
    });
    // Set All first fills receive frequencies from 440 in 25 kHz steps and transmit frequencies
    // from 445 in 12.5 kHz steps. Tones then step from 67.0, and power and VOX follow.
    press(18);
    EXPECT_EQ(busyDuringPause, QStringLiteral("Please Wait..."));
    EXPECT_TRUE(runningDuringPause);
    EXPECT_FALSE(AutoInputFillRunning());
    EXPECT_EQ(fill().lblAutoInput[13]->text(), QString());

    const QStringList rows[] = {
        {"440", "445", "67.0", "67.0", "Low", "Wide", "Add", "Off", "On", "Off", "CH001 ", "Off"},
        {"440.025", "445.0125", "69.3", "69.3", "Low", "Wide", "Add", "Off", "On", "Off", "CH002 ", "Off"},
        {"440.05", "445.025", "71.9", "71.9", "Low", "Wide", "Add", "Off", "On", "Off", "CH003 ", "Off"},
    };
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(rowTexts(row), rows[row - 1]) << "row " << row;

    // The file is written, the table cleared and the file read back. Every row and the image's
    // channel area must come back the same.
    const QString path = dir.filePath(QStringLiteral("filled.QN52"));
    ASSERT_TRUE(WriteDatFile(path));
    const MemoryImage filled = IicDat;
    InitChTable(true, true);
    ShowAllChMem();
    ASSERT_EQ(rowTexts(1), QStringList(12, QString()));
    ASSERT_TRUE(ReadDatFile(path));
    ShowAllChMem();
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(rowTexts(row), rows[row - 1]) << "reopened row " << row;
    EXPECT_EQ(imageBytes(0xC800, 0x1800), Bytes(filled.begin() + 0xC800, filled.begin() + 0xE000));
}

TEST_F(FillWindow, UnderTheChannelLockNoFillChangesAnything)
{
    makeMixedRows();
    const MemoryImage before = IicDat;
    std::vector<QStringList> cells;
    for (int row = 1; row <= 5; ++row)
        cells.push_back(rowTexts(row));
    const auto table = ChInfo;
    const auto tones = ToneTxt;
    // The lock is set only after the snapshots, so makeMixedRows itself was not blocked.
    ChLockState = QStringLiteral("ShowLock");
    typeFirst(0, QStringLiteral("450"));
    typeFirst(2, QStringLiteral("455"));
    fill().cboAutoInput[7]->setListIndex(20);
    choose(4);
    choose(10);
    setRange(1, 5);
    for (int button : {0, 1, 2, 3, 4, 5, 6, 7, 9, 18})
        press(button);
    // Unticking and re-ticking TX EQU RX, which normally runs the receive fill, must also change
    // nothing under the lock.
    toggle(0);
    toggle(0);
    EXPECT_EQ(IicDat, before);
    EXPECT_EQ(ChInfo, table);
    EXPECT_EQ(ToneTxt, tones);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(rowTexts(row), cells[size_t(row - 1)]) << "row " << row;
    // Encoding again after unlocking shows that no filled value was held back in the table to
    // reach the image later.
    ChLockState = QStringLiteral("ShowNo");
    ChInfoToIicDat();
    EXPECT_EQ(IicDat, before) << "the next encode finds nothing filled either";
}

TEST_F(FillWindow, WhileARadioOperationRunsNoFillChangesAnything)
{
    makeMixedRows();
    const MemoryImage before = IicDat;
    const auto table = ChInfo;
    typeFirst(0, QStringLiteral("450"));
    setRange(1, 5);
    {
        // The transfer counts as running only while this object lives; the block's end finishes
        // it.
        const modCommun::RadioOperation operation(QStringLiteral("test->read"));
        ASSERT_TRUE(modCommun::TransferRunning());
        for (int button : {0, 1, 2, 3, 4, 5, 6, 7, 9, 18})
            press(button);
    }
    EXPECT_EQ(IicDat, before);
    EXPECT_EQ(ChInfo, table);
    // Outside the block the same button fills row 1 with 450 MHz.
    press(0);
    EXPECT_EQ(ChInfo[1][1], 45'000'000) << "once it has ended the fill works";
}

TEST_F(FillWindow, LeavingTheBoxesNormalisesWhatWasTyped)
{
    // Selects the 136–174 MHz band, so "50" is raised to the band's lower edge, 136 MHz.
    window().cboFrequency->setListIndex(0); // 136-174 MHz
    const struct {
        int box;
        const char *typed;
        const char *shown;
    } cases[] = {
        {0, "145.0126", "145.01250"}, {2, "50", "136.00000"}, {0, "abc", ""},      {2, "", ""},
        {1, "0.5", "25"},             {3, "100001", "25"},    {1, "12.5", "12.5"}, {3, "6.25", "6.25"},
        {1, "100000", "100000"},      {3, "x", "25"},
    };
    for (const auto &c : cases) {
        typeFirst(c.box, QString::fromLatin1(c.typed));
        fill().txtAutoInput_LostFocus(c.box);
        EXPECT_EQ(fill().txtAutoInput[size_t(c.box)]->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(FillWindow, ClosingHidesTheWindowAndKeepsEveryInput)
{
    ShowAutoInputWindow();
    // AutoInputOpen is 255 while the window is shown and 0 once it is hidden.
    EXPECT_EQ(AutoInputOpen, 255);
    EXPECT_TRUE(fill().isVisible());
    typeFirst(0, QStringLiteral("441"));
    setRange(3, 9);
    choose(1);
    // A close while the program runs is refused and only hides the window. Its inputs survive for
    // the next show.
    EXPECT_FALSE(fill().close());
    EXPECT_EQ(AutoInputOpen, 0);
    EXPECT_FALSE(fill().isVisible());
    ASSERT_TRUE(AutoInputWindowLoaded());
    ShowAutoInputWindow();
    EXPECT_EQ(AutoInputOpen, 255);
    EXPECT_EQ(fill().txtAutoInput[0]->text(), QStringLiteral("441"));
    EXPECT_EQ(fill().cboAutoInput[5]->ListIndex(), 2);
    EXPECT_EQ(fill().cboAutoInput[6]->ListIndex(), 8);
    EXPECT_TRUE(fill().optAutoInput[1]->isChecked());

    // During shutdown the same close is accepted.
    SoftExiting = 1;
    EXPECT_TRUE(fill().close()) << "the shutdown closes it";
}

// A layout of 16 rows: a range that runs past them fills up to the last row.
TEST_F(FillWindow, RangePastTheGridsRowsFillsUpToItsLastRow)
{
    UnloadAutoInputWindow();
    UnloadChMemWindow();
    QFile file(IniFilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray settings = file.readAll();
    file.close();
    ASSERT_TRUE(settings.contains("\n5000=256"));
    // Key 5000 holds the row count in the running language's section. The grid is rebuilt from the
    // edited file with 16 channel rows plus a header row.
    settings.replace("\n5000=256", "\n5000=16");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settings);
    file.close();
    ChMemWindow().resize(1400, 900);
    window().show();
    window().InitChMem();
    ASSERT_EQ(grid().Rows(), 17);

    // The range 10–40 runs past row 16: rows 10–16 are filled and channel 17's record stays 0xFF.
    setRange(10, 40);
    typeFirst(0, QStringLiteral("440"));
    press(18);
    // Row 16 is the seventh row of the range: 440 MHz plus six 25 kHz steps gives 440.15 MHz.
    EXPECT_EQ(ChInfo[16][1], 44'015'000);
    EXPECT_EQ(record(16)[3], 0x44);
    EXPECT_EQ(record(17), Bytes(16, 0xFF));
    // Row 9 lies before the range and stays empty.
    EXPECT_EQ(ChInfo[9][1], -1);
}

// A layout of 16 rows and 9 columns: the PTT ID column is not there to fill.
TEST_F(FillWindow, ColumnsTheLayoutDoesNotShowAreNotFilled)
{
    UnloadAutoInputWindow();
    UnloadChMemWindow();
    QFile file(IniFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Writes a minimal layout: 16 rows and 9 columns, each column only an end mark. Keys start at
    // 5200 and move 50 per column.
    file.write("[Setting]\nVolumeMode=0\n[ChInfo]\n5000=16\n5002=9\n");
    for (int c = 1; c <= 9; ++c)
        file.write(QByteArray::number(5200 + (c - 1) * 50) + "=*EndOfThisItem*\n");
    file.close();
    ChMemWindow().resize(1400, 900);
    window().show();
    window().InitChMem();
    ASSERT_EQ(grid().Rows(), 17);
    // Ten grid columns: the number column plus the nine of the layout.
    ASSERT_EQ(grid().Cols(), 10);

    typeFirst(0, QStringLiteral("440"));
    // Picks a PTT ID option, which Set All would fill if column 12 were shown.
    choose(18);
    press(18);
    EXPECT_EQ(ChInfo[1][1], 44'000'000);
    // The default range 1–16 is used: row 16 is 440 MHz plus fifteen 25 kHz steps, 440.375 MHz.
    EXPECT_EQ(ChInfo[16][1], 44'037'500);
    EXPECT_EQ(ChInfo[1][12], 0) << "PTT ID stays off";
    // Encoding and decoding the table shows the image holds no PTT ID either.
    ChInfoToIicDat(); // the next encode
    IicDatToChInfo();
    EXPECT_EQ(ChInfo[1][12], 0);
}

TEST_F(FillWindow, PictureOverTheChannelWindow)
{
    typeFirst(0, QStringLiteral("436.125"));
    setRange(1, 8);
    press(18);
    ShowAutoInputWindow();
    QApplication::processEvents();
    const QImage channels = window().grab().toImage();
    const QImage fillPicture = fill().grab().toImage();
    ASSERT_FALSE(fillPicture.isNull());
    QImage combined = channels.copy();
    {
        QPainter painter(&combined);
        // The fill window is drawn onto a copy of the channel window, 20 pixels in from the right
        // edge and 60 down, and the result is saved in the build folder.
        painter.drawImage(QPoint(combined.width() - fillPicture.width() - 20, 60), fillPicture);
    }
    EXPECT_TRUE(combined.save(QStringLiteral(RADIO_BINARY_DIR "/autoinputwindow.png")));
    // The window is wide enough to show the Set All button whole.
    EXPECT_GE(fill().width(), fill().cmdAutoInput[18]->geometry().right());
    EXPECT_FALSE(fill().cmdAutoInput[8]) << "buttons outside the visible area are not built";
}

} // namespace
