// The texts and lists beside the channels as a user works them on the settings pages: typed
// messages, power-on texts and codes, the read/write code, the phone-book, FM and two-tone grids,
// and the serial-number import with its steps.
#include "chmemwindowfixture.h"

#include "chartable/hanzitable.h"
#include "link/radiooperation.h"
#include "model/radiochars.h"
#include "model/radiochlist.h"
#include "platform/windowreach.h"
#include "platform/hostilepaths.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/textbox.h"
#include "platform/windows/userprompts.h"
#include "shell/shellstate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using Bytes = std::vector<uint8_t>;

namespace {

// The open dialog as a user answers it: the next path, or "" for Cancel.
class AnsweringPrompts : public UserPrompts {
public:
    // Records the path the dialog would start at, then answers with the next queued path; an empty
    // queue answers as Cancel, with an empty string.
    QString askOpenFile(QWidget *, const QString &initialFile, const QString &) override
    {
        startedAt << initialFile;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    void showError(QWidget *, const QString &text, const QString &title) override
    {
        // Each error is kept as "title: text", so a test can look for the path and the kind in one
        // string.
        errors << title + QStringLiteral(": ") + text;
    }
    QStringList answers;
    QStringList errors;
    QStringList startedAt;
};

// Lays out each code as two bytes, low byte first, then pads with zeros or cuts to chars*2 bytes.
// For example wide({'S', 'N', 0, '1', 1000}, 16) gives 53 00 4E 00 00 00 31 00 E8 03 and then 22
// zero bytes, 32 in all.
Bytes wide(std::initializer_list<uint16_t> codes, int chars)
{
    Bytes bytes;
    for (const uint16_t code : codes) {
        bytes.push_back(uint8_t(code & 0xFF));
        bytes.push_back(uint8_t(code >> 8));
    }
    bytes.resize(size_t(chars) * 2, 0x00);
    return bytes;
}

// Adds a scripted open dialog to the channel-window fixture, along with helpers that drive boxes,
// grids and the serial-number import as a user does.
class TextsAndLists : public ChannelWindow {
protected:
    void SetUp() override
    {
        ChannelWindow::SetUp();
        // As start-up leaves the new read/write code.
        NewRdWrCode.fill(0xFF);
        // The prompts are a member of this fixture, so TearDown clears them before the fixture
        // goes away.
        setUserPrompts(&prompts);
    }
    void TearDown() override
    {
        setUserPrompts(nullptr);
        NewRdWrCode.fill(0xFF);
        ChannelWindow::TearDown();
    }

    // The tests below use boxes 2 and 3 for messages, 8 and 9 for power-on texts, and 10 and 11
    // for codes.
    TextBox &text(int i) { return *window().txtPc[size_t(i)]; }

    // Typing into a box at its caret, key by key.
    static void typeAt(TextBox &target, int caret, const QString &keys)
    {
        target.setFocus();
        target.setCursorPosition(caret);
        // Setting the caret first lets a test type into the middle of existing text.
        input::type(&target, keys);
    }
    static void typeInto(TextBox &target, const QString &keys) { typeAt(target, int(target.text().size()), keys); }

    void load()
    {
        // InitOpt reloads every text and list from the image, the refresh a user sees.
        window().InitOpt();
        QApplication::processEvents();
    }

    // An in-cell edit of a list grid: the cell made current and its editor opened, as a click on
    // the current cell does; then typing and Enter, or a pick from the list.
    static void editCell(FlexGrid &grid, int row, int col, const QString &typed)
    {
        grid.setCurrentCell(row, col);
        grid.EditCell();
        QApplication::processEvents();
        gridinput::typeIntoCell(grid, typed);
    }
    static void pickInCell(FlexGrid &grid, int row, int col, const QString &item)
    {
        grid.setCurrentCell(row, col);
        grid.EditCell();
        QApplication::processEvents();
        // A column with a pick list edits through a combo box; a failed assert here ends only this
        // helper.
        auto *box = qobject_cast<QComboBox *>(grid.cellEditor());
        ASSERT_NE(box, nullptr) << "no pick list at " << row << "," << col;
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        box->setCurrentIndex(index);
        // Setting the index does not raise activated, so it is emitted here as a user's pick would
        // raise it.
        emit box->activated(index);
        QApplication::processEvents();
    }

    QString writeListFile(const QString &name, const QByteArray &contents)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    void import(const QString &path)
    {
        // The queued path is what the open dialog hands back when the import button asks for a
        // file.
        prompts.answers = QStringList{path};
        window().cmdImportSeq->click();
        QApplication::processEvents();
    }
    QStringList listItems()
    {
        QStringList items;
        // The items in the order the list shows them.
        for (int i = 0; i < window().cboImportSeq->count(); ++i)
            items << window().cboImportSeq->itemText(i);
        return items;
    }

