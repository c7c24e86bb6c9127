// The channel window's two tab controls stand side by side in one scrolling design area: choosing
// a page of one moves nothing of the other, on a laptop screen (where the taller pages scroll) as
// on a wide one (where every page shows whole).
#include "chmemwindowfixture.h"

#include "platform/windowreach.h"
#include "platform/windows/scrollingwindow.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <map>

namespace {

using Places = std::map<QWidget *, QRect>;

// Where the tab control, the controls that stand with it, and every control of the page it shows
// lie in the window's content.
Places placesOf(QTabWidget *tabs, const std::vector<QWidget *> &withIt, const QWidget *content)
{
    std::vector<QWidget *> controls{tabs, tabs->currentWidget()};
    controls.insert(controls.end(), withIt.begin(), withIt.end());
    for (QWidget *control : tabs->currentWidget()->findChildren<QWidget *>())
        if (control->isVisible())
            controls.push_back(control);
    Places places;
    for (QWidget *control : controls)
        places[control] = QRect(control->mapTo(content, QPoint(0, 0)), control->size());
    return places;
}

TEST_F(ChannelWindow, ChoosingAPageOfOneTabControlMovesNothingOfTheOther)
{
    frmChMem &w = window();
    const ScrollingWindowArea *area = windowScrollArea(&w);
    ASSERT_NE(area, nullptr);
    const QWidget *content = area->widget();
    struct Side {
        const char *name;
        QTabWidget *tabs;
        QTabWidget *other;
        std::vector<QWidget *> withIt;
    };
    const Side sides[] = {
        {"left", w.sstabSetMode, w.SSTab1, {w.cmdPrintChannel}},
        {"right", w.SSTab1, w.sstabSetMode, {}},
    };
    for (const QSize screen : {windowreach::LaptopClientArea, windowreach::WideClientArea}) {
        w.resize(screen);
        QApplication::processEvents();
        const std::string at = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        for (const Side &side : sides)
            for (int page = 0; page < side.tabs->count(); ++page) {
                side.tabs->setCurrentIndex(page);
                Places first;
                for (int otherPage = 0; otherPage < side.other->count(); ++otherPage) {
                    side.other->setCurrentIndex(otherPage);
                    QApplication::processEvents();
                    const Places places = placesOf(side.tabs, side.withIt, content);
                    if (otherPage == 0) {
                        first = places;
                        continue;
                    }
                    for (const auto &[control, place] : first)
                        EXPECT_EQ(windowreach::rectText(places.at(control)), windowreach::rectText(place))
                            << at << ": " << windowreach::describe(control).toStdString() << " on the " << side.name
                            << " page " << page << " moves with the other tab control's page " << otherPage;
                }
            }
    }
}

// On a laptop screen the channel page's commands stay in view, with the window scrolled to its
// top, whatever page the second tab control shows; on a wide screen the design area keeps one size
// for every pair of pages.
TEST_F(ChannelWindow, ChannelPageCommandsStayInViewAndTheDesignKeepsItsSizeWhateverThePages)
{
    frmChMem &w = window();
    ScrollingWindowArea *area = windowScrollArea(&w);
    ASSERT_NE(area, nullptr);
    w.resize(windowreach::LaptopClientArea);
    w.sstabSetMode->setCurrentIndex(0);
    for (int page = 0; page < w.SSTab1->count(); ++page) {
        w.SSTab1->setCurrentIndex(page);
        QApplication::processEvents();
        area->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        for (QWidget *command : {static_cast<QWidget *>(w.cmdPc[0]), static_cast<QWidget *>(w.cmdPc[1]),
                                 static_cast<QWidget *>(w.cmdPc[5]), static_cast<QWidget *>(w.cmdPrintChannel)})
            EXPECT_EQ(windowreach::visiblePart(command), windowreach::inWindow(command))
                << windowreach::describe(command).toStdString() << " with the second tab control on page " << page;
    }

    w.resize(windowreach::WideClientArea);
    QApplication::processEvents();
    const QSize designed = area->widget()->size();
    for (int left = 0; left < w.sstabSetMode->count(); ++left)
        for (int right = 0; right < w.SSTab1->count(); ++right) {
            w.sstabSetMode->setCurrentIndex(left);
            w.SSTab1->setCurrentIndex(right);
            QApplication::processEvents();
            EXPECT_EQ(area->widget()->size(), designed) << "pages " << left << " and " << right;
            EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "pages " << left << " and " << right;
        }
}

} // namespace
