// The communication dialog driven as the user drives it: opened in a mode, Read or Write
// pressed, a close tried while it works, the stop and auto-update boxes.
#include "communfixture.h"

#include "model/channeltable.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace modCommun;

namespace {

// Channel 1 at 436.125 MHz, named "CH001".
const QByteArray Channel1Record = QByteArray::fromHex("0025614300256143FFFFFFFF34102020");
const QByteArray Channel1Name = QByteArray::fromHex("0C1100000124FFFF");

void putChannel1(uint8_t *memory)
{
    std::copy(Channel1Record.begin(), Channel1Record.end(), memory + 0xC800);
    std::copy(Channel1Name.begin(), Channel1Name.end(), memory + 0xD800);
}

// The radio holds what a programmed radio holds (the template's settings and band limits) and
// channel 1.
void programRadio(linktest::InProcessRadio &radio)
{
    uint8_t *flash = radio.memory().flash.data();
    std::copy(IicDat.begin() + 0xC800, IicDat.end(), flash + 0xC800);
    putChannel1(flash);
}

QString gridRx(int row)
{
    return ChMemWindow().vsfgGridCh->TextMatrix(row, modChMem::RxColumn);
}

TEST_F(LinkWindows, OpeningPreparesTheModeAndClearsAStopRequest)
{
    for (const bool write : {false, true}) {
        StopComFlag = -1;
        frmCommun &dialog = frmCommun::OpenInMode(write ? frmCommun::Mode::Write : frmCommun::Mode::Read);
        EXPECT_EQ(dialog.cmdWrite->isVisibleTo(&dialog), write);
        EXPECT_EQ(dialog.cmdRead->isVisibleTo(&dialog), !write);
        EXPECT_EQ(dialog.chkAutoUpdate->isVisibleTo(&dialog), write);
        EXPECT_FALSE(dialog.chkStopCom->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.chkStopCom->Value(), 0);
        EXPECT_EQ(dialog.prgCommunicate->value(), 0);
        EXPECT_EQ(StopComFlag, 0);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Communicate"));
        EXPECT_EQ(dialog.fraOne->title(), QStringLiteral("Communication"));
        EXPECT_EQ(dialog.cmdRead->text(), QStringLiteral("&Read"));
        EXPECT_EQ(dialog.chkStopCom->text(), QStringLiteral("Stop Communication"));
        dialog.close();
        EXPECT_FALSE(CommunWindowLoaded());
    }
}

// The dialog is set in the user-interface font when this machine has it; a name it has no font
// for leaves the application's font, not a look-alike the font system picks.
TEST_F(LinkWindows, TheDialogKeepsTheApplicationFontWhenTheFaceFontIsMissing)
{
    const QString saved = FaceFontName;
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    for (const auto &[face, expected] : {std::pair{QStringLiteral("No Such Face Anywhere"), QApplication::font().family()},
                                         std::pair{installed, installed}}) {
        FaceFontName = face;
        frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Read);
        for (QWidget *w : std::initializer_list<QWidget *>{&dialog, dialog.fraOne, dialog.cmdRead, dialog.cmdWrite})
            EXPECT_EQ(w->font().family(), expected) << face.toStdString();
        dialog.close();
    }
    FaceFontName = saved;
}

// Closing an idle dialog used to leave a stop request behind, which made the next script run
// from any other window fail at once.
TEST_F(LinkWindows, ClosingAnIdleDialogLeavesNoStopRequest)
{
    connectRadio();
    frmCommun::OpenInMode(frmCommun::Mode::Read).close();
    EXPECT_EQ(StopComFlag, 0);
    EXPECT_FALSE(CommunWindowLoaded());
    UserModeFlag = 0;
    ReadRadioVer();
    EXPECT_EQ(ComErr, 0) << "an identification from elsewhere runs";
}

