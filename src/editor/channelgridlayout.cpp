#include "editor/channelgridlayout.h"

#include "model/channeltable.h"
#include "platform/profilefile.h"
#include "shell/errorlog.h"
#include "shell/settingsfile.h"
#include "shell/settingskeys.h"
#include "shell/shellstate.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace modChMem {

namespace {

const QString Section = QString::fromUtf16(SettingsKeys::ChInfoSection.data(), SettingsKeys::ChInfoSection.size());

static_assert(MaxChRowCount == RadioChannels && MaxChColCount == MaxChannelColumns,
              "the layout is held to the rows of the image and the columns of the channel table");

// Value lengths the layout allows, as read buffers (one more than the longest value).
constexpr int32_t CountBuffer = 5;
constexpr int32_t WidthBuffer = 10;
constexpr int32_t FormatBuffer = 200;
constexpr int32_t EntryBuffer = 100;

// Where the layout's keys are read: the settings file, or a copy of the shipped one standing in
// for it. Each read follows the read convention: the stored value or the default, cut to the
// buffer. `origin` names the settings file in the log, and says when the keys are a shipped copy's.
struct LayoutKeys {
    std::function<QString(int key, const QString &defaultValue, int32_t buffer)> read;
    QString origin;
};

LayoutKeys fromSettingsFile()
{
    return {[](int key, const QString &defaultValue, int32_t buffer) {
                return modMain::ReadIniString(Section, QString::number(key), defaultValue, buffer, IniFilePath);
            },
            IniFilePath};
}

LayoutKeys fromShipped(const QByteArray &shipped)
{
    return {[&shipped](int key, const QString &defaultValue, int32_t buffer) {
                return profilefile::readStringIn(shipped, Section, QString::number(key), defaultValue, buffer);
            },
            QStringLiteral("%1 (the shipped layout)").arg(IniFilePath)};
}

// Every line the layout read logs says which file it is about.
void logLayout(const QString &origin, const QString &why)
{
    modShowErr::ShowErr(QStringLiteral("modChMem->ReadChInfo"), QStringLiteral("%1: %2").arg(origin, why));
}

std::optional<int16_t> sixteenBit(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > INT16_MAX)
        return std::nullopt;
    return int16_t(value);
}

// A number of the layout; text that is no 16-bit number from `least` up takes its default.
int16_t readNumber(const LayoutKeys &keys, int key, int16_t defaultValue, int32_t buffer, int16_t least = 0)
{
    const QString text = keys.read(key, QString::number(defaultValue), buffer);
    if (const auto value = sixteenBit(text); value && *value >= least)
        return *value;
    logLayout(keys.origin, QStringLiteral("[ChInfo] %1 = \"%2\" is no number%3; %4 taken")
                               .arg(QString::number(key), text,
                                    least > 0 ? QStringLiteral(" from %1 up").arg(least) : QString(),
                                    QString::number(defaultValue)));
    return defaultValue;
}

// A count held to what the image or the channel table has.
int16_t heldCount(const LayoutKeys &keys, int key, int16_t count, int low, int high)
{
    const auto held = int16_t(std::clamp<int>(count, low, high));
    if (held != count)
        logLayout(keys.origin, QStringLiteral("[ChInfo] %1 = %2 is out of %3..%4; %5 taken")
                                   .arg(key)
                                   .arg(count)
                                   .arg(low)
                                   .arg(high)
                                   .arg(held));
    return held;
}

// Hands the definitions of column c to keep in order, up to its end mark; false when the column
// has none within ColDefEntries entries.
template <typename Keep>
bool readColumn(const LayoutKeys &keys, int base, int c, Keep keep)
{
    for (int r = 0;; ++r) {
        const QString entry = keys.read(base + 200 + (c - 1) * ColDefEntries + r, QStringLiteral("0"), EntryBuffer);
        if (entry == ItemEndMark)
            return true;
        if (r >= ColDefEntries)
            return false;
        keep(r, entry);
    }
}

QString missingEndMark(int c)
{
    return QStringLiteral("column %1 has no end mark within %2 entries").arg(c).arg(ColDefEntries);
}

