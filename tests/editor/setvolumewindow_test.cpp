// The volume window as the user works it: opening, choosing levels in both modes, the default
// button, the two boxes, and opening it again.
#include "editortestsupport.h"

#include "editor/frmsetvolume.h"
#include "editor/volumelevels.h"
#include "link/radiooperation.h"
#include "model/memoryimage.h"
#include "model/volumetable.h"
#include "model/volumeseqexpected.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <vector>

using Bytes = std::vector<uint8_t>;

namespace {

// Each test starts from an all-zero image and mode 0, and ends with the window unloaded and the
// settings path put back, so the tests can run in any order.
class VolumeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // TearDown sets IniFilePath back from savedIniPath and clears the folder overrides, so
        // whatever this call redirects lasts for one test only.
        UseShippedSettings(dir, savedIniPath);
        IicDat.fill(0);
        CurVolumeMode = 0;
    }
    void TearDown() override
    {
        // Unloading comes before the settings path is put back, so no window the opener left
        // loaded outlives the test.
        UnloadSetVolumeWindow();
        paths::setFolderOverrides({});
        IniFilePath = savedIniPath;
        CurVolumeMode = 0;
    }

    // Eleven bytes, levels 0 to 10; the "Use This Set" byte at 0xE73B after them is left out.
    static Bytes levels() { return Bytes(IicDat.begin() + 0xE730, IicDat.begin() + 0xE73B); }
    static std::vector<int> listPositions(const frmSetVolume &window)
    {
        // Only levels 1 to 10 have a list read here; level 0 at 0xE730 is written only by the
        // default button.
        std::vector<int> positions;
        for (int i = 1; i <= 10; ++i)
            positions.push_back(window.cboVolumeDat[size_t(i)]->ListIndex());
        return positions;
    }
    QByteArray settingsFile()
    {
        QFile file(IniFilePath);
        // A missing or unreadable file reads as empty, so the before-and-after comparison still
        // holds.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The user picks a position of a level's list.
    static void pick(frmSetVolume &window, int level, int position)
    {
        ComboList &list = *window.cboVolumeDat[size_t(level)];
        list.setCurrentIndex(position);
        // setCurrentIndex alone does not raise activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to reach the window's handler.
        emit list.activated(position);
    }

    QTemporaryDir dir;
    QString savedIniPath;
};

TEST_F(VolumeWindow, OpeningShowsTheImageAndStoresNothing)
{
    // Levels 1 to 10 here run 0x45 to 0xFD; in mode 0 each byte maps to a list position, e.g. 0x45
    // to 63, 0x00 to 0 and 0xFF to 255, as the expected positions below show.
    const Bytes stored{0x11, 0x45, 0x94, 0x00, 0xFF, 0x10, 0x09, 0x64, 0xAD, 0xAF, 0xFD};
    std::copy(stored.begin(), stored.end(), IicDat.begin() + 0xE730);
    IicDat[0xE73B] = 0x00;
    // 7 is out of range, so opening sets the mode to 0 and reads the bytes as mode-0 bytes.
    CurVolumeMode = 7;
    const QByteArray settingsBefore = settingsFile();
    const MemoryImage before = IicDat;

    frmSetVolume window;
    EXPECT_EQ(CurVolumeMode, 0) << "a mode above 1 counts as 0";
    EXPECT_EQ(window.chkVolMode->Value(), 0);
    EXPECT_EQ(window.chkVolumeIic->Value(), 0);
    EXPECT_EQ(listPositions(window), (std::vector<int>{63, 111, 0, 255, 10, 9, 84, 223, 239, 252}));
    // Opening only reads: neither the image nor the settings file may change.
    EXPECT_EQ(IicDat, before);
    EXPECT_EQ(settingsFile(), settingsBefore);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Set Volume"));
    EXPECT_EQ(window.lblVolumeLevel[1]->text(), QStringLiteral("Volume  1 Level"));
    EXPECT_EQ(window.lblVolumeLevel[10]->text(), QStringLiteral("Volume 10 Level"));
    EXPECT_EQ(window.cmdDefault->text(), QStringLiteral("Default"));
    EXPECT_EQ(window.chkVolumeIic->text(), QStringLiteral("Use This Set"));
    EXPECT_EQ(window.chkVolMode->text(), QStringLiteral("Volume Mode 2"));
    EXPECT_EQ(window.cmdOk->text(), QStringLiteral("OK"));
    // Each list offers 256 positions, one per byte value.
    EXPECT_EQ(window.cboVolumeDat[3]->ListCount(), 256);
}

