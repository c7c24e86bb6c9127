// The mouse wheel over lists, value bars and list boxes: a control that does not hold the
// keyboard focus leaves its value alone and lets the page around it scroll; one that holds it
// steps as before. Wheel notches go where the platform sends them, with the application's own
// focus handling.
#include "chmemwindowfixture.h"
#include "wheelinput.h"

#include "editor/serialnumbers.h"
#include "platform/windows/scrollingwindow.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace wheelinput;

// The application exists before any member widget of a derived fixture is made.
class WithApplication : public ::testing::Test {
protected:
    WithApplication() { testApplication(); }
};

// A page taller than its window, in a scroll area, with a button above it to hold the focus.
class WheelOverControls : public WithApplication {
protected:
    WheelOverControls()
    {
        auto *layout = new QVBoxLayout(&form);
        holder = new QPushButton(QStringLiteral("elsewhere"), &form);
        layout->addWidget(holder);
        area = new QScrollArea(&form);
        layout->addWidget(area);
        page = new QWidget;
        page->setMinimumSize(300, 1200);
        area->setWidget(page);
    }

    QWidget form;
    QPushButton *holder = nullptr;
    QScrollArea *area = nullptr;
    QWidget *page = nullptr;
};

struct ControlCase {
    const char *kind;
    // Builds the control on the page; its handler counts into `runs`.
    std::function<QWidget *(QWidget *page, int &runs)> make;
    // What the wheel moves in the control while it holds the focus.
    std::function<QString(QWidget *)> reaction;
    // How often the focused control's handler runs for one notch: a list box scrolls its items
    // and picks none.
    int focusedRuns;
};

ComboList *makeList(QWidget *page, int &runs, bool editable)
{
    auto *list = new ComboList(page);
    list->setEditable(editable);
    list->setItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    list->setListIndex(1);
    list->onClick = [&runs] { ++runs; };
    return list;
}

HScrollBar *makeBar(QWidget *page, int &runs, int value)
{
    auto *bar = new HScrollBar(page);
    bar->setRange(0, 20);
    bar->setValue(value);
    bar->resize(200, bar->sizeHint().height());
    bar->onChange = [&runs] { ++runs; };
    return bar;
}

// A list box of 40 items that shows a few; nearEnd scrolls its items one line short of their end.
ListBox *makeListBox(QWidget *page, int &runs, bool nearEnd)
{
    auto *box = new ListBox(page);
    for (int i = 0; i < 40; ++i)
        box->AddItem(QString::number(i));
    box->resize(200, 100);
    box->setListIndex(0);
    if (nearEnd)
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() - 1);
    box->onClick = [&runs] { ++runs; };
    return box;
}

TEST_F(WheelOverControls, UnfocusedControlLetsThePageScrollAndFocusedOneStepsAsBefore)
{
    const std::vector<ControlCase> cases{
        {"list", [](QWidget *p, int &runs) { return makeList(p, runs, false); }, shownValue, 1},
        {"editable list", [](QWidget *p, int &runs) { return makeList(p, runs, true); }, shownValue, 1},
        {"value bar", [](QWidget *p, int &runs) { return makeBar(p, runs, 10); }, shownValue, 1},
        {"list box with more items than it shows",
         [](QWidget *p, int &runs) { return makeListBox(p, runs, false); },
         [](QWidget *w) {
             auto *box = static_cast<ListBox *>(w);
             return shownValue(box) + QLatin1Char(' ') + QString::number(box->verticalScrollBar()->value());
         },
         0},
    };
    showActive(form, QSize(360, 300));
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.kind);
        int runs = 0;
        QWidget *control = c.make(page, runs);
        control->move(20, 400);
        control->show();
        runs = 0;
        area->verticalScrollBar()->setValue(300);
        holder->setFocus();
        QApplication::processEvents();
        const QString before = c.reaction(control);

        for (const int notches : {-1, 1}) {
            const int scroll = area->verticalScrollBar()->value();
            turnWheel(control, notches);
            EXPECT_NE(area->verticalScrollBar()->value(), scroll) << "the page did not scroll";
            EXPECT_EQ(c.reaction(control), before);
            EXPECT_EQ(runs, 0);
            EXPECT_EQ(QApplication::focusWidget(), holder) << "the wheel gave the focus away";
        }

        // The user clicks into a bar, tabs into a list.
        area->verticalScrollBar()->setValue(300);
        if (auto *bar = qobject_cast<HScrollBar *>(control))
            clickAsUser(bar, handleCentre(bar));
        else
            control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        ASSERT_EQ(c.reaction(control), before) << "giving the focus moved the control";
        const int scroll = area->verticalScrollBar()->value();
        turnWheel(control, -1);
        EXPECT_NE(c.reaction(control), before) << "the focused control did not follow the wheel";
        EXPECT_EQ(runs, c.focusedRuns);
        EXPECT_EQ(area->verticalScrollBar()->value(), scroll) << "the page scrolled under a focused control";
        delete control;
    }
}

