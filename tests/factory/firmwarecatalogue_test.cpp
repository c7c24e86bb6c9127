/*
 * Tests the firmware catalogue held in module-level globals. InitFlashSoftTbl fills FlashSoftTbl
 * (name, model code and version columns per model), FlashSoftCode (identity code text per version)
 * and FlashSoftId. SelectFlashSoft and SelectNewestFlashSoft copy an image's lines into
 * FlashSoftLines, and AddFlashSoftVersion registers extra images that the next fill places. These
 * globals outlive each test, so the fixture resets them before and after every test.
 * SoftIdCodeText, HexTextLines and the model list that FillModelList builds from the catalogue and
 * the settings file are checked too.
 */
#include "factory/firmwarecatalogue.h"

#include "factory/hextext.h"
#include "shell/settingsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modFlashSoft;

namespace {

class FirmwareCatalogue : public testing::Test {
protected:
    // Reset runs at both ends so that a failing test cannot leak table contents or added versions
    // into the next test.
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        FlashSoftTbl = CatalogueTable{};
        FlashSoftCode = CatalogueTable{};
        FlashSoftId = {};
        FlashSoftLines.clear();
        FlashSoftTblFilled = false;
        // Added versions are kept apart from the tables. Without this, an image added by one test
        // would reappear at the next InitFlashSoftTbl.
        RemoveAddedFlashSoftVersions();
    }
};

} // namespace

TEST_F(FirmwareCatalogue, FillsItsOneModelAndRestoresBlankedVersionsWithoutClearingOthers)
{
    // Seeding columns before the fill shows that InitFlashSoftTbl restores the blanked column 2 of
    // its own model and leaves column 3 as it was.
    FlashSoftTbl.Set(131, 3, QStringLiteral("11")); // a later version somebody added
    FlashSoftTbl.Set(131, 2, QString());             // blanked by the firmware window
    InitFlashSoftTbl();

    EXPECT_TRUE(FlashSoftTblFilled);
    EXPECT_EQ(FlashSoftTbl(131, 0), QStringLiteral("QN52"));
    EXPECT_EQ(FlashSoftTbl(131, 1), QStringLiteral("131"));
    EXPECT_EQ(FlashSoftTbl(131, 2), QStringLiteral("10"));
    EXPECT_EQ(FlashSoftTbl(131, 3), QStringLiteral("11"));
    EXPECT_EQ(FlashSoftCode(131, 2), QStringLiteral("10950F6883"));
    // The five identity bytes of the carried image, ending in the model code 131.
    EXPECT_EQ(FlashSoftId, (std::array<uint8_t, 5>{18, 60, 27, 104, 131}));
    // Every other model code in the range must keep an empty name column, which shows the fill
    // neither clears nor invents rows.
    for (int32_t model = FirstModelCode; model <= LastModelCode; ++model) {
        if (model != 131) {
            EXPECT_TRUE(FlashSoftTbl(model, NameColumn).isEmpty()) << model;
        }
    }
}

// The catalogued code text is the identity record of the image it stands for.
TEST_F(FirmwareCatalogue, CodeTextMatchesTheImagesIdentityRecord)
{
    InitFlashSoftTbl();
    // gstrFlashSoft is indexed by model and version number (10), while the tables are indexed by
    // column (2).
    const std::optional<QString> imageCode = SoftIdCodeText(gstrFlashSoft(131, 10));
    ASSERT_TRUE(imageCode.has_value());
    EXPECT_EQ(*imageCode, FlashSoftCode(131, 2));
    EXPECT_TRUE(imageCode->startsWith(FlashSoftTbl(131, 2)));        // version byte 0x10 reads "10"
    EXPECT_TRUE(imageCode->endsWith(QString::number(131, 16).toUpper())); // model 131 = 0x83
}

TEST_F(FirmwareCatalogue, SelectionCopiesTheCataloguedLinesOrNone)
{
    struct Case {
        int32_t model;
        int32_t version;
        bool hasLines;
    };
    // The cases cover codes just outside the model range (99, 133), a model with no image (100),
    // uncatalogued versions 11 and 0, and version indexes -1 and 31, outside the catalogue's
    // indexes.
    const Case cases[] = {
        {131, 10, true}, {131, 11, false}, {131, 0, false}, {100, 10, false},
        {99, 10, false}, {133, 10, false}, {131, -1, false}, {131, 31, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << "/" << c.version);
        // Seeded with a stale line so that a refused selection is seen to clear FlashSoftLines
        // rather than keep the previous image.
        FlashSoftLines = {QStringLiteral("stale")};
        SelectFlashSoft(c.model, c.version);
        if (c.hasLines) {
            // There are 3792 lines, the last being the end record. value() past the end yields an
            // empty string, so nothing follows it.
            ASSERT_EQ(FlashSoftLines.size(), 3792);
            EXPECT_EQ(FlashSoftLines.value(3791), QStringLiteral(":00000001FF"));
            EXPECT_EQ(FlashSoftLines.value(3792), QString());
        } else {
            EXPECT_TRUE(FlashSoftLines.isEmpty());
        }
    }
}

