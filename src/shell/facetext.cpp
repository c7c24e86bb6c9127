#include "shell/facetext.h"

#include "shell/errorlog.h"
#include "shell/shellstate.h"

#include <QFile>
#include <QStringList>
#include <vector>

namespace modSoftFace {

namespace {

// One entry of the built-in table: its number and its text in each language column.
struct FaceRow {
    int index = 0;
    std::array<QString, 3> text; // by language: 1 Simplified, 2 Traditional, 3 English
};

// The table ships inside the program (resources/facetext.txt): number, English, Traditional
// Chinese, Simplified Chinese, tab-separated. It is read straight from the compiled-in copy, so
// no file beside the program can replace it.
std::vector<FaceRow> ParseTable()
{
    std::vector<FaceRow> rows;
    QFile file(QStringLiteral(":/resources/facetext.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        modShowErr::ShowErr(QStringLiteral("modSoftFace->LoadFaceText"), QStringLiteral("the built-in text table is missing"));
        return rows;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool isNumber = false;
        const int index = fields.value(0).toInt(&isNumber);
        if (fields.size() != 4 || !isNumber || index < 0 || index >= FaceTextCount) {
            modShowErr::ShowErr(QStringLiteral("modSoftFace->LoadFaceText"), QStringLiteral("bad table line: ") + line);
            continue;
        }
        rows.push_back({index, {fields[3], fields[2], fields[1]}});
    }
    return rows;
}

const std::vector<FaceRow> &Table()
{
    static const std::vector<FaceRow> rows = ParseTable();
    return rows;
}

} // namespace

void LoadFaceText()
{
    if (CurLanguage < 1 || CurLanguage > 3)
        CurLanguage = 3;
    const size_t column = size_t(CurLanguage - 1);
    for (const FaceRow &row : Table())
        FaceText[size_t(row.index)] = row.text[column];
}

} // namespace modSoftFace
