// The channel window driven as a user drives it: band choice, band boxes, typing frequencies,
// picking tones and options, double-clicks, and what each leaves in the grid and the image.
#include "chmemwindowfixture.h"

#include "editor/channelgridlayout.h"
#include "link/radiooperation.h"

#include "model/ctdcslist.h"
#include "model/datafile.h"
#include "model/frequency.h"
#include "model/radiochars.h"
#include "model/tonewords.h"
#include "platform/windowreach.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/textbox.h"
#include "shell/datafilecommands.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

using namespace modChMem;
using Bytes = std::vector<uint8_t>;

namespace {

const QStringList NewChannelRow{"436.125", "436.125", "None", "None", "High", "Wide", "Add",
                                "Off",     "Off",  "Off",     "CH001 ", "Off"};

// What the cells of a grid column can show, from the codecs and the layout: frequencies with
// one digit in every place, the text of every tone word, names of six equal radio characters,
// and the texts the layout gives an option column's values.
QStringList valuesOfColumn(int col)
{
    QStringList values;
    if (col == RxColumn || col == TxColumn) {
        for (int32_t digit = 0; digit <= 9; ++digit)
            values << FrequencyCellText(digit * 11'111'111);
    } else if (col == DecodeColumn || col == EncodeColumn) {
        QSet<QString> tones;
        for (int word = 0; word <= 0xFFFF; ++word)
            tones.insert(QtDqtIicToChar(uint8_t(word >> 8), uint8_t(word)));
        values = tones.values();
    } else if (col == NameColumn) {
        for (uint8_t code = 0; code < RadioCharCount; ++code) {
            const std::array<uint8_t, 6> name{code, code, code, code, code, code};
            values << RadioCodesToText(name.data(), int(name.size()));
        }
    } else {
        for (int value = 0; value < ColDefText(col, 1).toInt(); ++value)
            values << ColDefText(col, 3 + value);
    }
    return values;
}

TEST_F(ChannelWindow, EveryValueOfEveryColumnShowsWholeInItsCellAndInTheListsOpenedOverIt)
{
    FlexGrid &g = grid();
    g.ShowCell(1, 1);
    QApplication::processEvents();
    QStringList cut;
    for (int col = g.FixedCols(); col < g.Cols(); ++col) {
        const int section = col - g.FixedCols();
        const QStringList values = valuesOfColumn(col);
        EXPECT_FALSE(values.isEmpty()) << "column " << col;
        for (const QString &value : values) {
            g.setTextMatrix(1, col, value);
            // What the grid itself takes to show the column's cells without cutting one.
            const int needed = static_cast<QAbstractItemView &>(g).sizeHintForColumn(section);
            if (needed > g.columnWidth(section))
                cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                           .arg(g.TextMatrix(0, col), value)
                           .arg(needed)
                           .arg(g.columnWidth(section));
        }
        g.setTextMatrix(1, col, QString());
    }
    EXPECT_EQ(cut, QStringList());
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible()) << "the grid shows its columns side by side";

    // The tone editor over a tone cell.
    cut.clear();
    enterCell(1, 1, QStringLiteral("436.125"));
    for (const int col : {DecodeColumn, EncodeColumn}) {
        clickCell(1, col);
        ASSERT_TRUE(window().cboGridChCtdcs->isVisible());
        for (const QString &tone : valuesOfColumn(col)) {
            window().cboGridChCtdcs->setText(tone);
            if (!windowreach::showsTextWhole(window().cboGridChCtdcs->lineEdit()))
                cut << QStringLiteral("tone editor \"%1\" in %2 px").arg(tone).arg(window().cboGridChCtdcs->width());
        }
        window().cboGridChCtdcs->setText(ToneTxt[1][col - DecodeColumn]);
    }
    EXPECT_EQ(cut, QStringList());

    // The pick list an option cell opens shows each of its items whole beside its arrow.
    cut.clear();
    for (int col = g.FixedCols(); col < g.Cols(); ++col) {
        if (IsFixedColumnId(ColDefText(col, 0)))
            continue;
        clickCell(1, col);
        g.EditCell();
        auto *list = qobject_cast<QComboBox *>(g.cellEditor());
        ASSERT_NE(list, nullptr) << "column " << col << " opens no pick list";
        QStyleOptionComboBox option;
        option.initFrom(list);
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i) {
            // The label is drawn a pixel inside the field on either side.
            if (list->fontMetrics().horizontalAdvance(list->itemText(i)) > field.width() - 2)
                cut << QStringLiteral("%1 pick list \"%2\" in %3 px").arg(g.TextMatrix(0, col), list->itemText(i)).arg(list->width());
        }
        clickCell(2, 1);
    }
    EXPECT_EQ(cut, QStringList());
}

