// The whole cycle a dealer goes through, against the simulated radio on a pseudo-terminal as
// COM1, through the real port layer and the real clock: read the radio, edit a channel in the
// grid, save, start afresh, reopen the file, write it back, and find the edit in the radio.
#include "shellfixture.h"

#include "model/datafile.h"
#include "tools/radiosim/radiosimprocess.h"

#include <QPushButton>
#include <QTimer>

namespace {

class WholeCycle : public ShellWindows {
protected:
    WholeCycle() { useFakePorts = false; }

    void TearDown() override
    {
        ShellWindows::TearDown();
        radio.stop();
    }

    // Opens the communication dialog from the menu and presses its button, as the user does.
    void transfer(const char *menuItem, bool write)
    {
        QTimer::singleShot(0, [write] {
            frmCommun &dialog = CommunWindow();
            (write ? dialog.cmdWrite : dialog.cmdRead)->click();
        });
        item(menuItem)->trigger();
        ASSERT_FALSE(CommunWindowLoaded()) << "the dialog closes after its one operation";
    }

    QString rx(int row) { return grid().TextMatrix(row, modChMem::RxColumn); }

    radiosim::RadioSimProcess radio;
};

TEST_F(WholeCycle, ReadEditSaveReopenWriteReachesTheRadio)
{
    // A programmed radio: the shipped template's settings and one channel at 436.125 MHz.
    MemoryImage programmed{};
    QString why;
    ASSERT_TRUE(modChMem::ReadDatFile(QStringLiteral(RADIO_BINARY_DIR "/resources/rodeduv.def"), programmed, &why))
        << why.toStdString();
    const QByteArray channel1 = QByteArray::fromHex("0025614300256143FFFFFFFF34102020");
    std::copy(channel1.begin(), channel1.end(), programmed.begin() + 0xC800);
    const QString radioFile = dir.filePath(QStringLiteral("radio.QN52"));
    ASSERT_TRUE(modChMem::WriteDatFile(radioFile, programmed));
    ASSERT_TRUE(radio.start(1, {QStringLiteral("--image"), radioFile})) << radio.errorString().toStdString();

    seedSettings({{"Setting", "FirRun", "0"}});
    ASSERT_TRUE(startProgram());
    ASSERT_EQ(modCommun::ComPortState[1], 1) << "COM1 is the simulated radio's terminal";

    transfer("mnuReadFre", false);
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(rx(1), QStringLiteral("436.125"));
    EXPECT_TRUE(rx(2).isEmpty());

    enterCell(2, 1, QStringLiteral("445.5"));
    ASSERT_EQ(rx(2), QStringLiteral("445.5"));

    const QString saved = dir.filePath(QStringLiteral("edited.QN52"));
    prompts.files = {saved};
    item("mnuFileSaveAs")->trigger();
    ASSERT_EQ(CurFileName, saved);

    prompts.answers = {true};
    item("mnuFileNew")->trigger();
    ASSERT_TRUE(rx(1).isEmpty());
    ASSERT_TRUE(rx(2).isEmpty());

    prompts.files = {saved};
    item("mnuFileOpen")->trigger();
    EXPECT_EQ(rx(1), QStringLiteral("436.125"));
    EXPECT_EQ(rx(2), QStringLiteral("445.5"));

    transfer("mnuWriteFre", true);
    ASSERT_EQ(modCommun::ComErr, 0);
    for (const QString &shown : prompts.shown)
        EXPECT_FALSE(shown.startsWith(QStringLiteral("error"))) << shown.toStdString();

    const std::optional<QByteArray> memory = radio.memory();
    ASSERT_TRUE(memory.has_value()) << radio.errorString().toStdString();
    ASSERT_EQ(memory->size(), 0x10000);
    EXPECT_EQ(memory->mid(0xC800, 16).toHex(), channel1.toHex());
    EXPECT_EQ(memory->mid(0xC810, 8).toHex(), QByteArray("0000554400005544")) << "445.5 MHz, receive and transmit";
    EXPECT_EQ(uint8_t(memory->at(0xECA0)) & 0x02, 0);
}

} // namespace
