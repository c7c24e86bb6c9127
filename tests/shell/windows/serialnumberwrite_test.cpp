// Production with a serial-number list, against the simulated radio on a pseudo-terminal as COM1:
// import three numbers, tick "Auto", write radio after radio; each radio gets the next number as
// its Message1.
#include "shellfixture.h"

#include "editor/frmchmem.h"
#include "model/datafile.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "tools/radiosim/radiosimprocess.h"

#include <QPushButton>
#include <QTimer>

namespace {

class SerialNumberWrite : public ShellWindows {
protected:
    // SetUp reads this flag, so it must be false before SetUp runs; otherwise SetUp installs fake
    // lines on a virtual clock and no write would reach the simulated radio on COM1.
    SerialNumberWrite() { useFakePorts = false; }

    // The base TearDown unloads the windows and closes the port first; only then is the simulator
    // stopped.
    void TearDown() override
    {
        ShellWindows::TearDown();
        radio.stop();
    }

    void write()
    {
        // The click is queued before the menu item opens the modal communication dialog, so it
        // runs inside that dialog's event loop. trigger() returns only once the dialog has closed.
        QTimer::singleShot(0, [] { CommunWindow().cmdWrite->click(); });
        item("mnuWriteFre")->trigger();
        ASSERT_FALSE(CommunWindowLoaded());
    }

    // Message1 of the radio: the first characters of its 16 codes, one byte each here.
    QString radioMessage1()
    {
        const std::optional<QByteArray> memory = radio.memory();
        if (!memory)
            return QStringLiteral("(no memory: %1)").arg(radio.errorString());
        QString text;
        for (int i = 0; i < 16; ++i) {
            // Each code is two bytes, low byte first. For example, bytes 0x53, 0x00 give 0x0053,
            // 'S'. Zero codes become spaces, which trimmed() then strips.
            const int code = uint8_t(memory->at(0xE610 + 2 * i)) | uint8_t(memory->at(0xE611 + 2 * i)) << 8;
            text += code == 0 ? QChar(u' ') : QChar(char16_t(code));
        }
        return text.trimmed();
    }

    radiosim::RadioSimProcess radio;
};

TEST_F(SerialNumberWrite, EachSuccessfulWriteStepsToTheNextNumber)
{
    MemoryImage programmed{};
    QString why;
    ASSERT_TRUE(modChMem::ReadDatFile(QStringLiteral(RADIO_BINARY_DIR "/resources/rodeduv.def"), programmed, &why))
        << why.toStdString();
    const QString radioFile = dir.filePath(QStringLiteral("radio.QN52"));
    ASSERT_TRUE(modChMem::WriteDatFile(radioFile, programmed));
    // The simulator starts on port 1 with the image just written from the template, so the radio
    // begins with known memory.
    ASSERT_TRUE(radio.start(1, {QStringLiteral("--image"), radioFile})) << radio.errorString().toStdString();
    seedSettings({{"Setting", "FirRun", "0"}});
    ASSERT_TRUE(startProgram());

    const QString list = dir.filePath(QStringLiteral("serials.txt"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SerialNo]\n1=SN-0001\n2=SN-0002\n3=SN-0003\n");
    }
    frmChMem &window = ChMemWindow();
    // The next file dialog answers with this list.
    prompts.files = {list};
    window.cmdImportSeq->click();
    ASSERT_EQ(window.cboImportSeq->ListCount(), 3);
    window.chkAutoNextSn->click();
    ASSERT_EQ(window.chkAutoNextSn->Value(), 1);

    write();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(radioMessage1(), QStringLiteral("SN-0001"));
    // One successful write moves the selection from index 0 to 1 and puts the next number in
    // txtPc(2), ready for the next radio.
    EXPECT_EQ(window.cboImportSeq->ListIndex(), 1);
    EXPECT_EQ(window.txtPc[2]->text(), QStringLiteral("SN-0002"));

    write();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(radioMessage1(), QStringLiteral("SN-0002"));
    EXPECT_EQ(window.txtPc[2]->text(), QStringLiteral("SN-0003"));

}

} // namespace