TEST_F(ChannelWindow, StartsOnTheUpperBandWithTheTemplateLoaded)
{
    EXPECT_EQ(window().cboFrequency->ListIndex(), 1);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("400 - 470 MHz"));
    const QStringList boxes{"004.60000", "004.70000", "400.00000", "470.00000"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window().txtFreBand[size_t(i)]->text(), boxes[i]);
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre3")), QStringLiteral("470.00000"));
    EXPECT_EQ(FreWinBLow, 40'000'000);
    EXPECT_EQ(FreWinBTop, 46'999'750);

    // No channels, and the template's settings.
    EXPECT_EQ(imageBytes(0xC800, 0x1800), Bytes(0x1800, 0xFF));
    EXPECT_EQ(IicDat[0xEC0C], 2);
    EXPECT_EQ(IicDat[0xE710], 0);

    EXPECT_EQ(grid().Rows(), 257);
    EXPECT_EQ(grid().Cols(), 13);
    EXPECT_EQ(grid().TextMatrix(0, 1), QStringLiteral("Rx Freq."));
    EXPECT_EQ(grid().TextMatrix(256, 0), QStringLiteral("256"));
    EXPECT_EQ(grid().CellForeColor(256, 0), ChannelNumberColour);
    EXPECT_EQ(rowTexts(1), QStringList(12, QString()));
}

TEST_F(ChannelWindow, TypedReceiveFrequencyMakesANewChannelWithDefaults)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    EXPECT_EQ(rowTexts(1), NewChannelRow);
    EXPECT_EQ(ChInfo[1][1], 43'612'500);
    EXPECT_EQ(ChInfo[1][2], 43'612'500);
    EXPECT_EQ(grid().CellForeColor(1, 1), 0u) << "band B colour";
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 2) << "the transmit cell follows";
    // Rx and Tx 436.125 MHz, no tones, high power, wide, scan add; the spare bits of an erased
    // record survive.
    EXPECT_EQ(record(1), (Bytes{0x00, 0x25, 0x61, 0x43, 0x00, 0x25, 0x61, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0x34,
                                0x10, 0x20, 0x20}));
    EXPECT_EQ(nameSlot(1), (Bytes{12, 17, 0, 0, 1, 36, 0xFF, 0xFF}));
}

