// The engineering window against the simulated radio program on a pseudo-terminal, through the
// real port layer and the real clock: its buttons read and write pages and RAM ranges, its grids
// show and mark what moved, and an edited byte reaches the radio.
#include "editor/editortestsupport.h"
#include "link/linkstate.h"
#include "memorygridcells.h"

#include "link/commun.h"
#include "link/gridcelltext.h"
#include "link/keymaterial.h"
#include "link/transfers.h"
#include "link/windows/frmmain.h"
#include "link/windows/linkwindows.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/controlunits.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"
#include "shell/settingsfile.h"
#include "tools/radiosim/radiosimprocess.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The simulated radio's port number: SetUp makes it the current port and startRadio opens the
// radio on it, so both use the same line.
constexpr int Slot = 6;

// Each test gets its own temporary folder, which holds the settings file and the radio's image,
// and a fresh simulated radio that TearDown stops.
class EngineeringWindowOnTheLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The key material comes from the source tree's resources; if it fails to load, the test
        // stops here before any state is changed.
        ASSERT_TRUE(modLink::StartLinkCore(QStringLiteral(RADIO_SOURCE_DIR "/resources/keymaterial.txt")));
        ASSERT_TRUE(dir.isValid());
        savedIniPath = IniFilePath;
        // The settings file is pointed into the temporary folder so nothing the window saves
        // reaches the shared one; TearDown puts the old path back.
        IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
        linktest::resetLinkState();
        modCommun::setPortProvider(nullptr);
        modLinkWindows::installLinkWindows();
        modCommun::CurComPort = Slot;
        // Both images start at zero, so any byte that no read touched stays 0; the test's check at
        // 0xC800 relies on this.
        IicDat.fill(0);
        modCommun::ExtRamDat.fill(0);
    }
    // Takes things down in the reverse order of SetUp: the window, then the link windows, then the
    // port, and only then the radio behind it.
    void TearDown() override
    {
        UnloadEngineeringWindow();
        modLinkWindows::uninstallLinkWindows();
        modCommun::CloseCom();
        radio.stop();
        IniFilePath = savedIniPath;
    }

    // Writes the 64 KB image where the simulator can load it, starts the simulator on Slot, and
    // requires the port check to report state 1 for that slot.
    void startRadio(const MemoryImage &memory)
    {
        const QString file = dir.filePath(QStringLiteral("radio.bin"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(reinterpret_cast<const char *>(memory.data()), qint64(memory.size()));
        out.close();
        ASSERT_TRUE(radio.start(Slot, {QStringLiteral("--image"), file})) << radio.errorString().toStdString();
        modCommun::CheckComPort(Slot);
        ASSERT_EQ(modCommun::ComPortState[Slot], 1);
    }

    static QString cellOf(FlexGrid &grid, int32_t address) { return gridcells::text(grid, address); }
    static uint32_t colourOf(FlexGrid &grid, int32_t address) { return gridcells::colour(grid, address); }

    QTemporaryDir dir;
    QString savedIniPath;
    radiosim::RadioSimProcess radio;
};

TEST_F(EngineeringWindowOnTheLine, PageButtonsReadAndWriteWithGridAndColourBoxes)
{
    // Each page of 0x400 bytes adds its own page number to a*5, so pages differ. For example,
    // 0x2000 on page 8 holds 0x08.
    MemoryImage memory{};
    for (size_t a = 0; a < memory.size(); ++a)
        memory[a] = uint8_t(a * 5 + (a >> 10));
    startRadio(memory);

    frmMain &w = EngineeringWindow();
    w.chkSoftShowGrid->click();
    w.chkGridFlashColor->click();
    w.chkFlashPage[8]->click();
    w.chkFlashPage[51]->click();

    w.cmdReadFlash->click();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(w.lblComStatus->text(), QStringLiteral("Read Successful"));
    for (int page : {8, 51})
        for (int a = page * 0x400; a < (page + 1) * 0x400; a += 0x55) {
            EXPECT_EQ(IicDat[size_t(a)], memory[size_t(a)]) << a;
            EXPECT_EQ(cellOf(*w.vsfgGridFlash, a), modMemoryGrid::ByteCellText(memory[size_t(a)])) << a;
        }
    // 0xC800 is page 50, since 50 × 0x400 = 0xC800, and that page was not ticked.
    EXPECT_EQ(IicDat[0xC800], 0) << "an unticked page stays as it was";
    // A read marks the first column red and later columns orange, while the unread page 50 stays
    // black.
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 8 * 0x400), rgbNumber(255, 0, 0));
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 51 * 0x400 + 0x0F), rgbNumber(245, 115, 10));
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 50 * 0x400), rgbNumber(0, 0, 0));
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("0"));

    // One byte edited in the grid goes out with the next write.
    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(51 * 0x400 + 3);
    w.vsfgGridFlash->setCurrentCell(cell.row, cell.col);
    w.vsfgGridFlash->EditCell();
    gridinput::typeIntoCell(*w.vsfgGridFlash, QStringLiteral("e7"));
    ASSERT_EQ(IicDat[51 * 0x400 + 3], 0xE7);
    w.cmdWriteFlash->click();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(w.lblComStatus->text(), QStringLiteral("Write Successful"));
    EXPECT_EQ(w.txtWrRightCnt->text(), QStringLiteral("1"));
    EXPECT_TRUE(w.cmdWriteFlash->isEnabled());
    const std::optional<QByteArray> inRadio = radio.memory();
    ASSERT_TRUE(inRadio);
    EXPECT_EQ(uint8_t(inRadio->at(51 * 0x400 + 3)), 0xE7);
    EXPECT_EQ(inRadio->mid(8 * 0x400, 0x400), QByteArray(reinterpret_cast<const char *>(IicDat.data() + 8 * 0x400), 0x400));
    EXPECT_EQ(uint8_t(inRadio->at(50 * 0x400)), memory[50 * 0x400]) << "an unticked page is not written";
    // After the write, the ticked page's cells take the write colour in place of the read colours.
    EXPECT_EQ(colourOf(*w.vsfgGridFlash, 51 * 0x400 + 4), rgbNumber(245, 50, 210));
}