    AnsweringPrompts prompts;
};

} // namespace

// ---- Loading ------------------------------------------------------------------------------------

TEST_F(TextsAndLists, ARefreshShowsEveryTextAndListOfTheImage)
{
    // Every byte not set below is 0xFF, so the checks at the end catch any write the load makes.
    IicDat.fill(0xFF);
    const Bytes callId{0x31, 0x32, 0x2A, 0x23};
    // Call IDs take sixteen bytes each from 0xE150; 0x2A and 0x23 show as E and F.
    std::copy(callId.begin(), callId.end(), IicDat.begin() + 0xE150);
    const Bytes name{10, 11, 36, 36, 36, 36};
    // Names take eight bytes each from 0xE2F0, so row 25's name starts 24 slots in; codes 10, 11
    // and 36 show as A, B and space.
    std::copy(name.begin(), name.end(), IicDat.begin() + 0xE2F0 + 8 * 24);
    const Bytes twoTone{0x10, 0x27, 200, 0xFF, 0xFF, 0x09, 0x77, 0x5A};
    // Two-tone rows take eight bytes each from 0xE400: 0x2710, that is 10000, shows as "1000.0";
    // the 200 in the third byte is rewritten as 10, which shows as "1.0"; the closing 0x5A marks
    // the row.
    std::copy(twoTone.begin(), twoTone.end(), IicDat.begin() + 0xE400);
    const Bytes fm{0x00, 0x50, 0x75, 0x08};
    // FM entries take four bytes each from 0xE650, so offset 4 is row 2, shown as 87.5; row 1
    // keeps its 0xFF bytes and shows a blank.
    std::copy(fm.begin(), fm.end(), IicDat.begin() + 0xE650 + 4);
    const Bytes message = wide({'S', 'N', 0, '1', 1000}, 16);
    // In a message, code 0 shows as a space and 1000 as U+4E00.
    std::copy(message.begin(), message.end(), IicDat.begin() + 0xE610);
    const Bytes powerOn{36, 10, 11, 36, 255, 255};
    // Power-on text 9 starts at 0xE6D7; its leading 36 shows as a space the box keeps, and the two
    // 255 bytes end it.
    std::copy(powerOn.begin(), powerOn.end(), IicDat.begin() + 0xE6D7);
    const Bytes codes{1, 0xFF, 2, 0xFF, 0xFF, 0xFF};
    std::copy(codes.begin(), codes.end(), IicDat.begin() + 0xE6E0);
    std::copy(codes.begin(), codes.end(), IicDat.begin() + 0xE717);
    // Six two-byte codes from 0xE780; 0x01F4 does not show, and the load writes "12" back as 31 00
    // 32 00 and zeros, leaving 0xE78C and 0xE78D at 0xFF.
    const Bytes rdWr{0x31, 0, 0xF4, 0x01, 0x32, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(rdWr.begin(), rdWr.end(), IicDat.begin() + 0xE780);
    load();

    FlexGrid &phoneBook = *window().vsfgGridPhoneBook;
    EXPECT_EQ(phoneBook.TextMatrix(1, 1), QStringLiteral("12EF"));
    EXPECT_EQ(phoneBook.TextMatrix(2, 1), QString());
    EXPECT_EQ(phoneBook.TextMatrix(25, 2), QStringLiteral("AB    "));
    FlexGrid &twoTones = *window().vsfgGridTwoTone[0];
    EXPECT_EQ(twoTones.TextMatrix(1, 1), QStringLiteral("1000.0"));
    EXPECT_EQ(twoTones.TextMatrix(1, 2), QStringLiteral("1.0"));
    EXPECT_EQ(twoTones.TextMatrix(1, 5), QString());
    EXPECT_EQ(IicDat[0xE402], 10); // the time above 10.0 s is repaired
    EXPECT_EQ(window().vsfgGridRadio->TextMatrix(2, 1), QStringLiteral("87.5"));
    EXPECT_EQ(window().vsfgGridRadio->TextMatrix(1, 1), QStringLiteral(" "));
    EXPECT_EQ(text(2).text(), QStringLiteral("SN 1") + QChar(0x4E00));
    EXPECT_EQ(text(3).text(), QString());
    EXPECT_EQ(text(9).text(), QStringLiteral(" AB"));
    EXPECT_EQ(text(9).cursorPosition(), 3);
    EXPECT_EQ(text(10).text(), QStringLiteral("12"));
    EXPECT_EQ(text(11).text(), QStringLiteral("1"));
    // The read/write code box is not muted by the load: its new text is written back normalised.
    EXPECT_EQ(window().txtRdWrCode->text(), QStringLiteral("12"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE780, IicDat.begin() + 0xE78E),
              (Bytes{0x31, 0, 0x32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
    // The other texts and lists stored nothing while they loaded.
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE2F0, IicDat.begin() + 0xE2F8), Bytes(8, 0xFF));
    EXPECT_EQ(IicDat[0xE650], 0xFF);
}

TEST_F(TextsAndLists, GridsAreSetUpBeforeTheCaptionsWithTheirHeadersAndLists)
{
    // A header row plus rows 1 to 25, with the frequency column picked from the items modRadioCh
    // offers.
    FlexGrid &fm = *window().vsfgGridRadio;
    EXPECT_EQ(fm.Rows(), 26);
    EXPECT_EQ(fm.Cols(), 2);
    EXPECT_EQ(fm.TextMatrix(0, 0), QStringLiteral("No."));
    EXPECT_EQ(fm.TextMatrix(0, 1), QStringLiteral("Freq.(MHz)"));
    EXPECT_EQ(fm.TextMatrix(25, 0), QStringLiteral("25"));
    EXPECT_EQ(fm.ColComboList(1).split(QLatin1Char('|')), modRadioCh::RadioChEditItems());
    FlexGrid &phoneBook = *window().vsfgGridPhoneBook;
    EXPECT_EQ(phoneBook.Cols(), 3);
    EXPECT_EQ(phoneBook.TextMatrix(0, 2), QStringLiteral("Name"));
    EXPECT_EQ(phoneBook.ColComboList(1), QString());
    FlexGrid &twoTones = *window().vsfgGridTwoTone[0];
    // A header row plus rows 1 to 32; column 2 picks from 96 items, while the frequency column in
    // column 1 is typed.
    EXPECT_EQ(twoTones.Rows(), 33);
    EXPECT_EQ(twoTones.TextMatrix(0, 5), QStringLiteral("Interval"));
    EXPECT_EQ(twoTones.TextMatrix(32, 0), QStringLiteral("32"));
    EXPECT_EQ(twoTones.ColComboList(2).split(QLatin1Char('|')).size(), 96);
    EXPECT_EQ(twoTones.ColComboList(1), QString());
    // Each grid lies inside its own frame; the read/write code box lies inside the spare frame.
    EXPECT_TRUE(window().fraPc[7]->isAncestorOf(&fm));
    EXPECT_TRUE(window().fraPc[16]->isAncestorOf(&phoneBook));
    EXPECT_TRUE(window().fraPc[17]->isAncestorOf(&twoTones));
    EXPECT_TRUE(window().fraNoVisiable->isAncestorOf(window().txtRdWrCode));
}

// ---- Typed texts --------------------------------------------------------------------------------

TEST_F(TextsAndLists, AMessageTypedKeyByKeyKeepsItsSpacesAndCaret)
{
    // A message stores a space as code 0, so "AB C" stores A, B, 0, C.
    typeInto(text(2), QStringLiteral("AB C"));
    EXPECT_EQ(text(2).text(), QStringLiteral("AB C"));
    EXPECT_EQ(text(2).cursorPosition(), 4);
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE610, IicDat.begin() + 0xE630), wide({'A', 'B', 0, 'C'}, 16));
    // Typing in the middle leaves the caret where the user types.
    typeAt(text(2), 1, QStringLiteral("x"));
    EXPECT_EQ(text(2).text(), QStringLiteral("AxB C"));
    EXPECT_EQ(text(2).cursorPosition(), 2);
    // A trailing space stays in the box and is stored as a space; a refresh trims it.
    typeInto(text(3), QStringLiteral("Z "));
    EXPECT_EQ(text(3).text(), QStringLiteral("Z "));
    // The trailing space is stored as 0, the same as the padding, so the image cannot tell the two
    // apart and the refresh shows "Z".
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE630, IicDat.begin() + 0xE650), wide({'Z'}, 16));
    load();
    EXPECT_EQ(text(3).text(), QStringLiteral("Z"));
    // Box 2 has no trailing space, so its reload matches what was typed.
    EXPECT_EQ(text(2).text(), QStringLiteral("AxB C"));
}