TEST_F(LinkWindows, ReadFillsTheImageRefreshesTheGridAndCloses)
{
    linktest::InProcessRadio &r = connectRadio();
    programRadio(r);
    std::vector<int> bar;
    clock.onPump = [&](uint32_t) {
        if (CommunWindowLoaded())
            bar.push_back(CommunWindow().prgCommunicate->value());
    };

    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Read);
    dialog.show();
    dialog.cmdRead->click();

    EXPECT_EQ(ComErr, 0);
    EXPECT_FALSE(CommunWindowLoaded()) << "one operation per opening";
    EXPECT_EQ(imageBytes(0xC800, 16), Channel1Record);
    EXPECT_EQ(gridRx(1), QStringLiteral("436.125"));
    EXPECT_EQ(UserModeFlag, 0);
    EXPECT_EQ(StopComFlag, 0);
    EXPECT_FALSE(LinkSessionActive());
    EXPECT_EQ(r.eventsStartingWith(QStringLiteral("read page")).size(), 9) << "the user's page set";
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front(), 0);
    EXPECT_EQ(*std::max_element(bar.begin(), bar.end()), 100) << "the bar follows the page progress";
}

// The channel window's model frame shows the radio's version and the programming stamp that a
// Read brings, and a new operation empties them first.
TEST_F(LinkWindows, ReadShowsTheVersionAndProgrammingTimeInTheModelFrame)
{
    linktest::InProcessRadio &r = connectRadio();
    programRadio(r);
    const QByteArray stamp = QByteArray::fromHex("1803050E07");
    std::copy(stamp.begin(), stamp.end(), r.memory().flash.begin() + 0xE6CB);
    frmChMem &pages = ChMemWindow();
    pages.txtPc[12]->setText(QStringLiteral("old"));

    frmCommun::OpenInMode(frmCommun::Mode::Read).cmdRead->click();

    ASSERT_EQ(ComErr, 0);
    ASSERT_FALSE(view.softVersion.isEmpty());
    EXPECT_FALSE(view.softVersion.last().isEmpty());
    EXPECT_EQ(pages.txtPc[12]->text(), view.softVersion.last());
    EXPECT_EQ(pages.txtPc[13]->text(), QStringLiteral("2024-03-05   14:07"));
}

// A Write that put firmware into the radio leaves the model frame showing the version written,
// not the one the radio reported before the Write.
TEST_F(LinkWindows, AWriteThatCarriesFirmwareShowsTheVersionWrittenInTheModelFrame)
{
    radiosim::RadioIdentity older;
    older.versionCode = {0x09, 0x3C, 0x1B, 0x68, 0x83};
    linktest::InProcessRadio &r = connectRadio(Slot, older);

    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Write);
    ASSERT_EQ(dialog.chkAutoUpdate->Value(), 1);
    dialog.cmdWrite->click();

    ASSERT_EQ(ComErr, 0);
    EXPECT_EQ(r.eventsStartingWith(QStringLiteral("write page 7 ")).size(), 1) << "the firmware went out";
    EXPECT_EQ(ChMemWindow().txtPc[12]->text(), QStringLiteral("V1.0    2019.05.15"));
}

TEST_F(LinkWindows, AReadThatFailsStillRefreshesTheEditor)
{
    // Nothing answers on any port.
    putChannel1(IicDat.data());
    ASSERT_TRUE(gridRx(1).isEmpty());
    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Read);
    dialog.cmdRead->click();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(gridRx(1), QStringLiteral("436.125")) << "the image, unchanged, is shown again";
    EXPECT_FALSE(LinkSessionActive());
}

