// The program on an ordinary laptop screen: every settings control, band box and list grid of the
// channel window can be scrolled into view, through the window's own scroll alone, and shows
// whole; on a wide screen nothing scrolls and every page shows whole; every other window fits the
// laptop screen or can be made to. The pictures go to the build folder (pictures/laptop-*.png,
// pictures/wide*.png) for a look.
#include "picturesfixture.h"

#include "platform/windowreach.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/listbox.h"
#include "platform/windows/scrollingwindow.h"
#include "platform/windows/textbox.h"
#include "platform/windows/windowtable.h"

#include <QGroupBox>
#include <QLayout>
#include <QScrollBar>

#include <utility>

namespace {

using windowreach::LaptopClientArea;
using windowreach::WideClientArea;

using SmallScreen = ProgramPictures;

using Named = std::vector<std::pair<QString, QWidget *>>;

template <typename Array>
void addRange(Named &list, const char *name, const Array &controls, size_t first, size_t last)
{
    for (size_t i = first; i <= last; ++i)
        list.emplace_back(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i), controls[i]);
}

// The controls the settings map ties to the image, the band boxes and the list grids.
Named mappedControls(frmChMem &w)
{
    Named list;
    addRange(list, "cboPc", w.cboPc, 4, 77);
    addRange(list, "chkPc", w.chkPc, 2, 43);
    addRange(list, "txtPc", w.txtPc, 2, 13);
    addRange(list, "txtFreBand", w.txtFreBand, 0, 3);
    addRange(list, "cboVoxCmpDat", w.cboVoxCmpDat, 1, 10);
    addRange(list, "txtAutoMem", w.txtAutoMem, 0, 15);
    const std::pair<const char *, QWidget *> single[] = {
        {"listSk1Short", w.listSk1Short}, {"listSk1Long", w.listSk1Long}, {"listSk2Short", w.listSk2Short},
        {"listSk2Long", w.listSk2Long},   {"listSk3Short", w.listSk3Short}, {"listSk3Long", w.listSk3Long},
        {"txtRdWrCode", w.txtRdWrCode},   {"vsfgGridRadio", w.vsfgGridRadio},
        {"vsfgGridPhoneBook", w.vsfgGridPhoneBook}, {"vsfgGridTwoTone(0)", w.vsfgGridTwoTone[0]},
    };
    for (const auto &[name, control] : single)
        list.emplace_back(QString::fromLatin1(name), control);
    return list;
}

