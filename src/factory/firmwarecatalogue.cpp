#include "factory/firmwarecatalogue.h"

#include "shell/errorlog.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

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

constexpr int32_t ImageKey(int32_t model, int32_t version) { return model * 100 + version; }

} // namespace

void InitFlashSoftTbl()
{
    for (const CataloguedVersion &entry : CataloguedVersions) {
        FlashSoftTbl.Set(entry.model, NameColumn, QString::fromUtf8(entry.modelName));
        FlashSoftTbl.Set(entry.model, CodeColumn, QString::number(entry.model));
        int32_t column = FirstVersionColumn;
        for (const CataloguedVersion &earlier : CataloguedVersions) {
            if (&earlier == &entry)
                break;
            column += earlier.model == entry.model;
        }
        FlashSoftTbl.Set(entry.model, column, QString::number(entry.version));
        FlashSoftCode.Set(entry.model, column, QString::fromLatin1(entry.codeText));
    }
    FlashSoftId = CataloguedRadioId;
    FlashSoftTblFilled = true;
}

const QStringList &gstrFlashSoft(int32_t model, int32_t version)
{
    static const QStringList none;
    // Read once and kept for the run, as the image never changes.
    static QHash<int32_t, QStringList> loaded;

    const auto known = loaded.constFind(ImageKey(model, version));
    if (known != loaded.constEnd())
        return *known;
    for (const CataloguedVersion &entry : CataloguedVersions) {
        if (entry.model != model || entry.version != version)
            continue;
        QFile file(QString::fromLatin1(entry.resource));
        if (!file.open(QIODevice::ReadOnly)) {
            modShowErr::ShowErr(QStringLiteral("modFlashSoft->gstrFlashSoft"),
                                QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
            return none;
        }
        QStringList lines = HexTextLines(file.readAll());
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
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
    if (!isNumber)
        return std::nullopt;
    SelectFlashSoft(model, version);
    return version;
}

std::optional<QString> SoftIdCodeText(const QStringList &lines)
{
    static const QString identityLine = QStringLiteral(":101C2000");
    const qsizetype searched = std::min<qsizetype>(lines.size(), IdentitySearchLines);
    for (qsizetype i = 0; i < searched; ++i)
        if (lines[i].startsWith(identityLine))
            return lines[i].mid(identityLine.size(), 10);
    return std::nullopt;
}

} // namespace modFlashSoft

QStringList HexTextLines(const QByteArray &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return QString::fromLatin1(text).split(lineEnd);
}