// A failed Read or Write used to close the dialog half a second after its failure text came up,
// so the user never learnt that it had failed. The text now stays until the user closes the
// dialog, through the modal opening the main window's commands use.
TEST_F(LinkWindows, AFailedReadOrWriteKeepsItsFailureTextUntilTheUserCloses)
{
    const QString portFailure = QStringLiteral("Communication failed,please check commuication port and radio model!");
    const struct {
        const char *what;
        frmCommun::Mode mode;
        bool silentPort;
    } cases[] = {
        {"read, no port present", frmCommun::Mode::Read, false},
        {"read, the port silent", frmCommun::Mode::Read, true},
        {"write, the port silent", frmCommun::Mode::Write, true},
    };
    for (const auto &c : cases) {
        if (c.silentPort) {
            ports.line(Slot);
            ComPortState[Slot] = 1;
        }
        struct {
            bool open = false;
            bool busy = true;
            bool buttonEnabled = false;
            QString text;
        } held;
        QWidget owner;
        QTimer::singleShot(0, [&] {
            frmCommun &d = CommunWindow();
            QPushButton *button = c.mode == frmCommun::Mode::Write ? d.cmdWrite : d.cmdRead;
            button->click();
            // Well past the dialog's own waits after an operation.
            DelayNms(5000);
            held = {CommunWindowLoaded() && d.isVisible(), d.communicating(), button->isEnabled(), d.lblComStatus->text()};
            d.close();
        });
        frmCommun::ShowModal(c.mode, &owner);
        EXPECT_EQ(ComErr, -1) << c.what;
        EXPECT_TRUE(held.open) << c.what;
        EXPECT_FALSE(held.busy) << c.what;
        EXPECT_TRUE(held.buttonEnabled) << c.what;
        EXPECT_EQ(held.text, portFailure) << c.what;
        EXPECT_FALSE(CommunWindowLoaded()) << c.what << ": the user's close closes it";
        EXPECT_EQ(UserModeFlag, 0) << c.what;
    }
}

// The dialog that shows a failure offers its button again: a second try with the radio now on
// the line succeeds and closes the dialog. The stop box ticked during the failed try does not
// end the second one when its first exchanges go unanswered.
TEST_F(LinkWindows, ASecondTryInTheDialogThatShowsAFailureSucceedsAndCloses)
{
    ports.line(Slot);
    ComPortState[Slot] = 1;
    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Read);
    dialog.show();
    dialog.cmdRead->click();
    ASSERT_EQ(ComErr, -1);
    ASSERT_TRUE(dialog.holdsFailure());
    dialog.chkStopCom->setValue(1);

    linktest::InProcessRadio &r = connectRadio();
    programRadio(r);
    r.addFault("silence:first3@mode");
    dialog.cmdRead->click();
    EXPECT_EQ(ComErr, 0);
    EXPECT_FALSE(CommunWindowLoaded());
    EXPECT_EQ(imageBytes(0xC800, 16), Channel1Record);
}

// The channel window's repeated read/write test must not wait for anyone to close the dialog of
// a failed read: it goes on in the same dialog.
TEST_F(LinkWindows, TheRepeatedReadWriteTestGoesOnPastAFailedRead)
{
    frmChMem &window = ChMemWindow();
    window.RdWrTestCount = 1;
    window.tmrRdWrTest_Timer();
    window.tmrRdWrTest_Timer();
    ASSERT_EQ(ComErr, -1) << "the read found no radio";
    ASSERT_TRUE(CommunWindowLoaded() && CommunWindow().isVisible() && CommunWindow().holdsFailure());

    connectRadio();
    window.tmrRdWrTest_Timer();
    EXPECT_EQ(window.RdWrTestCount, 4);
    window.tmrRdWrTest_Timer();
    EXPECT_EQ(window.RdWrTestCount, 0);
    EXPECT_EQ(ComErr, 0) << "the write ran";
    EXPECT_FALSE(CommunWindowLoaded()) << "and closed the dialog";
}

