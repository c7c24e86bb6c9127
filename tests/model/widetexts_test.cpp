// Wide texts: messages and read/write codes as display-character codes, both ways.
#include "textsview.h"

#include "chartable/hanzitable.h"
#include "model/widetexts.h"
#include "shell/shellstate.h"

#include <vector>

using namespace modChMem;

namespace {

using Bytes = std::vector<uint8_t>;

// Codes as the image stores them, low byte first.
Bytes codes(std::initializer_list<uint16_t> list, int total)
{
    Bytes bytes;
    for (const uint16_t code : list) {
        bytes.push_back(uint8_t(code & 0xFF));
        bytes.push_back(uint8_t(code >> 8));
    }
    bytes.resize(size_t(total) * 2, 0x00);
    return bytes;
}

Bytes bytesAt(const MemoryImage &image, uint32_t address, int count)
{
    return Bytes(image.begin() + address, image.begin() + address + count);
}

class WideTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modGbkHanZi::InitHanZiTable(); }
};

} // namespace

TEST_F(WideTexts, FieldsDecodeSkippingCodesWithoutACharacter)
{
    const struct {
        Bytes field;
        QString shown;
    } cases[] = {
        {Bytes(32, 0xFF), QString()},
        {codes({'1', '2'}, 16), QStringLiteral("12")},              // fourteen spaces trimmed
        {codes({0, '1'}, 16), QStringLiteral(" 1")},                // a leading space stays
        {codes({'1', 21902, '2'}, 16), QStringLiteral("12")},       // no entry leaves no trace
        {codes({'1', 65535, 65535, '2'}, 16), QStringLiteral("12")}, // no code ends the text
        {codes({500, 999}, 16), QString()},                         // empty entries
        {codes({1000, 21901}, 16), QString(QChar(0x4E00)) + QChar(0x9FA5)},
        {codes({'1', 32, 0}, 16), QStringLiteral("1")},             // 32 and 0 both spaces
        {codes({'1', 7, '2'}, 16), QStringLiteral("1 2")},          // a control character is a space
        {codes({'A', 34, 127, 'B'}, 16), QStringLiteral("A  B")},   // the double quote and DEL too
    };
    MemoryImage image{};
    for (const auto &c : cases) {
        std::copy(c.field.begin(), c.field.end(), image.begin() + 0xE630);
        EXPECT_EQ(MessageText(2, image), c.shown);
    }
}

TEST_F(WideTexts, MessagesStoreEveryPositionPaddedWithSpaces)
{
    MemoryImage image;
    image.fill(0x77);
    MessageToSave(1, QString(), image);
    EXPECT_EQ(bytesAt(image, 0xE610, 32), Bytes(32, 0x00));
    MessageToSave(2, QStringLiteral("AB"), image);
    EXPECT_EQ(bytesAt(image, 0xE630, 32), codes({'A', 'B'}, 16));
    // The first 16 of a longer text; the fields around stay.
    MessageToSave(1, QStringLiteral("ABCDEFGHIJKLMNOPQRST"), image);
    EXPECT_EQ(MessageText(1, image), QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(image[0xE60F], 0x77);
    EXPECT_EQ(image[0xE650], 0x77);
    // A character without an entry is 21902 and vanishes on the way back; so does the double
    // quote, whose entry is a space.
    MessageToSave(1, QString(QChar(0x4E00)) + QChar(0xE9) + QLatin1Char('"') + QLatin1Char('x'), image);
    EXPECT_EQ(bytesAt(image, 0xE610, 8), (Bytes{0xE8, 0x03, 0x8E, 0x55, 0x8E, 0x55, 'x', 0x00}));
    EXPECT_EQ(MessageText(1, image), QString(QChar(0x4E00)) + QLatin1Char('x'));
}

TEST_F(WideTexts, ABlankReadWriteCodeIsFourteenFFAndATextWritesTwelveBytes)
{
    MemoryImage image;
    image.fill(0x77);
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        image.fill(0x77);
        RdWrCodeToSave(blank, image);
        EXPECT_EQ(bytesAt(image, 0xE780, 14), Bytes(14, 0xFF));
        EXPECT_EQ(image[0xE78E], 0x77);
        EXPECT_EQ(RdWrCodeText(image), QString());
    }
    image[0xE78C] = 0x12;
    image[0xE78D] = 0x34;
    RdWrCodeToSave(QStringLiteral("1234"), image);
    EXPECT_EQ(bytesAt(image, 0xE780, 14),
              (Bytes{0x31, 0, 0x32, 0, 0x33, 0, 0x34, 0, 0, 0, 0, 0, 0x12, 0x34}));
    EXPECT_EQ(RdWrCodeText(image), QStringLiteral("1234"));
    RdWrCodeToSave(QStringLiteral("1234567"), image);
    EXPECT_EQ(RdWrCodeText(image), QStringLiteral("123456"));

    // Six codes 0xFFFF show nothing, whatever the two bytes after them hold.
    std::fill_n(image.begin() + 0xE780, 12, uint8_t(0xFF));
    EXPECT_EQ(RdWrCodeText(image), QString());
    // An empty entry inside: the characters after it move forward.
    const Bytes stored{0x31, 0x00, 0xF4, 0x01, 0x32, 0x00, 0, 0, 0, 0, 0, 0};
    std::copy(stored.begin(), stored.end(), image.begin() + 0xE780);
    EXPECT_EQ(RdWrCodeText(image), QStringLiteral("12"));
}