TEST_F(ChannelWindow, FrequencyEditsOfAnExistingChannel)
{
    const struct {
        int col;
        const char *typed;
        QStringList row;
        int32_t rx, tx;
        Bytes frequencies; // record bytes 0-7
    } cases[] = {
        {1, "436.1234", {"436.1235", "436.125", "None", "None"}, 43'612'350, 43'612'500,
         {0x50, 0x23, 0x61, 0x43, 0x00, 0x25, 0x61, 0x43}},
        {2, "469.999", {"436.125", "469.9975", "None", "None"}, 43'612'500, 46'999'750,
         {0x00, 0x25, 0x61, 0x43, 0x50, 0x97, 0x99, 0x46}},
        {2, "abc", {"436.125", "", "None", ""}, 43'612'500, -1,
         {0x00, 0x25, 0x61, 0x43, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1, "", {"", "", "", ""}, -1, -1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        enterCell(1, 1, QStringLiteral("436.125"));
        enterCell(1, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(rowTexts(1).mid(0, 4), c.row);
        EXPECT_EQ(ChInfo[1][1], c.rx);
        EXPECT_EQ(ChInfo[1][2], c.tx);
        EXPECT_EQ(imageBytes(0xC800, 8), c.frequencies);
        // Clearing the channel empties every cell; the deleted channel comes back empty.
        enterCell(1, 1, QString());
    }
}

TEST_F(ChannelWindow, TransmitCommitCopiesTheDecodeToneIntoAnEmptyEncodeCell)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    enterCell(1, 2, QStringLiteral("x"));
    ASSERT_EQ(grid().TextMatrix(1, 4), QString());
    enterCell(1, 2, QStringLiteral("436.5"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("None"));
    EXPECT_EQ(ToneTxt[1][1], QStringLiteral("None"));
    EXPECT_EQ(grid().Col(), 3);
}

TEST_F(ChannelWindow, ToneEditorCommitsTheTypedToneOnTheNextClick)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 3);
    EXPECT_TRUE(window().cboGridChCtdcs->isVisible());
    EXPECT_EQ(window().CtdcsEditCol, 3);
    EXPECT_EQ(window().cboGridChCtdcs->ListCount(), 261);
    grid().EditCell();
    EXPECT_FALSE(grid().isEditing()) << "tone cells are edited by the tone editor only";
    window().cboGridChCtdcs->setText(QStringLiteral("D023"));
    clickCell(2, 2);
    EXPECT_FALSE(window().cboGridChCtdcs->isVisible());
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("D023N"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("D023N")) << "the encode tone follows the decode tone";
    EXPECT_EQ(imageBytes(0xC808, 4), (Bytes{0x13, 0x28, 0x13, 0x28}));

    // The encode tone alone.
    clickCell(1, 4);
    window().cboGridChCtdcs->setText(QStringLiteral("67.0"));
    window().cboGridChCtdcs_LostFocus();
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("D023N"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("67.0"));
    EXPECT_EQ(imageBytes(0xC808, 4), (Bytes{0x13, 0x28, 0x9E, 0x02}));

    // A text that is no tone becomes the OFF text; one too long commits nothing.
    clickCell(1, 4);
    window().cboGridChCtdcs->setText(QStringLiteral("D758N"));
    window().cboGridChCtdcs_LostFocus();
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("None"));
    clickCell(1, 4);
    window().cboGridChCtdcs->setText(QStringLiteral("131.80"));
    ErrorLogCapture log;
    window().cboGridChCtdcs_LostFocus();
    EXPECT_TRUE(log.contains(QStringLiteral("frmChMem->cboGridChCtdcs_LostFocus")));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("None"));
    EXPECT_EQ(window().CtdcsEditCol, 4) << "an unreadable tone stays pending";
}

TEST_F(ChannelWindow, ToneIsPickedFromTheEditorsList)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 3);
    ComboList &editor = *window().cboGridChCtdcs;
    editor.showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(editor.view()->isVisible());
    EXPECT_TRUE(editor.isVisible()) << "opening the list commits nothing";
    EXPECT_EQ(window().CtdcsEditCol, 3);
    editor.view()->setCurrentIndex(editor.model()->index(9, 0));
    input::key(editor.view(), Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Text(), QStringLiteral("88.5"));

    clickCell(2, 2);
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("88.5"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("88.5"));
    EXPECT_EQ(imageBytes(0xC808, 4), (Bytes{0x75, 0x03, 0x75, 0x03}));
}

TEST_F(ChannelWindow, LeavingTheDecodeEditorUnchangedKeepsADifferentEncodeTone)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 4);
    window().cboGridChCtdcs->setText(QStringLiteral("67.0"));
    clickCell(1, 3); // commits the encode tone, opens the decode editor
    ASSERT_EQ(grid().TextMatrix(1, 4), QStringLiteral("67.0"));
    clickCell(2, 1);
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("None"));
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("67.0"));
    EXPECT_EQ(imageBytes(0xC808, 4), (Bytes{0xFF, 0xFF, 0x9E, 0x02}));
}

TEST_F(ChannelWindow, PendingToneEditEndsWithARefreshAndWithItsCommit)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 3);
    window().cboGridChCtdcs->setText(QStringLiteral("67.0"));
    // A new file replaces the channel; the Save that follows commits the pending edit.
    datafilecommands::NewFileSol();
    EXPECT_EQ(window().CtdcsEditCol, 0);
    EXPECT_FALSE(window().cboGridChCtdcs->isVisible());
    window().cboGridChCtdcs_LostFocus();
    EXPECT_EQ(record(1), Bytes(16, 0xFF));
    EXPECT_EQ(grid().TextMatrix(1, 3), QString());

    // A completed commit ends the edit too: a later commit leaves the channel alone.
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 3);
    window().cboGridChCtdcs->setText(QStringLiteral("67.0"));
    window().cboGridChCtdcs_LostFocus();
    ASSERT_EQ(grid().TextMatrix(1, 3), QStringLiteral("67.0"));
    EXPECT_EQ(window().CtdcsEditCol, 0);
    window().cboGridChCtdcs->setText(QStringLiteral("D023"));
    window().cboGridChCtdcs_LostFocus();
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("67.0"));
    EXPECT_EQ(ToneTxt[1][0], QStringLiteral("67.0"));
}