// Everything that could lie over a control: the controls and every caption beside them.
std::vector<QWidget *> controlsAndCaptions(frmChMem &w, const Named &controls)
{
    std::vector<QWidget *> all;
    for (const auto &[name, control] : controls)
        all.push_back(control);
    for (QLabel *label : w.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            all.push_back(label);
    for (QPushButton *button : w.findChildren<QPushButton *>())
        all.push_back(button);
    return all;
}

TEST_F(SmallScreen, EveryChannelWindowControlCanBeScrolledIntoViewOnALaptopScreen)
{
    main().resize(LaptopClientArea);
    QApplication::processEvents();
    frmChMem &w = ChMemWindow();
    const ScrollingWindowArea *area = windowScrollArea(&w);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << "the design is wider than the laptop screen";
    // A page the screen holds needs no scrolling down: the channel page keeps its own height
    // whatever the taller settings pages need.
    ASSERT_EQ(w.sstabSetMode->currentIndex(), 0);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "the channel page fits the laptop screen";
    QApplication::processEvents();
    keep(main(), QStringLiteral("laptop-start.png"));

    const Named controls = mappedControls(w);
    const std::vector<QWidget *> others = controlsAndCaptions(w, controls);
    std::pair<int, int> pages{-1, -1};
    for (const auto &[name, control] : controls) {
        // Through the window's own scroll alone: no page scrolls inside it.
        EXPECT_EQ(windowreach::scrollAreasAround(control), 1) << name.toStdString();
        windowreach::expectReachable(control, name, others);
        if (std::pair{w.sstabSetMode->currentIndex(), w.SSTab1->currentIndex()} != pages) {
            pages = {w.sstabSetMode->currentIndex(), w.SSTab1->currentIndex()};
            keep(main(), QStringLiteral("laptop-%1-%2.png").arg(pages.first).arg(pages.second));
        }
    }
    for (FlexGrid *grid : {w.vsfgGridRadio, w.vsfgGridPhoneBook, w.vsfgGridTwoTone[0]})
        EXPECT_TRUE(windowreach::showsAllColumns(grid, grid->horizontalHeader())) << "a column is cut off";
    // Lower than the design allows, the design area scrolls down as well.
    main().resize(LaptopClientArea.width(), LaptopClientArea.height() / 2);
    QApplication::processEvents();
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    windowreach::expectReachable(w.cmdPrintChannel, QStringLiteral("cmdPrintChannel"), others);
}

// Import a serial-number list and tick "Input new code": what appears takes room already kept,
// so nothing around it moves.
TEST_F(SmallScreen, ControlsThatAppearMoveNothingAroundThem)
{
    main().resize(LaptopClientArea);
    frmChMem &w = ChMemWindow();
    w.sstabSetMode->setCurrentIndex(2);
    w.SSTab1->setCurrentIndex(0);
    QApplication::processEvents();
    const std::vector<QWidget *> watched{w.txtPc[2], w.txtPc[3], w.cmdImportSeq, w.cboImportSeq, w.fraPc[9],
                                         w.fraPc[11], w.txtPc[9], w.txtRdWrCode, w.chkNewRdWrCode, w.chkPc[8]};
    std::vector<QRect> before;
    for (QWidget *control : watched)
        before.push_back(control->geometry());

    const QString list = dir.filePath(QStringLiteral("serials.ini"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SerialNo]\n1=SN First\n2=SN Second\n");
    file.close();
    prompts.files.push_back(list);
    w.cmdImportSeq->click();
    ASSERT_EQ(w.cboImportSeq->ListCount(), 2);
    w.chkNewRdWrCode->click();
    QApplication::processEvents();
    ASSERT_TRUE(w.txtNewRdWrCode->isVisible());
    ASSERT_TRUE(w.cmdSeqSwitch[0]->isVisible());
    for (size_t i = 0; i < watched.size(); ++i)
        EXPECT_EQ(watched[i]->geometry(), before[i]) << windowreach::describe(watched[i]).toStdString();
}

TEST_F(SmallScreen, TheChannelWindowNeedsNoScrollBarsOnAWideScreen)
{
    main().resize(WideClientArea);
    QApplication::processEvents();
    frmChMem &w = ChMemWindow();
    const ScrollingWindowArea *area = windowScrollArea(&w);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(windowreach::visiblePart(w.SSTab1), windowreach::inWindow(w.SSTab1)) << "the second tab control is whole";
    // Every page shows whole, and every control on it, with no scroll bar.
    const Named controls = mappedControls(w);
    for (QTabWidget *tabs : {w.sstabSetMode, w.SSTab1})
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            const QWidget *shown = tabs->currentWidget();
            const std::string name = tabs->tabText(page).toStdString();
            EXPECT_EQ(windowreach::visiblePart(shown), windowreach::inWindow(shown)) << name;
            for (const auto &[controlName, control] : controls)
                if (shown->isAncestorOf(control)) {
                    EXPECT_EQ(windowreach::visiblePart(control), windowreach::inWindow(control))
                        << name << ": " << controlName.toStdString();
                }
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << name;
            EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << name;
            if (tabs == w.sstabSetMode)
                keep(main(), QStringLiteral("wide-%1.png").arg(page));
        }
    w.SSTab1->setCurrentIndex(2);
    QApplication::processEvents();
    keep(main(), QStringLiteral("wide.png"));
}

// A window whose design needs more than a laptop screen can be made that small: it scrolls.
TEST_F(SmallScreen, EveryWindowFitsALaptopScreenOrScrolls)
{
    for (const std::string_view entry : windowTable::CloseOrder) {
        const QString name = QString::fromLatin1(entry.data(), qsizetype(entry.size()));
        if (name == QLatin1String("frmSplash") || !windowTable::Registered(name))
            continue;
        QWidget *window = windowTable::Window(name);
        ASSERT_NE(window, nullptr) << entry;
        window->ensurePolished();
        if (QLayout *layout = window->layout())
            layout->activate();
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), LaptopClientArea.width()) << entry;
        EXPECT_LE(least.height(), LaptopClientArea.height()) << entry;
    }
}

} // namespace