TEST_F(TextsAndLists, PowerOnTextsAndCodesStoreWhatTheRadioCanShow)
{
    // The byte between the two power-on texts must be left alone by both.
    const uint8_t between = IicDat[0xE6D6];
    typeInto(text(8), QStringLiteral("a b?"));
    // Letters are upper-cased and '?' is dropped; the six codes pad with 36, the space code, so "A
    // B" stores 10, 36, 11, 36, 36, 36.
    EXPECT_EQ(text(8).text(), QStringLiteral("A B"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE6D0, IicDat.begin() + 0xE6D6), (Bytes{10, 36, 11, 36, 36, 36}));
    typeInto(text(9), QStringLiteral("x y"));
    EXPECT_EQ(text(9).text(), QStringLiteral("X Y"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE6D7, IicDat.begin() + 0xE6DD), (Bytes{33, 36, 34, 36, 36, 36}));
    EXPECT_EQ(IicDat[0xE6D6], between);

    // A code keeps only digits, at most six, so "1a2 34567" stores 1 to 6 and the 7 is lost.
    typeInto(text(10), QStringLiteral("1a2 34567"));
    EXPECT_EQ(text(10).text(), QStringLiteral("123456"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE6E0, IicDat.begin() + 0xE6E6), (Bytes{1, 2, 3, 4, 5, 6}));
    typeInto(text(11), QStringLiteral("9"));
    text(11).selectAll();
    // An emptied code box stores six 0xFF bytes.
    input::key(&text(11), Qt::Key_Backspace);
    EXPECT_EQ(text(11).text(), QString());
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE717, IicDat.begin() + 0xE71D), Bytes(6, 0xFF));
}

