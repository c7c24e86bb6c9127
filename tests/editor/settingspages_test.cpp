// The settings pages of the channel window as a user works them: captions and lists, the load
// after a refresh with its repairs, typed codes, chosen list items and ticks stored at once, the
// VOX levels, the side keys and the command buttons.
#include "chmemwindowfixture.h"

#include "editor/settingslists.h"
#include "model/datafile.h"
#include "link/radiooperation.h"
#include "model/volumetable.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/listbox.h"
#include "platform/windows/loadingguard.h"
#include "platform/windows/textbox.h"
#include "platform/windows/windowtable.h"
#include "platform/windowreach.h"
#include "shell/shellstate.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using Bytes = std::vector<uint8_t>;

namespace {

class SettingsPages : public ChannelWindow {
protected:
    // Each accessor indexes the window's control array by position after a size_t cast, so a
    // negative index wraps to a huge one rather than failing quietly; indices follow the window's
    // cboPc, chkPc and txtPc numbering.
    ComboList &list(int i) { return *window().cboPc[size_t(i)]; }
    CheckBox &box(int i) { return *window().chkPc[size_t(i)]; }
    TextBox &text(int i) { return *window().txtPc[size_t(i)]; }

    // A user's choice of an item in a list.
    static void choose(ComboList &combo, int position)
    {
        // Qt's setCurrentIndex does not emit activated, which is the user-choice signal the store
        // handlers listen to, so it is emitted by hand; processEvents then lets any queued work
        // finish before the test reads the image.
        combo.setCurrentIndex(position);
        emit combo.activated(position);
        QApplication::processEvents();
    }

    // Typing into a box that has the focus, key by key.
    static void typeInto(TextBox &target, const QString &keys)
    {
        target.setFocus();
        // The cursor goes to the end so the keys append; typing "12" and then "3" into one box
        // yields "123", as the stun code checks rely on.
        target.setCursorPosition(int(target.text().size()));
        input::type(&target, keys);
    }

    // Clears a box as the user does: select everything, then Backspace.
    static void clearByKeys(TextBox &target)
    {
        target.setFocus();
        // Backspace over a full selection empties the box through the same edit path a user takes,
        // so the handler stores the cleared field.
        target.selectAll();
        input::key(&target, Qt::Key_Backspace);
    }

    void clickItem(ListBox &target, int row)
    {
        // The item is scrolled into view first, because visualItemRect gives a rectangle inside
        // the viewport only for a visible row; a click outside the viewport would select nothing.
        target.scrollToItem(target.item(row));
        input::click(target.viewport(), target.visualItemRect(target.item(row)).center());
        QApplication::processEvents();
    }

    // Loads the image into the pages as every refresh ends.
    void load()
    {
        // InitOpt reads the image into every control and repairs bytes it cannot show; the tests
        // check afterwards that OptLoading is back at 0.
        window().InitOpt();
        QApplication::processEvents();
    }

