#include "platform/profilefile.h"

#include "platform/safefile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <sys/types.h>
#include <sys/stat.h>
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
// QString::fromUtf8 would drop a leading mark, so it is put back by hand.
QString decodeUtf8(const char *bytes, qsizetype size)
{
    if (size >= Utf8Bom.size() && QByteArrayView(bytes, Utf8Bom.size()) == Utf8Bom)
        return QChar(0xFEFF) + decodeUtf8(bytes + Utf8Bom.size(), size - Utf8Bom.size());
    return QString::fromUtf8(bytes, size);
}

// Calls visit for each line in order until it returns false.
template <typename Visit>
void forEachLine(const QByteArray &contents, qsizetype from, qsizetype to, Visit visit)
{
    qsizetype pos = from;
    while (pos < to) {
        Line line;
        line.begin = pos;
        const qsizetype newline = contents.indexOf('\n', pos);
        if (newline < 0 || newline >= to) {
            line.contentEnd = line.end = to;
        } else {
            line.contentEnd = (newline > pos && contents[newline - 1] == '\r') ? newline - 1 : newline;
            line.end = newline + 1;
        }
        pos = line.end;
        if (!visit(line))
            return;
    }
}

template <typename Visit>
void forEachLine(const QByteArray &contents, Visit visit)
{
    forEachLine(contents, contents.startsWith(Utf8Bom) ? Utf8Bom.size() : 0, contents.size(), visit);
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
    // Lines are split only as far as the search goes: a key near the top of a large file is
    // found without walking the rest of it.
    forEachLine(contents, [&](const Line &line) {
        const size_t i = at.lines.size();
        at.lines.push_back(line);
        ParsedLine parsed = parseLine(contents, line);
        if (parsed.kind == LineKind::Section) {
            if (at.sectionLine)
                return false;
            if (sameName(parsed.name, section)) {
                at.sectionLine = i;
                at.lastKeyLine = i;
            }
        } else if (at.sectionLine && parsed.kind == LineKind::Key) {
            at.lastKeyLine = i;
            if (sameName(parsed.name, key)) {
                at.keyLine = i;
                at.key = std::move(parsed);
                return false;
            }
        }
        return true;
    });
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

QString readStringIn(const QByteArray &contents, const QString &section, const QString &key,
                     const QString &defaultValue, int32_t bufferLength)
{
    const std::optional<QString> stored = valueIn(contents, section, key);
    return cutToBuffer(stored ? *stored : defaultValue.trimmed(), bufferLength);
}

namespace {

// What a write changes: the new contents, the offset where they start to differ from the old,
// and for a section added at the end, where its keys begin.
struct Edit {
    QByteArray result;
    qsizetype at = 0;
    std::optional<qsizetype> newSectionBegin;
};

std::optional<Edit> edited(const QByteArray &contents, const QString &section, const QString &key, const QString &value,
                           QString *cause)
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
    Edit edit{contents, 0, std::nullopt};

    if (at.keyLine) {
        const Line &line = at.lines[*at.keyLine];
        edit.at = at.key.valueStart;
        // A key that already reads as the value is left as it stands (blanks around it
        // included), and the contents stay shared, uncopied.
        if (at.key.value != value.trimmed())
            edit.result.replace(at.key.valueStart, line.contentEnd - at.key.valueStart, storedValue);
        return edit;
    }
    const QByteArray keyLine = keyName.toUtf8() + '=' + storedValue;
    if (at.sectionLine) {
        const Line &anchor = at.lines[at.lastKeyLine];
        edit.at = anchor.end;
        if (anchor.end == anchor.contentEnd) // the last line of a file without a final line end
            edit.result.insert(anchor.end, lineEnd + keyLine);
        else
            edit.result.insert(anchor.end, keyLine + lineEnd);
        return edit;
    }
    edit.at = contents.size();
    const qsizetype bomSize = contents.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    if (contents.size() > bomSize && !contents.endsWith('\n'))
        edit.result += lineEnd;
    edit.result += '[' + sectionName.toUtf8() + ']' + lineEnd;
    edit.newSectionBegin = edit.result.size();
    edit.result += keyLine + lineEnd;
    return edit;
}

} // namespace

std::optional<QByteArray> withValue(const QByteArray &contents, const QString &section, const QString &key,
                                    const QString &value, QString *cause)
{
    std::optional<Edit> edit = edited(contents, section, key, value, cause);
    if (!edit)
        return std::nullopt;
    return std::move(edit->result);
}