TEST_F(VolumeWindow, DefaultWritesTheRowOfTheModeAndTicksUseThisSet)
{
    frmSetVolume window;
    window.cmdDefault->click();
    // In mode 0 the default row sets level 0 to 0x00 and leaves 0x45 and 0x94 in levels 1 and 2,
    // which show at 63 and 111.
    EXPECT_EQ(levels(), (Bytes{0x00, 0x45, 0x94, 0x78, 0xE3, 0x4F, 0xB9, 0x9C, 0xAD, 0xAF, 0xFD}));
    EXPECT_EQ(listPositions(window), (std::vector<int>{63, 111, 143, 159, 175, 191, 207, 223, 239, 252}));
    EXPECT_EQ(window.chkVolumeIic->Value(), 1);
    // The default also stores 0x5A, the value a ticked "Use This Set" stores.
    EXPECT_EQ(IicDat[0xE73B], 0x5A);

    window.chkVolMode->click();
    window.cmdDefault->click();
    // In mode 1 each byte shows as its own position, so 0x44 shows at 68 and 0x00 at 0.
    EXPECT_EQ(levels(), (Bytes{0x6C, 0x44, 0x3C, 0x36, 0x30, 0x28, 0x20, 0x18, 0x10, 0x08, 0x00}));
    EXPECT_EQ(listPositions(window), (std::vector<int>{68, 60, 54, 48, 40, 32, 24, 16, 8, 0}));
}

TEST_F(VolumeWindow, AChoiceStoresThePositionOrItsSequenceByteByMode)
{
    frmSetVolume window;
    // Position 100 in mode 0 stores the sequence byte for that position, not 100.
    pick(window, 3, 100);
    EXPECT_EQ(IicDat[0xE733], ExpectedVolumeSeq[100]);
    window.chkVolMode->click();
    EXPECT_EQ(IicDat[0xE733], ExpectedVolumeSeq[100]) << "switching the mode converts nothing";
    EXPECT_EQ(window.cboVolumeDat[3]->ListIndex(), 100) << "the lists keep their positions";
    pick(window, 3, 100);
    // In mode 1 the same position stores itself, 0x64.
    EXPECT_EQ(IicDat[0xE733], 0x64);
    pick(window, 10, 255);
    EXPECT_EQ(IicDat[0xE73A], 0xFF);
    // Level 0 has no list, so no choice touches it.
    EXPECT_EQ(IicDat[0xE730], 0x00) << "level 0 only by the default button";
}

TEST_F(VolumeWindow, UseThisSetAndTheModeBoxStoreAtOnce)
{
    frmSetVolume window;
    window.chkVolumeIic->click();
    EXPECT_EQ(IicDat[0xE73B], 0x5A);
    window.chkVolumeIic->click();
    // Unticking stores 0xFF.
    EXPECT_EQ(IicDat[0xE73B], 0xFF);

    window.chkVolMode->click();
    EXPECT_EQ(CurVolumeMode, 1);
    // The mode goes to the settings file at once; here it is read back from Setting/VolumeMode.
    EXPECT_EQ(modMain::ReadIniString(QStringLiteral("Setting"), QStringLiteral("VolumeMode"), QString(), 30, IniFilePath),
              QStringLiteral("1"));
    window.chkVolMode->click();
    EXPECT_EQ(CurVolumeMode, 0);
    EXPECT_EQ(modMain::ReadIniString(QStringLiteral("Setting"), QStringLiteral("VolumeMode"), QString(), 30, IniFilePath),
              QStringLiteral("0"));
}

TEST_F(VolumeWindow, WhileARadioOperationRunsAChoiceStoresNothingAndTheWindowShowsTheImage)
{
    frmSetVolume window;
    const MemoryImage before = IicDat;
    {
        // While this operation object lives, each control stores nothing and shows the image
        // again; the closing brace ends it.
        const modCommun::RadioOperation operation(QStringLiteral("test->read"));
        pick(window, 3, 100);
        window.chkVolumeIic->click();
        window.cmdDefault->click();
    }
    EXPECT_EQ(IicDat, before);
    // 0xE733 still holds 0x00, which in mode 0 shows at position 0, so the list was set back from
    // 100.
    EXPECT_EQ(window.cboVolumeDat[3]->ListIndex(), 0);
    EXPECT_EQ(window.chkVolumeIic->Value(), 0);
    // Once the operation has ended, the same choice stores again.
    pick(window, 3, 100);
    EXPECT_EQ(IicDat[0xE733], ExpectedVolumeSeq[100]);
}

