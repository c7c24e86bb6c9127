// Renders the main window, the communication dialog in the middle of a read and after a failed one,
// the About box and the error list as a user sees them, keeps the pictures in the build folder (pictures/) for
// a look, and checks what each must show.
#include "picturesfixture.h"

#include "link/inprocessradio.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/textbox.h"
#include "radiosim/shippedkeys.h"
#include "shell/windows/frmshowerr.h"

#include <QGroupBox>
#include <QImage>
#include <QTabWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

using Pictures = ProgramPictures;

TEST_F(Pictures, TheMainWindowWithTheChannelWindowInside)
{
    enterCell(1, 1, QStringLiteral("436.125"));
    enterCell(2, 1, QStringLiteral("438.5"));
    QApplication::processEvents();
    keep(main(), "mainwindow.png");
    // The channel window fills the document area; the toolbar shows its seven buttons.
    EXPECT_EQ(main().chMemSubWindow->geometry(), main().mdiArea->viewport()->rect());
    int shown = 0;
    for (QAction *a : main().toolbarPositions())
        shown += !a->isSeparator() && a->isVisible();
    EXPECT_EQ(shown, 7);
    EXPECT_TRUE(main().statusBar()->isVisible());
}

TEST_F(Pictures, TheCommunicationDialogDuringARead)
{
    linktest::InProcessRadio radio(radiosim::testing::shippedKeys());
    ports->line(1).responder = radio.responder();
    modCommun::ComPortState[1] = 1;
    bool taken = false;
    clock->onPump = [&](uint32_t) {
        if (taken || !CommunWindowLoaded() || modCommun::ComPercent < 40)
            return;
        frmCommun &dialog = CommunWindow();
        QApplication::processEvents();
        keep(dialog, "communication.png");
        EXPECT_TRUE(dialog.imgGreen->isVisible()) << "the busy lamp";
        EXPECT_FALSE(dialog.cmdRead->isEnabled());
        EXPECT_EQ(dialog.prgCommunicate->value(), modCommun::ComPercent);
        EXPECT_TRUE(dialog.lblComStatus->text().startsWith(QStringLiteral("Reading..."))) << dialog.lblComStatus->text().toStdString();
        taken = true;
    };
    QTimer::singleShot(0, [] { CommunWindow().cmdRead->click(); });
    item("mnuReadFre")->trigger();
    EXPECT_TRUE(taken);
}

// A Read that finds no radio: the dialog stays with the failure text until the user closes it.
TEST_F(Pictures, TheCommunicationDialogAfterAFailedRead)
{
    ports->line(1);
    modCommun::ComPortState[1] = 1;
    bool taken = false;
    QTimer::singleShot(0, [&] {
        frmCommun &dialog = CommunWindow();
        dialog.cmdRead->click();
        QApplication::processEvents();
        keep(dialog, "communication_failed.png");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.lblComStatus->isVisible());
        EXPECT_EQ(dialog.lblComStatus->shownText(), dialog.lblComStatus->text()) << "the whole text shows";
        EXPECT_EQ(dialog.lblComStatus->text(),
                  QStringLiteral("Communication failed,please check commuication port and radio model!"));
        EXPECT_TRUE(dialog.cmdRead->isEnabled());
        EXPECT_FALSE(dialog.imgGreen->isVisible());
        taken = true;
        dialog.close();
    });
    item("mnuReadFre")->trigger();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(CommunWindowLoaded());
}