// A turn of the wheel keeps going to what took its first notch. Each control starts one step
// from either end, holds the focus, and stands near the top of the page.
TEST_F(WheelOverControls, TurnKeepsToThePageOrTheFocusedControlItStartedOnAndEndsThere)
{
    const std::vector<ControlCase> cases{
        {"list",
         [](QWidget *p, int &runs) {
             ComboList *list = makeList(p, runs, false);
             list->setListIndex(2);
             return list;
         },
         shownValue, 1},
        {"value bar", [](QWidget *p, int &runs) { return makeBar(p, runs, 19); }, shownValue, 1},
        {"list box with more items than it shows",
         [](QWidget *p, int &runs) { return makeListBox(p, runs, true); },
         [](QWidget *w) {
             auto *box = static_cast<ListBox *>(w);
             return shownValue(box) + QLatin1Char(' ') + QString::number(box->verticalScrollBar()->value());
         },
         0},
    };
    showActive(form, QSize(360, 300));
    QScrollBar *pageBar = area->verticalScrollBar();
    const int step = pageBar->singleStep() * QApplication::wheelScrollLines();
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(c.kind);
        int runs = 0;
        QWidget *control = c.make(page, runs);
        control->move(20, step + 40);
        control->show();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        runs = 0;
        const QString before = c.reaction(control);

        // Where the control stands with the page scrolled one notch down; three notches down it
        // is blank page there.
        pageBar->setValue(step);
        QApplication::processEvents();
        const QPoint pointer = control->mapTo(&form, pointerOn(control));
        pageBar->setValue(3 * step);
        QApplication::processEvents();
        ASSERT_FALSE(isOrHolds(control, form.childAt(pointer))) << "the turn does not start on blank page";

        // Notches up, the third after a pause a little shorter than ends a turn: the second
        // brings the control under the pointer, the third must scroll on, the last two find the
        // page at its top.
        pauseWheel();
        const std::vector<std::pair<quint64, int>> notches{{0, 2 * step}, {100, step}, {1400, 0}, {100, 0}, {100, 0}};
        for (size_t n = 0; n < notches.size(); ++n) {
            notchAt(&form, pointer, 1, notches[n].first);
            EXPECT_EQ(pageBar->value(), notches[n].second) << "notch " << n + 1;
            if (n == 1) {
                EXPECT_TRUE(isOrHolds(control, form.childAt(pointer))) << "the page did not bring the control";
            }
        }
        EXPECT_EQ(c.reaction(control), before) << "a turn of the page stepped the focused control";
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(control->hasFocus());

        // The user moves the pointer onto the control: a new turn starts there, its first notch
        // steps the control to its end, the others find it there and scroll nothing else.
        const QPoint onControl = control->mapTo(&form, pointerOn(control));
        ASSERT_GT((onControl - pointer).manhattanLength(), 2 * WheelTurnSlackPx);
        for (const quint64 gap : {quint64(100), quint64(100), quint64(100)}) {
            notchAt(&form, onControl, -1, gap);
            EXPECT_NE(c.reaction(control), before) << "the focused control did not follow the wheel";
            EXPECT_EQ(runs, c.focusedRuns);
            EXPECT_EQ(pageBar->value(), 0) << "a notch at the control's end went on to the page";
        }
        delete control;
    }
}

// A page taller than its scroll area.
QScrollArea *tallScrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    auto *page = new QWidget;
    page->setMinimumSize(300, 1200);
    area->setWidget(page);
    return area;
}

