// Renders each settings page as a user sees it and keeps the pictures in the build folder
// (settingspage-*.png) for a look; checks that no caption or list is cut and that the window still fits
// the main window's starting size.
#include "chmemwindowfixture.h"

#include "platform/windows/checkbox.h"
#include "platform/windows/controlunits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>

namespace {

// The captions and lists of a page that the page shows narrower than their text needs.
QStringList cutCaptions(QWidget *page)
{
    QStringList cut;
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
            cut << label->text();
    for (QCheckBox *box : page->findChildren<QCheckBox *>())
        if (box->isVisible() && !box->text().isEmpty() && box->width() < box->sizeHint().width())
            cut << box->text();
    for (QComboBox *list : page->findChildren<QComboBox *>())
        if (list->isVisible() && list->width() < list->sizeHint().width())
            cut << list->currentText();
    return cut;
}

TEST_F(ChannelWindow, SettingsPagesShowEveryCaptionWhole)
{
    // Wide enough for the second tab control as well.
    window().resize(twipsToPixels(&window(), 13104 + 13716) + 12, twipsToPixels(&window(), 9590));
    QApplication::processEvents();
    const struct {
        QTabWidget *tabs;
        int tab;
        const char *name;
    } pages[] = {
        {window().sstabSetMode, 0, "model"},     {window().sstabSetMode, 1, "para1"}, {window().sstabSetMode, 2, "para2"},
        {window().SSTab1, 0, "spare"},           {window().SSTab1, 1, "bands"},       {window().SSTab1, 2, "dtmf"},
        {window().SSTab1, 3, "twotone"},
    };
    for (const auto &page : pages) {
        page.tabs->setCurrentIndex(page.tab);
        QApplication::processEvents();
        const QImage picture = window().grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/settingspage-%1.png").arg(QLatin1String(page.name))));
        EXPECT_EQ(cutCaptions(page.tabs->widget(page.tab)), QStringList()) << page.name;
    }

    // Within the main window's starting size the pages scroll rather than grow the window.
    const QSize start(twipsToPixels(&window(), 13215), twipsToPixels(&window(), 9590));
    EXPECT_LE(window().minimumSizeHint().width(), start.width());
    EXPECT_LE(window().minimumSizeHint().height(), start.height());
}

} // namespace