TEST_F(TextsAndLists, ReadWriteCodesStoreAsTypedAndABlankCodeAsFF)
{
    // The two bytes after the twelve code bytes must survive a typed code.
    IicDat[0xE78C] = 0x12;
    IicDat[0xE78D] = 0x34;
    typeInto(*window().txtRdWrCode, QStringLiteral("1 ") + QChar(0x4E00));
    EXPECT_EQ(window().txtRdWrCode->text(), QStringLiteral("1 ") + QChar(0x4E00));
    // '1' stores 31 00, the space 00 00, U+4E00 E8 03 (code 1000), and the rest zeros.
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE780, IicDat.begin() + 0xE78E),
              (Bytes{0x31, 0, 0, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0x12, 0x34}));
    window().txtRdWrCode->selectAll();
    input::key(window().txtRdWrCode, Qt::Key_Backspace);
    // Emptying stores all fourteen bytes as 0xFF, the two after the code included.
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE780, IicDat.begin() + 0xE78E), Bytes(14, 0xFF));

    // The new code shows with its tick and goes to its buffer, never into the image.
    EXPECT_TRUE(window().txtNewRdWrCode->isHidden());
    EXPECT_TRUE(window().lblNewRdWrCode->isHidden());
    window().chkNewRdWrCode->click();
    EXPECT_FALSE(window().txtNewRdWrCode->isHidden());
    EXPECT_FALSE(window().lblRdWrCodeHint[1]->isHidden());
    const MemoryImage before = IicDat;
    // The new code fills a sixteen-byte buffer, twelve code bytes followed by four 0xFF bytes, and
    // the image does not change.
    typeInto(*window().txtNewRdWrCode, QStringLiteral("AB"));
    EXPECT_EQ(Bytes(NewRdWrCode.begin(), NewRdWrCode.end()),
              (Bytes{'A', 0, 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(IicDat == before);
    load();
    EXPECT_EQ(window().txtNewRdWrCode->text(), QStringLiteral("AB")); // a refresh keeps it
    window().chkNewRdWrCode->click();
    EXPECT_TRUE(window().txtNewRdWrCode->isHidden());
    // No caption of these controls shows twice on the spare frame.
    for (const QString &caption : {QStringLiteral("Program Code"), QStringLiteral("Input new code")}) {
        // Counts the labels and check boxes with each caption, which must come to exactly one.
        int shown = 0;
        for (QLabel *label : window().fraNoVisiable->findChildren<QLabel *>())
            shown += label->text() == caption;
        for (QCheckBox *box : window().fraNoVisiable->findChildren<QCheckBox *>())
            shown += box->text() == caption;
        EXPECT_EQ(shown, 1) << caption.toStdString();
    }
}

// ---- Grids --------------------------------------------------------------------------------------

TEST_F(TextsAndLists, PhoneBookEditsStoreTheirCellOnly)
{
    // With 0x77 everywhere, any byte an edit writes stands out.
    IicDat.fill(0x77);
    load();
    FlexGrid &grid = *window().vsfgGridPhoneBook;
    // The 'x' is dropped and '*' and '#' show as E and F; the call ID stores 31 32 2A 23 and fills
    // the rest of its sixteen bytes with 0xFF.
    editCell(grid, 3, 1, QStringLiteral("12*#x"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QStringLiteral("12EF"));
    Bytes callId{0x31, 0x32, 0x2A, 0x23};
    callId.resize(16, 0xFF);
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE170, IicDat.begin() + 0xE180), callId);
    // Row 3's name starts at 0xE300; its six codes are written, and 0xE306 and 0xE307 keep 0x77.
    editCell(grid, 3, 2, QStringLiteral("ab"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("AB    "));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE300, IicDat.begin() + 0xE308), (Bytes{10, 11, 36, 36, 36, 36, 0x77, 0x77}));
    // An emptied name shows six spaces and stores six 36 codes.
    editCell(grid, 4, 2, QString());
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("      "));
    // Nothing else of the phone book changed.
    MemoryImage expected;
    expected.fill(0x77);
    std::copy(callId.begin(), callId.end(), expected.begin() + 0xE170);
    const Bytes names{10, 11, 36, 36, 36, 36, 0x77, 0x77, 36, 36, 36, 36, 36, 36};
    std::copy(names.begin(), names.end(), expected.begin() + 0xE300);
    // The whole phone-book range, 0xE150 to 0xE3B8, must match a copy holding just these three
    // writes.
    EXPECT_TRUE(std::equal(IicDat.begin() + 0xE150, IicDat.begin() + 0xE3B8, expected.begin() + 0xE150));
}