// A close (the close box or Escape) while the dialog works would destroy it under the running
// transfer: it is refused and only raises the stop request.
TEST_F(LinkWindows, CloseAndEscapeWhileCommunicatingAreRefusedAndAskToStop)
{
    connectRadio();
    struct Seen {
        bool loaded = false;
        bool stopShown = false;
        int stopTicked = 0;
        int16_t flag = 0;
    };
    std::vector<Seen> attempts;
    clock.onPump = [&](uint32_t) {
        if (attempts.size() >= 2 || !CommunWindowLoaded() || !CommunWindow().communicating())
            return;
        frmCommun &d = CommunWindow();
        if (attempts.empty())
            d.close();
        else
            input::key(&d, Qt::Key_Escape);
        attempts.push_back({CommunWindowLoaded(), d.chkStopCom->isVisibleTo(&d), d.chkStopCom->Value(), StopComFlag});
    };
    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Read);
    dialog.show();
    dialog.cmdRead->click();

    ASSERT_EQ(attempts.size(), 2u);
    for (const Seen &s : attempts) {
        EXPECT_TRUE(s.loaded);
        EXPECT_TRUE(s.stopShown);
        EXPECT_EQ(s.stopTicked, 1);
        EXPECT_EQ(s.flag, -1);
    }
    EXPECT_EQ(ComErr, -1) << "the stop request ended the read";
    EXPECT_FALSE(CommunWindowLoaded()) << "the close-down closed it";

    // The next operation starts without the old request.
    clock.onPump = nullptr;
    frmCommun::OpenInMode(frmCommun::Mode::Read).cmdRead->click();
    EXPECT_EQ(ComErr, 0);
}

TEST_F(LinkWindows, WriteStoresTheEditsFixedBytesAndStampAndSendsThem)
{
    linktest::InProcessRadio &r = connectRadio();
    putChannel1(IicDat.data());
    modChMem::ShowAllChMem();
    IicDat[0xECA0] = 0xFF;
    IicDat[0xEC58] = 3;

    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Write);
    dialog.cmdWrite->click();

    ASSERT_EQ(ComErr, 0);
    EXPECT_FALSE(CommunWindowLoaded());
    const uint8_t *flash = r.memory().flash.data();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(flash + 0xC800), 16), Channel1Record);
    EXPECT_EQ(flash[0xECA0], 0xFD) << "bit 1 cleared, the others kept";
    EXPECT_EQ(flash[0xEC58], 10);
    EXPECT_EQ(flash[0xEC99], 255);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(flash + 0xEC08), 3), QByteArray::fromHex("010000"));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(flash + 0xE6CB), 5), QByteArray::fromHex("180305") + QByteArray::fromHex("0E07"));
    ASSERT_FALSE(view.programTime.isEmpty());
    EXPECT_EQ(view.programTime.last(), QStringLiteral("2024-03-05   14:07"));
}

// A setting chosen on the settings pages is in the radio after a Write; the backlight the Write
// forces is what the page shows afterwards, not the choice the radio never got.
TEST_F(LinkWindows, ASettingChosenOnThePagesReachesTheRadioAndTheForcedBacklightShowsAfter)
{
    linktest::InProcessRadio &r = connectRadio();
    frmChMem &pages = ChMemWindow();
    const auto choose = [](ComboList *list, int position) {
        list->setCurrentIndex(position);
        emit list->activated(position);
    };
    choose(pages.cboPc[4], 7);
    choose(pages.cboPc[42], 3);
    choose(pages.cboPc[10], 4);
    ASSERT_EQ(IicDat[0xEC08], 3);

    frmCommun::OpenInMode(frmCommun::Mode::Write).cmdWrite->click();

    ASSERT_EQ(ComErr, 0);
    const uint8_t *flash = r.memory().flash.data();
    EXPECT_EQ(flash[0xEC0C], 7) << "time-out timer 210 s";
    EXPECT_EQ(flash[0xEC08], 1);
    EXPECT_EQ(pages.cboPc[4]->ListIndex(), 7);
    EXPECT_EQ(pages.cboPc[42]->ListIndex(), 1) << "the forced backlight";
    EXPECT_EQ(pages.cboPc[10]->ListIndex(), 10) << "the forced menu time";
}

