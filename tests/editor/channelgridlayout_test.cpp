// The channel-grid layout reader: the shipped layout, a missing one, and layouts with values
// out of range or of the wrong kind.
#include "editortestsupport.h"

#include "editor/channelgridlayout.h"
#include "model/channeltable.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QFile>
#include <QTemporaryDir>

using namespace modChMem;

namespace {

class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPath = IniFilePath;
        IniFilePath = dir.filePath(QStringLiteral("tarnbex.def"));
        CurLanguage = 3;
    }
    void TearDown() override { IniFilePath = savedPath; }

    void writeSettings(const QByteArray &text)
    {
        QFile file(IniFilePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void useShippedSettings()
    {
        QFile::remove(IniFilePath);
        ASSERT_TRUE(QFile::copy(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"), IniFilePath));
    }

    QTemporaryDir dir;
    QString savedPath;
};

TEST_F(Layout, ShippedLayoutFitsTheChannelRecord)
{
    useShippedSettings();
    ReadChInfo();
    EXPECT_EQ(ChRowCount, 256);
    EXPECT_EQ(ChColCount, 12);
    EXPECT_TRUE(ChFormatString.startsWith(QStringLiteral("No.|Rx Freq.|Tx Freq.|")));
    const struct {
        int col;
        const char *id;
        int32_t defaultValue;
        QStringList texts;
    } columns[] = {
        {1, "RxFre", 0, {}},
        {2, "TxFre", 0, {}},
        {3, "CtcssDcsDec", 0, {}},
        {4, "CtcssDcsEnc", 0, {}},
        {5, "Low|High", 1, {"Low", "High"}},
        {6, "Narrow|Wide", 1, {"Narrow", "Wide"}},
        {7, "Del|Add", 1, {"Del", "Add"}},
        {8, "Off|Carrier|QT/DQT", 0, {"Off", "Carrier", "QT/DQT"}},
        {9, "Off|On", 0, {"Off", "On"}},
        {10, "Off|On", 0, {"Off", "On"}},
        {11, "CHNAME", 0, {}},
        {12, "Off|BOT|EOT|BOTH", 0, {"Off", "BOT", "EOT", "BOTH"}},
    };
    for (const auto &column : columns) {
        SCOPED_TRACE(column.col);
        EXPECT_EQ(ColDefText(column.col, 0), QString::fromLatin1(column.id));
        EXPECT_EQ(OptionListItems(column.col), column.texts);
        if (!column.texts.isEmpty()) {
            EXPECT_EQ(ColDefText(column.col, 1).toInt(), column.texts.size());
            EXPECT_EQ(ColDefault(column.col), column.defaultValue);
            for (int v = 0; v < column.texts.size(); ++v)
                EXPECT_EQ(OptionText(column.col, v), column.texts[v]);
        }
    }
    for (int k = 0; k <= ChColCount; ++k)
        EXPECT_GT(ChColWidth[size_t(k)], 0) << "column " << k;
}

TEST_F(Layout, MissingSectionGivesTheDefaultsAndStopsInColumnOne)
{
    writeSettings("[Setting]\nFirRun=0\n");
    ErrorLogCapture log;
    ReadChInfo();
    EXPECT_EQ(ChRowCount, 16);
    EXPECT_EQ(ChRowHeight, 240);
    EXPECT_EQ(ChColCount, 9);
    EXPECT_EQ(ChFormatString, QStringLiteral("0|0|0|0|0|0|0|0|0|0"));
    EXPECT_EQ(ChColWidth[9], 1000);
    EXPECT_EQ(ColDefText(1, 49), QStringLiteral("0"));
    EXPECT_EQ(ColDefText(2, 0), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("modChMem->ReadChInfo")));
}

// Values of the wrong kind or out of range never stop the program: counts are held to what the
// image and the table have, and what is no number takes its default.
TEST_F(Layout, BadValuesAreHeldOrTakeTheirDefaults)
{
    const struct {
        const char *rows, *height, *cols, *width1;
        int16_t wantRows, wantHeight, wantCols, wantWidth1;
    } cases[] = {
        {"300", "240", "25", "1200", 256, 240, 20, 1200},
        {"0", "abc", "-3", "wide", 1, 240, 9, 1000},
        {"1e3", "-240", "12", "", 16, 240, 12, 1000},
        {"40", "300", "x", "800", 40, 300, 9, 800},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        writeSettings(QByteArray("[ChInfo]\n5000=") + c.rows + "\n5001=" + c.height + "\n5002=" + c.cols +
                      "\n5101=" + c.width1 + "\n");
        ReadChInfo();
        EXPECT_EQ(ChRowCount, c.wantRows);
        EXPECT_EQ(ChRowHeight, c.wantHeight);
        EXPECT_EQ(ChColCount, c.wantCols);
        EXPECT_EQ(ChColWidth[1], c.wantWidth1);
    }
}

TEST_F(Layout, EndMarkEndsAColumnAndAMissingOneEndsTheReading)
{
    // Column 1: identifier, count and default but no texts; column 2: no identifier at all;
    // column 3 never ends, so column 4 is not read.
    QByteArray text("[ChInfo]\n5000=16\n5002=4\n");
    text += "5200=Low|High\n5201=2\n5202=1\n5203=*EndOfThisItem*\n";
    text += "5250=*EndOfThisItem*\n";
    for (int r = 0; r <= 50; ++r)
        text += QByteArray::number(5300 + r) + "=v" + QByteArray::number(r) + "\n";
    text += "5350=Off|On\n5351=*EndOfThisItem*\n";
    writeSettings(text);
    ErrorLogCapture log;
    ReadChInfo();
    EXPECT_EQ(ColDefText(1, 0), QStringLiteral("Low|High"));
    EXPECT_EQ(ColDefault(1), 1);
    EXPECT_EQ(OptionText(1, 1), QString()) << "a value without a text shows nothing";
    EXPECT_EQ(ColDefText(2, 0), QString());
    EXPECT_EQ(ColDefText(3, 49), QStringLiteral("v49"));
    EXPECT_EQ(ColDefText(4, 0), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("modChMem->ReadChInfo")));
}

TEST_F(Layout, KeysCountFromTheBaseOfTheRunningLanguage)
{
    writeSettings("[ChInfo]\n1000=11\n3000=33\n5000=55\n");
    const struct {
        int16_t language, rows, languageAfter;
    } cases[] = {{1, 11, 1}, {2, 33, 2}, {3, 55, 3}, {7, 55, 3}, {0, 55, 3}};
    for (const auto &c : cases) {
        CurLanguage = c.language;
        ReadChInfo();
        EXPECT_EQ(ChRowCount, c.rows) << "language " << c.language;
        EXPECT_EQ(CurLanguage, c.languageAfter);
    }
    CurLanguage = 3;
}

TEST_F(Layout, PickListItemsKeepTheValueOrder)
{
    writeSettings("[ChInfo]\n5002=3\n"
                  "5200=#0;Low|#1;High\n5201=*EndOfThisItem*\n"
                  "5250=|Off|On\n5251=*EndOfThisItem*\n"
                  "5300=CHNAME\n5301=*EndOfThisItem*\n");
    ReadChInfo();
    EXPECT_EQ(OptionListItems(1), (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));
    EXPECT_EQ(OptionListItems(2), (QStringList{QStringLiteral("Off"), QStringLiteral("On")}));
    EXPECT_TRUE(OptionListItems(3).isEmpty());
}

} // namespace
