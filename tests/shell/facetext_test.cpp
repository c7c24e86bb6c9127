/*
 * Checks LoadFaceText, which fills the shared FaceText table from the built-in tab-separated
 * resource according to CurLanguage, and checks that resource itself. Each test sets CurLanguage
 * and loads again, because both are globals that other tests change. Language 3 reads as English,
 * 2 as the traditional Chinese column and 1 as the simplified one. Each resource row holds an
 * index and three texts, with English in the second field.
 */
#include "shell/facetext.h"
#include "shell/shellstate.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

using modSoftFace::FaceText;
using modSoftFace::LoadFaceText;

namespace {

TEST(FaceText, FillsTheRunningLanguageAfterBringingItIntoRange)
{
    // Whether it starts from 0, 4 or 3, CurLanguage must end at 3 with English loaded.
    for (const int16_t language : {int16_t(0), int16_t(4), int16_t(3)}) {
        CurLanguage = language;
        LoadFaceText();
        EXPECT_EQ(CurLanguage, 3) << "from " << language;
        EXPECT_EQ(FaceText[356], QStringLiteral("RT-36"));
        EXPECT_EQ(FaceText[382], QStringLiteral("Channel Info"));
        EXPECT_EQ(FaceText[681], QStringLiteral("Channel Inofrmation")) << "texts are kept as stored";
    }
}

TEST(FaceText, EnglishEntriesAreKeptExactlyAsStored)
{
    CurLanguage = 3;
    LoadFaceText();
    const struct {
        int index;
        const char16_t *text;
    } cases[] = {
        {0, u"New"},
        {16, u"RT-36 V1.0"},
        {24, u"S&ave As"},
        {57, u"Traditional Chinese"},
        {58, u"Lock Face(&D)"},
        {70, u"Notice"},
        {89, u"Frequency range is not right\uFF0Ccontinue?"},
        {105, u"Printing\uFF0CPlease wait..."},
        {162, u"MCU Ver\uFF1A"},
        {176, u"Rx\uFF1ACommunication failed! Receive Data Error!"},
        {208, u"Model   Type:"},
        {209, u"Crystal  Fre:"},
        {718, u"A Grp "},
        {816, u"6--Emergency Alarm "},
        {828, u"18--1750Hz"},
        {885, u"Volume Mode 2"},
    };
    // Full-width commas and colons, doubled spaces and trailing spaces must all come through
    // unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(FaceText[size_t(c.index)], QString::fromUtf16(c.text)) << c.index;
    EXPECT_EQ(FaceText[72], FaceText[74]) << "the same question in English";
    EXPECT_EQ(FaceText[84], FaceText[86]);
    // English leaves these empty; 402, 829 and 841 still get text in both Chinese columns.
    for (const int index : {9, 15, 402, 829, 841, 886, 899})
        EXPECT_TRUE(FaceText[size_t(index)].isEmpty()) << index;
}

// Every number 0-899 but 136-139 and 357-359 has exactly one line of four fields; nothing else.
TEST(FaceText, TheBuiltInTableAssignsEveryEntryButTheSevenGaps)
{
    QFile file(QStringLiteral(":/resources/facetext.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<int, QStringList> rows;
    // A trailing newline leaves a last empty piece, which is skipped like blank lines and '#'
    // comment lines.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        bool isNumber = false;
        const int index = fields[0].toInt(&isNumber);
        ASSERT_TRUE(isNumber) << line.toStdString();
        // emplace refuses an index that is already present, so a duplicate row fails here.
        EXPECT_TRUE(rows.emplace(index, fields).second) << "twice: " << index;
    }
    for (int index = 0; index < 900; ++index) {
        const bool gap = (index >= 136 && index <= 139) || (index >= 357 && index <= 359);
        EXPECT_EQ(rows.count(index), gap ? 0u : 1u) << index;
    }
    // The 900 numbers less the 7 gaps give 893, so no row may lie outside 0-899.
    EXPECT_EQ(rows.size(), 893u);
}

TEST(FaceText, TheChineseColumnsHoldTheQuotedRows)
{
    const struct {
        int index;
        const char16_t *traditional;
        const char16_t *simplified;
    } rows[] = {
        {0, u"新建", u"新建"},
        {3, u"讀頻", u"读频"},
        {20, u"文件(&F)", u"文件(&F)"},
        {35, u"English(&E)", u"English(&E)"},
        {68, u"Language has changed, you need to restart the software.",
         u"Language has changed, you need to restart the software."},
        {70, u"提示", u"提示"},
        {94, u"就緒", u"就绪"},
        {116, u"通道介面已鎖定", u"信道界面已锁定"},
        {285, u"0--無", u"0--无"},
        {292, u"7--240度+頻率", u"7--240度+频率"},
        {402, u"級", u"级"},
        {829, u"19--", u"19--"},
        {841, u"31--", u"31--"},
    };
    for (const int16_t language : {int16_t(2), int16_t(1)}) {
        CurLanguage = language;
        LoadFaceText();
        for (const auto &row : rows)
            EXPECT_EQ(FaceText[size_t(row.index)], QString::fromUtf16(language == 2 ? row.traditional : row.simplified))
                << "language " << language << ", entry " << row.index;
        EXPECT_NE(FaceText[72], FaceText[74]) << "a new model and a new file clear the channels for different reasons";
        EXPECT_NE(FaceText[84], FaceText[86]);
        // 900 lies past the file's last number and must still read as empty.
        for (const int index : {136, 357, 886, 900})
            EXPECT_TRUE(FaceText[size_t(index)].isEmpty()) << index;
    }
    // Every assigned entry is written, so going back to English leaves no Chinese behind.
    CurLanguage = 3;
    LoadFaceText();
    const auto english = FaceText;
    CurLanguage = 1;
    LoadFaceText();
    CurLanguage = 3;
    LoadFaceText();
    EXPECT_EQ(FaceText, english);
}

// The Chinese columns translate exactly the entries English fills (and 402, 829-841 besides), and
// put a caption's access key in brackets at its end, with English's letter.
TEST(FaceText, TheChineseColumnsFollowTheEnglishOne)
{
    QFile file(QStringLiteral(":/resources/facetext.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 4);
        const int index = f[0].toInt();
        const bool exception = index == 402 || (index >= 829 && index <= 841);
        for (int column : {2, 3}) {
            // A Chinese text must be empty exactly when the English one is, except that the
            // exception entries must have one: 829 has empty English yet must have Chinese text,
            // as its "19--" row shows.
            EXPECT_EQ(f[column].isEmpty(), f[1].isEmpty() && !exception) << index;
            const qsizetype key = f[1].indexOf(QLatin1Char('&'));
            // The letter after English's first '&' is upper-cased, so for "S&ave As" at 24 each
            // Chinese column must end with "(&A)". A '&' as the last character names no key and is
            // skipped.
            if (key >= 0 && key + 1 < f[1].size()) {
                EXPECT_TRUE(f[column].endsWith(QStringLiteral("(&%1)").arg(f[1][key + 1].toUpper()))) << index;
            }
        }
    }
}

TEST(FaceText, EntriesNoLanguageAssignsStayEmpty)
{
    CurLanguage = 3;
    LoadFaceText();
    const auto before = FaceText;
    // A second load in the same language must change nothing, and 1000, past every row, stays
    // empty.
    LoadFaceText();
    EXPECT_EQ(FaceText, before);
    for (const int index : {136, 357, 900, 1000})
        EXPECT_TRUE(FaceText[size_t(index)].isEmpty()) << index;
}

} // namespace
