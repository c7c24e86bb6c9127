// Renders the adjust windows, the key pad and the access-code dialog as a user sees them and keeps
// the pictures in the build folder (adjust-*.png) for a look.
#include "adjwindowsfixture.h"

#include "factory/windows/frmvitualkey.h"
#include "platform/windowreach.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/scrollingwindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>

namespace {

void Save(QWidget &window, const char *name)
{
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/adjust-%1.png").arg(QLatin1String(name))));
}

} // namespace

TEST_F(AdjWindows, PicturesOfAdjustWindowsKeyPadAndCodeDialog)
{
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
    frmAdjMode &adjust = AdjModeWindow();
    adjust.show();
    Save(adjust, "mode");
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    Save(more, "more");
    frmVitualKey &pad = VitualKeyWindow();
    pad.show();
    Save(pad, "keypad");
    frmInputCode &code = InputCodeWindow();
    code.show();
    Save(code, "code");
    code.hide();
    UnloadVitualKeyWindow();
    UnloadInputCodeWindow();
}

// The more-adjust window with every gate open, on a laptop screen: it scrolls, and each of its
// controls can be brought into view whole, with nothing over it.
TEST_F(AdjWindows, MoreAdjustWindowOnALaptopScreen)
{
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    for (const auto &[code, gate] : {std::pair{u"91736405"_qs, &frmAdjMore::cmdRespDevSql_Click},
                                     std::pair{u"604917382"_qs, &frmAdjMore::cmdSqlPara_Click}}) {
        AnswerNextCodeDialog(code);
        (more.*gate)();
    }
    ASSERT_FALSE(more.fraSqlPara->isHidden());
    ASSERT_FALSE(more.fraRxRespDev->isHidden());
    more.resize(windowreach::LaptopClientArea - QSize(16, 0));
    QApplication::processEvents();
    const ScrollingWindowArea *area = windowScrollArea(&more);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << "the design is wider than the laptop screen";
    Save(more, "more-laptop");

    const auto isControl = [](const QWidget *w) {
        return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
               qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
               qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
    };
    std::vector<QWidget *> controls;
    std::vector<QWidget *> others;
    for (QWidget *w : area->widget()->findChildren<QWidget *>()) {
        // The parts of a compound control (a list's editor, a grid's scroll bars, the tab bar's
        // arrows) go with it.
        bool part = qobject_cast<QTabBar *>(w->parentWidget()) != nullptr;
        for (const QWidget *up = w->parentWidget(); up != area->widget() && !part; up = up->parentWidget())
            part = isControl(up);
        if (w->isHidden() || part)
            continue;
        if (isControl(w))
            controls.push_back(w);
        if (isControl(w) || (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty()))
            others.push_back(w);
    }
    ASSERT_GT(controls.size(), 50u);
    int page = -1;
    for (QWidget *control : controls) {
        windowreach::expectReachable(control, windowreach::describe(control), others);
        if (more.sstabAdjMore->currentIndex() != page) {
            page = more.sstabAdjMore->currentIndex();
            Save(more, QStringLiteral("more-laptop-%1").arg(page).toLatin1().constData());
        }
    }
}

// A production file deep in a folder tree: its path stays on one line in its box, shortened in
// the middle with the whole path in the tool tip, clear of the auto-write box below.
TEST_F(AdjWindows, ALongProductionPathStaysInItsBox)
{
    frmAdjMode &adjust = AdjModeWindow();
    adjust.show();
    const QRect autoWrite = adjust.chkAutoWr->geometry();
    const QString path = u"/home/dealer/"_qs + u"production/files/of/the/series/"_qs.repeated(10) + u"radio1.Dat5i0"_qs;
    adjust.lblFileName->setText(path);
    Save(adjust, "mode-longpath");
    EXPECT_EQ(adjust.lblFileName->toolTip(), path);
    EXPECT_TRUE(adjust.lblFileName->shownText().contains(QChar(0x2026)));
    EXPECT_EQ(adjust.chkAutoWr->geometry(), autoWrite);
    EXPECT_FALSE(adjust.lblFileName->geometry().intersects(autoWrite));
    EXPECT_LE(adjust.lblFileName->fontMetrics().horizontalAdvance(adjust.lblFileName->shownText()),
              adjust.lblFileName->width());
}