// Why the keys give no usable layout: no column count (the section missing, or only that key),
// a column count that is no whole number from 1 to the columns the channel table has, or a
// column whose definitions have no end mark; "" when they give one. Row counts, heights and
// widths decide nothing here: a missing one takes its default and a layout the user edited
// holds.
QString layoutFault(const LayoutKeys &keys, int base)
{
    // Read wider than a count may be, so that a longer value is not judged by its first
    // characters ("00012" would read as 1).
    const QString count = keys.read(base + 2, QString(), EntryBuffer).trimmed();
    if (count.isEmpty())
        return QStringLiteral("[ChInfo] has no column count (key %1)").arg(base + 2);
    const std::optional<int16_t> cols = count.size() < CountBuffer ? sixteenBit(count) : std::nullopt;
    if (!cols || *cols < 1 || *cols > MaxChColCount)
        return QStringLiteral("[ChInfo] %1 = \"%2\" is no column count (a whole number from 1 to %3, at most %4 characters)")
            .arg(QString::number(base + 2), count, QString::number(MaxChColCount), QString::number(CountBuffer - 1));
    for (int c = 1; c <= *cols; ++c) {
        if (!readColumn(keys, base, c, [](int, const QString &) {}))
            return missingEndMark(c);
    }
    return {};
}

// The layout read from keys into the tables, as the settings file would give it.
void readLayout(const LayoutKeys &keys, int base)
{
    ChRowCount = heldCount(keys, base + 0, readNumber(keys, base + 0, DefaultChRowCount, CountBuffer), 1, MaxChRowCount);
    // Rows of no height would hide every channel.
    ChRowHeight = readNumber(keys, base + 1, DefaultChRowHeight, CountBuffer, 1);
    ChColCount = heldCount(keys, base + 2, readNumber(keys, base + 2, DefaultChColCount, CountBuffer), 1, MaxChColCount);
    ChFormatString = keys.read(base + 3, DefaultChFormatString, FormatBuffer);

    for (int k = 0; k <= ChColCount; ++k)
        ChColWidth[size_t(k)] = readNumber(keys, base + 100 + k, DefaultChColWidth, WidthBuffer);

    for (int c = 1; c <= ChColCount; ++c) {
        const bool ended = readColumn(keys, base, c, [c](int r, const QString &entry) { ColDef[size_t(c)][size_t(r)] = entry; });
        if (!ended) {
            logLayout(keys.origin, missingEndMark(c));
            return;
        }
    }
}

void resetLayout()
{
    ChRowCount = DefaultChRowCount;
    ChColCount = DefaultChColCount;
    ChRowHeight = 0;
    ChFormatString.clear();
    ChColWidth.fill(0);
    for (auto &column : ColDef)
        column.fill(QString());
}

} // namespace

int ChInfoKeyBase()
{
    switch (CurLanguage) {
    case 1:
        return 1000;
    case 2:
        return 3000;
    case 3:
        return 5000;
    default:
        CurLanguage = 3;
        return 5000;
    }
}

void ReadChInfo()
{
    resetLayout();
    const int base = ChInfoKeyBase();
    const LayoutKeys settings = fromSettingsFile();
    const QString fault = layoutFault(settings, base);
    if (!fault.isEmpty()) {
        // A settings file without a usable layout (emptied, zeroed, cut short, a column count of
        // no use) would show a grid of columns captioned "0", or without the columns it cannot
        // count, at every start: the whole layout comes from the shipped settings instead, and
        // the file is left as it is.
        for (const QByteArray &shipped : modMain::ShippedSettings()) {
            const LayoutKeys copy = fromShipped(shipped);
            if (layoutFault(copy, base).isEmpty()) {
                logLayout(IniFilePath, QStringLiteral("%1; the shipped channel-grid layout is used").arg(fault));
                readLayout(copy, base);
                return;
            }
        }
    }
    readLayout(settings, base);
}

bool IsFixedColumnId(const QString &id)
{
    static const QStringList fixed{QStringLiteral("RxFre"),  QStringLiteral("TxFre"),
                                   QStringLiteral("OFFSET"), QStringLiteral("CHNAME"),
                                   QStringLiteral("CtcssDcsDec"), QStringLiteral("CtcssDcsEnc")};
    return fixed.contains(id);
}

QStringList OptionListItems(int col)
{
    QString list = ColDefText(col, 0);
    if (IsFixedColumnId(list) || list.isEmpty())
        return {};
    // A leading bar marks a list that also takes typed text; our lists are pick lists.
    if (list.startsWith(QLatin1Char('|')))
        list.remove(0, 1);
    QStringList items = list.split(QLatin1Char('|'));
    for (QString &item : items) {
        const qsizetype semicolon = item.indexOf(QLatin1Char(';'));
        if (item.startsWith(QLatin1Char('#')) && semicolon > 0)
            item = item.mid(semicolon + 1);
    }
    return items;
}

QString OptionText(int col, int32_t value)
{
    if (value < 0 || value > ColDefEntries - 4)
        return {};
    return ColDefText(col, 3 + value);
}

} // namespace modChMem