TEST_F(EngineeringWindowOnTheLine, RamReadEditAndWriteReachTheRadio)
{
    startRadio(MemoryImage{});
    QByteArray original;
    for (int i = 0; i < 16; ++i)
        original.append(char(0x40 + i));
    // Sixteen bytes, 0x40 through 0x4F, are placed at external RAM 0x100 to 0x10F before the
    // window reads them.
    ASSERT_TRUE(radio.poke(radiosim::MemorySpace::ExternalRam, 0x100, original));

    frmMain &w = EngineeringWindow();
    w.chkGridExtRamColor->click();
    w.chkInitInExtRamAddr[1]->click();
    w.cboRdExtRamLast->setListIndex(0x10F);
    w.cboRdExtRamFir->setListIndex(0x100);
    w.cmdRdExtRam->click();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(cellOf(*w.vsfgGridExtRam, 0x100), QStringLiteral("40"));
    EXPECT_EQ(cellOf(*w.vsfgGridExtRam, 0x10F), QStringLiteral("4F"));
    EXPECT_EQ(colourOf(*w.vsfgGridExtRam, 0x10C), rgbNumber(245, 115, 10));
    // 0x110 lies just past the range that was read, so its cell is not marked.
    EXPECT_EQ(colourOf(*w.vsfgGridExtRam, 0x110), rgbNumber(0, 0, 0));

    const modMemoryGrid::GridCell cell = modMemoryGrid::CellOfAddress(0x105);
    w.vsfgGridExtRam->setCurrentCell(cell.row, cell.col);
    w.vsfgGridExtRam->EditCell();
    gridinput::typeIntoCell(*w.vsfgGridExtRam, QStringLiteral("c3"));

    w.cboWrExtRamLast->setListIndex(0x10F);
    w.cboWrExtRamFir->setListIndex(0x100);
    w.cmdWrExtRam->click();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(w.lblComStatus->text(), QStringLiteral("Write Successful"));
    QByteArray expected = original;
    // The edited address 0x105 is offset 5 of the range starting at 0x100, and it is the only byte
    // the radio should show changed.
    expected[5] = char(0xC3);
    EXPECT_EQ(radio.peek(radiosim::MemorySpace::ExternalRam, 0x100, 16), expected);
}

} // namespace
