// Renders the channel window with a few channels as a user sees it and keeps the picture in the
// build folder (chmemwindow.png) for a look; checks what the picture must show.
#include "chmemwindowfixture.h"

#include "platform/windows/controlunits.h"

#include <QImage>
#include <QPixmap>
#include <QTabWidget>

namespace {

TEST_F(ChannelWindow, PictureShowsChannelsHighlightAndToneEditor)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    enterCell(2, 1, QStringLiteral("438.5"));
    enterCell(2, 11, QStringLiteral("Rpt 2"));
    clickCell(2, 5);
    pickFromCell(0);
    enterCell(3, 1, QStringLiteral("446.00625"));
    enterCell(3, 2, QString());
    clickCell(1, 3);
    window().cboGridChCtdcs->setText(QStringLiteral("88.5"));
    clickCell(2, 4);
    window().cboGridChCtdcs->setText(QStringLiteral("D023I"));
    QApplication::processEvents();

    const QImage picture = window().grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/chmemwindow.png")));

    // Row 2 is highlighted, and the tone editor stands over its encode cell.
    const QPoint inRow2 = grid().mapTo(&window(), grid().cellRect(2, 7).topLeft() + QPoint(3, 3));
    EXPECT_EQ(picture.pixelColor(inRow2), QColor(109, 213, 251));
    const QRect encodeCell(grid().mapTo(&window(), grid().cellRect(2, 4).topLeft()), grid().cellRect(2, 4).size());
    const QRect editor(window().cboGridChCtdcs->mapTo(&window(), QPoint(0, 0)), window().cboGridChCtdcs->size());
    EXPECT_TRUE(window().cboGridChCtdcs->isVisible());
    EXPECT_EQ(editor.topLeft(), encodeCell.topLeft());
    EXPECT_EQ(editor.width(), encodeCell.width());
    EXPECT_EQ(grid().TextMatrix(1, 3), QStringLiteral("88.5"));

    // The window fits the main window's starting width; the second tab control then lies
    // beyond the right edge rather than squeezing the grid.
    const int mainWidth = twipsToPixels(&window(), 13215);
    window().resize(mainWidth, 600);
    QApplication::processEvents();
    EXPECT_EQ(window().width(), mainWidth);
    EXPECT_GE(window().SSTab1->x(), window().sstabSetMode->geometry().right());
}

} // namespace