// A full CALL ID of each character the phone book takes (found by typing every printable
// character), and a full name of each radio character, show whole in their cells.
TEST_F(TextsAndLists, PhoneBookShowsFullCallIdsAndNamesWhole)
{
    // Shows the phone-book page, so the cells are laid out when their widths are measured.
    window().SSTab1->setCurrentWidget(window().fraSysSet[3]);
    FlexGrid &grid = *window().vsfgGridPhoneBook;
    grid.ShowCell(1, 1);
    QApplication::processEvents();
    QString taken;
    // Each printable ASCII character goes between two zeros; a three-character result means the
    // middle one was kept, and its shown form is collected, so '*' counts as E.
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        // Between two digits, so that a space is not trimmed away.
        editCell(grid, 1, 1, QLatin1Char('0') + QChar(c) + QLatin1Char('0'));
        const QString shown = grid.TextMatrix(1, 1);
        if (shown.size() == 3 && !taken.contains(shown[1]))
            taken += shown[1];
    }
    // 17 distinct shown characters are expected.
    EXPECT_EQ(taken.size(), 17) << taken.toStdString();
    const auto fits = [&grid](int col) {
        // View sections start after the fixed columns, so a grid column maps to its index minus
        // FixedCols.
        const int section = col - grid.FixedCols();
        return static_cast<QAbstractItemView &>(grid).sizeHintForColumn(section) <= grid.columnWidth(section);
    };
    for (const QChar c : taken) {
        const QString callId(16, c);
        // Sixteen of one character fill a call ID, and each such ID must fit its column.
        editCell(grid, 1, 1, callId);
        if (c != QLatin1Char(' ')) { // a CALL ID of spaces alone is kept as none
            EXPECT_EQ(grid.TextMatrix(1, 1), callId);
        }
        EXPECT_TRUE(fits(1)) << callId.toStdString() << " in " << grid.columnWidth(0) << " px";
    }
    // Every character of modChMem::RadioCharSet is tried as a six-character name.
    for (const char c : std::string_view(modChMem::RadioCharSet)) {
        const QString name(6, QLatin1Char(c));
        editCell(grid, 1, 2, name);
        EXPECT_EQ(grid.TextMatrix(1, 2), name);
        EXPECT_TRUE(fits(2)) << name.toStdString() << " in " << grid.columnWidth(1) << " px";
    }
    // The grid must show every column without any being cut off.
    EXPECT_TRUE(windowreach::showsAllColumns(&grid, grid.horizontalHeader()));
}

// An edit of one FM row stores that row; entries the grid cannot show stay as the radio has them.
TEST_F(TextsAndLists, AnFmEditStoresItsRowAndKeepsEntriesTheGridCannotShow)
{
    IicDat.fill(0xFF);
    // Row 2 holds 76.0, which the grid shows as a blank; all three entries must survive the edit
    // of row 5.
    const Bytes kept{0x00, 0x50, 0x75, 0x08, 0x00, 0x00, 0x60, 0x07, 0x00, 0x00, 0x7A, 0x08};
    std::copy(kept.begin(), kept.end(), IicDat.begin() + 0xE650);
    load();
    FlexGrid &grid = *window().vsfgGridRadio;
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral(" ")); // 76.0 MHz
    // Row 5 lies at offset 16; 108.0 stores 00 00 80 10.
    pickInCell(grid, 5, 1, QStringLiteral("108.0"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE650 + 16, IicDat.begin() + 0xE650 + 20), (Bytes{0x00, 0x00, 0x80, 0x10}));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE650, IicDat.begin() + 0xE650 + 12), kept);
    // Picking the blank item clears the entry to four 0xFF bytes.
    pickInCell(grid, 5, 1, QStringLiteral(" "));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE650 + 16, IicDat.begin() + 0xE650 + 20), Bytes(4, 0xFF));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE650, IicDat.begin() + 0xE650 + 12), kept);
}