namespace {

// Reads go to the file every time, since another program may change it between two reads, but
// a large file is not parsed again while it provably holds what was parsed: same identity, size,
// modification and change times, and contents seen at least a second after those times (a
// same-size rewrite within the clock's granularity leaves the times as they were). Until then
// the file is compared with the parsed contents byte for byte, which costs a read, not a parse.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp &other) const
    {
        const auto same = [](const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

// Where the first section of each name lies, as locate() finds it: its key lines run from
// after its header to the next section's header. Only section headers are read to build it; a
// section's keys are parsed when it is first looked up. Names folded for matching without
// regard to case.
struct SectionSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    std::optional<QHash<QString, QString>> keys; // first key of each name, once parsed
};
using SectionIndex = QHash<QString, SectionSpan>;

struct ParsedFile {
    FileStamp stamp;
    QByteArray contents;
    SectionIndex sections;
    timespec seen{}; // when the file was last known to hold contents
};

constexpr int MaxCachedFiles = 8;
QMutex cacheLock;
QHash<QString, ParsedFile> cache;
std::atomic<uint64_t> parses{0};

QString folded(const QString &name) { return name.trimmed().toCaseFolded(); }

bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The folded name of a header line that is plain ASCII from its "[" (at `from`) on, without
// decoding the line: what parseLine and folded() give for it; std::nullopt for any other line.
std::optional<QString> asciiHeaderName(const QByteArray &contents, qsizetype from, qsizetype to)
{
    const char *begin = contents.constData() + from + 1;
    const char *end = contents.constData() + to;
    if (contents[from] != '[' || !std::all_of(begin, end, [](char c) { return uchar(c) < 0x80; }))
        return std::nullopt;
    const QByteArrayView name = QByteArrayView(begin, std::find(begin, end, ']')).trimmed();
    QString text(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        text[i] = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
    }
    return text;
}

SectionIndex indexOf(const QByteArray &contents)
{
    ++parses;
    SectionIndex index;
    QString open;       // the section whose lines are being passed,
    bool isOpen = false; // when it is the first of its name
    forEachLine(contents, [&](const Line &line) {
        // Only a line whose text starts with "[" is a header. Blanks outside ASCII count as
        // blanks too, so a line that starts with other bytes is decoded to be sure.
        qsizetype p = line.begin;
        while (p < line.contentEnd && isAsciiBlank(contents[p]))
            ++p;
        if (p == line.contentEnd || (contents[p] != '[' && uchar(contents[p]) < 0x80))
            return true;
        std::optional<QString> ascii = asciiHeaderName(contents, p, line.contentEnd);
        QString name;
        if (ascii) {
            name = std::move(*ascii);
        } else {
            const ParsedLine parsed = parseLine(contents, line);
            if (parsed.kind != LineKind::Section)
                return true;
            name = folded(parsed.name);
        }
        if (isOpen)
            index[open].end = line.begin;
        // A later section of a name already seen is never looked at.
        isOpen = !index.contains(name);
        open = name;
        if (isOpen)
            index.insert(name, SectionSpan{line.end, contents.size(), std::nullopt});
        return true;
    });
    return index;
}

// The value of key in section of a parsed file, parsing the section's keys on first use.
std::optional<QString> lookUp(ParsedFile &file, const QString &section, const QString &key)
{
    const auto span = file.sections.find(folded(section));
    if (span == file.sections.end())
        return std::nullopt;
    if (!span->keys) {
        QHash<QString, QString> keys;
        forEachLine(file.contents, span->begin, span->end, [&](const Line &line) {
            ParsedLine parsed = parseLine(file.contents, line);
            if (parsed.kind == LineKind::Key) {
                const QString name = folded(parsed.name);
                if (!keys.contains(name))
                    keys.insert(name, parsed.value);
            }
            return true;
        });
        span->keys = std::move(keys);
    }
    const auto value = span->keys->constFind(folded(key));
    if (value == span->keys->cend())
        return std::nullopt;
    return *value;
}

// The index of the contents after edit, from the index before it: one key of the first section
// of its name changed or added (or that section added), and what follows moved by the change.
SectionIndex movedBy(SectionIndex sections, const Edit &edit, qsizetype delta, const QString &section,
                     const QString &key, const QString &value)
{
    const QString name = folded(section);
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        if (it.key() != name && it->begin > edit.at) {
            it->begin += delta;
            it->end += delta;
        }
    }
    if (edit.newSectionBegin) {
        sections.insert(name, SectionSpan{*edit.newSectionBegin, edit.result.size(),
                                          QHash<QString, QString>{{folded(key), value.trimmed()}}});
    } else {
        SectionSpan &span = sections[name];
        span.end += delta;
        if (span.keys)
            span.keys->insert(folded(key), value.trimmed());
    }
    return sections;
}

timespec wallClock()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool atLeastASecondAfter(const timespec &later, const timespec &earlier)
{
    const int64_t nanoseconds = (int64_t(later.tv_sec) - int64_t(earlier.tv_sec)) * 1000000000 + (later.tv_nsec - earlier.tv_nsec);
    return nanoseconds >= 1000000000;
}

std::optional<FileStamp> stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// The cache entry holding what the regular file at path holds now, parsed; nullptr with the
// reason in *why when the file is missing or refused. Call with cacheLock held.
ParsedFile *currentFile(const QString &path, QString *why)
{
    const timespec now = wallClock(); // before looking: the contents are at least this new
    const std::optional<FileStamp> stamp = safefile::kindAt(path) == safefile::Kind::RegularFile ? stampOf(path) : std::nullopt;
    auto entry = cache.find(path);
    if (stamp && entry != cache.end() && entry->stamp == *stamp) {
        if (atLeastASecondAfter(entry->seen, stamp->modified) && atLeastASecondAfter(entry->seen, stamp->changed))
            return &*entry;
        if (safefile::holds(path, entry->contents)) {
            entry->seen = now;
            return &*entry;
        }
    }
    // readWhole refuses exactly what fitsSizeLimit refuses: a file of more than MaxFileSize bytes.
    const std::optional<QByteArray> contents = stamp ? safefile::readWhole(path, MaxFileSize, why) : std::nullopt;
    if (!contents) {
        if (!stamp && why)
            safefile::readStart(path, 0, why); // for the reason only: refused before any read
        cache.remove(path);
        return nullptr;
    }
    if (entry != cache.end() && *contents == entry->contents) {
        // New times, same bytes (touched, or rewritten unchanged): the parse still holds.
        entry->stamp = *stamp;
        entry->seen = now;
        return &*entry;
    }
    if (entry == cache.end() && cache.size() >= MaxCachedFiles)
        cache.clear();
    return &*cache.insert(path, ParsedFile{*stamp, *contents, indexOf(*contents), now});
}

} // namespace