// Another window shown over the one a turn scrolls, under the still pointer (a dialog that
// opens, say): the turn ends, and the next notch scrolls the window now under the pointer.
TEST_F(WheelOverControls, TurnEndsWhenAnotherWindowComesUnderTheStillPointer)
{
    showActive(form, QSize(360, 300));
    QScrollBar *below = area->verticalScrollBar();
    below->setValue(300);
    const QPoint pointer = area->mapTo(&form, area->rect().center());

    pauseWheel();
    notchAt(&form, pointer, -1, 0);
    const int scrolled = below->value();
    ASSERT_GT(scrolled, 300);

    const std::unique_ptr<QScrollArea> over(tallScrollArea(nullptr));
    over->setGeometry(form.geometry());
    showActive(*over, form.size());
    const QPoint overPointer = over->mapFromGlobal(form.mapToGlobal(pointer));
    ASSERT_EQ(over->mapToGlobal(overPointer), form.mapToGlobal(pointer));
    QWidget *overUnder = over->childAt(overPointer);
    ASSERT_TRUE(overUnder && overUnder->window() == over.get());

    notchAt(over.get(), overPointer, -1, 100);
    EXPECT_GT(over->verticalScrollBar()->value(), 0) << "the window under the pointer did not scroll";
    EXPECT_EQ(below->value(), scrolled) << "the turn went on to the window below";
}

// The page a turn scrolls is hidden under the still pointer (another tab page chosen with the
// keyboard): the turn ends, and the next notch scrolls the page now shown there.
TEST(WheelOverTabPages, TurnEndsWhenThePageItScrollsIsHidden)
{
    testApplication();
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    QScrollArea *first = tallScrollArea(nullptr);
    QScrollArea *second = tallScrollArea(nullptr);
    tabs->addTab(first, QStringLiteral("First"));
    tabs->addTab(second, QStringLiteral("Second"));
    tabs->setGeometry(10, 10, 340, 280);
    showActive(window, QSize(360, 300));
    const QPoint pointer = first->mapTo(&window, first->rect().center());

    pauseWheel();
    notchAt(&window, pointer, -1, 0);
    const int scrolled = first->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    tabs->setCurrentWidget(second);
    QApplication::processEvents();
    ASSERT_TRUE(isOrHolds(second, window.childAt(pointer)));
    notchAt(&window, pointer, -1, 100);
    EXPECT_GT(second->verticalScrollBar()->value(), 0) << "the page shown under the pointer did not scroll";
    EXPECT_EQ(first->verticalScrollBar()->value(), scrolled) << "the turn went on to the hidden page";
}

// A tab strip in a window that scrolls: the wheel over it scrolls the window and never chooses
// another tab.
TEST(WheelOverATabStrip, ScrollsTheWindowAndKeepsTheTab)
{
    testApplication();
    QWidget window;
    auto *tabs = new QTabWidget(&window);
    for (int i = 0; i < 3; ++i)
        tabs->addTab(new QWidget, QStringLiteral("Tab %1").arg(i));
    tabs->setGeometry(10, 200, 280, 150);
    tabs->setCurrentIndex(1);
    QWidget *content = makeWindowScroll(&window);
    content->setMinimumSize(300, 1200);
    showActive(window, QSize(360, 300));
    QScrollBar *bar = windowScrollArea(&window)->verticalScrollBar();
    bar->setValue(120);
    QApplication::processEvents();
    for (const int notches : {-1, 1}) {
        const int scroll = bar->value();
        turnWheel(tabs->tabBar(), notches);
        EXPECT_NE(bar->value(), scroll) << "wheel " << notches;
        EXPECT_EQ(tabs->currentIndex(), 1) << "wheel " << notches;
    }
}

// The channel window smaller than its design: the window and its settings pages scroll.
class ChannelWindowWheel : public ChannelWindow {
protected:
    void SetUp() override
    {
        ChannelWindow::SetUp();
        if (HasFatalFailure())
            return;
        showActive(window(), QSize(900, 560));
    }
};

TEST_F(ChannelWindowWheel, WheelOverUnfocusedListsChangesNoByteAndScrollsThePageWhileAFocusedListSteps)
{
    frmChMem &w = window();
    const std::vector<QWidget *> turned = turnWheelOverUnfocusedValueControls(&w);
    // The band list (a new band reloads the whole image), the settings lists on both tab
    // controls, a VOX level and a side-key list.
    for (QWidget *control : std::initializer_list<QWidget *>{w.cboFrequency, w.cboModel, w.cboPc[4], w.cboPc[57],
                                                             w.cboVoxCmpDat[1], w.listSk1Short})
        EXPECT_TRUE(contains(turned, control)) << describe(control) << " was not reached";

    // The list the user tabbed into steps and stores as a pick does: "Squelch Level[SQL]" at 0xEC05.
    ComboList *squelch = w.cboPc[8];
    bringIntoView(squelch);
    squelch->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(squelch->hasFocus());
    const int before = squelch->ListIndex();
    ASSERT_LT(before + 1, squelch->ListCount());
    turnWheel(squelch, -1);
    EXPECT_EQ(squelch->ListIndex(), before + 1);
    EXPECT_EQ(IicDat[0xEC05], before + 1);
}

