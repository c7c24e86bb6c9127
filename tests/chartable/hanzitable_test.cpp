#include "chartable/hanzitable.h"

#include <gtest/gtest.h>

#include <vector>

// Readable failure messages for texts.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace modGbkHanZi;

namespace {
class HanZiTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitHanZiTable(); }
};

QString one(char16_t c)
{
    return QString(QChar(c));
}
} // namespace

// Entries at the edges of every range and of every filler's slice.
TEST_F(HanZiTable, EntriesAtTheRangeBoundaries)
{
    const struct {
        int index;
        QString entry;
    } cases[] = {
        {0, one(u' ')},        {1, one(u' ')},        {31, one(u' ')},       {32, one(u' ')},
        {33, one(u'!')},       {34, one(u' ')},       {35, one(u'#')},       {65, one(u'A')},
        {126, one(u'~')},      {127, one(u' ')},      {128, QString()},      {500, QString()},
        {999, QString()},      {1000, one(0x4E00)},   {3371, one(0x5743)},   {3372, one(0x5744)},
        {5871, one(0x6107)},   {5872, one(0x6108)},   {8371, one(0x6ACB)},   {8372, one(0x6ACC)},
        {10871, one(0x748F)},  {10872, one(0x7490)},  {13371, one(0x7E53)},  {13372, one(0x7E54)},
        {15871, one(0x8817)},  {15872, one(0x8818)},  {18371, one(0x91DB)},  {18372, one(0x91DC)},
        {20871, one(0x9B9F)},  {20872, one(0x9BA0)},  {21901, one(0x9FA5)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GbkHanZiTbl[size_t(c.index)], c.entry) << "index " << c.index;
}

// Every entry follows the content rule: ASCII part, empty middle, ideographs without gap or repeat.
TEST_F(HanZiTable, EveryEntryFollowsTheContentRule)
{
    for (int i = 0; i < HanZiTableSize; ++i) {
        QString expected;
        if (i < 128)
            expected = (i < 0x20 || i == 0x22 || i == 0x7F) ? one(u' ') : one(char16_t(i));
        else if (i >= 1000)
            expected = one(char16_t(0x4E00 + i - 1000));
        ASSERT_EQ(GbkHanZiTbl[size_t(i)], expected) << "index " << i;
    }
}

// Encoding agrees with a first-match search of the table for every UTF-16 code unit, checked
// against the rule the search must produce: the space is 0, not 32; the double quote, DEL,
// control characters, surrogate halves and everything outside the two ranges have no entry.
TEST_F(HanZiTable, EncodingGivesTheFirstMatchingIndexForEveryCodeUnit)
{
    for (uint32_t u = 0; u <= 0xFFFF; ++u) {
        uint16_t expected = NoEntryCode;
        if (u == 0x20)
            expected = 0;
        else if (u == 0x21 || (u >= 0x23 && u <= 0x7E))
            expected = uint16_t(u);
        else if (u >= 0x4E00 && u <= 0x9FA5)
            expected = uint16_t(1000 + u - 0x4E00);
        ASSERT_EQ(codeOfCharacter(QChar(char16_t(u))), expected) << "U+" << std::hex << u;
    }
}

// Codes stored low byte first; codes 128-999 and above 21901 (0xFFFF from erased bytes
// included) add nothing, codes 1-32, 34 and 127 a space, and an odd last byte is no code.
TEST_F(HanZiTable, DecodingCodeBytes)
{
    const struct {
        std::vector<uint8_t> bytes;
        QString text;
    } cases[] = {
        {{}, QString()},
        {{0xFF, 0xFF, 0xFF, 0xFF}, QString()},
        {{'1', 0, 0x8E, 0x55, '2', 0}, QStringLiteral("12")},
        {{0, 0, '1', 0, 0, 0}, QStringLiteral(" 1 ")},
        {{32, 0, 34, 0, 127, 0, 1, 0}, QStringLiteral("    ")},
        {{0xF4, 0x01, 0xE7, 0x03, 0x80, 0x00}, QString()}, // 500, 999, 128
        {{0xE8, 0x03, 0x8D, 0x55}, one(0x4E00) + one(0x9FA5)}, // 1000, 21901
        {{0x8F, 0x55, 'A'}, QString()},                        // 21903, then an odd byte
    };
    for (const auto &c : cases)
        EXPECT_EQ(textOfCodeBytes(c.bytes), c.text);
}

// Every character with an entry survives encoding and decoding; one without is gone.
TEST_F(HanZiTable, RoundTripKeepsCharactersWithAnEntryOnly)
{
    const QString typed = QStringLiteral("Hi \"there\"\u4E2D\u00E9!");
    QString shown;
    for (QChar c : typed)
        shown += characterOfCode(codeOfCharacter(c));
    EXPECT_EQ(shown, QStringLiteral("Hi there\u4E2D!"));
}