TEST_F(FirmwareCatalogue, NewestVersionIsTheOneBeforeTheFirstEmptyColumn)
{
    InitFlashSoftTbl();
    EXPECT_EQ(NewestVersionColumn(131), 2);
    // Model 130 has no catalogued version and 99 is below the first model code, so both give no
    // column.
    EXPECT_EQ(NewestVersionColumn(130), std::nullopt);
    EXPECT_EQ(NewestVersionColumn(99), std::nullopt);

    // Versions 10, 11, 12; a gap after 11 hides 13.
    FlashSoftTbl.Set(120, 2, QStringLiteral("10"));
    FlashSoftTbl.Set(120, 3, QStringLiteral("11"));
    FlashSoftTbl.Set(120, 4, QStringLiteral("12"));
    EXPECT_EQ(NewestVersionColumn(120), 4);
    // Blanking column 4 makes column 3 the newest even though column 5 holds a value, because the
    // search stops at the first empty column.
    FlashSoftTbl.Set(120, 4, QString());
    FlashSoftTbl.Set(120, 5, QStringLiteral("13"));
    EXPECT_EQ(NewestVersionColumn(120), 3);
    // Filling every version column shows that the search ends at LastVersionColumn when no column
    // is empty.
    for (int32_t column = FirstVersionColumn; column <= LastVersionColumn; ++column)
        FlashSoftTbl.Set(121, column, QString::number(column));
    EXPECT_EQ(NewestVersionColumn(121), LastVersionColumn);
}

TEST_F(FirmwareCatalogue, SelectingTheNewestVersionFillsTheWorkingLines)
{
    InitFlashSoftTbl();
    // Returns the version number (10), not its column (2), and fills the working lines with that
    // image.
    EXPECT_EQ(SelectNewestFlashSoft(131), 10);
    EXPECT_EQ(FlashSoftLines, gstrFlashSoft(131, 10));

    // A model without versions leaves FlashSoftLines as they were, unlike SelectFlashSoft, which
    // empties them on a refused choice.
    FlashSoftLines = {QStringLiteral("kept")};
    EXPECT_EQ(SelectNewestFlashSoft(130), std::nullopt);
    EXPECT_EQ(FlashSoftLines, QStringList{QStringLiteral("kept")});
}

TEST_F(FirmwareCatalogue, IdentityCodeTextIsSoughtInTheFirstLinesOnly)
{
    // An identity line of the shipped form. The expected code text is the ten hex digits that
    // follow its ":101C2000" prefix.
    const QString identity = QStringLiteral(":101C200010950F6883D9423EE07A7ACE55ADF2C75F");
    struct Case {
        const char *name;
        qsizetype position; // -1: no identity line
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"first line", 0, QStringLiteral("10950F6883")},
        {"last searched line", 3500, QStringLiteral("10950F6883")},
        {"beyond the searched lines", 3501, std::nullopt},
        {"none", -1, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 3600 filler lines, so that positions past the search limit exist; only an identity line
        // at index 3500 or earlier is found.
        QStringList lines(3600, QStringLiteral(":10000000000000000000000000000000000000F0"));
        if (c.position >= 0)
            lines[c.position] = identity;
        EXPECT_EQ(SoftIdCodeText(lines), c.expected);
    }
}

// Every line end splits into the same lines.
TEST(HexTextLines, SplitsTextAtAnyLineEnd)
{
    const QStringList expected{QStringLiteral(":a"), QStringLiteral(":b"), QStringLiteral(":c"), QString()};
    // All three line-end forms give a trailing empty entry, because the text ends with a line end.
    EXPECT_EQ(HexTextLines(":a\r\n:b\r\n:c\r\n"), expected);
    EXPECT_EQ(HexTextLines(":a\n:b\n:c\n"), expected);
    EXPECT_EQ(HexTextLines(":a\r:b\n:c\r\n"), expected);
}

