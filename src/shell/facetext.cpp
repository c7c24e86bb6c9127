#include "shell/facetext.h"

#include "shell/shellstate.h"

namespace modSoftFace {

namespace {

struct FaceEntry {
    int index;
    const char16_t *text;
};

// English column. Only the entries of the windows built so far are in; the rest of the table
// follows with the remaining windows.
constexpr FaceEntry EnglishText[] = {
    {356, u"RT-36"},
    {371, u"Model Type"},
    {372, u"Frequency"},
    {382, u"Channel Info"},
    {410, u"Model Info"},
    {411, u"Function Para1"},
    {412, u"Function Para2"},
    {420, u"A Group"},
    {421, u"B Group"},
    {422, u"VHF Range"},
    {423, u"UHF Range"},
    {680, u"Model Info"},
    {681, u"Channel Inofrmation"},
};

} // namespace

void LoadFaceText()
{
    if (CurLanguage < 1 || CurLanguage > 3)
        CurLanguage = 3;
    // The Chinese columns are not in yet: every language shows the English column meanwhile.
    for (const FaceEntry &entry : EnglishText)
        FaceText[size_t(entry.index)] = QString::fromUtf16(entry.text);
}

} // namespace modSoftFace
