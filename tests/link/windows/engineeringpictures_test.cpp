// Renders the engineering window and the range fill dialog as a user sees them, keeps the
// pictures in the build folder (pictures/) for a look, and checks that no caption is cut off.
#include "frmmainfixture.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QRadioButton>

namespace {

void keep(QWidget &widget, const char *name)
{
    const QString folder = QStringLiteral(RADIO_BINARY_DIR "/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage picture = widget.grab().toImage();
    ASSERT_FALSE(picture.isNull()) << name;
    EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(name)))) << name;
}

// Each visible label and button of the window is at least as wide as its text needs.
void expectCaptionsWhole(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        }
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
        }
    }
}

} // namespace

using EngineeringPictures = EngineeringWindowTest;

TEST_F(EngineeringPictures, TheEngineeringWindowAndTheRangeFillDialog)
{
    for (size_t a = 0; a < IicDat.size(); ++a)
        IicDat[a] = uint8_t(a * 7 + (a >> 8));
    frmMain &w = window();
    w.show();
    QApplication::processEvents();
    keep(w, "engineering.png");
    expectCaptionsWhole(w);

    w.cmdPartFill->click();
    ASSERT_TRUE(PartFillWindowLoaded());
    frmPartFill &d = PartFillWindow();
    d.optGridFlashRam[2]->click();
    QApplication::processEvents();
    keep(d, "rangefill.png");
    expectCaptionsWhole(d);
    EXPECT_EQ(d.txtEndAddr->text(), QStringLiteral("AFF"));
}

// A HEX file deep in a folder tree: its path shows on one line, shortened in the middle with the
// whole path in the tool tip, and no control of the window moves.
TEST_F(EngineeringPictures, ALongHexPathMovesNothing)
{
    frmMain &w = window();
    w.show();
    QApplication::processEvents();
    std::vector<std::pair<QWidget *, QRect>> before;
    for (QWidget *control : w.findChildren<QWidget *>())
        if (control->isVisible())
            before.emplace_back(control, control->geometry());
    const QString path = QStringLiteral("文件名: /") + QStringLiteral("production/folder/of/a/dealer/").repeated(12) +
                         QStringLiteral("test.hex");
    w.lblFileName->setText(path);
    QApplication::processEvents();
    keep(w, "engineering-longpath.png");
    EXPECT_EQ(w.lblFileName->text(), path);
    EXPECT_EQ(w.lblFileName->toolTip(), path);
    EXPECT_TRUE(w.lblFileName->shownText().contains(QChar(0x2026))) << w.lblFileName->shownText().toStdString();
    EXPECT_LE(w.lblFileName->fontMetrics().horizontalAdvance(w.lblFileName->shownText()), w.lblFileName->width());
    for (const auto &[control, place] : before)
        EXPECT_EQ(control->geometry(), place) << control->metaObject()->className();
}