TEST_F(ChannelWindow, OptionIsPickedFromItsList)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    clickCell(1, 5);
    pickFromCell(0);
    EXPECT_EQ(grid().TextMatrix(1, 5), QStringLiteral("Low"));
    EXPECT_EQ(ChInfo[1][5], 0);
    EXPECT_EQ(record(1)[12], 0x24) << "power bit cleared";

    clickCell(1, 12);
    pickFromCell(3);
    EXPECT_EQ(grid().TextMatrix(1, 12), QStringLiteral("BOTH"));
    EXPECT_EQ(record(1)[14], 0xE0);
}

TEST_F(ChannelWindow, NameIsStoredInTheRadiosCharacters)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    enterCell(1, 11, QStringLiteral("ab?c"));
    EXPECT_EQ(grid().TextMatrix(1, 11), QStringLiteral("ABC   "));
    EXPECT_EQ(nameSlot(1), (Bytes{10, 11, 12, 36, 36, 255, 0xFF, 0xFF}));
}

TEST_F(ChannelWindow, DoubleClickCyclesOptionsAndCopiesTheReceiveFrequency)
{
    for (const int row : {1, 100}) {
        SCOPED_TRACE(row);
        enterCell(row, 1, QStringLiteral("436.125"));
        doubleClickCell(row, 5);
        EXPECT_EQ(grid().TextMatrix(row, 5), QStringLiteral("Low"));
        EXPECT_EQ(record(row)[12] & 0x10, 0) << "the image follows at once";
        doubleClickCell(row, 5);
        EXPECT_EQ(grid().TextMatrix(row, 5), QStringLiteral("High"));
        // Every cell of column 10 cycles, row 100's included.
        doubleClickCell(row, 10);
        EXPECT_EQ(ChInfo[row][10], 1);
        doubleClickCell(row, 10);
        EXPECT_EQ(ChInfo[row][10], 0);
    }
    enterCell(1, 2, QStringLiteral("x"));
    doubleClickCell(1, 2);
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("436.125"));
    EXPECT_EQ(ChInfo[1][2], 43'612'500);
    EXPECT_EQ(grid().TextMatrix(1, 4), QStringLiteral("None"));
    // A band limit applied afterwards repaints from the image and keeps the copy.
    window().txtFreBand_LostFocus(2);
    EXPECT_EQ(rowTexts(1).mid(0, 5), (QStringList{"436.125", "436.125", "None", "None", "High"}));
    EXPECT_EQ(imageBytes(0xC804, 4), (Bytes{0x00, 0x25, 0x61, 0x43}));
}

TEST_F(ChannelWindow, ClickOnAnEmptyRowStartsItsReceiveCell)
{
    clickCell(5, 7);
    EXPECT_EQ(grid().Row(), 5);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_NE(qobject_cast<QLineEdit *>(grid().cellEditor()), nullptr);
    EXPECT_EQ(grid().CellBackColor(5, 3), RowHighlightColour);
}

TEST_F(ChannelWindow, LockedChannelsKeepTheTypedTextButChangeNothing)
{
    ChLockState = QStringLiteral("ShowLock");
    grid().setCurrentCell(1, 1);
    grid().EditCell();
    typeIntoCell(QStringLiteral("436.125"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("436.125"));
    EXPECT_EQ(ChInfo[1][1], -1);
    EXPECT_EQ(record(1), Bytes(16, 0xFF));
}

TEST_F(ChannelWindow, EmptiedCellsTakeTheDefaultColourAsBackground)
{
    const struct {
        const char *defColor;
        uint32_t background;
    } cases[] = {{"16777215", 0xFFFFFF}, {"255", 0x0000FF}, {"宋体", 0xFFFFFF}, {"", 0xFFFFFF}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.defColor);
        DefColorText = QString::fromUtf8(c.defColor);
        enterCell(3, 1, QStringLiteral("436.125"));
        enterCell(3, 1, QString());
        EXPECT_EQ(rowTexts(3), QStringList(12, QString()));
        EXPECT_EQ(grid().CellBackColor(3, 4), c.background);
        EXPECT_EQ(grid().CellForeColor(3, 4), grid().ForeColor()) << "later texts stay readable";
    }
}

