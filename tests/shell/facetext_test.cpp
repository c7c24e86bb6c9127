#include "shell/facetext.h"
#include "shell/shellstate.h"

#include <gtest/gtest.h>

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