    // The given characters are padded with 0xFF up to the field length, which is how an unused
    // code position reads in the image; for example {0x31, 0x32} with length 10 gives two code
    // bytes and eight 0xFF.
    static Bytes codeBytes(std::initializer_list<uint8_t> text, int length)
    {
        Bytes bytes(text);
        bytes.resize(size_t(length), 0xFF);
        return bytes;
    }
};

// ---- Captions and lists -----------------------------------------------------------------------

TEST_F(SettingsPages, CaptionsComeFromTheTextTable)
{
    // Each pair is a caption as shown against the text the table gives it; an empty expected
    // string means that control shows no caption.
    const struct {
        QString shown;
        QString expected;
    } cases[] = {
        {window().sstabSetMode->tabText(0), "Model Info"},
        {window().sstabSetMode->tabText(2), "Function Para2"},
        {window().lblVoxCmpLevel[0]->text(), "1Level"},
        {window().lblVoxCmpLevel[9]->text(), "10Level"},
        {window().lblKeySk[5]->text(), "Top(Long)"},
        {window().lblPc[4]->text(), "Time-out Timer[s]"},
        {window().lblPc[58]->text(), "Alarm Channel"},
        {window().lblPc[77]->text(), "Top(Hold Time)"},
        {window().lblPc[60]->text(), ""},
        {box(6).text(), "Rx Freq Tail Tone When No CTCSS Or DCS Decode"},
        {box(41).text(), ""},
        {window().cmdPc[0]->text(), "Restore Default Setting"},
        {window().cmdPc[4]->text(), ""},
        {window().lblPcTxt[13]->text(), "Program Time"},
        {window().fraPc[1]->title(), "Channel Inofrmation"},
        {window().fraPc[19]->title(), "Fir/Sec Channel"},
        {window().chkAutoNextSn->text(), "Auto"},
        {window().cmdImportSeq->text(), "Import Serial No."},
        {window().chkDelChA->text(), "A"},
        {window().Label5->text(), "0--9, A--D, *, #"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST_F(SettingsPages, ListsHoldTheirItemsFromFirstToLast)
{
    // Each row names a list, its expected item count and one item, so both ends of long generated
    // lists are checked: list 51 reads "Glint20s" at position 2 and "Glint2500s" at 250, and list
    // 26 runs in 0.05 s steps up to "7.50s" at 150.
    const struct {
        int index;
        int count;
        int position;
        QString item;
    } cases[] = {
        {4, 21, 0, "Off"},           {4, 21, 20, "600s"},          {6, 2, 1, "English"},
        {9, 9, 4, "Auto 30"},        {9, 9, 5, "Auto+Save 5"},     {8, 10, 0, "0"},
        {15, 10, 0, "1"},            {41, 8, 2, "Auto 2"},         {41, 8, 3, "Auto 5"},
        {41, 8, 7, "Auto 25"},       {51, 251, 1, "Continuous"},   {51, 251, 2, "Glint20s"},
        {51, 251, 250, "Glint2500s"}, {26, 151, 0, "0.00s"},       {27, 151, 1, "0.05s"},
        {77, 151, 150, "7.50s"},     {40, 129, 1, "A Grp  1"},     {70, 129, 128, "A Grp  128"},
        {56, 200, 1, "1"},           {65, 200, 199, "199"},        {61, 129, 1, "A  1"},
        {62, 129, 128, "B  128"},    {23, 11, 10, "1 - 10"},       {46, 248, 247, "2500"},
        {45, 251, 250, "5000"},      {55, 251, 1, "20"},           {14, 25, 24, "24Hour"},
        {42, 4, 0, "Off"},           {42, 4, 3, "Color3"},         {34, 256, 0, "Continue"},
        {36, 256, 255, "255s"},      {37, 256, 255, "255"},        {57, 256, 255, "255"},
        {75, 256, 0, "0"},           {72, 11, 10, "100.0K"},       {13, 8, 5, "6--120 + Freq"},
    };
    for (const auto &c : cases) {
        // ASSERT stops the loop at a wrong count, because itemText at a missing position returns
        // an empty string and would only add noise.
        ASSERT_EQ(list(c.index).ListCount(), c.count) << "cboPc(" << c.index << ")";
        EXPECT_EQ(list(c.index).itemText(c.position), c.item) << "cboPc(" << c.index << ")";
    }
    // These lists stay empty, and exactly 64 of the ComboCount table rows have items.
    for (const int empty : {0, 1, 2, 3, 17, 19, 48, 58, 60, 63, 64, 67})
        EXPECT_EQ(list(empty).ListCount(), 0) << "cboPc(" << empty << ")";
    int filled = 0;
    for (int i = 0; i < settingsmap::ComboCount; ++i)
        filled += settingslists::OptListItems(i).isEmpty() ? 0 : 1;
    EXPECT_EQ(filled, 64);
    // The set-up again leaves one copy of each list.
    window().SetOptList();
    EXPECT_EQ(list(4).ListCount(), 21);
    EXPECT_EQ(window().cboVoxCmpDat[10]->itemText(170), QStringLiteral("170"));
}

TEST_F(SettingsPages, ListSetUpBoundsItsFourBytes)
{
    // Bytes past their list are pulled back by SetOptList: 251 at 0xEC2D becomes 40 while 250
    // stays, 248 at 0xEC2E drops to 247 while 247 stays, and 7 at 0xEC38 becomes 0.
    IicDat[0xEC2D] = 251;
    IicDat[0xEC2E] = 248;
    IicDat[0xEC2F] = 247;
    IicDat[0xEC38] = 7;
    window().SetOptList();
    EXPECT_EQ(imageBytes(0xEC2D, 3), (Bytes{40, 247, 247}));
    EXPECT_EQ(IicDat[0xEC38], 0);
    IicDat[0xEC2D] = 250;
    window().SetOptList();
    EXPECT_EQ(IicDat[0xEC2D], 250);
    EXPECT_EQ(OptLoading, 0);
}

// ---- Loading ----------------------------------------------------------------------------------

TEST_F(SettingsPages, TheShippedFilesLoadWithoutChangingAByte)
{
    // Both files are read from the Qt resources, and the load must leave every byte equal, so no
    // repair fires on them; list 4, side key 3 long and VOX level 1 show the same positions for
    // each file.
    for (const char *name : {"rodeduv.def", "DefRadioSet.def"}) {
        QString error;
        ASSERT_TRUE(modChMem::ReadDatFile(QStringLiteral(":/resources/") + QLatin1String(name), IicDat, &error));
        const MemoryImage before = IicDat;
        load();
        EXPECT_TRUE(IicDat == before) << name;
        EXPECT_EQ(list(4).ListIndex(), 2);
        EXPECT_EQ(window().listSk3Long->ListIndex(), 0);
        EXPECT_EQ(window().cboVoxCmpDat[1]->ListIndex(), 170);
    }
}

TEST_F(SettingsPages, ABlankImageLoadsWithValidBytesAndClearBoxes)
{
    // With all bytes at zero every bounded list byte must end at or below its bound, and every
    // flag box reads unticked.
    IicDat.fill(0x00);
    load();
    for (const int16_t i : settingsmap::ComboLoadOrder) {
        const settingsmap::ComboRow &row = settingsmap::Combos[size_t(i)];
        if (row.bound != settingsmap::NoBound) {
            EXPECT_LE(IicDat[row.address], row.bound) << "cboPc(" << i << ")";
        }
    }
    for (const int16_t i : settingsmap::CheckLoadOrder)
        EXPECT_EQ(box(i).Value(), 0) << "chkPc(" << i << ")";
    EXPECT_EQ(list(6).ListIndex(), 0);
    // Byte 0 shows list 76 at position 1; choosing position 1 later stores 0 at 0xECA5, the same
    // mapping in reverse.
    EXPECT_EQ(list(76).ListIndex(), 1);
    // The load writes 15 to 0xE72B, the byte box 37 stores when it is unticked.
    EXPECT_EQ(IicDat[0xE72B], 15);
    // List 36 follows list 35: a transmit distance alarm of zero disables the receive distance
    // list.
    EXPECT_EQ(list(36).isEnabled(), false) << "no distance alarm: no receive distance";
    EXPECT_EQ(text(4).text(), QString()) << "0x00 is no code character";
    EXPECT_EQ(OptLoading, 0);
}

TEST_F(SettingsPages, AnErasedImageLoadsTheDefaultsAndTicksEveryFlag)
{
    // All 0xFF is what an erased image reads; each bounded list byte is replaced by its row's
    // default byte, and each flag box reads ticked except box 37, whose pair of bytes matches
    // neither of its stored states.
    IicDat.fill(0xFF);
    load();
    for (const int16_t i : settingsmap::ComboLoadOrder) {
        const settingsmap::ComboRow &row = settingsmap::Combos[size_t(i)];
        if (row.bound != settingsmap::NoBound) {
            EXPECT_EQ(IicDat[row.address], row.defaultByte) << "cboPc(" << i << ")";
        }
    }
    for (const int16_t i : settingsmap::CheckLoadOrder)
        EXPECT_EQ(box(i).Value(), i == 37 ? 0 : 1) << "chkPc(" << i << ")";
    // These flag bytes are rewritten from 0xFF to 1, while 0xEC2C and 0xEC5B keep 0xFF.
    for (const uint16_t flag : {0xEC1B, 0xEC0B, 0xEC29, 0xEC3D})
        EXPECT_EQ(IicDat[flag], 1);
    EXPECT_EQ(IicDat[0xEC2C], 0xFF) << "kept flag byte";
    EXPECT_EQ(IicDat[0xEC5B], 0xFF) << "double work is kept as stored";
    // Each side key list shows position 0 and its byte is cleared to 0.
    for (const settingsmap::SideKeyRow &row : settingsmap::SideKeys) {
        EXPECT_EQ(window().sideKeyList(row.key)->ListIndex(), 0);
        EXPECT_EQ(IicDat[row.address], 0);
    }
    for (int i = 4; i <= 7; ++i)
        EXPECT_EQ(text(i).text(), QString());
    EXPECT_EQ(window().txtAutoMem[15]->text(), QString());
    // Scan mode and low-battery tone name no item above 2: no selection, byte kept.
    EXPECT_EQ(list(20).ListIndex(), -1);
    EXPECT_EQ(list(24).ListIndex(), -1);
    EXPECT_EQ(IicDat[0xEC14], 0xFF);
    // List 57 takes its position from VolumeDatFindSeq of the stored byte, not from the byte
    // itself.
    EXPECT_EQ(list(57).ListIndex(), modChMem::VolumeDatFindSeq(0xFF));
    EXPECT_EQ(OptLoading, 0);
}

// A byte that names no item stops nothing: the later controls load, the flag clears, and the
// handlers store again.
TEST_F(SettingsPages, AByteNamingNoItemLeavesTheRestLoaded)
{
    // 5 is past list 20's items, 33 is within list 77's, and 0x31 is one stun code character; each
    // is checked after one load.
    IicDat[0xEC14] = 5;
    IicDat[0xECA9] = 33;
    IicDat[0xE130] = 0x31;
    load();
    EXPECT_EQ(list(20).ListIndex(), -1);
    EXPECT_EQ(IicDat[0xEC14], 5);
    EXPECT_EQ(list(77).ListIndex(), 33);
    EXPECT_EQ(text(7).text(), QStringLiteral("1"));
    EXPECT_EQ(OptLoading, 0);
    // A choice made after this load still reaches the image, showing the loading flag did not stay
    // set.
    choose(list(77), 40);
    EXPECT_EQ(IicDat[0xECA9], 40);
}

// 0xEC4D is shown by "Priority Channel" (1-16) and "B Group Pri Ch" (1-128): a channel above 16
// chosen in the second survives the next load.
TEST_F(SettingsPages, APriorityChannelAbove16SurvivesTheNextLoad)
{
    // Position 100 in the 128-channel list stores 100; the 16-channel list then has no item for it
    // and shows -1 without rewriting the byte.
    choose(list(62), 100);
    EXPECT_EQ(IicDat[0xEC4D], 100);
    load();
    EXPECT_EQ(IicDat[0xEC4D], 100);
    EXPECT_EQ(list(62).ListIndex(), 100);
    EXPECT_EQ(list(18).ListIndex(), -1);
    // Position 16 in list 18 stores 16, so that list's positions map one to one onto channel
    // numbers.
    choose(list(18), 16);
    EXPECT_EQ(IicDat[0xEC4D], 16);
}

TEST_F(SettingsPages, CodeFieldsShowTheirOwnBytesOnly)
{
    // A PTT ID end code of 16 characters followed by an ID code of 3.
    std::fill_n(IicDat.begin() + 0xE110, 16, uint8_t(0x39));
    // The ID code starts at 0xE120, right after the sixteen end-code bytes; a box that read past
    // its own field would show the ID code's characters too.
    const Bytes id{0x31, 0x32, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(id.begin(), id.end(), IicDat.begin() + 0xE120);
    IicDat[0xE130] = 0x31;
    IicDat[0xE131] = 0x32;
    std::fill_n(IicDat.begin() + 0xE132, 8, uint8_t(0xFF));
    load();
    EXPECT_EQ(text(5).text(), QString(16, QLatin1Char('9')));
    EXPECT_EQ(text(6).text(), QStringLiteral("123"));
    // List 53 is enabled only when the stun code has at least three characters: two disable it,
    // and a third byte makes it "12E" and enables it.
    EXPECT_FALSE(list(53).isEnabled()) << "a stun code of 2 characters";
    // 0x2A is shown as "E" in a code box, the same mapping typing uses for "*".
    IicDat[0xE132] = 0x2A;
    load();
    EXPECT_EQ(text(7).text(), QStringLiteral("12E"));
    EXPECT_TRUE(list(53).isEnabled());
}

// ---- Store-back -------------------------------------------------------------------------------

TEST_F(SettingsPages, TypedCodesAreCleanedAndStoredAtOnce)
{
    // Typing cleans each key: letters are upper-cased, "*" shows as E and is stored 0x2A, "#"
    // shows as F and is stored 0x23, and keys that are no code character, such as "x", are
    // dropped.
    typeInto(text(4), QStringLiteral("12ab*#"));
    EXPECT_EQ(text(4).text(), QStringLiteral("12ABEF"));
    // Cleaning the text must not move the cursor or leave a selection, or the next key would land
    // elsewhere.
    EXPECT_EQ(text(4).cursorPosition(), 6);
    EXPECT_FALSE(text(4).hasSelectedText());
    EXPECT_EQ(imageBytes(0xE100, 16), codeBytes({0x31, 0x32, 0x41, 0x42, 0x2A, 0x23}, 16));

    const bool stunTypeEnabled = list(53).isEnabled();
    typeInto(text(6), QStringLiteral("12x"));
    EXPECT_EQ(text(6).text(), QStringLiteral("12"));
    EXPECT_EQ(imageBytes(0xE120, 10), codeBytes({0x31, 0x32}, 10));
    // The ID code field is ten bytes long, so the byte after it must stay 0xFF.
    EXPECT_EQ(IicDat[0xE12A], 0xFF) << "past the field";
    EXPECT_EQ(list(53).isEnabled(), stunTypeEnabled) << "only the stun code changes it";

    typeInto(text(7), QStringLiteral("12"));
    EXPECT_FALSE(list(53).isEnabled());
    typeInto(text(7), QStringLiteral("3"));
    EXPECT_TRUE(list(53).isEnabled());
    EXPECT_EQ(imageBytes(0xE130, 10), codeBytes({0x31, 0x32, 0x33}, 10));
    // The ID and stun codes take ten characters.
    typeInto(text(7), QStringLiteral("4567890123"));
    EXPECT_EQ(text(7).text(), QStringLiteral("1234567890"));
}

TEST_F(SettingsPages, AutodialBoxesStoreTypingAndClearing)
{
    // Autodial entry 3's sixteen bytes begin at 0xE030, right after entry 2's at 0xE020, which
    // must stay untouched.
    TextBox &entry = *window().txtAutoMem[3];
    typeInto(entry, QStringLiteral("12*#ab"));
    EXPECT_EQ(entry.text(), QStringLiteral("12EFAB"));
    EXPECT_EQ(imageBytes(0xE030, 16), codeBytes({0x31, 0x32, 0x2A, 0x23, 0x41, 0x42}, 16));
    clearByKeys(entry);
    // Clearing an entry writes sixteen 0xFF, the same bytes an unused code position holds.
    EXPECT_EQ(imageBytes(0xE030, 16), Bytes(16, 0xFF));
    typeInto(entry, QStringLiteral("0123456789ABCDEF"));
    // A full entry of sixteen characters is stored whole, with E and F written as 0x2A and 0x23.
    EXPECT_EQ(imageBytes(0xE030, 16), (Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x41, 0x42,
                                             0x43, 0x44, 0x2A, 0x23}));
    EXPECT_EQ(imageBytes(0xE020, 16), Bytes(16, 0xFF)) << "the other entries stay";
}

// Each code box takes as many characters as its field holds, and shows a full field of each
// character it takes (found by giving it every printable character) whole in its font.
TEST_F(SettingsPages, EveryCodeBoxShowsAFullCodeOfEachCharacterItTakes)
{
    struct CodeBox {
        QString name;
        TextBox *box;
        int length;
    };
    std::vector<CodeBox> boxes{{QStringLiteral("PTT ID Begin of Tx"), &text(4), 16},
                               {QStringLiteral("PTT ID End of Tx"), &text(5), 16},
                               {QStringLiteral("ID Code"), &text(6), 10},
                               {QStringLiteral("Stun Code"), &text(7), 10}};
    for (int j = 0; j < 16; ++j)
        boxes.push_back({QStringLiteral("autodial %1").arg(j + 1), window().txtAutoMem[size_t(j)], 16});
    for (const CodeBox &code : boxes) {
        // The settings page holding the code boxes is brought forward before each box, since
        // showsTextWhole measures a shown widget.
        window().sstabSetMode->setCurrentIndex(0);
        window().SSTab1->setCurrentWidget(window().fraSysSet[3]);
        QApplication::processEvents();
        QString taken;
        // Each printable ASCII character is set alone and whatever the box keeps is collected
        // once; the test expects 17 distinct kept characters per box.
        for (char16_t c = 0x20; c < 0x7F; ++c) {
            code.box->setText(QString(QChar(c)));
            if (!code.box->text().isEmpty() && !taken.contains(code.box->text()))
                taken += code.box->text();
        }
        EXPECT_EQ(taken.size(), 17) << code.name.toStdString() << ": " << taken.toStdString();
        for (const QChar c : taken) {
            // Every kept character is repeated to the field's full length and must be kept
            // unchanged and fit in the box's width.
            const QString full(code.length, c);
            code.box->setText(full);
            EXPECT_EQ(code.box->text(), full) << code.name.toStdString();
            EXPECT_TRUE(windowreach::showsTextWhole(code.box))
                << code.name.toStdString() << " cuts " << full.toStdString() << ": " << code.box->width() << " px";
        }
    }
}

TEST_F(SettingsPages, ChosenItemsAndTicksAreStoredByTheirRules)
{
    // Position 5 of list 52 stores 0x2A, while position 0 stores 0, so this list does not store
    // its position.
    choose(list(52), 5);
    EXPECT_EQ(IicDat[0xE146], 0x2A);
    choose(list(52), 0);
    EXPECT_EQ(IicDat[0xE146], 0);
    choose(list(6), 1);
    EXPECT_EQ(IicDat[0xEC16], 2);
    // The high bits 0xF0 of 0xEC92 survive choosing list 11, which changes only the low bits:
    // position 0 gives 0xF2.
    IicDat[0xEC92] = 0xF0;
    choose(list(11), 0);
    EXPECT_EQ(IicDat[0xEC92], 0xF2);
    choose(list(76), 1);
    EXPECT_EQ(IicDat[0xECA5], 0);

    // Digit duration moves digit interval along.
    choose(list(46), 10);
    EXPECT_EQ(list(47).ListIndex(), 10);
    EXPECT_EQ(imageBytes(0xEC2E, 2), (Bytes{10, 10}));
    // No transmit distance alarm, no receive distance alarm.
    choose(list(35), 0);
    EXPECT_FALSE(list(36).isEnabled());
    choose(list(35), 3);
    EXPECT_TRUE(list(36).isEnabled());
    EXPECT_EQ(IicDat[0xE713], 3);

    IicDat[0xEC9A] = 0x00;
    // Box 11 sets bit 0x40 in 0xEC9A, which started at zero.
    box(11).click();
    EXPECT_EQ(IicDat[0xEC9A], 0x40);
    // Box 37 stores a pair: ticked gives 5 and 0x99 at 0xE72B, unticked gives 15 and 0xAA.
    box(37).click();
    EXPECT_EQ(imageBytes(0xE72B, 2), (Bytes{5, 0x99}));
    box(37).click();
    EXPECT_EQ(imageBytes(0xE72B, 2), (Bytes{15, 0xAA}));
    box(2).click();
    EXPECT_EQ(IicDat[0xEC1B], 1);
}

TEST_F(SettingsPages, NothingIsStoredWhileLoading)
{
    const MemoryImage before = IicDat;
    {
        // LoadingGuard holds OptLoading set until the end of this block; the list choice, box
        // click, text edits, VOX choice and button click inside it must leave the image equal to
        // before.
        const LoadingGuard loading(OptLoading);
        choose(list(4), 7);
        box(3).click();
        text(4).setText(QStringLiteral("123"));
        window().txtAutoMem[0]->setText(QStringLiteral("9"));
        choose(*window().cboVoxCmpDat[2], 5);
        window().cmdPc[2]->click();
    }
    EXPECT_TRUE(IicDat == before);
}

// ---- VOX comparator levels ----------------------------------------------------------------------

TEST_F(SettingsPages, VoxLevelsStoreWithTheirVoltageAndResetOnTheirLimits)
{
    ComboList &level5 = *window().cboVoxCmpDat[5];
    // The tooltip shows a level's voltage; each expected tip fits byte × 3300 / 255 rounded, for
    // example 80 gives 1035.3, shown as 1035mv.
    choose(level5, 255);
    EXPECT_EQ(IicDat[0xE725], 255);
    EXPECT_EQ(level5.toolTip(), QStringLiteral("3300mv"));
    choose(level5, 80);
    EXPECT_EQ(level5.toolTip(), QStringLiteral("1035mv"));

    const Bytes defaults{170, 160, 150, 140, 130, 120, 110, 100, 90, 80};
    // Level 1 at 0 and level 10 at 255 each put all ten back, once.
    choose(*window().cboVoxCmpDat[1], 0);
    EXPECT_EQ(imageBytes(0xE721, 10), defaults);
    EXPECT_EQ(window().cboVoxCmpDat[1]->toolTip(), QStringLiteral("2200mv"));
    EXPECT_EQ(window().cboVoxCmpDat[2]->toolTip(), QStringLiteral("2071mv"));
    choose(level5, 7);
    // Level 10 at 255 also resets all ten, so the list itself moves back to position 80.
    choose(*window().cboVoxCmpDat[10], 255);
    EXPECT_EQ(imageBytes(0xE721, 10), defaults);
    EXPECT_EQ(window().cboVoxCmpDat[10]->ListIndex(), 80);
    EXPECT_EQ(window().cboVoxCmpDat[10]->toolTip(), QStringLiteral("1035mv"));
}

// ---- Side keys --------------------------------------------------------------------------------

TEST_F(SettingsPages, SideKeyClicksStoreTheirPositionAndTouchNoOtherList)
{
    ListBox &sk2Long = *window().listSk2Long;
    ASSERT_EQ(sk2Long.ListCount(), 9);
    EXPECT_EQ(sk2Long.item(5)->text(), QStringLiteral("6--Emergency Alarm "));
    EXPECT_EQ(window().listSk1Short->ListCount(), 8);
    // The side key lists sit on the second tab, which must be shown for the click to reach a
    // visible row.
    window().sstabSetMode->setCurrentIndex(1);
    QApplication::processEvents();
    clickItem(sk2Long, 2);
    EXPECT_EQ(IicDat[0xEC27], 2);
    EXPECT_EQ(sk2Long.selectedItems().size(), 1);
    EXPECT_TRUE(sk2Long.Selected(2));
    // Clicking the selected row again keeps it selected and stored; the short-press byte 0xEC26
    // and its list stay untouched.
    clickItem(sk2Long, 2);
    EXPECT_EQ(IicDat[0xEC27], 2);
    EXPECT_TRUE(sk2Long.Selected(2));
    EXPECT_EQ(IicDat[0xEC26], 0);
    EXPECT_EQ(window().listSk2Short->ListIndex(), 0);
    EXPECT_EQ(SkListBusy, 0);

    // Position 8 exists in the nine-item long-press list, so the byte is kept, while the
    // short-press list has eight items and its byte 8 is reset to 0.
    IicDat[0xEC63] = 8;
    load();
    EXPECT_EQ(window().listSk3Long->ListIndex(), 8);
    EXPECT_EQ(window().listSk3Long->item(8)->text(), QStringLiteral("9--Squelch Off Momentary"));
    EXPECT_EQ(IicDat[0xEC63], 8);
    IicDat[0xEC62] = 8;
    load();
    EXPECT_EQ(IicDat[0xEC62], 0) << "short press: 8 lies past its list";
}

// ---- Buttons ----------------------------------------------------------------------------------

TEST_F(SettingsPages, DeleteGroupButtonDeletesTheTickedGroups)
{
    // The channel area 0xC800 to 0xD7FF is filled so each deletion shows as 0xFF in its half:
    // group A covers the first 0x800 bytes, group B the second.
    const auto fillChannels = [] { std::fill_n(IicDat.begin() + 0xC800, 0x1000, uint8_t(0x12)); };
    fillChannels();
    window().cmdPc[1]->click();
    EXPECT_EQ(imageBytes(0xC800, 0x1000), Bytes(0x1000, 0x12)) << "neither group ticked";
    window().chkDelChA->click();
    window().cmdPc[1]->click();
    EXPECT_EQ(imageBytes(0xC800, 0x800), Bytes(0x800, 0xFF));
    EXPECT_EQ(imageBytes(0xD000, 0x800), Bytes(0x800, 0x12));
    fillChannels();
    // The group boxes toggle: this click unticks A, so only B is deleted.
    window().chkDelChA->click();
    window().chkDelChB->click();
    window().cmdPc[1]->click();
    EXPECT_EQ(imageBytes(0xC800, 0x800), Bytes(0x800, 0x12));
    EXPECT_EQ(imageBytes(0xD000, 0x800), Bytes(0x800, 0xFF));
}

TEST_F(SettingsPages, DefaultButtonSetsTheTenLevels)
{
    choose(*window().cboVoxCmpDat[4], 3);
    // A second click on the default button must leave the same ten defaults, and the tooltips are
    // refreshed with them.
    window().cmdPc[2]->click();
    window().cmdPc[2]->click();
    EXPECT_EQ(imageBytes(0xE721, 10), (Bytes{170, 160, 150, 140, 130, 120, 110, 100, 90, 80}));
    EXPECT_EQ(window().cboVoxCmpDat[4]->toolTip(), QStringLiteral("1812mv"));
}

TEST_F(SettingsPages, RestoreButtonGoesThroughTheMainWindowsHook)
{
    int restores = 0;
    setRestoreDefaultsHook([&] { ++restores; });
    window().cmdPc[0]->click();
    EXPECT_EQ(restores, 1);
    {
        const LoadingGuard loading(OptLoading);
        // While OptLoading is set the restore button does not call the hook.
        window().cmdPc[0]->click();
    }
    EXPECT_EQ(restores, 1) << "muted while loading";
    setRestoreDefaultsHook({});
    // With no hook set, the click must return without calling anything.
    window().cmdPc[0]->click();
}

// The buttons that open other subsystems' windows reach them by name through the window table;
// the access-code dialog decides whether the adjust window follows.
TEST_F(SettingsPages, WindowButtonsOpenTheirWindowsByName)
{
    QWidget stand;
    QStringList opened;
    QString typedCode;
    const auto entry = [&](const QString &name) {
        windowTable::WindowEntry e;
        // Every window resolves to one plain widget; the opener records its name and whether the
        // button passed an owner.
        e.accessor = [&stand] { return &stand; };
        // The owner the button hands in reaches the opener.
        e.ownership = windowTable::Ownership::Caller;
        e.opener = [&, name](QWidget *owner) {
            opened << name + (owner ? QStringLiteral(" owned") : QStringLiteral(" alone"));
            // The opener for the access-code dialog leaves typedCode in InputCodeText, as the
            // dialog would.
            if (name == QLatin1String("frmInputCode"))
                InputCodeText = typedCode;
        };
        e.loaded = [] { return false; };
        e.unloader = [] {};
        return e;
    };
    const QStringList names{"frmSetVolume", "frmInputCode", "frmAdjMode", "frmAutoInput"};
    for (const QString &name : names)
        ASSERT_TRUE(windowTable::Register(name, entry(name)));

    window().cmdPc[3]->click();
    window().cmdPc[5]->click();
    EXPECT_EQ(opened, (QStringList{"frmSetVolume owned", "frmAutoInput owned"}));
    // An empty code, the code missing its last character, and the full code with a trailing space
    // each open only the dialog; only the exact code opens the adjust window too.
    for (const QString &code : {QStringLiteral(""), QStringLiteral("5820394"), QStringLiteral("58203941 ")}) {
        opened.clear();
        typedCode = code;
        window().cmdPc[4]->click();
        EXPECT_EQ(opened, QStringList{"frmInputCode alone"}) << code.toStdString();
    }
    opened.clear();
    typedCode = QStringLiteral("58203941");
    window().cmdPc[4]->click();
    EXPECT_EQ(opened, (QStringList{"frmInputCode alone", "frmAdjMode owned"}));

    // After unregistering, a button whose window is not in the table opens nothing and must not
    // fail.
    for (const QString &name : names)
        windowTable::Unregister(name);
    InputCodeText.clear();
    opened.clear();
    window().cmdPc[3]->click();
    EXPECT_TRUE(opened.isEmpty()) << "a window not registered opens nothing";
}

// While a radio operation runs, every edit, list and button of the pages changes nothing in the
// image, and the control shows the image again.
TEST_F(SettingsPages, WhileARadioOperationRunsEditsChangeNothingAndShowTheImage)
{
    int restores = 0;
    setRestoreDefaultsHook([&] { ++restores; });
    std::fill_n(IicDat.begin() + 0xC800, 16, uint8_t(0x12));
    window().chkDelChA->click();
    const MemoryImage before = IicDat;
    {
        // While this operation object lives, every edit, list choice, side key click and button
        // below is refused and each control shows the image again.
        const modCommun::RadioOperation running(QStringLiteral("test->transfer"));
        ASSERT_FALSE(running.refused());
        choose(list(4), 7);
        choose(list(46), 9);
        box(3).click();
        box(37).click();
        typeInto(text(4), QStringLiteral("12"));
        typeInto(*window().txtAutoMem[0], QStringLiteral("5"));
        choose(*window().cboVoxCmpDat[1], 0);
        window().sstabSetMode->setCurrentIndex(1);
        QApplication::processEvents();
        clickItem(*window().listSk1Long, 3);
        for (const int button : {0, 1, 2})
            window().cmdPc[size_t(button)]->click();
    }
    EXPECT_TRUE(IicDat == before);
    // The controls read back the fixture's image: list 4 at 2, list 47 at 247 and VOX level 1 at
    // 170.
    EXPECT_EQ(list(4).ListIndex(), 2);
    EXPECT_EQ(list(47).ListIndex(), 247);
    EXPECT_EQ(box(3).Value(), 0);
    EXPECT_EQ(box(37).Value(), 0);
    EXPECT_EQ(text(4).text(), QString());
    EXPECT_EQ(window().txtAutoMem[0]->text(), QString());
    EXPECT_EQ(window().cboVoxCmpDat[1]->ListIndex(), 170);
    EXPECT_EQ(window().listSk1Long->ListIndex(), 0);
    EXPECT_EQ(SkListBusy, 0);
    EXPECT_EQ(OptLoading, 0);
    EXPECT_EQ(restores, 0);
    setRestoreDefaultsHook({});

    // Afterwards the same edits store.
    choose(list(4), 7);
    EXPECT_EQ(IicDat[0xEC0C], 7);
}

// ---- Pages ------------------------------------------------------------------------------------

// Every settings control lies in a settings frame or in the spare frame.
TEST_F(SettingsPages, EverySettingsControlLiesInASettingsFrameOrTheSpareFrame)
{
    // A control counts as placed when any settings frame or the hidden spare frame is its
    // ancestor.
    const auto inside = [&](QWidget *w) {
        for (QGroupBox *frame : window().fraSysSet)
            if (frame->isAncestorOf(w))
                return true;
        return window().fraNoVisiable->isAncestorOf(w);
    };
    for (QWidget *w : window().cboPc)
        EXPECT_TRUE(inside(w));
    for (QWidget *w : window().chkPc)
        EXPECT_TRUE(inside(w));
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(inside(window().txtPc[size_t(i)])) << "txtPc(" << i << ")";
    for (const int i : {0, 1, 2, 3, 5})
        EXPECT_TRUE(inside(window().cmdPc[size_t(i)])) << "cmdPc(" << i << ")";
    // Text box 12 and button 4 sit in fraPc[0] rather than in a settings frame, and text box 12 is
    // read-only.
    EXPECT_TRUE(window().fraPc[0]->isAncestorOf(window().txtPc[12]));
    EXPECT_TRUE(window().fraPc[0]->isAncestorOf(window().cmdPc[4]));
    EXPECT_TRUE(inside(window().listSk3Long));
    EXPECT_TRUE(inside(window().txtAutoMem[15]));
    EXPECT_TRUE(inside(window().cboVoxCmpDat[10]));
    EXPECT_TRUE(window().fraNoVisiable->isAncestorOf(window().cboPc[10]));
    EXPECT_TRUE(window().fraNoVisiable->isAncestorOf(window().listSkKey4));
    EXPECT_TRUE(window().txtPc[12]->isReadOnly());
}

} // namespace
