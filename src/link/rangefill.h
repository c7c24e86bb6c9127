#pragma once
// The range fill: one byte value into an address range of the flash image or one of the two RAM
// images. How the value and address texts are read, how a range is kept inside its image, and
// which range a change of image proposes. The dialog (frmPartFill) holds the controls.
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace modPartFill {

enum class FillImage { Flash = 0, InRam = 1, ExtRam = 2 };

// The last address of each image (all start at 0).
constexpr int32_t ImageLastAddress(FillImage image)
{
    switch (image) {
    case FillImage::InRam:
        return 0xFF;
    case FillImage::ExtRam:
        return 0xAFF;
    case FillImage::Flash:
        break;
    }
    return 0xFFFF;
}

// The range the dialog shows: the data pages to the end of the flash image at start and after
// every load of the engineering window; kept across the dialog's closing.
inline constexpr int32_t DefaultFillStart = 0xC800;
inline constexpr int32_t DefaultFillEnd = 0xFFFF;
inline int32_t FillStartAddr = DefaultFillStart;
inline int32_t FillEndAddr = DefaultFillEnd;

// How the value text is read: hexadecimal, decimal, binary (the list's items in order).
enum class ValueReading { Hex = 0, Decimal = 1, Binary = 2 };

// The byte to store: hexadecimal and binary texts skip what is no digit of their base ("1G" is
// 1); a decimal text is rounded, halves to the even neighbour. Above 255 stores 255. Nothing
// when no reading is chosen, or a decimal text is no number or negative.
std::optional<uint8_t> FillValue(const QString &text, std::optional<ValueReading> reading);

// An address text: hexadecimal digits only (blanks around them allowed), values beyond the
// 32-bit range held at its top. Nothing for an empty text or one with any other character.
std::optional<int32_t> FillAddress(const QString &text);

// An address as the dialog shows it: upper-case hexadecimal, at least four digits.
QString FillAddressText(int32_t address);

struct FillRange {
    int32_t first;
    int32_t last;
};

// The part of first..last that lies in the image: an end past it stops at its last address;
// nothing when the start lies past it or after the end.
std::optional<FillRange> RangeInImage(FillImage image, int32_t first, int32_t last);

// Stores `value` into image[first..last] of a range that RangeInImage gave for that image.
void FillBytes(std::span<uint8_t> image, const FillRange &range, uint8_t value);

// Choosing an image: the address texts to put in place of ones that do not suit it (nothing
// where the present one does), and the grid tab that shows the image.
struct ImageChoice {
    std::optional<QString> startText;
    std::optional<QString> endText;
    int gridTab;
};
ImageChoice ChooseImage(FillImage image, int32_t start, int32_t end);

} // namespace modPartFill