// The user picked a squelch level, so the list keeps the focus, then turns the wheel down over
// blank page: the window carries the list up under the pointer. The list stands at the top of
// the view with room to scroll on past it, and a point of it that blank page (between two rows
// of lists, say) stands on a few notches before.
class WheelOverBlankPageAboveFocusedSquelchList : public ChannelWindowWheel {
protected:
    void SetUp() override
    {
        ChannelWindowWheel::SetUp();
        if (HasFatalFailure())
            return;
        frmChMem &w = window();
        squelch = w.cboPc[8];
        bringIntoView(squelch);
        squelch->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(squelch->hasFocus());
        ScrollingWindowArea *area = windowScrollArea(&w);
        ASSERT_NE(area, nullptr);
        bar = area->verticalScrollBar();
        step = bar->singleStep() * QApplication::wheelScrollLines();

        listAt = std::min(squelch->mapTo(area->widget(), QPoint()).y(), bar->maximum() - 2 * step);
        ASSERT_GE(listAt, step);
        bar->setValue(listAt);
        QApplication::processEvents();
        const QPoint listCorner = squelch->mapTo(&w, QPoint());
        for (int k = 1; listAt - k * step >= 0 && !notchesToList; ++k) {
            bar->setValue(listAt - k * step);
            QApplication::processEvents();
            for (int y = 0; y < squelch->height() && !notchesToList; ++y) {
                if (blankPage(w.childAt(listCorner + QPoint(squelch->width() / 2, y)))) {
                    pointer = listCorner + QPoint(squelch->width() / 2, y);
                    notchesToList = k;
                }
            }
        }
        ASSERT_GT(notchesToList, 0) << "no blank page above the list";
    }

    // Scrolls the window back to where blank page stands under the pointer, after a pause.
    void scrollToBlankPage()
    {
        bar->setValue(listAt - notchesToList * step);
        QApplication::processEvents();
        pauseWheel();
    }

    ComboList *squelch = nullptr;
    QScrollBar *bar = nullptr;
    int step = 0;
    // Where the window stands when it has carried the list under the pointer.
    int listAt = 0;
    QPoint pointer;
    int notchesToList = 0;
};

// Whether the notches come fast or slowly, as from a user who reads as he scrolls, the turn
// goes on scrolling over the list under the still pointer.
TEST_F(WheelOverBlankPageAboveFocusedSquelchList, TurnUnderAStillPointerScrollsOnOverTheListAtAnyPaceAndChangesNoByte)
{
    frmChMem &w = window();
    const MemoryImage before = IicDat;
    const int level = squelch->ListIndex();
    for (const quint64 apart : {quint64(100), quint64(700), quint64(1400)}) {
        SCOPED_TRACE(std::to_string(apart) + " ms apart");
        scrollToBlankPage();
        for (int n = 1; n <= notchesToList + 2; ++n) {
            notchAt(&w, pointer, -1, n == 1 ? 0 : apart);
            if (n == notchesToList) {
                EXPECT_EQ(bar->value(), listAt);
                EXPECT_TRUE(isOrHolds(squelch, w.childAt(pointer))) << "the window did not bring the list";
            }
        }
        EXPECT_EQ(bar->value(), listAt + 2 * step) << "the window stopped scrolling over the list";
        EXPECT_EQ(squelch->ListIndex(), level);
        EXPECT_EQ(FirstDifference(IicDat, before), "");
        EXPECT_TRUE(squelch->hasFocus());
    }
}

