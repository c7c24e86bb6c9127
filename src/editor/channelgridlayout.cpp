#include "editor/channelgridlayout.h"

#include "model/channeltable.h"
#include "shell/errorlog.h"
#include "shell/settingsfile.h"
#include "shell/settingskeys.h"
#include "shell/shellstate.h"

#include <algorithm>
#include <optional>

namespace modChMem {

namespace {

const QString Section = QString::fromUtf16(SettingsKeys::ChInfoSection.data(), SettingsKeys::ChInfoSection.size());

// Value lengths the layout allows, as read buffers (one more than the longest value).
constexpr int32_t CountBuffer = 5;
constexpr int32_t WidthBuffer = 10;
constexpr int32_t FormatBuffer = 200;
constexpr int32_t EntryBuffer = 100;

QString readKey(int key, const QString &defaultValue, int32_t buffer)
{
    return modMain::ReadIniString(Section, QString::number(key), defaultValue, buffer, IniFilePath);
}

std::optional<int16_t> sixteenBit(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > INT16_MAX)
        return std::nullopt;
    return int16_t(value);
}

// A number of the layout; one that is none takes its default, and the log names the key.
int16_t readNumber(int key, int16_t defaultValue, int32_t buffer)
{
    const QString text = readKey(key, QString::number(defaultValue), buffer);
    if (const auto value = sixteenBit(text))
        return *value;
    modShowErr::ShowErr(QStringLiteral("modChMem->ReadChInfo"),
                        QStringLiteral("[ChInfo] %1 = \"%2\" is no number; %3 taken").arg(key).arg(text).arg(defaultValue));
    return defaultValue;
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

    const int16_t rows = readNumber(base + 0, DefaultChRowCount, CountBuffer);
    ChRowCount = int16_t(std::clamp<int>(rows, 1, MaxChRowCount));
    ChRowHeight = readNumber(base + 1, DefaultChRowHeight, CountBuffer);
    const int16_t cols = readNumber(base + 2, DefaultChColCount, CountBuffer);
    ChColCount = int16_t(std::clamp<int>(cols, 1, MaxChColCount));
    ChFormatString = readKey(base + 3, DefaultChFormatString, FormatBuffer);

    for (int k = 0; k <= ChColCount; ++k)
        ChColWidth[size_t(k)] = readNumber(base + 100 + k, DefaultChColWidth, WidthBuffer);

    for (int c = 1; c <= ChColCount; ++c) {
        for (int r = 0;; ++r) {
            const QString entry = readKey(base + 200 + (c - 1) * ColDefEntries + r, QStringLiteral("0"), EntryBuffer);
            if (entry == ItemEndMark)
                break;
            if (r >= ColDefEntries) {
                modShowErr::ShowErr(QStringLiteral("modChMem->ReadChInfo"),
                                    QStringLiteral("column %1 has no end mark within %2 entries").arg(c).arg(ColDefEntries));
                return;
            }
            ColDef[size_t(c)][size_t(r)] = entry;
        }
    }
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