// Added versions follow the carried one in the model's columns, with the code text their own
// identity record gives, and their lines are the ones a selection copies.
TEST_F(FirmwareCatalogue, AddedVersionsFollowTheCarriedOneWithTheirLines)
{
    // Versions 11 and 12 are made from the carried image by changing only the version byte at
    // 0x1C20. WithByte rewrites that record's checksum, so every line stays valid.
    const QStringList v11 = hextext::WithByte(gstrFlashSoft(131, 10), 0x1C20, 0x11);
    const QStringList v12 = hextext::WithByte(gstrFlashSoft(131, 10), 0x1C20, 0x12);
    ASSERT_TRUE(AddFlashSoftVersion(131, QStringLiteral("QN52"), 11, v11));
    ASSERT_TRUE(AddFlashSoftVersion(131, QStringLiteral("QN52"), 12, v12));
    // A four-line made-up image gives model 120, which carries no image, its first version.
    ASSERT_TRUE(AddFlashSoftVersion(120, QStringLiteral("T120"), 3, hextext::Firmware(4, 0x03, 120)));
    // The adds come before InitFlashSoftTbl, which places them in the columns behind the carried
    // version.
    InitFlashSoftTbl();

    EXPECT_EQ(FlashSoftTbl(131, 2), QStringLiteral("10"));
    EXPECT_EQ(FlashSoftTbl(131, 3), QStringLiteral("11"));
    EXPECT_EQ(FlashSoftTbl(131, 4), QStringLiteral("12"));
    EXPECT_EQ(FlashSoftCode(131, 3), QStringLiteral("11950F6883"));
    EXPECT_EQ(FlashSoftCode(131, 4), QStringLiteral("12950F6883"));
    EXPECT_EQ(FlashSoftTbl(120, 0), QStringLiteral("T120"));
    EXPECT_EQ(FlashSoftTbl(120, 1), QStringLiteral("120"));
    EXPECT_EQ(FlashSoftTbl(120, 2), QStringLiteral("3"));
    EXPECT_EQ(NewestVersionColumn(131), 4);
    SelectFlashSoft(131, 11);
    EXPECT_EQ(FlashSoftLines, v11);

    // A version already catalogued, or outside the catalogue's indexes, is refused.
    EXPECT_FALSE(AddFlashSoftVersion(131, QStringLiteral("QN52"), 10, v11));
    // Version 12 is refused as already catalogued even though its lines differ, so the version
    // number alone decides.
    EXPECT_FALSE(AddFlashSoftVersion(131, QStringLiteral("QN52"), 12, v11));
    EXPECT_FALSE(AddFlashSoftVersion(99, QStringLiteral("X"), 1, v11));
    EXPECT_FALSE(AddFlashSoftVersion(133, QStringLiteral("X"), 1, v11));
    EXPECT_FALSE(AddFlashSoftVersion(131, QStringLiteral("QN52"), 31, v11));
    EXPECT_FALSE(AddFlashSoftVersion(131, QStringLiteral("QN52"), -1, v11));

    // Removing added versions empties their lines, so gstrFlashSoft no longer yields version 11.
    RemoveAddedFlashSoftVersions();
    EXPECT_TRUE(gstrFlashSoft(131, 11).isEmpty());
}

// The model list: placeholders 0-99, the catalogue's names at their codes, and the stored
// [Soft] ModelSelect as the item to select when it names an item.
TEST_F(FirmwareCatalogue, ModelListHoldsPlaceholdersNamesAndTheStoredSelection)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The settings path is global. It is pointed into a temporary folder and restored at the end,
    // so ModelSelect writes stay out of the real file.
    const QString savedIni = IniFilePath;
    IniFilePath = folder.filePath(QStringLiteral("tarnbex.def"));
    InitFlashSoftTbl();

    struct Case {
        const char *stored; // nullptr: no key
        std::optional<int32_t> selected;
    };
    // Stored values from 0 to 132 are selected as given, whether or not their item has a name.
    // Anything outside that range or unparsable gives no selection, and a missing key selects item
    // 0.
    const Case cases[] = {
        {nullptr, 0}, {"131", 131}, {"0", 0}, {"99", 99}, {"132", 132},
        {"500", std::nullopt}, {"133", std::nullopt}, {"-1", std::nullopt}, {"x", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // Removing the file first makes each case start with no stored key.
        QFile::remove(IniFilePath);
        if (c.stored)
            modMain::WriteIni(QStringLiteral("Soft"), QStringLiteral("ModelSelect"), QString::fromLatin1(c.stored), IniFilePath);
        const ModelList list = FillModelList();
        // There are 133 items, so an item's index equals its model code, from 0 to 132.
        ASSERT_EQ(list.items.size(), 133);
        EXPECT_EQ(list.items[0], QStringLiteral("0--未分配"));
        EXPECT_EQ(list.items[5], QStringLiteral("5--未分配"));
        EXPECT_EQ(list.items[99], QStringLiteral("99--未分配"));
        EXPECT_EQ(list.items[131], QStringLiteral("QN52"));
        // Codes 100 to 132 other than 131 have neither a catalogue name nor a placeholder, so they
        // stay empty.
        for (int32_t i = 100; i <= 132; ++i) {
            if (i != 131) {
                EXPECT_TRUE(list.items[i].isEmpty()) << i;
            }
        }
        EXPECT_EQ(list.selected, c.selected);
    }
    IniFilePath = savedIni;
}
