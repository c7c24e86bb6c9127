/*
 * Converts entries of the two-tone list in the memory image to and from the grid's cell texts. A
 * load reads an entry through shownTone and shownDuration, and those write repaired time or
 * interval bytes back into the image. A store parses the cells with tenthsOf, clamps or defaults
 * them in storeTone and storeDuration, writes the bytes and rewrites the cells to what was stored.
 * Both do nothing for a row that has no entry in ImageMap::TwoToneList.
 */
#include "model/twotonelist.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace modTwoTone {
namespace {

// Indexes into TwoToneCells, in the order of grid cells 1-5.
enum Cell { ToneA, TimeA, ToneB, TimeB, Interval };

// Loads show tones from 2885 to 31060 (0.1 Hz), a wider range than the 3500 to 30000 a store
// keeps.
constexpr int LowestShownTone = 2885;
constexpr int HighestShownTone = 31060;
constexpr int LowestTone = 3500;
constexpr int HighestTone = 30000;
// Time bytes above 100 (10.0 s) load as 10 (1.0 s). Interval bytes above 20 (2.0 s) load as 5.
constexpr uint8_t LongestTime = 100;
constexpr uint8_t RepairedTime = 10;
constexpr uint8_t LongestInterval = 20;
constexpr uint8_t RepairedInterval = 5;

// Formats tenths as whole.tenth, so 15000 gives "1500.0". Every caller here passes a non-negative
// value.
QString tenthsText(int tenths)
{
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

// The value × 10 rounded to the nearest integer, halves to even; none for a text that is no
// number or whose tenths do not fit 32 bits.
std::optional<int32_t> tenthsOf(const QString &text)
{
    bool numeric = false;
    // The C locale reads a decimal point whatever the user's locale is, and trimming lets
    // surrounding spaces pass.
    const double value = QLocale::c().toDouble(text.trimmed(), &numeric);
    if (!numeric)
        return std::nullopt;
    // For example, "12.25" gives 122.5, which rounds to 122.
    const double tenths = std::nearbyint(value * 10.0);
    // Keeps the int32_t cast in range and rejects non-finite values.
    if (!std::isfinite(tenths) || tenths < std::numeric_limits<int32_t>::min() ||
        tenths > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(tenths);
}

void storeTone(QString &cell, uint8_t *bytes)
{
    // An empty tone writes 0xFFFF, which a later load shows as empty because it is above
    // HighestShownTone.
    if (cell.isEmpty()) {
        bytes[0] = bytes[1] = 0xFF;
        return;
    }
    int32_t tenths = 0;
    if (const std::optional<int32_t> typed = tenthsOf(cell)) {
        tenths = *typed;
    } else {
        cell = QStringLiteral("1500.0");
        tenths = 15000;
    }
    // For example, "100" gives 1000 tenths, which is clamped to 3500 with the cell text "350",
    // written without a decimal.
    if (tenths < LowestTone) {
        tenths = LowestTone;
        cell = QStringLiteral("350");
    } else if (tenths > HighestTone) {
        tenths = HighestTone;
        cell = QStringLiteral("3000");
    }
    // Low byte first: 15000 (0x3A98) stores 0x98 and then 0x3A.
    bytes[0] = uint8_t(tenths & 0xFF);
    bytes[1] = uint8_t(tenths >> 8);
}

// A time or interval from its pick list; a text the list cannot hold is taken as the default.
uint8_t storeDuration(QString &cell)
{
    // An empty cell takes the default, which then parses to 3.
    if (cell.isEmpty())
        cell = QStringLiteral("0.3");
    const std::optional<int32_t> tenths = tenthsOf(cell);
    // Any value from 0 to 255 is stored. A typed 20.0 stores 200, and the next load repairs it to
    // 1.0.
    if (!tenths || *tenths < 0 || *tenths > 255) {
        cell = QStringLiteral("0.3");
        return 3;
    }
    return uint8_t(*tenths);
}

QString shownTone(const uint8_t *bytes)
{
    // Assembles the little-endian word written by storeTone.
    const int tone = bytes[0] | bytes[1] << 8;
    return tone >= LowestShownTone && tone <= HighestShownTone ? tenthsText(tone) : QString();
}

// The byte is taken by reference so the repair lands in the image itself.
QString shownDuration(uint8_t &byte, uint8_t longest, uint8_t repaired)
{
    if (byte > longest)
        byte = repaired;
    return tenthsText(byte);
}

} // namespace

void InitTwoToneHead()
{
    // One row per language, each with six '|'-separated captions and six widths, the first for the
    // row-number column.
    gridheads::FillHeadTable(TwoToneHead, {{
                                              {u"序号|A音频率|A音时间|B音频率|B音时间|间隔时间", {600, 1400, 1250, 1400, 1250, 1300}},
                                              {u"序號|A音頻率|A音時間|B音頻率|B音時間|間隔時間", {600, 1400, 1250, 1400, 1250, 1300}},
                                              {u"No.|A Fre|A Time|B Fre|B Time|Interval", {600, 1400, 1250, 1400, 1250, 1300}},
                                          }});
}

QStringList TwoToneTimeItems()
{
    QStringList items;
    // j + 3 runs from 3 to 97, giving 0.3 to 9.7, and then 10.0 is added. There are 96 items, and
    // 9.8 and 9.9 are absent.
    for (int j = 0; j <= 94; ++j)
        items << tenthsText(j + 3);
    items << QStringLiteral("10.0");
    return items;
}

QStringList TwoToneIntervalItems()
{
    QStringList items;
    // 0.0 to 1.9 and then 2.0, 21 items.
    for (int k = 0; k <= 19; ++k)
        items << tenthsText(k);
    items << QStringLiteral("2.0");
    return items;
}

TwoToneCells TwoToneRowLoad(int r, MemoryImage &image)
{
    TwoToneCells cells;
    if (!ImageMap::TwoToneList.hasEntry(r))
        return cells;
    uint8_t *a = image.data() + ImageMap::TwoToneList.entry(r);
    // Byte 7 holds the in-use mark.
    if (a[7] != InUseMark)
        return cells;
    cells[ToneA] = shownTone(a);
    cells[ToneB] = shownTone(a + 3);
    // A time shows only beside its shown tone, and the interval only when both tones show. A field
    // that is not shown is never repaired.
    if (!cells[ToneA].isEmpty())
        cells[TimeA] = shownDuration(a[2], LongestTime, RepairedTime);
    if (!cells[ToneB].isEmpty())
        cells[TimeB] = shownDuration(a[5], LongestTime, RepairedTime);
    if (!cells[ToneA].isEmpty() && !cells[ToneB].isEmpty())
        cells[Interval] = shownDuration(a[6], LongestInterval, RepairedInterval);
    return cells;
}

void TwoToneRowStore(int r, TwoToneCells &cells, MemoryImage &image)
{
    if (!ImageMap::TwoToneList.hasEntry(r))
        return;
    uint8_t *a = image.data() + ImageMap::TwoToneList.entry(r);
    // Tone A occupies bytes 0-1 and tone B bytes 3-4.
    storeTone(cells[ToneA], a);
    storeTone(cells[ToneB], a + 3);
    // Pairs each tone with its time cell and time byte offset (2 or 5). The time of a missing tone
    // is emptied and stored as 0xFF.
    for (const auto &[tone, time, byte] : {std::tuple{ToneA, TimeA, 2}, std::tuple{ToneB, TimeB, 5}}) {
        if (cells[tone].isEmpty()) {
            cells[time].clear();
            a[byte] = 0xFF;
        } else {
            a[byte] = storeDuration(cells[time]);
        }
    }
    const bool hasA = !cells[ToneA].isEmpty();
    const bool hasB = !cells[ToneB].isEmpty();
    // Either tone alone marks the entry as in use.
    if (hasA || hasB) {
        a[7] = InUseMark;
        if (hasA && hasB) {
            a[6] = storeDuration(cells[Interval]);
        } else {
            cells[Interval].clear();
            a[6] = 0xFF;
        }
    } else {
        // The interval byte of an unused entry is left as it was.
        a[7] = 0xFF;
        cells[Interval].clear();
    }
}

} // namespace modTwoTone
