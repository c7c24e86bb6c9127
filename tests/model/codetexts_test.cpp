// Code texts: cleaning a typed text by class, text to code bytes and back.
#include "model/codetexts.h"

#include "shell/errorlogcapture.h"

#include <gtest/gtest.h>

using namespace modChMem;

namespace {

// Puts the given bytes at the front and 0xFF everywhere after them, the same padding TextToAscii
// uses. Callers pass at most 16 bytes.
AsciiCode codeOf(std::initializer_list<uint8_t> bytes)
{
    AsciiCode code;
    code.fill(0xFF);
    std::copy(bytes.begin(), bytes.end(), code.begin());
    return code;
}

} // namespace

TEST(CodeTexts, DelInvalidCharKeepsWhatEachClassAllows)
{
    const QString typed = QStringLiteral("12*#ab x");
    // For class 0, "*" becomes E, "#" becomes F, letters are upper-cased and the space stays,
    // while "x" is dropped. Classes 1 to 3 keep progressively less.
    EXPECT_EQ(DelInvalidChar(typed, 0), QStringLiteral("12EFAB "));
    EXPECT_EQ(DelInvalidChar(typed, 1), QStringLiteral("12AB"));
    EXPECT_EQ(DelInvalidChar(typed, 2), QStringLiteral("12"));
    EXPECT_EQ(DelInvalidChar(typed, 3), QString());
    EXPECT_EQ(DelInvalidChar(QStringLiteral("dDeEfF9"), 0), QStringLiteral("DDEEFF9"));
    // Full-width and other non-ASCII characters are dropped rather than folded to ASCII.
    EXPECT_EQ(DelInvalidChar(QStringLiteral("ｘ中g"), 0), QString());
}

TEST(CodeTexts, TextToAsciiGivesOneByteACharacterAndFillsWith255)
{
    // E and F are stored as the bytes of "*" (42) and "#" (35), which undoes the mapping done by
    // DelInvalidChar.
    EXPECT_EQ(TextToAscii(QStringLiteral("12E F")), codeOf({49, 50, 42, 32, 35}));
    EXPECT_EQ(TextToAscii(QStringLiteral("aBcD*#ef")), codeOf({65, 66, 67, 68, 42, 35, 42, 35}));
    // A character outside the set leaves 255 in its own place; the later ones keep theirs.
    EXPECT_EQ(TextToAscii(QStringLiteral("1x2")), codeOf({49, 255, 50}));
    EXPECT_EQ(TextToAscii(QString()), codeOf({}));
}

TEST(CodeTexts, TextToAsciiKeepsTheFirstSixteenOfALongerText)
{
    ErrorLogCapture log;
    const AsciiCode code = TextToAscii(QStringLiteral("12345678901234567890"));
    EXPECT_EQ(code, codeOf({49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 49, 50, 51, 52, 53, 54}));
    // Extra characters are cut and logged under this tag, not refused.
    EXPECT_TRUE(log.contains(QStringLiteral("modChMem->TextToAscii")));
}

TEST(CodeTexts, AsciiToTxtSkipsBytesWithoutACharacter)
{
    EXPECT_EQ(AsciiToTxt(codeOf({49, 50, 42, 32, 35})), QStringLiteral("12E F"));
    EXPECT_EQ(AsciiToTxt(codeOf({0x31, 0xFF, 0x32})), QStringLiteral("12"));
    // Literal E, F, a and f bytes have no character and are skipped, while A and D are kept.
    EXPECT_EQ(AsciiToTxt(codeOf({0x45, 0x46, 0x61, 0x66, 0x41, 0x44})), QStringLiteral("EFAD"));
    EXPECT_EQ(AsciiToTxt(codeOf({})), QString());
    AsciiCode spaces;
    spaces.fill(0x20);
    EXPECT_EQ(AsciiToTxt(spaces), QString(16, QLatin1Char(' ')));
}

// A 10-byte field reads as 16 bytes with 255 after its own: nothing stale shows.
TEST(CodeTexts, ShortFieldsReadWith255BeyondTheirLength)
{
    const uint8_t field[16] = {0x31, 0x32, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0x34, 0x35, 0x36, 0x37, 0x38, 0x39};
    // With length 10, only the first ten bytes count, so 0x34 and the bytes after it are never
    // shown.
    EXPECT_EQ(AsciiToTxt(CodeFieldBytes(field, 10)), QStringLiteral("123"));
    EXPECT_EQ(AsciiToTxt(CodeFieldBytes(field, 16)), QStringLiteral("123456789"));
}
