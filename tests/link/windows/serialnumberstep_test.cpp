// The Write's step to the next serial number: only after a write that succeeded, while the list
// is shown (its own flag: its page need not be on screen), holds numbers and "Auto" is ticked.
#include "communfixture.h"

#include "chartable/hanzitable.h"

#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "platform/windows/userprompts.h"

#include <QPushButton>

namespace {

// Answers every open-file prompt with the list file the fixture writes.
struct ListFilePrompt : UserPrompts {
    QString path;
    QString askOpenFile(QWidget *, const QString &, const QString &) override { return path; }
};

class SerialNumberStep : public LinkWindows {
protected:
    void SetUp() override
    {
        LinkWindows::SetUp();
        // Stops when the base SetUp failed an assertion, since the rest needs its link setup.
        if (HasFatalFailure())
            return;
        prompt.path = dir.filePath(QStringLiteral("serials.txt"));
        QFile file(prompt.path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A three-entry list; after the import the combo holds SN-1 to SN-3 with index 0 chosen.
        file.write("[SerialNo]\n1=SN-1\n2=SN-2\n3=SN-3\n");
        file.close();
        setUserPrompts(&prompt);
        ChMemWindow().cmdImportSeq->click();
        ASSERT_EQ(ChMemWindow().cboImportSeq->ListCount(), 3);
    }
    void TearDown() override
    {
        // The prompt is a fixture member, so it is unhooked before the fixture goes.
        setUserPrompts(nullptr);
        LinkWindows::TearDown();
    }

    static void write() { frmCommun::OpenInMode(frmCommun::Mode::Write).cmdWrite->click(); }
    static int chosen() { return ChMemWindow().cboImportSeq->ListIndex(); }

    ListFilePrompt prompt;
};

TEST_F(SerialNumberStep, OnlyASuccessfulWriteWithAutoTickedSteps)
{
    frmChMem &window = ChMemWindow();
    ASSERT_FALSE(window.cboImportSeq->isVisible()) << "the window is not on screen";
    window.chkAutoNextSn->click();

    write();
    ASSERT_EQ(modCommun::ComErr, -1) << "no radio on the line";
    EXPECT_EQ(chosen(), 0);

    linktest::InProcessRadio &radio = connectRadio();
    write();
    ASSERT_EQ(modCommun::ComErr, 0);
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(window.txtPc[2]->text(), QStringLiteral("SN-2"));
    const uint8_t *flash = radio.memory().flash.data();
    // The radio received SN-1, stored as 16-bit characters low byte first, while the image at
    // 0xE610 already holds SN-2, because the step comes after the write.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(flash + 0xE610), 10), QByteArray("S\0N\0-\0" "1\0\0\0", 10));
    EXPECT_EQ(imageBytes(0xE610, 8), QByteArray("S\0N\0-\0" "2\0", 8));

    window.chkAutoNextSn->click();
    write();
    EXPECT_EQ(chosen(), 1) << "Auto not ticked";

    window.chkAutoNextSn->click();
    // Hiding the list stops the step even with Auto ticked.
    window.cboImportSeq->hide();
    write();
    EXPECT_EQ(chosen(), 1) << "the list hidden";

    window.cboImportSeq->show();
    write();
    // Two writes from index 1 reach index 2, the last entry, and there the choice stays.
    write();
    EXPECT_EQ(chosen(), 2) << "the last number stays";
    EXPECT_EQ(window.txtPc[2]->text(), QStringLiteral("SN-3"));
}

} // namespace
