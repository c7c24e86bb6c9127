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
    for (const auto &c : cases)
        EXPECT_EQ(FaceText[size_t(c.index)], QString::fromUtf16(c.text)) << c.index;
    EXPECT_EQ(FaceText[72], FaceText[74]) << "the same question in English";
    EXPECT_EQ(FaceText[84], FaceText[86]);
    for (const int index : {9, 15, 402, 829, 841, 886, 899})
        EXPECT_TRUE(FaceText[size_t(index)].isEmpty()) << index;
}

// Every number 0-899 but 136-139 and 357-359 has exactly one line of four fields; nothing else.
TEST(FaceText, TheBuiltInTableAssignsEveryEntryButTheSevenGaps)
{
    QFile file(QStringLiteral(":/resources/facetext.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<int, QStringList> rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        bool isNumber = false;
        const int index = fields[0].toInt(&isNumber);
        ASSERT_TRUE(isNumber) << line.toStdString();
        EXPECT_TRUE(rows.emplace(index, fields).second) << "twice: " << index;
    }
    for (int index = 0; index < 900; ++index) {
        const bool gap = (index >= 136 && index <= 139) || (index >= 357 && index <= 359);
        EXPECT_EQ(rows.count(index), gap ? 0u : 1u) << index;
    }
    EXPECT_EQ(rows.size(), 893u);
}

TEST(FaceText, EntriesNoLanguageAssignsStayEmpty)
{
    CurLanguage = 3;
    LoadFaceText();
    const auto before = FaceText;
    LoadFaceText();
    EXPECT_EQ(FaceText, before);
    for (const int index : {136, 357, 900, 1000})
        EXPECT_TRUE(FaceText[size_t(index)].isEmpty()) << index;
}

} // namespace
