#pragma once
// Our own reader and writer of INI-format profile files (QSettings would quote and escape
// values, split them at commas and rewrite the whole file).
//
// The file is UTF-8 text, with or without a byte-order mark, with LF or CR LF line ends:
//   [Section]
//   Key=Value
// Section and key names match without regard to case; the first matching section and the first
// matching key in it win. A value is everything after the first "=", blanks at both ends
// removed, so "=", "|" and ";" inside a value survive. A line whose first non-blank character is
// ";" is a comment. Lengths count characters (code points), never bytes.
//
// Reading never creates or changes a file. Writing changes only the line of the key it writes
// (or inserts one line, or appends the section), keeps every other byte of the file, and replaces
// the file in one step through a temporary file, so a failed write leaves the old file whole;
// the folder is synced after the rename, so a finished write survives a power loss.
//
// Every read looks at the file, so a change by another program shows at the next read; the
// parsed file is reused while the file provably holds what was parsed (same identity, size,
// modification and change times, and those times at least a second older than when the
// contents were seen; until then the file is compared byte for byte). A write keeps the parse
// of what it wrote. Only a regular file (platform/safefile.h) of at most MaxFileSize bytes is
// read; anything else reads as missing and is never replaced by a write, and no write makes a
// file larger than that.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace profilefile {

// A settings file holds a few kilobytes and nothing the program does grows it much. A larger
// file is refused rather than read: every changed value rewrites and syncs the whole file.
inline constexpr int64_t MaxFileSize = 2 * 1024 * 1024;
// The size rule, one for reading and writing: a file of this many bytes is read (a larger one is
// refused as unreadable), so a write that would make the file larger is refused and the file on
// disk stays one the next start can read.
inline constexpr bool fitsSizeLimit(int64_t bytes) { return bytes <= MaxFileSize; }

// The value stored under section/key in the file at path, or defaultValue (trailing blanks
// removed) when the file, the section or the key is missing or unreadable; cut to
// bufferLength - 1 characters ("" when bufferLength is below 2).
QString readString(const QString &section, const QString &key, const QString &defaultValue,
                   int32_t bufferLength, const QString &path);

// True when the file at path can be read: a regular file of at most MaxFileSize bytes that
// opens. Otherwise false, with "<path>: <why>" in *cause (a missing file included).
bool canRead(const QString &path, QString *cause = nullptr);

// Every key of the first section of that name with its value, read in one pass over the file:
// for callers that read many keys of one file, where a read per key would parse it again and
// again. Keys are compared as readString compares them (the map holds them case-folded; the first
// key of a name wins); values are cut as readString cuts them. The map is empty when the section
// is missing. std::nullopt, with "<path>: <why>" in *cause, when the file itself cannot be read:
// missing, no regular file, unreadable, or larger than maxBytes.
std::optional<QHash<QString, QString>> readSection(const QString &section, int32_t bufferLength,
                                                   const QString &path, qint64 maxBytes,
                                                   QString *cause = nullptr);
// The key as readSection's map holds it.
QString sectionKey(const QString &key);

struct WriteResult {
    bool written = false;
    QString cause; // why the write was refused, for the error log
    explicit operator bool() const { return written; }
};

// Sets section/key to value in the file at path, adding the key, the section or the file when
// missing. A key that already reads as the value (blanks around either aside) leaves the file
// untouched: nothing is written or synced. Refused (and the file left untouched) when the path
// cannot be written (write-protected included), when the file would grow past MaxFileSize, or
// when a name or the value could not be read back as written: an empty name, a line break
// anywhere, "]" in the section, "=" in the key, a key starting with ";" or "[". The cause of a
// refusal for the size limit is the same text for every key of a file.
WriteResult writeString(const QString &section, const QString &key, const QString &value,
                        const QString &path);

// The same on file contents in memory: the parser both functions above use.
std::optional<QString> valueIn(const QByteArray &contents, const QString &section, const QString &key);
// readString on contents in memory.
QString readStringIn(const QByteArray &contents, const QString &section, const QString &key,
                     const QString &defaultValue, int32_t bufferLength);
// Contents with section/key set to value; std::nullopt, with the reason in *cause, when the
// names or the value cannot be stored (see writeString).
std::optional<QByteArray> withValue(const QByteArray &contents, const QString &section, const QString &key,
                                    const QString &value, QString *cause = nullptr);

// How many times a whole file has been parsed for reads since the program started (for tests
// that check the parsed file is reused).
uint64_t wholeFileParses();

} // namespace profilefile