QString readString(const QString &section, const QString &key, const QString &defaultValue,
                   int32_t bufferLength, const QString &path)
{
    std::optional<QString> stored;
    if (!section.trimmed().isEmpty() && !key.trimmed().isEmpty()) {
        const QMutexLocker lock(&cacheLock);
        if (ParsedFile *file = currentFile(path, nullptr))
            stored = lookUp(*file, section, key);
    }
    return cutToBuffer(stored ? *stored : defaultValue.trimmed(), bufferLength);
}

QString sectionKey(const QString &key)
{
    return key.trimmed().toCaseFolded();
}

bool canRead(const QString &path, QString *cause)
{
    const QMutexLocker lock(&cacheLock);
    return currentFile(path, cause) != nullptr;
}

std::optional<QHash<QString, QString>> readSection(const QString &section, int32_t bufferLength,
                                                   const QString &path, qint64 maxBytes, QString *cause)
{
    const std::optional<QByteArray> read = safefile::readWhole(path, maxBytes, cause);
    if (!read)
        return std::nullopt;
    QHash<QString, QString> values;
    const QByteArray &contents = *read;
    const QString wanted = section.trimmed();
    bool inSection = false;
    forEachLine(contents, [&](const Line &line) {
        const ParsedLine parsed = parseLine(contents, line);
        if (parsed.kind == LineKind::Section) {
            // Later sections of the same name are never looked at.
            if (inSection)
                return false;
            inSection = sameName(parsed.name, wanted);
        } else if (inSection && parsed.kind == LineKind::Key) {
            const QString key = sectionKey(parsed.name);
            if (!values.contains(key))
                values.insert(key, cutToBuffer(parsed.value, bufferLength));
        }
        return true;
    });
    return values;
}

WriteResult writeString(const QString &section, const QString &key, const QString &value,
                        const QString &path)
{
    const auto refused = [&](const QString &why) { return WriteResult{false, path + QStringLiteral(": ") + why}; };
    QString why;
    const QMutexLocker lock(&cacheLock);
    ParsedFile *existing = nullptr;
    if (safefile::kindAt(path) == safefile::Kind::RegularFile) {
        existing = currentFile(path, &why);
        if (!existing)
            return WriteResult{false, why};
    } else if (!safefile::mayReplace(path, &why)) {
        return WriteResult{false, why};
    }
    const QByteArray contents = existing ? existing->contents : QByteArray();
    QString reason;
    const std::optional<Edit> edit = edited(contents, section, key, value, &reason);
    if (!edit)
        return refused(reason);
    // The key already holds the value: nothing to replace. Refreshes rewrite the same keys over
    // and over, and each replacement costs a synchronised write of the whole file.
    if (existing && edit->result == contents)
        return WriteResult{true, {}};
    // A file past the limit would read as unusable at the next start, and every setting in it
    // would be lost; the file stays as it is instead.
    if (!fitsSizeLimit(edit->result.size()))
        return refused(QStringLiteral("not written: the file would grow past the %1 bytes a settings file may hold")
                           .arg(MaxFileSize));
    const timespec now = wallClock();
    if (!safefile::replace(path, edit->result, &why)) {
        cache.remove(path);
        return WriteResult{false, why};
    }
    // What was written is known without reading it back: the old index, moved by the edit.
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) {
        cache.remove(path);
        return WriteResult{true, {}};
    }
    SectionIndex sections = existing ? movedBy(std::move(existing->sections), *edit, edit->result.size() - contents.size(),
                                               section, key, value)
                                     : indexOf(edit->result);
    cache.insert(path, ParsedFile{*stamp, edit->result, std::move(sections), now});
    return WriteResult{true, {}};
}

uint64_t wholeFileParses()
{
    return parses.load();
}

} // namespace profilefile
