#pragma once
// Units the windows were designed in: colour numbers stored as 0x00BBGGRR (the settings file
// keeps colours that way) and lengths in twips (1440 per inch).
#include <QColor>
#include <cstdint>

class QWidget;

inline QColor colorFromNumber(uint32_t number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

inline uint32_t colorNumber(const QColor &colour)
{
    return uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) | (uint32_t(colour.blue()) << 16);
}

constexpr uint32_t rgbNumber(int red, int green, int blue)
{
    return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16);
}

// Pixels for a length in twips at the widget's logical resolution (15 twips a pixel at 96 dpi).
int twipsToPixels(const QWidget *widget, int twips);