TEST_F(ChannelWindow, BandChoiceReloadsTheTemplate)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    IicDat[0xEC0C] = 5;
    window().cboFrequency->setListIndex(0);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("136 - 174 MHz"));
    const QStringList boxes{"004.60000", "004.70000", "136.00000", "174.00000"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window().txtFreBand[size_t(i)]->text(), boxes[i]);
    EXPECT_EQ(window().cboFrequency->ListIndex(), 0);
    EXPECT_EQ(FreWinBLow, 13'600'000);
    EXPECT_EQ(FreWinBTop, 17'399'750);
    EXPECT_EQ(imageBytes(0xE708, 8), (Bytes{0x00, 0x00, 0x60, 0x13, 0x00, 0x00, 0x40, 0x17}));
    EXPECT_EQ(record(1), Bytes(16, 0xFF));
    EXPECT_EQ(IicDat[0xEC0C], 2);
    EXPECT_EQ(rowTexts(1), QStringList(12, QString()));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre2")), QStringLiteral("136.00000"));

    // A channel of the new band, held inside it.
    enterCell(1, 1, QStringLiteral("174"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("173.9975"));
}

TEST_F(ChannelWindow, BandBoxesReplaceTextsThatAreNoNumbers)
{
    const struct {
        int box;
        const char *typed;
        const char *shown;
    } cases[] = {{3, "abc", "520.00000"}, {0, "", "55.00000"}, {1, "x", "55.10000"},
                 {2, "4o0", "400.00000"}, {2, "136.5", "136.5"}};
    for (const auto &c : cases) {
        window().txtFreBand[size_t(c.box)]->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(window().txtFreBand[size_t(c.box)]->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST_F(ChannelWindow, LeavingABandBoxAppliesTheLimitEverywhere)
{
    TextBox &box = *window().txtFreBand[2];
    box.setText(QStringLiteral("146.1251"));
    window().txtFreBand_LostFocus(2);
    EXPECT_EQ(box.text(), QStringLiteral("146.12500"));
    EXPECT_EQ(imageBytes(0xE708, 4), (Bytes{0x00, 0x25, 0x61, 0x14}));
    EXPECT_EQ(FreWinBLow, 14'612'500);
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre2")), QStringLiteral("146.12500"));
    EXPECT_EQ(window().cboFrequency->ListIndex(), 1);
}

// A slip in a band-limit box hides the channels outside the new band. The next encode (another
// channel's edit, a Save) used to erase them; they are now kept, and come back whole when the
// band is widened again, before or after the file has been saved and reopened.
TEST_F(ChannelWindow, ChannelsANarrowedBandHidesSurviveEditsSaveAndReopen)
{
    enterCell(3, 1, QStringLiteral("436.125"));
    const Bytes stored = record(3);
    const Bytes storedName = nameSlot(3);
    ASSERT_EQ(stored[3], 0x43);
    const auto setLimit = [this](const char *text) {
        window().txtFreBand[3]->setText(QString::fromLatin1(text));
        window().txtFreBand_LostFocus(3);
    };
    const auto saveAndReopen = [this] {
        const QString path = dir.filePath(QStringLiteral("band.QN52"));
        ChInfoToIicDat(); // as Save does before it writes
        ASSERT_TRUE(WriteDatFile(path));
        IicDat.fill(0);
        ASSERT_TRUE(ReadDatFile(path));
        ShowAllChMem();
    };
    for (const bool widenBeforeSave : {true, false}) {
        SCOPED_TRACE(widenBeforeSave ? "widened, then saved" : "saved narrowed, widened after reopening");
        setLimit("430");
        ASSERT_EQ(grid().TextMatrix(3, RxColumn), QString()) << "the channel is hidden";
        enterCell(1, 1, QStringLiteral("425"));
        EXPECT_EQ(record(3), stored) << "another channel's edit keeps it";
        if (widenBeforeSave)
            setLimit("470");
        saveAndReopen();
        if (!widenBeforeSave) {
            EXPECT_EQ(grid().TextMatrix(3, RxColumn), QString()) << "the file holds the narrowed band";
            setLimit("470");
        }
        EXPECT_EQ(grid().TextMatrix(3, RxColumn), QStringLiteral("436.125"));
        EXPECT_EQ(grid().TextMatrix(3, NameColumn).trimmed(), QStringLiteral("CH003"));
        EXPECT_EQ(record(3), stored);
        EXPECT_EQ(nameSlot(3), storedName);
    }
}

TEST_F(ChannelWindow, GroupButtonsShowTheirFirstChannelAndNeverStaySelected)
{
    window().optFreBand[1]->click();
    QApplication::processEvents();
    EXPECT_EQ(grid().TopRow(), 129);
    EXPECT_FALSE(window().optFreBand[1]->isChecked());
    window().optFreBand[0]->click();
    QApplication::processEvents();
    EXPECT_EQ(grid().TopRow(), 1);
    EXPECT_FALSE(window().optFreBand[0]->isChecked());
}

TEST(ChannelWindowText, DigitsOfATextFormANumberAboveOne)
{
    const struct {
        const char *text;
        int32_t value;
    } cases[] = {{"CH 12", 12}, {"a1b2c3", 123}, {"007", 7}, {"2", 2}, {"1", -1}, {"0", -1},
                 {"", -1},      {"none", -1},    {"2147483647", 2147483647}};
    for (const auto &c : cases)
        EXPECT_EQ(frmChMem::GetStrDat(QString::fromLatin1(c.text)), c.value) << c.text;

    ErrorLogCapture log;
    EXPECT_EQ(frmChMem::GetStrDat(QStringLiteral("2147483648")), 0) << "too large for the result";
    EXPECT_TRUE(log.contains(QStringLiteral("frmChMem->GetStrDat")));
}

TEST_F(ChannelWindow, UserCannotCloseTheWindowBeforeExit)
{
    EXPECT_FALSE(window().close());
    EXPECT_TRUE(window().isVisible());
    SoftExiting = 1;
    EXPECT_TRUE(window().close());
}

TEST_F(ChannelWindow, ReadImageIsPaintedWithItsTonesOptionsAndColours)
{
    // Channel 2 as a radio read leaves it: a CTCSS and an inverted DCS tone, low power, narrow,
    // scan delete, carrier lockout, PTT ID at the beginning, a name.
    const Bytes channel{0x00, 0x25, 0x61, 0x43, 0x00, 0x00, 0x50, 0x43, 0x9E, 0x02, 0x13, 0xA8, 0x01, 0x00, 0x40, 0x00};
    std::copy(channel.begin(), channel.end(), IicDat.begin() + 0xC810);
    const Bytes name{10, 11, 36, 36, 36, 36, 0xFF, 0xFF};
    std::copy(name.begin(), name.end(), IicDat.begin() + 0xD808);
    ShowAllChMem();
    EXPECT_EQ(rowTexts(2), (QStringList{"436.125", "435", "67.0", "D023I", "Low", "Narrow", "Del", "Carrier",
                                        "Off", "Off", "AB    ", "BOT"}));
    EXPECT_EQ(grid().CellForeColor(2, 2), 0u);
}

// The test box drives the communication dialog: a read on the second tick, a write two ticks
// after the read's dialog has closed, the pending tone edit committed before the write, and no
// step while a dialog is shown.
TEST_F(ChannelWindow, ReadWriteTestAlternatesReadsAndWritesBetweenDialogs)
{
    QStringList started;
    bool shown = false;
    QString decodeAtWrite;
    setRdWrTestDialog({[&] { return shown; },
                       [&](bool write) {
                           started << (write ? QStringLiteral("write") : QStringLiteral("read"));
                           decodeAtWrite = ToneTxt[1][0];
                           shown = true;
                       }});
    enterCell(1, 1, QStringLiteral("436.125"));

    const QPoint onTheBox(6, window().chkRdWrTest->height() / 2);
    input::click(window().chkRdWrTest, onTheBox);
    EXPECT_TRUE(window().tmrRdWrTest->isActive());
    EXPECT_EQ(window().tmrRdWrTest->interval(), 1000);
    EXPECT_EQ(window().RdWrTestCount, 1);
    window().tmrRdWrTest_Timer();
    EXPECT_TRUE(started.isEmpty());
    window().tmrRdWrTest_Timer();
    EXPECT_EQ(started, QStringList{QStringLiteral("read")});

    // The dialog stays open: the count waits.
    for (int i = 0; i < 5; ++i)
        window().tmrRdWrTest_Timer();
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(window().RdWrTestCount, 3);

    shown = false;
    clickCell(1, 3);
    window().cboGridChCtdcs->setText(QStringLiteral("67.0"));
    window().tmrRdWrTest_Timer();
    window().tmrRdWrTest_Timer();
    EXPECT_EQ(started, (QStringList{QStringLiteral("read"), QStringLiteral("write")}));
    EXPECT_EQ(decodeAtWrite, QStringLiteral("67.0"));
    EXPECT_EQ(imageBytes(0xC808, 2), (Bytes{0x9E, 0x02}));
    EXPECT_EQ(window().RdWrTestCount, 0);

    shown = false;
    for (int i = 0; i < 3; ++i)
        window().tmrRdWrTest_Timer();
    EXPECT_EQ(started.size(), 3) << "the next read on the third tick after the write";

    input::click(window().chkRdWrTest, onTheBox);
    EXPECT_FALSE(window().tmrRdWrTest->isActive());
    setRdWrTestDialog({});
}

// Start-up as the shell runs it: the band boxes from the settings file (the first touch creates
// the window), then the set-up, whatever the image held before.
TEST_F(ChannelWindow, StartUpSetsTheWindowUpFromTheSettingsAndTheTemplate)
{
    UnloadChMemWindow();
    IicDat.fill(0x33);
    const QStringList stored{"136.00000", "174.00000", "136.00000", "174.00000"};
    for (int i = 0; i < 4; ++i)
        ChMemWindow().txtFreBand[size_t(i)]->setText(stored[i]);
    EXPECT_EQ(window().lblModel->text(), QStringLiteral("Model Type")) << "the load handler ran on the first touch";
    window().InitChMem();
    window().show();

    EXPECT_EQ(window().cboGridChCtdcs->ListCount(), 261);
    EXPECT_EQ(window().cboModel->Text(), QStringLiteral("RT-36"));
    EXPECT_EQ(window().cboFrequency->Text(), QStringLiteral("400 - 470 MHz"));
    EXPECT_EQ(window().txtFreBand[2]->text(), QStringLiteral("400.00000"));
    EXPECT_EQ(setting(QStringLiteral("Setting"), QStringLiteral("FreBandFre2")), QStringLiteral("400.00000"));
    EXPECT_EQ(imageBytes(0xC800, 0x1800), Bytes(0x1800, 0xFF)) << "every channel deleted";
    EXPECT_EQ(IicDat[0xE710], 0);
    EXPECT_EQ(IicDat[0xEC0C], 2) << "the template's settings";
    EXPECT_EQ(IicDat[0x1000], 0x33) << "nothing outside the data pages";
    EXPECT_EQ(grid().Rows(), 257);
}

// A data file loaded as File > Open does it: the file's band, its channels, and no pending
// tone edit left over from before.
TEST_F(ChannelWindow, RefreshAfterAFileLoadShowsTheFilesBandAndChannels)
{
    MemoryImage file = IicDat;
    const Bytes bandB{0x00, 0x00, 0x60, 0x13, 0x00, 0x00, 0x40, 0x17};
    std::copy(bandB.begin(), bandB.end(), file.begin() + 0xE708);
    const Bytes vhf{0x00, 0x25, 0x61, 0x14, 0x00, 0x00, 0x60, 0x14, 0x13, 0x28, 0x9E, 0x02, 0x34, 0x00, 0x00, 0x00};
    std::copy(vhf.begin(), vhf.end(), file.begin() + 0xC820);
    const QString path = dir.filePath(QStringLiteral("vhf.QN52"));
    ASSERT_TRUE(WriteDatFile(path, file));

    enterCell(3, 1, QStringLiteral("436.125"));
    clickCell(1, 3);
    window().cboGridChCtdcs->setText(QStringLiteral("67.0"));
    ASSERT_TRUE(ReadDatFile(path));
    ShowAllChMem();

    EXPECT_EQ(window().cboFrequency->ListIndex(), 0);
    EXPECT_EQ(window().windowTitle(), QStringLiteral("136 - 174 MHz"));
    EXPECT_EQ(rowTexts(3), (QStringList{"146.125", "146", "D023N", "67.0", "High", "Wide", "Add", "Off", "Off",
                                        "Off", "", "Off"}));
    EXPECT_EQ(rowTexts(1), QStringList(12, QString()));
    EXPECT_EQ(window().CtdcsEditCol, 0);
    EXPECT_FALSE(window().cboGridChCtdcs->isVisible());
    window().cboGridChCtdcs_LostFocus(); // as Save does before it writes
    EXPECT_EQ(record(1), Bytes(16, 0xFF));
    EXPECT_EQ(record(3), vhf);
}

// A layout with values out of range or of the wrong kind (its column count the most the table
// has, as a count beyond it yields to the shipped layout): the window is built within the
// table's limits and every edit still completes.
TEST_F(ChannelWindow, ABrokenLayoutNeverStopsTheWindow)
{
    UnloadChMemWindow();
    QFile file(IniFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[ChInfo]\n5000=300\n5001=abc\n5002=20\n5003=No.|Rx|Tx|Dec|Enc|Pwr\n5100=x\n"
               "5200=RxFre\n5201=*EndOfThisItem*\n5250=TxFre\n5251=*EndOfThisItem*\n"
               "5300=CtcssDcsDec\n5301=*EndOfThisItem*\n5350=CtcssDcsEnc\n5351=*EndOfThisItem*\n"
               "5400=Low|High\n5401=two\n5402=5\n5403=Low\n5404=*EndOfThisItem*\n");
    // The other columns end at once, so the layout is used as it stands.
    for (int c = 6; c <= 20; ++c)
        file.write(QByteArray::number(5200 + (c - 1) * 50) + "=*EndOfThisItem*\n");
    file.close();
    ChMemWindow().resize(1400, 900);
    window().show();
    window().InitChMem();

    EXPECT_EQ(grid().Rows(), 257);
    EXPECT_EQ(grid().Cols(), 21);
    enterCell(1, 1, QStringLiteral("436.125"));
    EXPECT_EQ(ChInfo[1][1], 43'612'500);
    EXPECT_EQ(ChInfo[1][5], 5);
    EXPECT_EQ(grid().TextMatrix(1, 5), QString()) << "a value without a text shows nothing";
    EXPECT_EQ(grid().TextMatrix(1, 11), QStringLiteral("CH001 "));
    doubleClickCell(1, 5); // a count that is no number: the list's length counts
    EXPECT_EQ(ChInfo[1][5], 0);
    EXPECT_EQ(grid().TextMatrix(1, 5), QStringLiteral("Low"));
    enterCell(1, 2, QStringLiteral("436.5"));
    EXPECT_EQ(record(1)[12] & 0x10, 0) << "low power encoded";
    enterCell(256, 1, QStringLiteral("440"));
    EXPECT_EQ(record(256)[3], 0x44);
}

} // namespace

namespace {

// While a radio operation runs, the image belongs to it: a typed channel, a model choice, a band
// choice and a band box leave every byte alone; once it has ended the same typing stores.
TEST_F(ChannelWindow, EditsDuringARadioOperationLeaveTheImageAlone)
{
    const MemoryImage before = IicDat;
    {
        modCommun::RadioOperation operation(QStringLiteral("test->operation"));
        ASSERT_FALSE(operation.refused());
        clickCell(1, 1);
        EXPECT_EQ(grid().cellEditor(), nullptr) << "no edit starts while the operation runs";
        window().cboModel->setListIndex(window().cboModel->ListIndex() == 0 ? 1 : 0);
        window().cboFrequency->setListIndex(0);
        window().txtFreBand[2]->setText(QStringLiteral("410"));
        window().txtFreBand_LostFocus(2);
        EXPECT_TRUE(IicDat == before) << "the image changed during the operation";
        EXPECT_EQ(ChInfo[1][1], -1);
        EXPECT_EQ(grid().TextMatrix(1, 1), QString());
    }
    EXPECT_FALSE(modCommun::TransferRunning());
    enterCell(1, 1, QStringLiteral("436.125"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("436.125"));
    EXPECT_NE(record(1), Bytes(before.begin() + 0xC800, before.begin() + 0xC810));
}

} // namespace
