// The control classes behave as the windows expect: when their handlers run, and what the grid
// reports of an edit.
#include "editortestsupport.h"

#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/listbox.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/textbox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

#include <stdexcept>
#include <vector>

namespace {

// Every test here derives from this fixture, and Grid adds a FlexGrid member. Base classes are
// built before a derived fixture's members, so calling testApplication() in this constructor makes
// the application exist before that member widget is made. Calling it from SetUp would come too
// late for it.
class Controls : public ::testing::Test {
protected:
    // Before any member widget of a derived fixture is made.
    Controls() { testApplication(); }
};

TEST_F(Controls, TextBoxRunsItsChangeHandlerOnlyWhenTheTextChanges)
{
    TextBox box;
    QStringList seen;
    box.onChange = [&] { seen << box.text(); };
    // The handler sees "136" once: the second identical write is not a change. The first empty
    // write is a change from "136"; the second is not. That leaves exactly two entries.
    box.setText(QStringLiteral("136"));
    box.setText(QStringLiteral("136"));
    box.setText(QString());
    box.setText(QString());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("136"), QString()}));

    // A handler that replaces the text runs once more for its own write, then the text stands.
    seen.clear();
    // Trace: setText("abc") runs the handler, which records "abc" and writes "fixed". That write
    // runs it again; it records "fixed", sees nothing to replace, and stops, so there is no
    // endless recursion.
    box.onChange = [&] {
        seen << box.text();
        if (box.text() != QLatin1String("fixed"))
            box.setText(QStringLiteral("fixed"));
    };
    box.setText(QStringLiteral("abc"));
    EXPECT_EQ(box.text(), QStringLiteral("fixed"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("abc"), QStringLiteral("fixed")}));

    // The user's typing runs it for every change.
    seen.clear();
    box.onChange = [&] { seen << box.text(); };
    // clear() changes the text from "fixed" to empty and so may run the handler. seen is emptied
    // again after it, so only the typed changes are counted.
    box.clear();
    seen.clear();
    // Each keystroke is one change, so typing "12" records "1" and then "12".
    input::type(&box, QStringLiteral("12"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
}

TEST_F(Controls, LostFocusRunsWhenTheFocusMovesToAnotherControlOnly)
{
    QWidget form;
    // The children have the form as parent and go with it at scope end.
    auto *box = new TextBox(&form);
    auto *list = new ComboList(&form);
    list->setEditable(true);
    auto *other = new TextBox(&form);
    // The three controls are stacked at y = 0, 30 and 60 so that none covers another.
    other->move(0, 60);
    list->move(0, 30);
    form.show();
    // Focus events reach widgets only in the active window, so the form is activated and the event
    // queue drained before any focus is moved.
    form.activateWindow();
    QApplication::processEvents();
    QStringList seen;
    box->onLostFocus = [&] { seen << QStringLiteral("box"); };
    list->onGotFocus = [&] { seen << QStringLiteral("list in"); };
    list->onLostFocus = [&] { seen << QStringLiteral("list out"); };

    box->setFocus();
    list->setFocus();
    other->setFocus();
    QApplication::processEvents();
    // Only box's lost-focus handler and list's two handlers are set, so the moves box → list →
    // other yield exactly these three entries in this order.
    EXPECT_EQ(seen, (QStringList{"box", "list in", "list out"}));

    // The list's own drop-down, or another window coming to the front, takes no focus from it.
    seen.clear();
    // Synthetic out/in pairs go straight to the list with the popup and active-window reasons. The
    // handlers must ignore them by their reason alone.
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(list, &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(list, &in);
    }
    EXPECT_TRUE(seen.isEmpty());
}

// Opening the drop-down moves the focus into its item view; choosing an item brings it back.
// Neither is a focus change of the list: an editor that commits on focus loss must survive it.
TEST_F(Controls, PickingFromTheDropDownKeepsTheFocusWithTheList)
{
    QWidget form;
    auto *list = new ComboList(&form);
    list->setEditable(true);
    list->setItems({QStringLiteral("None"), QStringLiteral("67.0"), QStringLiteral("69.3")});
    auto *other = new TextBox(&form);
    other->move(0, 40);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    QStringList seen;
    other->setFocus();
    QApplication::processEvents();
    list->onGotFocus = [&] { seen << QStringLiteral("in"); };
    list->onLostFocus = [&] { seen << QStringLiteral("out"); };
    list->setFocus();
    QApplication::processEvents();
    // The rest of the test counts from this single "in", so it stops here if focus did not arrive
    // as expected.
    ASSERT_EQ(seen, QStringList{QStringLiteral("in")});

    list->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(list->view()->isVisible());
    // The view row 2 is "69.3". Return on the view chooses it and closes the drop-down.
    list->view()->setCurrentIndex(list->model()->index(2, 0));
    input::key(list->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(list->Text(), QStringLiteral("69.3"));
    // The trip into the item view and back has added no "out"/"in" pair.
    EXPECT_EQ(seen, QStringList{QStringLiteral("in")});

    // A real move away still reports "out", so the handler was not lost during the drop-down.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{"in", "out"}));
}

TEST_F(Controls, ListRunsItsClickHandlerForEverySelectionButNotWhenFilled)
{
    ComboList list;
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    // Neither AddItem nor setItems counts as a click, even though setItems replaces the two bands
    // with three items.
    list.AddItem(QStringLiteral("136 - 174 MHz"));
    list.AddItem(QStringLiteral("400 - 470 MHz"));
    list.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(clicks, 0);

    // Selecting from code counts every time, even when the index stays at 1.
    list.setListIndex(1);
    list.setListIndex(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(), QStringLiteral("b"));

    list.setFocus();
    // The Down key moves from index 1 to 2 and counts as the third click.
    input::key(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(clicks, 3);

    // Emptying the list leaves no selection (-1) and is not a click.
    list.Clear();
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(Controls, EditableListKeepsTypedTextWhileItsItemsAreReplaced)
{
    ComboList list;
    list.setEditable(true);
    // The text is set before the list has any items. Replacing the items must not overwrite it
    // with an entry.
    list.setText(QStringLiteral("D023"));
    list.setItems({QStringLiteral("None"), QStringLiteral("67.0")});
    EXPECT_EQ(list.Text(), QStringLiteral("D023"));
    EXPECT_EQ(list.ListCount(), 2);
}

TEST_F(Controls, CheckBoxRunsItsClickHandlerWhenItsValueChanges)
{
    CheckBox box(QStringLiteral("Read/Write Test"));
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    // The value is already 0, so this is no change and no click.
    box.setValue(0);
    EXPECT_EQ(clicks, 0);
    box.setValue(1);
    box.setValue(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.Value(), 1);
    box.resize(box.sizeHint());
    box.show();
    // Clicking near the left edge, where the check indicator sits, toggles 1 back to 0 and runs
    // the handler a second time.
    input::click(&box, QPoint(6, box.height() / 2));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(box.Value(), 0);
}

TEST_F(Controls, LoadingGuardPutsTheFlagBackWhateverWayTheScopeEnds)
{
    int16_t flag = 0;
    // The throw leaves the scope by unwinding. The guard holds the flag at -1 while it lives, and
    // its destructor must still restore 0.
    try {
        const LoadingGuard guard(flag);
        EXPECT_EQ(flag, -1);
        throw std::runtime_error("load failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(flag, 0);
}

// A grid of 4 rows and 3 columns, captions counted in, shown so that geometry and events work.
class Grid : public Controls {
protected:
    void SetUp() override
    {
        // The format string gives both the captions and the column count: three names make three
        // columns (see the next test).
        grid.setRows(4);
        grid.setFormatString(QStringLiteral("No.|Rx|Power"));
        grid.resize(400, 200);
        grid.show();
        QApplication::processEvents();
        // The handler records both the edited cell and the grid's current cell at call time. Tests
        // can then tell whether the commit came before the cursor moved.
        grid.onAfterEdit = [this](int row, int col) {
            afterEdits.push_back({row, col, grid.Row(), grid.Col(), grid.ComboIndex()});
        };
    }

    QPoint cellCentre(int row, int col) const
    {
        // cellRect is in grid coordinates. Mouse events go to the viewport, so the centre is
        // mapped into it.
        return grid.viewport()->mapFrom(&grid, grid.cellRect(row, col).center());
    }

    void typeIntoOpenEditor(const QString &text)
    {
        // A failed ASSERT here returns only from this helper; the calling test carries on.
        auto *line = qobject_cast<QLineEdit *>(grid.cellEditor());
        ASSERT_NE(line, nullptr);
        line->setText(text);
    }

    struct AfterEdit {
        // comboIndex is ComboIndex() read inside the handler: -1 for a text edit, otherwise the
        // picked position.
        int row, col, currentRow, currentCol, comboIndex;
    };
    FlexGrid grid;
    std::vector<AfterEdit> afterEdits;
};

TEST_F(Grid, CaptionsShapeAndSizesFollowTheDesignUnits)
{
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("No."));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Power"));
    grid.setTextMatrix(2, 0, QStringLiteral("2"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("2"));

    // 1440 twips are an inch.
    grid.setColWidthTwips(1, 1440);
    grid.setRowHeightTwips(3, 720);
    EXPECT_EQ(grid.columnWidth(0), grid.logicalDpiY());
    EXPECT_EQ(grid.rowHeight(2), twipsToPixels(&grid, 720));
    // Without a widget, 15 twips make a pixel (1440 / 96): 1500 twips give 100 pixels.
    EXPECT_EQ(twipsToPixels(nullptr, 1500), 100);
}

TEST_F(Grid, CellColoursAreColourNumbers)
{
    EXPECT_EQ(grid.CellBackColor(1, 1), grid.BackColor());
    // Colour numbers keep red in the low byte: blue 0,0,255 is 0xFF0000, and 109,213,251 is
    // 0xFBD56D.
    grid.setCellForeColor(1, 1, rgbNumber(0, 0, 255));
    grid.setCellBackColor(1, 2, rgbNumber(109, 213, 251));
    EXPECT_EQ(grid.CellForeColor(1, 1), 0xFF0000u);
    EXPECT_EQ(grid.CellBackColor(1, 2), 0xFBD56Du);
    // Cell (1,1) is view item (0,0), and its brush is the plain blue.
    EXPECT_EQ(grid.item(0, 0)->foreground().color(), QColor(0, 0, 255));
    // The range covers rows 1 to 3 and columns 1 to 2, and (3,2) is its far corner. Row 0 lies
    // outside it.
    grid.setRangeBackColor(1, 1, 3, 2, 0x00FF00);
    EXPECT_EQ(grid.CellBackColor(3, 2), 0x00FF00u);
    EXPECT_EQ(grid.CellBackColor(0, 1), grid.BackColorFixed()) << "caption cells keep their colour";
}

TEST_F(Grid, AfterEditRunsOnlyForTheUsersCommittedEdit)
{
    // Writes by code, whether text or colour, never count as an edit.
    grid.setTextMatrix(1, 1, QStringLiteral("written by code"));
    grid.setCellForeColor(1, 1, 0xFF);
    EXPECT_TRUE(afterEdits.empty());

    grid.setCurrentCell(1, 1);
    grid.EditCell();
    typeIntoOpenEditor(QStringLiteral("145.5"));
    input::key(grid.cellEditor(), Qt::Key_Return);
    ASSERT_EQ(afterEdits.size(), 1u);
    EXPECT_EQ(afterEdits[0].row, 1);
    EXPECT_EQ(afterEdits[0].col, 1);
    EXPECT_EQ(afterEdits[0].currentRow, 1);
    EXPECT_EQ(afterEdits[0].currentCol, 1);
    // A text editor has no chosen position.
    EXPECT_EQ(afterEdits[0].comboIndex, -1);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("145.5"));
    EXPECT_FALSE(grid.isEditing());

    // Escape ends the edit without a commit.
    grid.EditCell();
    typeIntoOpenEditor(QStringLiteral("999"));
    input::key(grid.cellEditor(), Qt::Key_Escape);
    EXPECT_EQ(afterEdits.size(), 1u);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("145.5"));
}

TEST_F(Grid, PressOnAnotherCellCommitsTheEditOnItsOwnCellFirst)
{
    grid.setCurrentCell(1, 1);
    grid.EditCell();
    typeIntoOpenEditor(QStringLiteral("436.125"));
    // The press alone must commit. At that moment the current cell is still (1,1); only the
    // release moves it to (3,2).
    input::press(grid.viewport(), cellCentre(3, 2));
    ASSERT_EQ(afterEdits.size(), 1u);
    EXPECT_EQ(afterEdits[0].currentRow, 1);
    EXPECT_EQ(afterEdits[0].currentCol, 1);
    input::release(grid.viewport(), cellCentre(3, 2));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(Grid, BeforeEditMayRefuseAndMayOfferAPickList)
{
    grid.onBeforeEdit = [this](int, int col, bool &cancel) {
        // Column 1 is refused. Column 2 gets a two-item pick list, and every other column gets an
        // empty list string so that it opens a text editor.
        cancel = col == 1;
        grid.setComboList(col == 2 ? QStringLiteral("Low|High") : QString());
    };
    grid.setCurrentCell(2, 1);
    grid.EditCell();
    EXPECT_FALSE(grid.isEditing());

    grid.setCurrentCell(2, 2);
    grid.EditCell();
    auto *box = qobject_cast<QComboBox *>(grid.cellEditor());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    box->setCurrentIndex(1);
    emit box->activated(1);
    ASSERT_EQ(afterEdits.size(), 1u);
    EXPECT_EQ(afterEdits[0].comboIndex, 1);
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("High"));
    EXPECT_EQ(grid.ComboIndex(), -1) << "the chosen position belongs to that one edit";
}

TEST_F(Grid, ClickReportsTheCellUnderTheMouseAndModeTwoStartsEditing)
{
    int clicks = 0;
    grid.onClick = [&] { ++clicks; };
    input::click(grid.viewport(), cellCentre(2, 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.MouseRow(), 2);
    EXPECT_EQ(grid.MouseCol(), 2);
    // The default edit mode is 0, so a click only selects.
    EXPECT_FALSE(grid.isEditing()) << "mode 0 edits nothing";

    grid.setEditable(2);
    input::click(grid.viewport(), cellCentre(2, 2));
    EXPECT_TRUE(grid.isEditing());

    // A click on a caption is a click on row 0.
    const QPoint caption = grid.horizontalHeader()->viewport()->rect().center();
    input::click(grid.horizontalHeader()->viewport(), caption);
    // The second click in mode 2 counted too, so the caption click is the third.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(grid.MouseRow(), 0);
}

TEST_F(Grid, DoubleClickOnTheEditorOfTheFirstClickBelongsToTheGrid)
{
    int doubleClicks = 0;
    grid.onDblClick = [&] { ++doubleClicks; };
    grid.setCurrentCell(1, 2);
    grid.EditCell();
    QWidget *editor = grid.cellEditor();
    ASSERT_NE(editor, nullptr);
    // The double click lands on the editor that EditCell opened. The grid still gets its
    // double-click handler, and the open edit is closed without a commit.
    input::doubleClick(editor, editor->rect().center());
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(grid.isEditing());
    EXPECT_TRUE(afterEdits.empty()) << "the edit is dropped, not committed";
}

TEST_F(Grid, ColumnFormatShapesNumbersOfNumericColumnsOnly)
{
    const struct {
        const char *text;
        const char *format;
        const char *shown;
    } cases[] = {
        {"436.125", "###.#####", "436.125"}, {"400", "###.#####", "400"},
        {"436.1", "#0.00000", "436.10000"},  {"0.5", "#0.00000", "0.50000"},
        {"12", "00000", "00012"},            {"abc", "###.#####", "abc"},
        {"1.234567", "###.#####", "1.23457"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FlexGrid::formatNumberText(QString::fromLatin1(c.text), QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.shown))
            << c.text << " with " << c.format;

    // The format alone does nothing on a text column; only after the column is declared decimal
    // does "12" show as "00012".
    grid.setColFormat(1, QStringLiteral("00000"));
    grid.setTextMatrix(1, 1, QStringLiteral("12"));
    EXPECT_EQ(grid.displayText(1, 1), QStringLiteral("12")) << "a text column keeps its digits";
    grid.setColDataType(1, FlexGrid::DataTypeDecimal);
    EXPECT_EQ(grid.displayText(1, 1), QStringLiteral("00012"));
}

TEST_F(Controls, ListBoxRunsItsClickHandlerForCodeSelectionsAndEveryUserClick)
{
    ListBox list;
    for (const char *item : {"one", "two", "three"})
        list.AddItem(QString::fromLatin1(item));
    list.resize(200, 120);
    list.show();
    QApplication::processEvents();
    std::vector<int> seen;
    list.onClick = [&] { seen.push_back(list.ListIndex()); };

    // From code: selecting runs it whether or not the position changes; filling runs nothing.
    list.setListIndex(1);
    list.setListIndex(1);
    list.AddItem(QStringLiteral("four"));
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
    // Deselecting runs it once; deselecting what is not selected runs nothing.
    seen.clear();
    // The first deselect records -1 because nothing is selected. The repeat is no change and
    // records nothing. Selecting 2 records 2.
    list.setSelected(1, false);
    list.setSelected(1, false);
    list.setSelected(2, true);
    EXPECT_EQ(seen, (std::vector<int>{-1, 2}));
    EXPECT_FALSE(list.Selected(1));

    // The user: a click on another item, and one on the item already selected, each run it once.
    seen.clear();
    const auto centreOf = [&](int row) { return list.visualItemRect(list.item(row)).center(); };
    // The second click on the already selected item 0 still counts.
    input::click(list.viewport(), centreOf(0));
    input::click(list.viewport(), centreOf(0));
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
    // The list has four items, so 7 is out of range and clears the selection.
    list.setListIndex(7);
    EXPECT_EQ(list.ListIndex(), -1) << "a position outside the list selects none";
}

} // namespace