TEST_F(TextsAndLists, ATwoToneEditCompletesItsRowAndLeavesTheOthers)
{
    IicDat.fill(0xFF);
    // Row 1: 300.0 Hz, which loads and shows; row 3: marked but out of range, shown empty.
    const Bytes low{0xB8, 0x0B, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0x5A};
    // Row 1's 0x0BB8, that is 3000, shows as "300.0"; row 3 carries the 0x5A mark with a zero
    // frequency.
    const Bytes hidden{0x00, 0x00, 5, 0x00, 0x00, 5, 5, 0x5A};
    std::copy(low.begin(), low.end(), IicDat.begin() + 0xE400);
    std::copy(hidden.begin(), hidden.end(), IicDat.begin() + 0xE410);
    load();
    FlexGrid &grid = *window().vsfgGridTwoTone[0];
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("300.0"));

    // Typing only the first tone of the empty row 2 completes the row: the time defaults to 0.3,
    // stored as 0x03, the other fields stay 0xFF and the 0x5A mark is set.
    editCell(grid, 2, 1, QStringLiteral("1000"));
    EXPECT_EQ((QStringList{grid.TextMatrix(2, 2), grid.TextMatrix(2, 3), grid.TextMatrix(2, 5)}),
              (QStringList{"0.3", "", ""}));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE408, IicDat.begin() + 0xE410),
              (Bytes{0x10, 0x27, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0x5A}));
    // Unreadable input leaves the second tone at 1500.0, stored as 0x3A98 (15000), and the
    // interval then shows 0.3.
    editCell(grid, 2, 3, QStringLiteral("abc"));
    EXPECT_EQ(grid.TextMatrix(2, 3), QStringLiteral("1500.0"));
    EXPECT_EQ(grid.TextMatrix(2, 5), QStringLiteral("0.3"));
    // Picking 10.0 stores 100 in the row's sixth byte.
    pickInCell(grid, 2, 4, QStringLiteral("10.0"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE408, IicDat.begin() + 0xE410),
              (Bytes{0x10, 0x27, 0x03, 0x98, 0x3A, 100, 0x03, 0x5A}));
    // The other rows keep their bytes and cells.
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE400, IicDat.begin() + 0xE408), low);
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE410, IicDat.begin() + 0xE418), hidden);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("300.0"));
}

// ---- Serial numbers -----------------------------------------------------------------------------

TEST_F(TextsAndLists, BeforeTheFirstImportTheListAndExampleShow)
{
    // Before any import, the list and the example show, and the stepping buttons and the auto-next
    // box are hidden.
    EXPECT_FALSE(window().cboImportSeq->isHidden());
    EXPECT_FALSE(window().txtSeqExample->isHidden());
    EXPECT_TRUE(window().cmdSeqSwitch[0]->isHidden());
    EXPECT_TRUE(window().cmdSeqSwitch[1]->isHidden());
    EXPECT_TRUE(window().chkAutoNextSn->isHidden());
    EXPECT_EQ(window().txtSeqExample->toPlainText().split(QLatin1Char('\n')).first().trimmed(),
              QStringLiteral("SN Example:"));
}