TEST_F(VolumeWindow, ReopeningReadsTheBytesInTheModeNowSet)
{
    {
        frmSetVolume window;
        // Level 1 is chosen in mode 0 and stores ExpectedVolumeSeq[20]; level 2 is chosen after
        // the switch to mode 1 and stores 20.
        pick(window, 1, 20);
        window.chkVolMode->click();
        pick(window, 2, 20);
        window.chkVolumeIic->click();
    }
    frmSetVolume again;
    EXPECT_EQ(again.chkVolMode->Value(), 1);
    EXPECT_EQ(again.chkVolumeIic->Value(), 1);
    // The reopened window is in mode 1 and shows each byte as its position, so level 1's sequence
    // byte appears unchanged as the position.
    EXPECT_EQ(again.cboVolumeDat[1]->ListIndex(), ExpectedVolumeSeq[20]) << "a mode-0 byte read directly";
    EXPECT_EQ(again.cboVolumeDat[2]->ListIndex(), 20);
}

// Both lookups give, for every byte, the position the volume table written out by hand holds it at.
TEST_F(VolumeWindow, VolumeDatToSeqAgreesWithTheModeZeroLoadForEveryByte)
{
    frmSetVolume window;
    // Every byte 0 to 255 is put in level 1 and loaded with SeqVolumeDatToSeq; the list and the
    // static lookup must both match ExpectedVolumePosition, and loading must leave the byte as it
    // was.
    for (int byte = 0; byte < 256; ++byte) {
        IicDat[0xE731] = uint8_t(byte);
        window.SeqVolumeDatToSeq();
        EXPECT_EQ(frmSetVolume::VolumeDatToSeq(int16_t(byte)), ExpectedVolumePosition(byte)) << byte;
        EXPECT_EQ(window.cboVolumeDat[1]->ListIndex(), ExpectedVolumePosition(byte)) << byte;
        EXPECT_EQ(IicDat[0xE731], byte);
    }
}

TEST_F(VolumeWindow, OpenerShowsAFreshWindowModallyAndUnloadsItOnClose)
{
    // This window exists before 0xE732 is set to 0x45, so the position 63 read later shows that
    // the window that is shown read the image when it opened.
    frmSetVolume *untouched = &SetVolumeWindow();
    EXPECT_FALSE(untouched->isVisible()) << "the accessor creates it hidden";
    IicDat[0xE732] = 0x45;
    QString title;
    int shownPosition = -1;
    // ShowSetVolumeWindow is modal and returns only when the window closes, so the checks and the
    // OK click run from this zero-time timer inside its event loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(SetVolumeWindowLoaded());
        frmSetVolume *window = SetVolumeWindowIfLoaded();
        title = window->windowTitle();
        shownPosition = window->cboVolumeDat[2]->ListIndex();
        EXPECT_TRUE(window->isModal());
        pick(*window, 4, 5);
        window->cmdOk->click();
    });
    ShowSetVolumeWindow(nullptr);
    EXPECT_EQ(title, QStringLiteral("Set Volume"));
    EXPECT_EQ(shownPosition, 63) << "a fresh window reads the image as it is now";
    EXPECT_FALSE(SetVolumeWindowLoaded());
    EXPECT_EQ(IicDat[0xE734], ExpectedVolumeSeq[5]);

    // The close box unloads it too, and so does the shutdown's unloader.
    QTimer::singleShot(0, [] { SetVolumeWindowIfLoaded()->close(); });
    ShowSetVolumeWindow(nullptr);
    EXPECT_FALSE(SetVolumeWindowLoaded());
    // The unloader called from inside the modal loop also ends ShowSetVolumeWindow.
    QTimer::singleShot(0, [] { UnloadSetVolumeWindow(); });
    ShowSetVolumeWindow(nullptr);
    EXPECT_FALSE(SetVolumeWindowLoaded());
    // The accessor loads a window without showing it; unloading it then leaves nothing loaded.
    SetVolumeWindow();
    UnloadSetVolumeWindow();
    EXPECT_FALSE(SetVolumeWindowLoaded());
}

TEST_F(VolumeWindow, PicturesOfBothModes)
{
    // For each mode a window fills its lists with the default row and is shown and grabbed; the
    // picture goes to the build folder, and the window must reach at least the OK button's right
    // edge.
    for (int mode : {0, 1}) {
        CurVolumeMode = int16_t(mode);
        frmSetVolume window;
        window.cmdDefault->click();
        window.show();
        QApplication::processEvents();
        const QImage picture = window.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/setvolume-mode%1.png").arg(mode)));
        EXPECT_GE(window.width(), window.cmdOk->geometry().right());
    }
}

} // namespace
