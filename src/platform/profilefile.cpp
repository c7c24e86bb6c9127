#include "platform/profilefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <vector>

namespace profilefile {
namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// One line of the file as byte offsets: content is [begin, contentEnd), the line end (LF or
// CR LF, none on a last line without one) runs up to end.
struct Line {
    qsizetype begin = 0;
    qsizetype contentEnd = 0;
    qsizetype end = 0;
};

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed
    qsizetype valueStart = 0; // byte offset where the stored value (with its leading blanks) begins
};

// UTF-8 to text, keeping a U+FEFF at the start of a line or name as the character it is (the
// file's own byte-order mark is skipped before lines are split); bad bytes become U+FFFD.
QString decodeUtf8(const char *bytes, qsizetype size)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes, size));
}

std::vector<Line> splitLines(const QByteArray &contents)
{
    std::vector<Line> lines;
    qsizetype pos = contents.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    while (pos < contents.size()) {
        Line line;
        line.begin = pos;
        const qsizetype newline = contents.indexOf('\n', pos);
        if (newline < 0) {
            line.contentEnd = line.end = contents.size();
        } else {
            line.contentEnd = (newline > pos && contents[newline - 1] == '\r') ? newline - 1 : newline;
            line.end = newline + 1;
        }
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

ParsedLine parseLine(const QByteArray &contents, const Line &line)
{
    ParsedLine parsed;
    const QString text = decodeUtf8(contents.constData() + line.begin, line.contentEnd - line.begin);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return parsed;
    if (trimmed.startsWith(u';')) {
        parsed.kind = LineKind::Comment;
        return parsed;
    }
    if (trimmed.startsWith(u'[')) {
        parsed.kind = LineKind::Section;
        const qsizetype close = trimmed.indexOf(u']');
        parsed.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return parsed;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0) {
        parsed.kind = LineKind::Other;
        return parsed;
    }
    parsed.kind = LineKind::Key;
    parsed.name = text.left(equals).trimmed();
    parsed.value = text.mid(equals + 1).trimmed();
    // "=" is a single byte in UTF-8 and never part of a longer sequence, so the first "=" byte
    // is the first "=" character. Blanks after it stay with the key part when the value changes.
    qsizetype start = contents.indexOf('=', line.begin) + 1;
    while (start < line.contentEnd && (contents[start] == ' ' || contents[start] == '\t'))
        ++start;
    parsed.valueStart = start;
    return parsed;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where section/key stands in the file: the first section of that name, and the first key of
// that name inside it. Later sections of the same name are never looked at, by reads or writes.
struct Location {
    std::vector<Line> lines;
    std::optional<size_t> sectionLine;
    std::optional<size_t> keyLine;
    size_t lastKeyLine = 0; // last key line of the section, or its header when it has none
    ParsedLine key;
};

Location locate(const QByteArray &contents, const QString &section, const QString &key)
{
    Location at;
    at.lines = splitLines(contents);
    for (size_t i = 0; i < at.lines.size(); ++i) {
        ParsedLine parsed = parseLine(contents, at.lines[i]);
        if (parsed.kind == LineKind::Section) {
            if (at.sectionLine)
                break;
            if (sameName(parsed.name, section)) {
                at.sectionLine = i;
                at.lastKeyLine = i;
            }
        } else if (at.sectionLine && parsed.kind == LineKind::Key) {
            at.lastKeyLine = i;
            if (sameName(parsed.name, key)) {
                at.keyLine = i;
                at.key = std::move(parsed);
                break;
            }
        }
    }
    return at;
}

QByteArray lineEndOf(const QByteArray &contents)
{
    const qsizetype newline = contents.indexOf('\n');
    return (newline > 0 && contents[newline - 1] == '\r') ? QByteArray("\r\n") : QByteArray("\n");
}

// Why a name or value could not be read back as written, or an empty text when it can.
QString unstorableReason(const QString &section, const QString &key, const QString &value)
{
    const auto hasLineBreak = [](const QString &text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    const auto isUtf8Safe = [](const QString &text) {
        const QByteArray bytes = text.toUtf8();
        return decodeUtf8(bytes.constData(), bytes.size()) == text;
    };
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return QStringLiteral("empty section or key name");
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return QStringLiteral("line break in section, key or value");
    if (section.contains(u']'))
        return QStringLiteral("\"]\" in section name");
    if (key.contains(u'='))
        return QStringLiteral("\"=\" in key name");
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.startsWith(u';') || trimmedKey.startsWith(u'['))
        return QStringLiteral("key name starts with \";\" or \"[\"");
    if (!isUtf8Safe(section) || !isUtf8Safe(key) || !isUtf8Safe(value))
        return QStringLiteral("text that is not valid Unicode");
    return {};
}

QString cutToBuffer(const QString &text, int32_t bufferLength)
{
    const int32_t keep = bufferLength - 1;
    if (keep <= 0)
        return {};
    qsizetype units = 0;
    for (int32_t kept = 0; kept < keep && units < text.size(); ++kept) {
        const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                          text[units + 1].isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

} // namespace

std::optional<QString> valueIn(const QByteArray &contents, const QString &section, const QString &key)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return std::nullopt;
    Location at = locate(contents, section.trimmed(), key.trimmed());
    if (!at.keyLine)
        return std::nullopt;
    return at.key.value;
}

std::optional<QByteArray> withValue(const QByteArray &contents, const QString &section, const QString &key,
                                    const QString &value, QString *cause)
{
    const QString reason = unstorableReason(section, key, value);
    if (!reason.isEmpty()) {
        if (cause)
            *cause = reason;
        return std::nullopt;
    }
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QByteArray storedValue = value.trimmed().toUtf8();
    const QByteArray lineEnd = lineEndOf(contents);
    const Location at = locate(contents, sectionName, keyName);
    QByteArray result = contents;

    if (at.keyLine) {
        const Line &line = at.lines[*at.keyLine];
        result.replace(at.key.valueStart, line.contentEnd - at.key.valueStart, storedValue);
        return result;
    }
    const QByteArray keyLine = keyName.toUtf8() + '=' + storedValue;
    if (at.sectionLine) {
        const Line &anchor = at.lines[at.lastKeyLine];
        if (anchor.end == anchor.contentEnd) // the last line of a file without a final line end
            result.insert(anchor.end, lineEnd + keyLine);
        else
            result.insert(anchor.end, keyLine + lineEnd);
        return result;
    }
    const qsizetype bomSize = contents.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    if (contents.size() > bomSize && !contents.endsWith('\n'))
        result += lineEnd;
    result += '[' + sectionName.toUtf8() + ']' + lineEnd + keyLine + lineEnd;
    return result;
}

QString readString(const QString &section, const QString &key, const QString &defaultValue,
                   int32_t bufferLength, const QString &path)
{
    std::optional<QString> stored;
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        stored = valueIn(file.readAll(), section, key);
    return cutToBuffer(stored ? *stored : defaultValue.trimmed(), bufferLength);
}

QString sectionKey(const QString &key)
{
    return key.trimmed().toCaseFolded();
}

QHash<QString, QString> readSection(const QString &section, int32_t bufferLength, const QString &path,
                                    qint64 maxBytes, QString *cause)
{
    QHash<QString, QString> values;
    const QFileInfo info(path);
    if (!info.isFile())
        return values;
    if (info.size() > maxBytes) {
        if (cause)
            *cause = path + QStringLiteral(": %1 bytes, more than the %2 a list may hold").arg(info.size()).arg(maxBytes);
        return values;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (cause)
            *cause = path + QStringLiteral(": ") + file.errorString();
        return values;
    }
    const QByteArray contents = file.read(maxBytes + 1);
    if (contents.size() > maxBytes) {
        if (cause)
            *cause = path + QStringLiteral(": more than %1 bytes").arg(maxBytes);
        return values;
    }
    const QString wanted = section.trimmed();
    bool inSection = false;
    for (const Line &line : splitLines(contents)) {
        const ParsedLine parsed = parseLine(contents, line);
        if (parsed.kind == LineKind::Section) {
            // Later sections of the same name are never looked at.
            if (inSection)
                break;
            inSection = sameName(parsed.name, wanted);
        } else if (inSection && parsed.kind == LineKind::Key) {
            const QString key = sectionKey(parsed.name);
            if (!values.contains(key))
                values.insert(key, cutToBuffer(parsed.value, bufferLength));
        }
    }
    return values;
}

WriteResult writeString(const QString &section, const QString &key, const QString &value,
                        const QString &path)
{
    const auto refused = [&](const QString &why) { return WriteResult{false, path + QStringLiteral(": ") + why}; };
    const QFileInfo info(path);
    QByteArray contents;
    if (info.exists()) {
        if (!info.isFile())
            return refused(QStringLiteral("not a regular file"));
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly))
            return refused(existing.errorString());
        contents = existing.readAll();
    }
    QString reason;
    const std::optional<QByteArray> updated = withValue(contents, section, key, value, &reason);
    if (!updated)
        return refused(reason);
    // The key already holds the value: nothing to replace. Refreshes rewrite the same keys over
    // and over, and each replacement costs a synchronised write of the whole file.
    if (info.exists() && *updated == contents)
        return WriteResult{true, {}};
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return refused(out.errorString());
    if (out.write(*updated) != updated->size() || !out.commit())
        return refused(out.errorString());
    return WriteResult{true, {}};
}

} // namespace profilefile
