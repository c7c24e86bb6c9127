// Renders the frames of the texts and lists as a user sees them after a refresh with a phone
// book, FM channels, two-tone entries and messages, and an imported serial list, and keeps the
// pictures in the build folder (textsandlists-*.png) for a look. Checks that the grids show their
// columns whole and that no caption of these frames is cut.
#include "chmemwindowfixture.h"

#include "chartable/hanzitable.h"
#include "model/phonebook.h"
#include "model/radiochars.h"
#include "model/radiochlist.h"
#include "model/twotonelist.h"
#include "model/widetexts.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/userprompts.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Stands in for the user's open-file dialog: askOpenFile returns `path` without showing anything,
// so the import reads the file written below. It is a local, so it is installed only around the
// click that needs it.
struct ListPrompt : UserPrompts {
    QString path;
    QString askOpenFile(QWidget *, const QString &, const QString &) override { return path; }
};

// Collects the text of each visible, non-empty label and button that is narrower than its size
// hint asks for. An empty list means no caption is cut. Hidden widgets on other tab pages are
// skipped.
QStringList cutCaptions(QWidget *frame)
{
    QStringList cut;
    for (QLabel *label : frame->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty() && label->width() < label->sizeHint().width())
            cut << label->text();
    for (QAbstractButton *button : frame->findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty() && button->width() < button->sizeHint().width())
            cut << button->text();
    return cut;
}

// True when every column of the grid lies inside its viewport.
bool columnsShowWhole(FlexGrid &grid)
{
    // Columns lie left to right, so the last column's right edge bounds them all.
    // sectionViewportPosition already takes any horizontal scroll into account.
    const int right = grid.horizontalHeader()->sectionViewportPosition(grid.columnCount() - 1) +
                      grid.columnWidth(grid.columnCount() - 1);
    return right <= grid.viewport()->width();
}

TEST_F(ChannelWindow, TextsAndListsAsAUserSeesThem)
{
    // The width is two twip widths added together plus 12 pixels, and the height is one twip
    // height. Both are converted against the window, so the frames lay out at the size the
    // pictures record.
    window().resize(twipsToPixels(&window(), 13104 + 13716) + 12, twipsToPixels(&window(), 9590));
    // Five phone book entries. For example, k = 3 stores call id "13800138003" with name "NAME3".
    for (int k = 1; k <= 5; ++k) {
        modChMem::StorePhoneBookCallId(k, QStringLiteral("1380013800%1").arg(k));
        modChMem::StorePhoneBookName(k, QStringLiteral("NAME%1").arg(k));
    }
    modRadioCh::StoreRadioCh(1, QStringLiteral("87.5"));
    modRadioCh::StoreRadioCh(2, QStringLiteral("99.9"));
    modRadioCh::StoreRadioCh(3, QStringLiteral("108.0"));
    // One two-tone row with its first and third cells filled, its fourth set to "1.0", and its
    // second and fifth left empty.
    modTwoTone::TwoToneCells tones{QStringLiteral("1000"), QString(), QStringLiteral("1500"), QStringLiteral("1.0"),
                                   QString()};
    modTwoTone::TwoToneRowStore(1, tones);
    // Message 2 mixes ASCII with two CJK characters, so the picture shows wide text next to narrow
    // text.
    modChMem::MessageToSave(2, QStringLiteral("Hello ") + QChar(0x4E16) + QChar(0x754C));
    modChMem::PowerOnMsgToSave(QStringLiteral("WELCOM"), QStringLiteral("RADIO"));
    modChMem::RdWrCodeToSave(QStringLiteral("1234"));
    // All stores come before this refresh, so the frames are filled from them.
    window().InitOpt();

    // Before the first import: the list and the example.
    window().sstabSetMode->setCurrentIndex(2);
    // Lets the tab change lay out and paint before the frame is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(window().fraPc[8]->grab().toImage().save(QStringLiteral(RADIO_BINARY_DIR "/textsandlists-example.png")));
    EXPECT_EQ(cutCaptions(window().fraPc[8]), QStringList());

    ListPrompt prompt;
    prompt.path = dir.filePath(QStringLiteral("serials.txt"));
    QFile file(prompt.path);
    // The file lives in the fixture's folder. The test stops here if it cannot be written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A [SerialNo] section with three numbered entries.
    file.write("[SerialNo]\n1=SN20261212-0001\n2=SN20261212-0002\n3=SN20261212-0003\n");
    file.close();
    setUserPrompts(&prompt);
    // The import asks the installed prompt for a file and gets `prompt.path`.
    window().cmdImportSeq->click();
    // Cleared at once, because `prompt` goes out of scope when the test ends.
    setUserPrompts(nullptr);
    window().chkNewRdWrCode->click();
    QApplication::processEvents();

    // Each row gives the tab control, the tab to choose, the frame to grab and the name of its
    // picture. "messages" and "poweron" both sit on tab 2.
    const struct {
        QTabWidget *tabs;
        int tab;
        QWidget *shown;
        const char *name;
    } frames[] = {
        {window().sstabSetMode, 1, window().fraPc[7], "radio"},
        {window().sstabSetMode, 2, window().fraPc[8], "messages"},
        {window().sstabSetMode, 2, window().fraPc[9], "poweron"},
        {window().SSTab1, 0, window().fraNoVisiable, "spare"},
        {window().SSTab1, 2, window().fraPc[16], "phonebook"},
        {window().SSTab1, 3, window().fraPc[17], "twotone"},
    };
    for (const auto &f : frames) {
        f.tabs->setCurrentIndex(f.tab);
        QApplication::processEvents();
        const QImage picture = f.shown->grab().toImage();
        // Stops before saving or measuring an empty grab.
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/textsandlists-%1.png").arg(QLatin1String(f.name))));
        EXPECT_EQ(cutCaptions(f.shown), QStringList()) << f.name;
    }
    // The failure message carries the text of column 1 in the header row, so it shows which grid
    // failed.
    for (FlexGrid *grid : {window().vsfgGridRadio, window().vsfgGridPhoneBook, window().vsfgGridTwoTone[0]})
        EXPECT_TRUE(columnsShowWhole(*grid)) << grid->TextMatrix(0, 1).toStdString();
}

} // namespace
