// Renders the main window, the communication dialog in the middle of a read, the port chooser,
// the About box and the error list as a user sees them, keeps the pictures in the build folder (pictures/) for
// a look, and checks what each must show.
#include "shellfixture.h"

#include "link/inprocessradio.h"
#include "radiosim/shippedkeys.h"
#include "shell/windows/frmshowerr.h"

#include <QImage>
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

class Pictures : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(startProgram());
    }

    void keep(QWidget &widget, const char *name)
    {
        const QImage picture = widget.grab().toImage();
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(name)))) << name;
    }

    const QString folder = QStringLiteral(RADIO_BINARY_DIR "/pictures");
};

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
