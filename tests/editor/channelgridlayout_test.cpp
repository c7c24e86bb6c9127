// The channel-grid layout reader: the shipped layout, settings that give no usable one, and
// layouts with values out of range or of the wrong kind.
#include "editortestsupport.h"

#include "editor/channelgridlayout.h"
#include "platform/paths.h"
#include "model/channeltable.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <vector>

using namespace modChMem;

namespace {

// The settings file in a folder of its own; the shipped settings come from the copy compiled
// into the program unless a test puts one into the program or share folder.
class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedPath = IniFilePath;
        IniFilePath = dir.filePath(QStringLiteral("config/tarnbex.def"));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        paths::setFolderOverrides({programFolder(), dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("data")),
                                   dir.filePath(QStringLiteral("share")), dir.filePath(QStringLiteral("cache"))});
        CurLanguage = 3;
    }
    void TearDown() override
    {
        IniFilePath = savedPath;
        paths::setFolderOverrides({});
        CurLanguage = 3;
    }

    QString programFolder() const { return dir.filePath(QStringLiteral("program")); }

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

QByteArray shippedSettings()
{
    QFile file(QStringLiteral(RADIO_SOURCE_DIR "/resources/tarnbex.def"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything ReadChInfo fills, to compare two layouts whole.
struct LayoutTables {
    int16_t rows, height, cols;
    QString captions;
    std::array<int16_t, 51> widths;
    std::vector<QStringList> definitions;
    bool operator==(const LayoutTables &) const = default;
};

LayoutTables currentLayout()
{
    LayoutTables tables{ChRowCount, ChRowHeight, ChColCount, ChFormatString, ChColWidth, {}};
    for (int c = 0; c <= MaxChColCount; ++c) {
        QStringList column;
        for (int r = 0; r < ColDefEntries; ++r)
            column << ColDefText(c, r);
        tables.definitions.push_back(column);
    }
    return tables;
}

// The layout the shipped settings give.
LayoutTables shippedLayout(const QString &folder)
{
    const QString saved = IniFilePath;
    IniFilePath = folder + QStringLiteral("/shipped.def");
    QFile file(IniFilePath);
    if (file.open(QIODevice::WriteOnly))
        file.write(shippedSettings());
    file.close();
    ReadChInfo();
    IniFilePath = saved;
    return currentLayout();
}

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

// Settings that can be read but give no usable layout (emptied, zeroed, cut short, lacking only
// the column count or one end mark, or with a column count that is no whole number from 1 to
// the columns the channel table has) show the shipped layout whole, say so once with the path,
// and are left as they are; their other keys keep their meaning.
TEST_F(Layout, SettingsWithoutAUsableLayoutGiveTheShippedOne)
{
    const LayoutTables shipped = shippedLayout(dir.path());
    ASSERT_EQ(shipped.rows, 256);
    const QByteArray full = shippedSettings();
    const qsizetype section = full.indexOf("[ChInfo]");
    const qsizetype column5 = full.indexOf("\n5400=");
    ASSERT_GT(section, 0);
    ASSERT_GT(column5, section);
    QByteArray withoutCount = full;
    withoutCount.replace("\n5002=12", "\n;5002=12");
    QByteArray withoutOneEndMark = full;
    withoutOneEndMark.replace("\n5405=*EndOfThisItem*", "\n5405=*EndOfThisItem");
    QByteArray withoutLastEndMark = full;
    withoutLastEndMark.replace("\n5757=*EndOfThisItem*", "\n5757=*EndOfThisItem");
    // Every column the count could name has its end mark, so the count alone makes the fault.
    QByteArray moreEndMarks;
    for (int c = 13; c <= MaxChColCount + 1; ++c)
        moreEndMarks += QByteArray::number(5200 + (c - 1) * ColDefEntries) + "=*EndOfThisItem*\r\n";
    const auto withCount = [&](const QByteArray &count) {
        return QByteArray(full).replace("\n5002=12", "\n5002=" + count) + moreEndMarks;
    };
    const struct {
        const char *label;
        QByteArray contents;
    } cases[] = {
        {"empty", ""},
        {"zero-filled", QByteArray(full.size(), '\0')},
        {"only the first start's key", "[Setting]\nFirRun=1\n"},
        {"cut before [ChInfo]", full.left(section)},
        {"cut in column 5's definitions", full.left(column5 + 4)},
        {"no column count", withoutCount},
        {"a column without its end mark", withoutOneEndMark},
        {"the last column without its end mark", withoutLastEndMark},
        {"column count 0", withCount("0")},
        {"column count -3", withCount("-3")},
        {"column count abc", withCount("abc")},
        {"column count 12x", withCount("12x")},
        {"one column more than the channel table has", withCount(QByteArray::number(MaxChColCount + 1))},
        {"a huge column count", withCount("99999999999")},
        {"a column count longer than a count may be", withCount("00012")},
        {"[ChInfo] with other keys only", "[Setting]\nChannelLock=ShowLock\n[ChInfo]\n5000=32\n5100=500\n"},
    };
    ASSERT_TRUE(withoutCount != full);
    ASSERT_TRUE(withoutOneEndMark != full);
    ASSERT_TRUE(withoutLastEndMark != full);
    ASSERT_TRUE(withCount("0") != full);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        writeSettings(c.contents);
        ErrorLogCapture log;
        ReadChInfo();
        EXPECT_TRUE(currentLayout() == shipped) << ChRowCount << " rows, captions " << ChFormatString.toStdString();
        ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
        EXPECT_TRUE(log.logged()[0].startsWith(QStringLiteral("modChMem->ReadChInfo")) && log.logged()[0].contains(IniFilePath))
            << log.logged()[0].toStdString();
        EXPECT_EQ(bytesOf(IniFilePath), c.contents) << "nothing is written into the settings file";
    }
    EXPECT_EQ(modMain::ReadIniString(SettingsKeys::ChannelLock), QStringLiteral("ShowLock"));
}

// Only a missing column count or end mark yields: a layout the user edited holds as it stands,
// a missing row count, height or width included (they take their defaults), with nothing taken
// from the shipped one.
TEST_F(Layout, AnEditedLayoutHolds)
{
    QByteArray edited = shippedSettings();
    edited.replace("\n5000=256", "\n5000=40").replace("\n5101=1300", "\n5101=2000").replace("\n5003=No.|", "\n5003=Ch|");
    QByteArray mostColumns = shippedSettings();
    mostColumns.replace("\n5002=12", "\n5002=" + QByteArray::number(MaxChColCount));
    for (int c = 13; c <= MaxChColCount; ++c)
        mostColumns += QByteArray::number(5200 + (c - 1) * ColDefEntries) + "=*EndOfThisItem*\r\n";
    QByteArray sparse = shippedSettings();
    sparse.replace("\n5000=", "\n;5000=").replace("\n5001=", "\n;5001=").replace("\n5101=", "\n;5101=");
    const struct {
        const char *label;
        QByteArray contents;
        int16_t rows, height, width1;
        const char *captionsStart;
        int16_t cols;
    } cases[] = {
        {"rows, a width and a caption changed", edited, 40, 300, 2000, "Ch|Rx Freq.", 12},
        {"no row count, height or width", sparse, 16, 240, 1000, "No.|Rx Freq.", 12},
        {"as many columns as the channel table has", mostColumns, 256, 300, 1300, "No.|Rx Freq.", MaxChColCount},
        {"two columns", "[ChInfo]\n5000=8\n5002=2\n5003=A|B|C\n5200=RxFre\n5201=*EndOfThisItem*\n5250=TxFre\n5251=*EndOfThisItem*\n",
         8, 240, 1000, "A|B|C", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        writeSettings(c.contents);
        ErrorLogCapture log;
        ReadChInfo();
        EXPECT_EQ(ChRowCount, c.rows);
        EXPECT_EQ(ChRowHeight, c.height);
        EXPECT_EQ(ChColWidth[1], c.width1);
        EXPECT_TRUE(ChFormatString.startsWith(QString::fromLatin1(c.captionsStart))) << ChFormatString.toStdString();
        EXPECT_EQ(ChColCount, c.cols);
        EXPECT_TRUE(log.logged().isEmpty()) << log.logged().join(u'\n').toStdString();
    }
    EXPECT_EQ(ChColCount, 2);
    EXPECT_EQ(ColDefText(3, 0), QString()) << "no column taken from the shipped layout";
}

// The shipped layout is looked up as every shipped file is: the program folder's copy first; but
// in portable mode the settings file is that copy itself, and the next copy serves instead: the
// installed one, else the one compiled into the program.
TEST_F(Layout, TheShippedLayoutComesFromTheShippedCopyThatIsNotTheSettingsFile)
{
    const LayoutTables compiledIn = shippedLayout(dir.path());
    QByteArray programCopy = shippedSettings();
    programCopy.replace("\n5000=256", "\n5000=100");
    const QString programSettings = programFolder() + QStringLiteral("/tarnbex.def");
    {
        QFile file(programSettings);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(programCopy);
    }
    writeSettings("");
    ReadChInfo();
    EXPECT_EQ(ChRowCount, 100) << "the program folder's copy";

    IniFilePath = programSettings;
    writeSettings("[Setting]\nFirRun=0\n");
    ErrorLogCapture log;
    ReadChInfo();
    EXPECT_TRUE(currentLayout() == compiledIn) << ChRowCount << " rows";
    EXPECT_EQ(log.logged().size(), 1);

    QByteArray installedCopy = shippedSettings();
    installedCopy.replace("\n5000=256", "\n5000=120");
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("share"))));
    {
        QFile file(dir.filePath(QStringLiteral("share/tarnbex.def")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(installedCopy);
    }
    ReadChInfo();
    EXPECT_EQ(ChRowCount, 120) << "the installed copy";
}

// Without a shipped layout either (the shipped settings hold the English keys only), the
// settings file is read as it stands: the defaults of every missing key, and column 1 read up
// to its 50 entries before the reading stops.
TEST_F(Layout, WithoutAnyLayoutMissingKeysTakeTheirDefaults)
{
    writeSettings("[Setting]\nFirRun=0\n");
    CurLanguage = 1;
    ErrorLogCapture log;
    ReadChInfo();
    EXPECT_EQ(ChRowCount, 16);
    EXPECT_EQ(ChRowHeight, 240);
    EXPECT_EQ(ChColCount, 9);
    EXPECT_EQ(ChFormatString, QStringLiteral("0|0|0|0|0|0|0|0|0|0"));
    EXPECT_EQ(ChColWidth[9], 1000);
    EXPECT_EQ(ColDefText(1, 49), QStringLiteral("0"));
    EXPECT_EQ(ColDefText(2, 0), QString());
    ASSERT_EQ(log.logged().size(), 1);
    EXPECT_TRUE(log.logged()[0].contains(QStringLiteral("column 1 has no end mark")) && log.logged()[0].contains(IniFilePath))
        << log.logged()[0].toStdString();
}

// Values of the wrong kind or out of range never stop the program: counts are held to what the
// image and the table have, and what is no number (or a row height of 0) takes its default; each
// is logged with the path. Read in the first language, for which the shipped settings hold no
// layout to yield to, so the file's own values are taken.
TEST_F(Layout, BadValuesAreHeldOrTakeTheirDefaults)
{
    const struct {
        const char *rows, *height, *cols, *width1;
        int16_t wantRows, wantHeight, wantCols, wantWidth1;
        qsizetype logLines;
    } cases[] = {
        {"300", "240", "25", "1200", 256, 240, 20, 1200, 2},
        {"0", "abc", "-3", "wide", 1, 240, 9, 1000, 4},
        {"1e3", "-240", "12", "", 16, 240, 12, 1000, 3},
        {"40", "300", "x", "800", 40, 300, 9, 800, 1},
        {"16", "0", "0", "0", 16, 240, 1, 0, 2},
    };
    QByteArray endMarks;
    for (int c = 1; c <= MaxChColCount; ++c)
        endMarks += QByteArray::number(1200 + (c - 1) * ColDefEntries) + "=*EndOfThisItem*\n";
    CurLanguage = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        writeSettings(QByteArray("[ChInfo]\n1000=") + c.rows + "\n1001=" + c.height + "\n1002=" + c.cols +
                      "\n1101=" + c.width1 + "\n" + endMarks);
        ErrorLogCapture log;
        ReadChInfo();
        EXPECT_EQ(ChRowCount, c.wantRows);
        EXPECT_EQ(ChRowHeight, c.wantHeight);
        EXPECT_EQ(ChColCount, c.wantCols);
        EXPECT_EQ(ChColWidth[1], c.wantWidth1);
        EXPECT_EQ(log.logged().size(), c.logLines) << log.logged().join(u'\n').toStdString();
        for (const QString &line : log.logged())
            EXPECT_TRUE(line.contains(IniFilePath)) << line.toStdString();
    }
}

// Read in the first language, for which the shipped settings hold no layout to yield to.
TEST_F(Layout, EndMarkEndsAColumnAndWithoutAShippedLayoutAMissingOneEndsTheReading)
{
    // Column 1: identifier, count and default but no texts; column 2: no identifier at all;
    // column 3 never ends, so column 4 is not read.
    QByteArray text("[ChInfo]\n1000=16\n1002=4\n");
    text += "1200=Low|High\n1201=2\n1202=1\n1203=*EndOfThisItem*\n";
    text += "1250=*EndOfThisItem*\n";
    for (int r = 0; r <= 50; ++r)
        text += QByteArray::number(1300 + r) + "=v" + QByteArray::number(r) + "\n";
    text += "1350=Off|On\n1351=*EndOfThisItem*\n";
    writeSettings(text);
    CurLanguage = 1;
    ErrorLogCapture log;
    ReadChInfo();
    EXPECT_EQ(ColDefText(1, 0), QStringLiteral("Low|High"));
    EXPECT_EQ(ColDefault(1), 1);
    EXPECT_EQ(OptionText(1, 1), QString()) << "a value without a text shows nothing";
    EXPECT_EQ(ColDefText(2, 0), QString());
    EXPECT_EQ(ColDefText(3, 49), QStringLiteral("v49"));
    EXPECT_EQ(ColDefText(4, 0), QString());
    ASSERT_EQ(log.logged().size(), 1) << log.logged().join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("modChMem->ReadChInfo")) && log.logged()[0].contains(IniFilePath))
        << log.logged()[0].toStdString();
}

TEST_F(Layout, KeysCountFromTheBaseOfTheRunningLanguage)
{
    writeSettings("[ChInfo]\n1000=11\n1002=1\n1200=*EndOfThisItem*\n3000=33\n3002=1\n3200=*EndOfThisItem*\n"
                  "5000=55\n5002=1\n5200=*EndOfThisItem*\n");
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
