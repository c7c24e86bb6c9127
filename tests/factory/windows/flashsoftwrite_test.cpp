// The firmware window's box against the simulated radio's engine: the Write puts the version the
// user chose into the radio, even where the radio runs a newer one, and the window shows the
// Write's choice.
#include "editor/editortestsupport.h"
#include "factory/hextext.h"
#include "link/transferfixture.h"

#include "factory/firmwarecatalogue.h"
#include "factory/windows/frmflashsoft.h"
#include "link/hexloader.h"
#include "link/transfers.h"
#include "platform/paths.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "shell/settingsfile.h"
#include "shell/settingskeys.h"

namespace {

class FirmwareWindowWrite : public linktest::TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        testApplication();
        paths::setFolderOverrides({QStringLiteral(RADIO_BINARY_DIR "/resources"), dir.path(), dir.path(),
                                   dir.filePath(QStringLiteral("share")), dir.filePath(QStringLiteral("cache"))});
        modCommun::UserModeFlag = -1;
        modCommun::AutoUpdateFlag = -1;
    }
    void TearDown() override
    {
        UnloadFlashSoftWindow();
        modFlashSoft::RemoveAddedFlashSoftVersions();
        modFlashSoft::FlashSoftTbl = modFlashSoft::CatalogueTable{};
        modFlashSoft::FlashSoftCode = modFlashSoft::CatalogueTable{};
        modFlashSoft::FlashSoftLines.clear();
        paths::setFolderOverrides({});
        TransferFixture::TearDown();
    }
};

} // namespace

TEST_F(FirmwareWindowWrite, TickedBoxPutsTheSelectedVersionIntoTheRadio)
{
    const QStringList v10 = modFlashSoft::gstrFlashSoft(131, 10);
    const QStringList v11 = hextext::WithByte(hextext::WithByte(v10, 0x1C20, 0x11), 0x4000, 0x3C);
    ASSERT_TRUE(modFlashSoft::AddFlashSoftVersion(131, QStringLiteral("QN52"), 11, v11));
    modFlashSoft::InitFlashSoftTbl();
    // The radio runs version 1.2, newer than both: only the box can make the Write replace it.
    linktest::InProcessRadio &radio = connect();
    const QByteArray radioBefore = radio.flash(0, 0x10000);

    frmFlashSoft &window = FlashSoftWindow();
    window.cboModelSelect->setListIndex(131);
    ASSERT_EQ(window.cboSoftVer->ListCount(), 2);
    window.cboSoftVer->setListIndex(0);
    window.chkWrSelectSoftVer->setValue(1);
    ASSERT_EQ(modCommun::WrSelectSoftVer, 1);
    // The window shows another model when the Write begins, and another is stored.
    window.cboModelSelect->setListIndex(5);
    modMain::WriteIni(SettingsKeys::ModelSelect, QStringLiteral("7"));
    IicDat.fill(0x3E);

    modCommun::cmdWrite_Click();
    ASSERT_EQ(modCommun::ComErr, 0);

    MemoryImage expected{};
    ASSERT_TRUE(LoadHexToFlash(FirmwareBound, v10, expected).loaded);
    EXPECT_EQ(radio.flash(0x1C00, 0xC800 - 0x1C00),
              QByteArray(reinterpret_cast<const char *>(expected.data() + 0x1C00), 0xC800 - 0x1C00));
    EXPECT_EQ(radio.flash(0x1C20, 1), QByteArray("\x10", 1));
    // Pages below 7 keep the radio's own bytes.
    EXPECT_EQ(radio.flash(0, 0x1C00), radioBefore.left(0x1C00));

    EXPECT_EQ(window.cboModelSelect->ListIndex(), 131);
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 0);
    EXPECT_EQ(window.cboSoftVer->Text(), QStringLiteral("10"));
    EXPECT_EQ(window.txtSoftSpecial->text(), QStringLiteral("10950F6883"));
    // The Write's choice is kept as the window's model, as choosing it there keeps it.
    EXPECT_EQ(modMain::ReadIniString(SettingsKeys::ModelSelect), QStringLiteral("131"));
}

// A newest version that does not load ends the Write before anything goes out; the window keeps
// showing the version the image holds and the stored model stays.
TEST_F(FirmwareWindowWrite, ChoiceThatDoesNotLoadLeavesTheWindowAsItWas)
{
    QStringList broken = hextext::WithByte(modFlashSoft::gstrFlashSoft(131, 10), 0x1C20, 0x11);
    broken[20].replace(broken[20].size() - 2, 2, QStringLiteral("00"));
    ASSERT_TRUE(modFlashSoft::AddFlashSoftVersion(131, QStringLiteral("QN52"), 11, broken));
    modFlashSoft::InitFlashSoftTbl();
    radiosim::RadioIdentity older;
    older.versionCode = {0x09, 0x3C, 0x1B, 0x68, 0x83};
    linktest::InProcessRadio &radio = connect(older);

    frmFlashSoft &window = FlashSoftWindow();
    window.cboModelSelect->setListIndex(131);
    window.cboSoftVer->setListIndex(0);
    ASSERT_EQ(window.txtSoftSpecial->text(), QStringLiteral("10950F6883"));
    modMain::WriteIni(SettingsKeys::ModelSelect, QStringLiteral("7"));
    const MemoryImage before = IicDat;

    modCommun::cmdWrite_Click();

    EXPECT_EQ(modCommun::ComErr, -1);
    EXPECT_TRUE(radio.eventsStartingWith(QStringLiteral("write page")).isEmpty());
    EXPECT_EQ(window.cboSoftVer->ListIndex(), 0);
    EXPECT_EQ(window.cboSoftVer->Text(), QStringLiteral("10"));
    EXPECT_EQ(window.txtSoftSpecial->text(), QStringLiteral("10950F6883"));
    EXPECT_EQ(modMain::ReadIniString(SettingsKeys::ModelSelect), QStringLiteral("7"));
    EXPECT_TRUE(view.chosen.empty());
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0xC800, IicDat.begin())) << "the code pages as they were";
}
