// Digit codes: the power-on and full-reset codes, six digit values with 0xFF after them.
#include "textsview.h"

#include "model/digitcodes.h"

#include <vector>

using namespace modChMem;

namespace {
using Bytes = std::array<uint8_t, 6>;
}

// Only "1a2b3c" is scanned in the first case: its digits 1, 2 and 3 move to the front and the
// three unused places get 0xFF. In " 0 9" the spaces are skipped like any non-digit.
TEST(DigitCodes, TheDigitsAmongTheFirstSixCharactersArePackedToTheFront)
{
    const struct {
        const char *typed;
        Bytes bytes;
    } cases[] = {
        {"1a2b3c4", {1, 2, 3, 0xFF, 0xFF, 0xFF}}, // the 4 in seventh place is never looked at
        {"123456789", {1, 2, 3, 4, 5, 6}},
        {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {" 0 9", {0, 9, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"abcdef1", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DigitCodeBytes(QString::fromLatin1(c.typed)), c.bytes) << c.typed;
}

TEST(DigitCodes, ThePowerOnCodeReadsPastAByteAboveNineAndTheResetCodeStopsThere)
{
    const struct {
        Bytes stored;
        const char *powerOn, *fullReset;
    } cases[] = {
        {{1, 0xFF, 2, 0xFF, 0xFF, 0xFF}, "12", "1"},
        {{1, 2, 3, 4, 5, 6}, "123456", "123456"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "", ""},
        {{0x0A, 0x30, 7, 0, 0xFF, 0xFF}, "70", ""}, // 10 and ASCII "0" are no digit values
    };
    MemoryImage image{};
    for (const auto &c : cases) {
        // Both fields get the same bytes, so each row checks both readers on one input. With 1,
        // 0xFF, 2 the power-on text skips the 0xFF and gives "12", while the reset text ends at it
        // with "1".
        std::copy(c.stored.begin(), c.stored.end(), image.begin() + 0xE6E0);
        std::copy(c.stored.begin(), c.stored.end(), image.begin() + 0xE717);
        EXPECT_EQ(PowerOnCodeText(image), QString::fromLatin1(c.powerOn));
        EXPECT_EQ(FullResetCodeText(image), QString::fromLatin1(c.fullReset));
    }
}

TEST(DigitCodes, BoxesStoreAndShowThroughTheChannelWindow)
{
    TextsView view;
    const ScopedView registered(view);
    // 0x55 marks bytes the saves must not touch; the checks below read one byte beyond each field
    // to see it kept.
    IicDat.fill(0x55);
    view.boxes[10] = QStringLiteral("12x");
    // An empty box saves as six 0xFF bytes and shows back as empty text.
    view.boxes[11] = QString();
    PowerOnCodeToSave();
    FullResetCodeToSave();
    EXPECT_EQ(std::vector<uint8_t>(IicDat.begin() + 0xE6E0, IicDat.begin() + 0xE6E7),
              (std::vector<uint8_t>{1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0x55}));
    EXPECT_EQ(std::vector<uint8_t>(IicDat.begin() + 0xE716, IicDat.begin() + 0xE71E),
              (std::vector<uint8_t>{0x55, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x55}));
    ShowPowerOnCode();
    ShowFullResetCode();
    // The x was dropped on save, so only "12" comes back.
    EXPECT_EQ(view.boxes[10], QStringLiteral("12"));
    EXPECT_EQ(view.boxes[11], QString());
}
