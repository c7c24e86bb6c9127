/*
 * Moves the two messages and the read/write codes between QStrings and fields of 16-bit character
 * codes, through WideTextBytes and WideTextOf. Save functions write into the image, or into a
 * caller's 16-byte buffer for the new code. Text functions decode and strip trailing spaces. Show
 * functions decode the bytes and pass them to the channel-memory view through ShownText, together
 * with the box's current text and the mode.
 */
#include "model/widetexts.h"

#include "chartable/hanzitable.h"
#include "model/chmemview.h"
#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <algorithm>
#include <span>

namespace modChMem {
namespace {

// Settings box of message 1. Message 2 uses the box after it.
constexpr int MessageBox1 = 2;

const ImageMap::ImageRegion &messageField(int n)
{
    // Any n other than 2 selects message 1.
    return n == 2 ? ImageMap::Message2 : ImageMap::Message1;
}

// A read/write code is blank when nothing but spaces is typed.
bool isBlank(const QString &text)
{
    // An empty text also counts as blank, since all_of over no characters is true.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// newCode chooses which of the view's two code boxes is set. Any exception from reaching the view
// or setting its text is reported under the procedure name instead of propagating.
void showCode(bool newCode, const QString &decoded, ShowMode mode, const char *procedure)
{
    try {
        ChMemView &view = chMemView();
        view.setRdWrCodeText(newCode, ShownText(decoded, view.rdWrCodeText(newCode), mode));
    } catch (...) {
        modShowErr::ShowErr(QString::fromLatin1(procedure), modShowErr::CurrentExceptionText());
    }
}

} // namespace

std::vector<uint8_t> WideTextBytes(const QString &text, int count)
{
    std::vector<uint8_t> bytes;
    // A negative count yields an empty vector.
    bytes.reserve(size_t(std::max(count, 0)) * 2);
    for (int i = 0; i < count; ++i) {
        // Characters beyond count are dropped, and a shorter text is padded with space codes.
        const uint16_t code = i < text.size() ? modGbkHanZi::codeOfCharacter(text.at(i))
                                              : modGbkHanZi::codeOfCharacter(QLatin1Char(' '));
        bytes.push_back(uint8_t(code & 0xFF));
        bytes.push_back(uint8_t(code >> 8));
    }
    return bytes;
}

QString WideTextOf(const uint8_t *field, int chars)
{
    // Reads chars * 2 bytes starting at field.
    return modGbkHanZi::textOfCodeBytes(std::span<const uint8_t>(field, size_t(std::max(chars, 0)) * 2));
}

void MessageToSave(int n, const QString &text, MemoryImage &image)
{
    const std::vector<uint8_t> bytes = WideTextBytes(text, MessageChars);
    // 16 characters give 32 bytes, copied from the start of the message field.
    std::copy(bytes.begin(), bytes.end(), image.begin() + messageField(n).first);
}

QString MessageText(int n, const MemoryImage &image)
{
    return WithoutTrailingSpaces(WideTextOf(image.data() + messageField(n).first, MessageChars));
}

void MessageTextShow(ShowMode mode)
{
    for (int n = 1; n <= 2; ++n) {
        ChMemView &view = chMemView();
        const int box = MessageBox1 + n - 1;
        // The shown message keeps its trailing spaces, unlike MessageText.
        const QString decoded = WideTextOf(IicDat.data() + messageField(n).first, MessageChars);
        view.setSettingsText(box, ShownText(decoded, view.settingsText(box), mode));
    }
}

void RdWrCodeToSave(const QString &text, MemoryImage &image)
{
    const std::vector<uint8_t> bytes = WideTextBytes(text, RdWrCodeChars);
    std::copy(bytes.begin(), bytes.end(), image.begin() + ImageMap::RdWrCode.first);
    // The fill comes after the copy, so for a blank code 0xFF overwrites the space codes just
    // written.
    if (isBlank(text))
        std::fill_n(image.begin() + ImageMap::RdWrCodeBlank.first, ImageMap::RdWrCodeBlank.size, uint8_t(0xFF));
}

QString RdWrCodeText(const MemoryImage &image)
{
    return WithoutTrailingSpaces(WideTextOf(image.data() + ImageMap::RdWrCode.first, RdWrCodeChars));
}

void ShowRdWrCode(ShowMode mode)
{
    showCode(false, WideTextOf(IicDat.data() + ImageMap::RdWrCode.first, RdWrCodeChars), mode,
             "modChMem->ShowRdWrCode");
}

void NewRdWrCodeToSave(const QString &text, std::array<uint8_t, 16> &buffer)
{
    const std::vector<uint8_t> bytes = WideTextBytes(text, RdWrCodeChars);
    std::copy(bytes.begin(), bytes.end(), buffer.begin());
    // When the code is not blank, bytes 12-15 of the buffer keep whatever they held.
    if (isBlank(text))
        buffer.fill(0xFF);
}

QString NewRdWrCodeText(const std::array<uint8_t, 16> &buffer)
{
    return WithoutTrailingSpaces(WideTextOf(buffer.data(), RdWrCodeChars));
}

void ShowNewRdWrCode(ShowMode mode)
{
    showCode(true, WideTextOf(NewRdWrCode.data(), RdWrCodeChars), mode, "modChMem->ShowNewRdWrCode");
}

} // namespace modChMem
