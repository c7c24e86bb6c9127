/*
 * Keeps the firmware catalogue: a fixed list of carried images, plus versions added at run time.
 * InitFlashSoftTbl writes both into the FlashSoftTbl and FlashSoftCode cells. gstrFlashSoft serves
 * an image's HEX lines by model and version, reading a carried image's resource on first use and
 * keeping it. SelectFlashSoft and SelectNewestFlashSoft copy those lines into FlashSoftLines.
 * Added versions reach the table only at the next InitFlashSoftTbl, so AddFlashSoftVersion has to
 * come before it; FillModelList and StoreSelectedModel read and write the window's model choice in
 * the settings file.
 */
#include "factory/firmwarecatalogue.h"

#include "shell/errorlog.h"
#include "shell/settingsfile.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <deque>

namespace modFlashSoft {

namespace {

// Every catalogued image, a model's versions oldest first. The lines are compiled into the
// program as a resource; the code text is the image's identity record as ten digits.
struct CataloguedVersion {
    int32_t model;
    const char *modelName;
    int32_t version;
    const char *codeText;
    const char *resource;
};

constexpr CataloguedVersion CataloguedVersions[] = {
    {131, "QN52", 10, "10950F6883", ":/resources/firmware_131_10.hex"},
};

// A radio that reports this identity runs a firmware the catalogue knows how to replace.
constexpr std::array<uint8_t, 5> CataloguedRadioId{0x12, 0x3C, 0x1B, 0x68, 0x83};

// The key is unique per pair because versions stay within 0-30: model 131 with version 10 gives
// 13110.
constexpr int32_t ImageKey(int32_t model, int32_t version) { return model * 100 + version; }

// A version added beside the carried ones, with its lines.
struct AddedVersion {
    int32_t model;
    QString modelName;
    int32_t version;
    QString codeText;
    QStringList lines;
};

// A deque, so the lines handed out by gstrFlashSoft stay where they are when more are added.
std::deque<AddedVersion> &addedVersions()
{
    static std::deque<AddedVersion> added;
    return added;
}

} // namespace

void InitFlashSoftTbl()
{
    // A model's versions take its columns in the order they are listed, oldest first.
    std::array<int32_t, ModelCount> nextColumn;
    // One counter per model code 100-132, indexed by model - FirstModelCode, so a model's first
    // listed version lands in column 2 and its next in column 3.
    nextColumn.fill(FirstVersionColumn);
    auto put = [&](int32_t model, const QString &name, int32_t version, const QString &codeText) {
        int32_t &column = nextColumn[static_cast<size_t>(model - FirstModelCode)];
        // The name and code cells are rewritten for every version of a model, so if names differ
        // the last listed one stays.
        FlashSoftTbl.Set(model, NameColumn, name);
        FlashSoftTbl.Set(model, CodeColumn, QString::number(model));
        FlashSoftTbl.Set(model, column, QString::number(version));
        FlashSoftCode.Set(model, column, codeText);
        ++column;
    };
    // Carried entries go first, so added versions take the columns after them and count as newer
    // for NewestVersionColumn.
    for (const CataloguedVersion &entry : CataloguedVersions)
        put(entry.model, QString::fromUtf8(entry.modelName), entry.version, QString::fromLatin1(entry.codeText));
    for (const AddedVersion &entry : addedVersions())
        put(entry.model, entry.modelName, entry.version, entry.codeText);
    FlashSoftId = CataloguedRadioId;
    FlashSoftTblFilled = true;
}

const QStringList &gstrFlashSoft(int32_t model, int32_t version)
{
    static const QStringList none;
    // Read once and kept for the run, as the image never changes.
    static QHash<int32_t, QStringList> loaded;

    // Added versions are searched first and returned straight from the deque; AddFlashSoftVersion
    // refuses a pair that is already carried, so none of them hides a carried image.
    for (const AddedVersion &entry : addedVersions())
        if (entry.model == model && entry.version == version)
            return entry.lines;
    const auto known = loaded.constFind(ImageKey(model, version));
    if (known != loaded.constEnd())
        return *known;
    for (const CataloguedVersion &entry : CataloguedVersions) {
        if (entry.model != model || entry.version != version)
            continue;
        QFile file(QString::fromLatin1(entry.resource));
        // An unreadable resource is logged and gives the shared empty list, and nothing is cached,
        // so the next call for this pair tries the resource again.
        if (!file.open(QIODevice::ReadOnly)) {
            modShowErr::ShowErr(QStringLiteral("modFlashSoft->gstrFlashSoft"),
                                QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
            return none;
        }
        QStringList lines = HexTextLines(file.readAll());
        // Splitting text that ends in a line break leaves an empty last item; trailing empties are
        // dropped so the list ends at the file's last real line.
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        // Cached under ImageKey, so later calls for this pair skip the resource.
        return *loaded.insert(ImageKey(model, version), lines);
    }
    return none;
}

void SelectFlashSoft(int32_t model, int32_t version)
{
    FlashSoftLines = gstrFlashSoft(model, version);
}

std::optional<int32_t> NewestVersionColumn(int32_t model)
{
    int32_t column = FirstVersionColumn;
    // Scans columns 2-30 up to the first empty cell: with versions in columns 2 and 3 it stops at
    // 4 and gives 3; with every column filled it reaches 31 and gives 30.
    while (column <= LastVersionColumn && !FlashSoftTbl(model, column).isEmpty())
        ++column;
    if (column == FirstVersionColumn)
        return std::nullopt;
    return column - 1;
}

std::optional<int32_t> SelectNewestFlashSoft(int32_t model)
{
    const std::optional<int32_t> column = NewestVersionColumn(model);
    if (!column)
        return std::nullopt;
    bool isNumber = false;
    const int32_t version = FlashSoftTbl(model, *column).toInt(&isNumber);
    // A cell that is not a whole number selects nothing and leaves FlashSoftLines as it was.
    if (!isNumber)
        return std::nullopt;
    SelectFlashSoft(model, version);
    return version;
}

std::optional<QString> SoftIdCodeText(const QStringList &lines, qsizetype searchLines)
{
    static const QString identityLine = QStringLiteral(":101C2000");
    const qsizetype searched = std::min(lines.size(), searchLines);
    for (qsizetype i = 0; i < searched; ++i) {
        const QString line = lines[i].trimmed();
        // Skips the nine characters of the marker; mid gives fewer than ten characters when the
        // line is shorter.
        if (line.startsWith(identityLine))
            return line.mid(identityLine.size(), 10);
    }
    return std::nullopt;
}

bool AddFlashSoftVersion(int32_t model, const QString &modelName, int32_t version, const QStringList &lines)
{
    // Contains with NameColumn only tests that the model lies in 100-132.
    if (!CatalogueTable::Contains(model, NameColumn) || version < 0 || version > LastVersionNumber)
        return false;
    int32_t versions = 0;
    for (const CataloguedVersion &entry : CataloguedVersions) {
        if (entry.model == model && entry.version == version)
            return false;
        versions += entry.model == model;
    }
    for (const AddedVersion &entry : addedVersions()) {
        if (entry.model == model && entry.version == version)
            return false;
        versions += entry.model == model;
    }
    // Every version needs a column of its own.
    if (versions > LastVersionColumn - FirstVersionColumn)
        return false;
    // Lines without an identity line give the version an empty code text.
    addedVersions().push_back({model, modelName, version, SoftIdCodeText(lines).value_or(QString()), lines});
    return true;
}

void RemoveAddedFlashSoftVersions()
{
    addedVersions().clear();
}

ModelList FillModelList()
{
    ModelList list;
    // Items 0-99 fill the places below the first model code, so an item's index equals its model
    // code.
    for (int32_t i = 0; i < FirstModelCode; ++i)
        list.items.append(QString::number(i) + QStringLiteral("--未分配"));
    for (int32_t model = FirstModelCode; model <= LastModelCode; ++model)
        list.items.append(FlashSoftTbl(model, NameColumn));
    const std::optional<int32_t> stored = modMain::GetIniInt(SettingsKeys::ModelSelect);
    // A stored value outside 0-132, the list's indexes, leaves nothing selected.
    if (stored && *stored >= 0 && *stored < list.items.size())
        list.selected = *stored;
    return list;
}

void StoreSelectedModel(int32_t model)
{
    modMain::WriteIni(SettingsKeys::ModelSelect, QString::number(model));
}

} // namespace modFlashSoft

QStringList HexTextLines(const QByteArray &text)
{
    // "\r\n" is tried before the lone "\r", so a CRLF ending splits once instead of leaving an
    // empty line between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return QString::fromLatin1(text).split(lineEnd);
}