TEST_F(WideTexts, TheNewCodeFillsItsBufferAndNeverTheImage)
{
    const MemoryImage before = IicDat;
    std::array<uint8_t, 16> buffer;
    buffer.fill(0x77);
    NewRdWrCodeToSave(QStringLiteral("AB"), buffer);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.end()),
              (Bytes{'A', 0, 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x77, 0x77, 0x77, 0x77}));
    // Bytes 12-15 carry no character.
    buffer[12] = 'Z';
    EXPECT_EQ(NewRdWrCodeText(buffer), QStringLiteral("AB"));
    NewRdWrCodeToSave(QStringLiteral(" "), buffer);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.end()), Bytes(16, 0xFF));
    EXPECT_EQ(IicDat, before);
}

TEST(TextShow, WhileTypingKeepsOnlyTrailingSpacesThatWereStoredAsSpaces)
{
    const struct {
        const char *decoded, *box;
        const char *refresh, *typing;
    } cases[] = {
        {"AB              ", "AB ", "AB", "AB "},
        {"AB C            ", "AB C", "AB C", "AB C"},
        {"AB              ", "AB?  ", "AB", "AB  "},   // the dropped character goes, the spaces stay
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP ", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}, // no room
        {"      ", "   ", "", "   "},
        {" AB   ", " AB", " AB", " AB"},
    };
    for (const auto &c : cases) {
        const QString decoded = QString::fromLatin1(c.decoded);
        const QString box = QString::fromLatin1(c.box);
        EXPECT_EQ(ShownText(decoded, box, ShowMode::Refresh), QString::fromLatin1(c.refresh)) << c.box;
        EXPECT_EQ(ShownText(decoded, box, ShowMode::WhileTyping), QString::fromLatin1(c.typing)) << c.box;
    }
}

// The store-and-show cycle of a message box as its change handler runs it on every keystroke:
// "AB C" typed in order arrives whole, and the image holds what a typed text always gives.
TEST_F(WideTexts, TypingASpaceBetweenWordsSurvivesTheRedisplay)
{
    TextsView view;
    const ScopedView registered(view);
    IicDat.fill(0);
    view.onSettingsChange = [&](int box) {
        MessageToSave(box - 1, view.settingsText(box));
        MessageTextShow(ShowMode::WhileTyping);
    };
    QString typed;
    for (const QChar c : QStringLiteral("AB C")) {
        typed = view.settingsText(2) + c;
        view.setSettingsText(2, typed);
        EXPECT_EQ(view.settingsText(2), typed);
    }
    EXPECT_EQ(bytesAt(IicDat, 0xE610, 32), codes({'A', 'B', 0, 'C'}, 16));

    // A refresh shows the stored text trimmed.
    view.onSettingsChange = nullptr;
    view.setSettingsText(2, QStringLiteral("AB C  "));
    MessageTextShow();
    EXPECT_EQ(view.settingsText(2), QStringLiteral("AB C"));
}

TEST_F(WideTexts, CodeShowsWriteTheirBoxesFromImageAndBuffer)
{
    TextsView view;
    const ScopedView registered(view);
    IicDat.fill(0xFF);
    RdWrCodeToSave(QStringLiteral("12"));
    NewRdWrCode.fill(0xFF);
    NewRdWrCodeToSave(QStringLiteral("X Y"), NewRdWrCode);
    view.code_ = QStringLiteral("12 ");
    view.newCode_ = QStringLiteral("X Y  ");
    ShowRdWrCode();
    ShowNewRdWrCode(ShowMode::WhileTyping);
    EXPECT_EQ(view.rdWrCodeText(false), QStringLiteral("12"));
    EXPECT_EQ(view.rdWrCodeText(true), QStringLiteral("X Y  "));
    NewRdWrCode.fill(0xFF);
}