// Each settings page after a Read from the simulated radio, the main window widened so that the
// second tab control shows; then the whole window locked.
TEST_F(Pictures, TheSettingsPagesAfterAReadAndLocked)
{
    linktest::InProcessRadio radio(radiosim::testing::shippedKeys());
    ports->line(1).responder = radio.responder();
    modCommun::ComPortState[1] = 1;
    // A few settings away from the defaults, and a programming stamp.
    uint8_t *flash = radio.memory().flash.data();
    flash[0xEC0C] = 7;
    flash[0xEC27] = 2;
    flash[0xE72C] = 0x99;
    const QByteArray id = QByteArray::fromHex("31322A23");
    std::copy(id.begin(), id.end(), flash + 0xE120);
    const QByteArray stamp = QByteArray::fromHex("1803050E07");
    std::copy(stamp.begin(), stamp.end(), flash + 0xE6CB);
    QTimer::singleShot(0, [] { CommunWindow().cmdRead->click(); });
    item("mnuReadFre")->trigger();
    ASSERT_EQ(modCommun::ComErr, 0);

    frmChMem &pages = ChMemWindow();
    EXPECT_FALSE(pages.txtPc[12]->text().isEmpty()) << "the radio's version";
    EXPECT_EQ(pages.txtPc[13]->text(), QStringLiteral("2024-03-05   14:07"));
    EXPECT_EQ(pages.cboPc[4]->ListIndex(), 7);
    EXPECT_EQ(pages.txtPc[6]->text(), QStringLiteral("12EF"));
    EXPECT_EQ(pages.chkPc[37]->Value(), 1);

    main().resize(twipsToPixels(&main(), 13104 + 13716 + 600), twipsToPixels(&main(), 9590));
    QApplication::processEvents();
    const struct {
        QTabWidget *tabs;
        int tab;
        const char *name;
    } shown[] = {
        {pages.sstabSetMode, 0, "settings-model.png"}, {pages.sstabSetMode, 1, "settings-para1.png"},
        {pages.sstabSetMode, 2, "settings-para2.png"}, {pages.SSTab1, 2, "settings-dtmf.png"},
        {pages.SSTab1, 3, "settings-twotone.png"},
    };
    for (const auto &page : shown) {
        page.tabs->setCurrentIndex(page.tab);
        pages.SSTab1->setCurrentIndex(page.tabs == pages.SSTab1 ? page.tab : 0);
        QApplication::processEvents();
        keep(main(), page.name);
    }

    item("mnuLockFace")->trigger();
    pages.sstabSetMode->setCurrentIndex(1);
    QApplication::processEvents();
    keep(main(), "settings-locked.png");
    for (QGroupBox *frame : pages.fraSysSet)
        EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(pages.fraNoVisiable->isEnabled());
    EXPECT_TRUE(pages.fraPc[0]->isEnabled());
    item("mnuLockFace")->trigger();
}

TEST_F(Pictures, ThePortChooserAndTheAboutBox)
{
    ports->line(3);
    bool chooserTaken = false;
    QTimer::singleShot(0, [&] {
        frmToolCom &chooser = ToolComWindow();
        keep(chooser, "portchooser.png");
        EXPECT_TRUE(chooser.COM1[0]->isChecked());
        EXPECT_TRUE(chooser.COM1[2]->isEnabled());
        EXPECT_FALSE(chooser.COM1[1]->isEnabled());
        chooserTaken = true;
        chooser.cmdCancel->click();
    });
    item("mnuCommunicate")->trigger();
    EXPECT_TRUE(chooserTaken);

    bool aboutTaken = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<frmAboutSoft *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        keep(*box, "about.png");
        aboutTaken = true;
        box->cmdOk->click();
    });
    item("mnuAboutSoft")->trigger();
    EXPECT_TRUE(aboutTaken);
}

TEST_F(Pictures, TheErrorList)
{
    item("mnuShowErr")->trigger();
    frmShowErr &window = ShowErrWindow();
    QApplication::processEvents();
    keep(window, "errorlist.png");
    // The list nearly fills the window: a small margin left, a larger one above.
    const QRect list = window.listShowErr->geometry();
    EXPECT_GT(list.left(), 0);
    EXPECT_GT(list.top(), list.left());
    EXPECT_LE(list.right(), window.width());
    EXPECT_LE(list.bottom(), window.height());
    EXPECT_GT(list.width() * 100, window.width() * 97);
}

} // namespace