TEST_F(LinkWindows, WriteCommitsToTheImageEvenWithoutARadioAndStampsOnlyFrom2010)
{
    stampTime = QDateTime(QDate(2009, 12, 31), QTime(23, 59));
    IicDat[0xECA0] = 0x57;
    frmCommun::OpenInMode(frmCommun::Mode::Write).cmdWrite->click();
    EXPECT_EQ(ComErr, -1);
    EXPECT_EQ(IicDat[0xECA0], 0x55);
    EXPECT_EQ(IicDat[0xEC58], 10);
    EXPECT_EQ(imageBytes(0xE951, 10), QByteArray::fromHex("8F909192939495969798"));
    EXPECT_EQ(imageBytes(0xE6CB, 5), QByteArray(5, '\0')) << "no stamp before 2010";
    for (const QString &t : view.programTime)
        EXPECT_TRUE(t.isEmpty()) << t.toStdString();
}

TEST_F(LinkWindows, TheModalReadFromAnOwnerWindowReturnsOnceClosed)
{
    programRadio(connectRadio());
    QWidget owner;
    QTimer::singleShot(0, [] { CommunWindow().cmdRead->click(); });
    frmCommun::ShowModal(frmCommun::Mode::Read, &owner);
    EXPECT_FALSE(CommunWindowLoaded());
    EXPECT_EQ(imageBytes(0xC800, 16), Channel1Record);
}

TEST_F(LinkWindows, TheAutoUpdateOptionFollowsTheSettingsFile)
{
    const struct {
        const char *stored;
        int16_t before;
        int16_t flag;
        int ticked;
    } cases[] = {{nullptr, 0, -1, 1}, {"0", -1, 0, 0}, {"1", 0, -1, 1}, {"abc", -1, -1, 0}};
    for (const auto &c : cases) {
        ErrorLogCapture log;
        if (c.stored)
            modMain::WriteIni(QStringLiteral("Soft"), QStringLiteral("Update"), QString::fromLatin1(c.stored), IniFilePath);
        AutoUpdateFlag = c.before;
        frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Write);
        EXPECT_EQ(AutoUpdateFlag, c.flag) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(dialog.chkAutoUpdate->Value(), c.ticked) << (c.stored ? c.stored : "missing");
        EXPECT_EQ(log.contains(QStringLiteral("frmCommun->Form_Load")), c.stored && QByteArray(c.stored) == "abc");
        dialog.close();
    }
    modMain::WriteIni(QStringLiteral("Soft"), QStringLiteral("Update"), QStringLiteral("0"), IniFilePath);
    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Write);
    EXPECT_EQ(setting(QStringLiteral("Soft"), QStringLiteral("Update")), QStringLiteral("0")) << "loading writes nothing";
    dialog.chkAutoUpdate->click();
    EXPECT_EQ(AutoUpdateFlag, -1);
    EXPECT_EQ(setting(QStringLiteral("Soft"), QStringLiteral("Update")), QStringLiteral("1"));
}

TEST_F(LinkWindows, DoubleClickOnTheFrameTogglesTheUpdateOption)
{
    frmCommun &dialog = frmCommun::OpenInMode(frmCommun::Mode::Read);
    dialog.show();
    ASSERT_FALSE(dialog.chkAutoUpdate->isVisible());
    input::doubleClick(dialog.fraOne, QPoint(4, dialog.fraOne->height() - 4));
    EXPECT_TRUE(dialog.chkAutoUpdate->isVisible());
    input::doubleClick(dialog.fraOne, QPoint(4, dialog.fraOne->height() - 4));
    EXPECT_FALSE(dialog.chkAutoUpdate->isVisible());
}

// The configured port is silent; the transfer falls back to the present port where the radio
// answers, which the status bar then shows.
TEST_F(LinkWindows, APortSwitchDuringATransferReachesTheStatusBar)
{
    connectRadio(3);
    ports.line(Slot);
    ComPortState[Slot] = 1;
    QStringList shown;
    modLinkWindows::ShowStatusCom = [&](const QString &text) { shown << text; };
    frmCommun::OpenInMode(frmCommun::Mode::Read).cmdRead->click();
    EXPECT_EQ(ComErr, 0);
    EXPECT_EQ(CurComPort, 3);
    EXPECT_EQ(shown, QStringList{QStringLiteral("COM3")});
    EXPECT_EQ(setting(QStringLiteral("Config"), QStringLiteral("COM")), QStringLiteral("3"));
}

} // namespace