TEST_F(TextsAndLists, ImportReadsUpToTheFirstMissingKeyAndChoosesTheFirstNumber)
{
    // The open dialog must start at this file's path.
    CurFileName = dir.filePath(QStringLiteral("mine.QN52"));
    import(writeListFile(QStringLiteral("sn.txt"), "[Other]\n3=x\n[SerialNo]\n1=SN First\n2 = SN Second \n4=SN Fourth\n"));
    EXPECT_EQ(prompts.startedAt, QStringList{CurFileName});
    // Only [SerialNo] counts, values are trimmed and reading stops at the first missing key, so
    // key 4 is never read; items show the key as four digits, then " -- " and the value.
    EXPECT_EQ(listItems(), (QStringList{"0001 -- SN First", "0002 -- SN Second"}));
    EXPECT_EQ(window().cboImportSeq->ListIndex(), 0);
    EXPECT_EQ(text(2).text(), QStringLiteral("SN First"));
    EXPECT_EQ(Bytes(IicDat.begin() + 0xE610, IicDat.begin() + 0xE630),
              wide({'S', 'N', 0, 'F', 'i', 'r', 's', 't'}, 16));
    EXPECT_FALSE(window().cmdSeqSwitch[1]->isHidden());
    EXPECT_FALSE(window().chkAutoNextSn->isHidden());
    EXPECT_TRUE(window().txtSeqExample->isHidden());

    // The ends: "<<" on the first and ">>" on the last change nothing.
    window().cmdSeqSwitch[0]->click();
    EXPECT_EQ(window().cboImportSeq->ListIndex(), 0);
    window().cmdSeqSwitch[1]->click();
    window().cmdSeqSwitch[1]->click();
    EXPECT_EQ(window().cboImportSeq->ListIndex(), 1);
    EXPECT_EQ(text(2).text(), QStringLiteral("SN Second"));

    // A cancelled import leaves the list and its choice.
    window().cmdImportSeq->click();
    // With no answer queued, the dialog answers as Cancel.
    EXPECT_EQ(listItems().size(), 2);
    EXPECT_EQ(window().cboImportSeq->ListIndex(), 1);

    // A file whose key 1 is empty gives an empty list; the example stays hidden, as a list was
    // chosen from before.
    import(writeListFile(QStringLiteral("empty.txt"), "[SerialNo]\n1=\n2=SN Second\n"));
    // An empty key 1 gives an empty list, and the message keeps what was stored before.
    EXPECT_EQ(listItems(), QStringList());
    EXPECT_TRUE(window().cmdSeqSwitch[0]->isHidden());
    EXPECT_TRUE(window().chkAutoNextSn->isHidden());
    EXPECT_TRUE(window().txtSeqExample->isHidden());
    EXPECT_EQ(text(2).text(), QStringLiteral("SN Second"));
    // Stepping on an empty list leaves no choice, -1.
    window().cmdSeqSwitch_Click(1);
    EXPECT_EQ(window().cboImportSeq->ListIndex(), -1);
}

// What is no list file (missing, a FIFO, a device, a folder, a link loop or a dangling link) is
// refused like any other file the program opens: the list loaded before and its choice stay, and
// the log and a message say which path and what lies there.
TEST_F(TextsAndLists, ARefusedListFileLeavesTheLoadedListAndSaysWhy)
{
    import(writeListFile(QStringLiteral("sn.txt"), "[SerialNo]\n1=A1\n2=A2\n"));
    // The second item is chosen, so each refusal below must leave index 1 and "A2".
    window().cmdSeqSwitch[1]->click();
    const QStringList loaded = listItems();
    ASSERT_EQ(loaded.size(), 2);

    // Builds the kinds of path named above in the temporary folder, and a missing file is added by
    // hand; entries that hostile::skipped reports are passed over.
    std::vector<hostile::Entry> entries = hostile::makeRefusedEntries(dir.path(), QStringLiteral("list"), QStringLiteral(".txt"));
    entries.push_back(hostile::Entry{QStringLiteral("missing file"), dir.filePath(QStringLiteral("missing.txt")),
                                     QStringLiteral("no such file"), QString()});
    for (const hostile::Entry &entry : entries) {
        SCOPED_TRACE(entry.label.toStdString());
        if (hostile::skipped(entry))
            continue;
        ErrorLogCapture log;
        prompts.errors.clear();
        // A generous limit: it only tells a hang from a slow machine.
        hostile::withinTimeLimit(entry.label, [&] { import(entry.path); }, std::chrono::seconds(60));
        EXPECT_EQ(listItems(), loaded);
        EXPECT_EQ(window().cboImportSeq->ListIndex(), 1);
        EXPECT_EQ(text(2).text(), QStringLiteral("A2"));
        EXPECT_FALSE(window().chkAutoNextSn->isHidden());
        // Each refusal gives exactly one message and one log line, both naming the path and what
        // lies there; the log line starts with the import handler's name.
        ASSERT_EQ(prompts.errors.size(), 1);
        EXPECT_TRUE(prompts.errors.first().contains(entry.path) && prompts.errors.first().contains(entry.kind))
            << prompts.errors.first().toStdString();
        ASSERT_EQ(log.logged().size(), 1);
        EXPECT_TRUE(log.logged().first().startsWith(QStringLiteral("frmChMem->cmdImportSeq_Click")) &&
                    log.logged().first().contains(entry.path) && log.logged().first().contains(entry.kind))
            << log.logged().first().toStdString();
    }
}