// Once the window has carried the list under the pointer, the next notch goes on scrolling
// unless the user begins a new turn: by moving the pointer, or by a pause longer than a turn's
// gap. A new turn starts on the list: "Squelch Level[SQL]" steps, stored at 0xEC05.
TEST_F(WheelOverBlankPageAboveFocusedSquelchList, PointerMovedOrLongPauseBeginsANewTurnThatStepsTheList)
{
    frmChMem &w = window();
    const int across = squelch->width() / 4;
    ASSERT_GT(across, 6);
    struct Case {
        const char *what;
        QPoint moved;
        quint64 after;
        bool steps;
    };
    const std::vector<Case> cases{
        {"the pointer shifted 4 px across and down, soon after", QPoint(4, 4), 100, false},
        {"the pointer moved 6 px along the list, soon after", QPoint(6, 0), 100, true},
        {"the pointer moved a quarter of the list along it, soon after", QPoint(across, 0), 100, true},
        {"the pointer still, after a pause of 1.6 s", QPoint(), 1600, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const MemoryImage before = IicDat;
        const int level = squelch->ListIndex();
        ASSERT_LT(level + 1, squelch->ListCount());
        scrollToBlankPage();
        for (int n = 1; n <= notchesToList; ++n)
            notchAt(&w, pointer, -1, n == 1 ? 0 : 100);
        ASSERT_EQ(bar->value(), listAt);
        ASSERT_TRUE(isOrHolds(squelch, w.childAt(pointer + c.moved)));

        notchAt(&w, pointer + c.moved, -1, c.after);
        if (c.steps) {
            EXPECT_EQ(squelch->ListIndex(), level + 1);
            EXPECT_EQ(IicDat[0xEC05], level + 1);
            EXPECT_EQ(bar->value(), listAt) << "the window scrolled under the list the turn stepped";
        } else {
            EXPECT_EQ(squelch->ListIndex(), level);
            EXPECT_EQ(FirstDifference(IicDat, before), "");
            EXPECT_EQ(bar->value(), listAt + step) << "the window stopped scrolling over the list";
        }
    }
}

// The tab strips of both tab controls stand at the top of the scrolling window: the wheel over
// them scrolls the window and shows no other page.
TEST_F(ChannelWindowWheel, WheelOverEitherTabStripScrollsTheWindowAndKeepsThePage)
{
    frmChMem &w = window();
    QScrollBar *bar = windowScrollArea(&w)->verticalScrollBar();
    for (QTabWidget *tabs : {w.sstabSetMode, w.SSTab1}) {
        SCOPED_TRACE(tabs == w.sstabSetMode ? "sstabSetMode" : "SSTab1");
        tabs->setCurrentIndex(1);
        QTabBar *strip = tabs->tabBar();
        bringIntoView(strip);
        bar->setValue(0);
        QApplication::processEvents();
        ASSERT_TRUE(isOrHolds(strip, widgetUnderPointer(strip)));

        turnWheel(strip, -1);
        EXPECT_GT(bar->value(), 0) << "the window did not scroll";
        EXPECT_EQ(tabs->currentIndex(), 1);
        bar->setValue(0);
        QApplication::processEvents();
        turnWheel(strip, 1);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(tabs->currentIndex(), 1);
    }
}

// The serial-number example is read-only: its five lines show whole, nothing scrolls inside it,
// and the wheel over it scrolls the window.
TEST_F(ChannelWindowWheel, SerialNumberExampleShowsItsFiveLinesWholeAndTheWheelOverItScrollsTheWindow)
{
    frmChMem &w = window();
    QPlainTextEdit *example = w.txtSeqExample;
    bringIntoView(example);
    QScrollBar *bar = windowScrollArea(&w)->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QStringList lines = serialnumbers::SerialNumberExample().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    const auto expectWhole = [&](const std::string &when) {
        EXPECT_EQ(example->verticalScrollBar()->maximum(), 0) << when;
        EXPECT_EQ(example->horizontalScrollBar()->maximum(), 0) << when;
        const QRect view = example->viewport()->rect();
        QTextBlock block = example->document()->begin();
        for (const QString &line : lines) {
            ASSERT_TRUE(block.isValid()) << when << ": \"" << line.toStdString() << "\" is missing";
            EXPECT_EQ(block.text(), line) << when;
            QTextCursor start(block);
            QTextCursor end(block);
            end.movePosition(QTextCursor::EndOfBlock);
            const QRect shown = example->cursorRect(start).united(example->cursorRect(end));
            EXPECT_TRUE(view.contains(shown)) << when << ": \"" << line.toStdString() << "\" is cut";
            block = block.next();
        }
    };
    expectWhole("shown");

    for (const int notches : {-1, 1}) {
        bringIntoView(example);
        bar->setValue(std::clamp(bar->value(), 1, bar->maximum() - 1));
        QApplication::processEvents();
        const int scroll = bar->value();
        turnWheel(example, notches);
        EXPECT_NE(bar->value(), scroll) << "wheel " << notches;
        expectWhole("after wheel " + std::to_string(notches));
    }
}

} // namespace