TEST_F(TextsAndLists, TenThousandNumbersAreReadOnceAndTheLastChosenByItsValue)
{
    // 10001 keys with CRLF line ends, each value padded with n % 7 x's; the list stops at 10000,
    // and 10000 % 7 = 4 gives "R-10000-xxxx".
    QByteArray contents("[SerialNo]\r\n");
    for (int n = 1; n <= 10001; ++n)
        contents += QByteArray::number(n) + "=R-" + QByteArray::number(n) + "-" + QByteArray(100, 'x').left(n % 7) + "\r\n";
    import(writeListFile(QStringLiteral("big.txt"), contents));
    const QStringList items = listItems();
    ASSERT_EQ(items.size(), 10000);
    // A number past four digits shows in full.
    EXPECT_EQ(items.last(), QStringLiteral("10000 -- R-10000-xxxx"));
    window().cboImportSeq->setListIndex(9999);
    EXPECT_EQ(text(2).text(), QStringLiteral("R-10000-xxxx"));
    // Choosing item 9998 rewrites the message with its value; 9999 % 7 = 3 gives three x's.
    window().cboImportSeq->setListIndex(9998);
    EXPECT_EQ(text(2).text(), QStringLiteral("R-9999-xxx"));
}

TEST_F(TextsAndLists, ALongNumberIsCutToTheMessage)
{
    import(writeListFile(QStringLiteral("long.txt"), "[SerialNo]\n1=" + QByteArray(150, '7') + "\n"));
    // 150 sevens: the list item keeps 99 of them and the message box 16.
    EXPECT_EQ(listItems(), QStringList{QStringLiteral("0001 -- ") + QString(99, QLatin1Char('7'))});
    EXPECT_EQ(text(2).text(), QString(16, QLatin1Char('7')));
}

// ---- While a radio operation runs ---------------------------------------------------------------

TEST_F(TextsAndLists, WhileARadioOperationRunsNothingHereChangesTheImage)
{
    import(writeListFile(QStringLiteral("sn.txt"), "[SerialNo]\n1=A1\n2=A2\n"));
    // The import chooses A1 and the load shows it in message box 2.
    load();
    const MemoryImage before = IicDat;
    const QStringList shownBefore{text(2).text(), text(8).text(), text(10).text(), window().txtRdWrCode->text(),
                                  window().vsfgGridPhoneBook->TextMatrix(1, 1),
                                  window().vsfgGridTwoTone[0]->TextMatrix(1, 1),
                                  window().vsfgGridRadio->TextMatrix(1, 1)};
    const QString other = writeListFile(QStringLiteral("other.txt"), "[SerialNo]\n1=B1\n");
    {
        const modCommun::RadioOperation running(QStringLiteral("test->transfer"));
        // refused() is false, so the operation runs for every step inside this scope.
        ASSERT_FALSE(running.refused());
        typeInto(text(2), QStringLiteral("x"));
        typeInto(text(8), QStringLiteral("Q"));
        typeInto(text(10), QStringLiteral("5"));
        typeInto(*window().txtRdWrCode, QStringLiteral("7"));
        // Typing, grid edits and picks, list steps and a new import must all leave the image and
        // the shown values alone.
        editCell(*window().vsfgGridPhoneBook, 1, 1, QStringLiteral("99"));
        editCell(*window().vsfgGridTwoTone[0], 1, 1, QStringLiteral("1000"));
        pickInCell(*window().vsfgGridRadio, 1, 1, QStringLiteral("99.0"));
        window().cmdSeqSwitch[1]->click();
        window().cboImportSeq->setListIndex(1);
        prompts.answers = QStringList{other};
        window().cmdImportSeq->click();
    }
    // The image, the shown texts and the list's choice all come back unchanged, and OptLoading
    // must end at 0.
    EXPECT_TRUE(IicDat == before);
    EXPECT_EQ(shownBefore.first(), QStringLiteral("A1"));
    EXPECT_EQ((QStringList{text(2).text(), text(8).text(), text(10).text(), window().txtRdWrCode->text(),
                           window().vsfgGridPhoneBook->TextMatrix(1, 1),
                           window().vsfgGridTwoTone[0]->TextMatrix(1, 1), window().vsfgGridRadio->TextMatrix(1, 1)}),
              shownBefore);
    EXPECT_EQ(window().cboImportSeq->ListIndex(), 0);
    EXPECT_EQ(listItems().size(), 2);
    EXPECT_EQ(OptLoading, 0);

    // Afterwards the same step stores.
    window().cmdSeqSwitch[1]->click();
    EXPECT_EQ(text(2).text(), QStringLiteral("A2"));
    // Once the operation has ended, ">>" stores A2: its second character is '2' at 0xE612, with
    // high byte 0x00 at 0xE613.
    EXPECT_EQ(IicDat[0xE611 + 2], 0x00);
    EXPECT_EQ(IicDat[0xE612], '2');
}
