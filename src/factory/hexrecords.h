#pragma once
// Intel HEX text as the program reads it: the records of the text up to its end record, every
// one checked before any is used. The HEX loader puts them into the memory image and the
// HEX-to-source converter into its own buffer, so both take exactly the same files.
//
// Accepted: 16-bit data records (type 00), the end record (01), extended address records
// (02, 04) whose base is 0, and start-address records (03, 05), which are skipped. Digits may be
// lower case, and blanks around a line or blank lines are ignored. Lines after the end record are
// not read.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct HexDataRecord {
    int32_t address;
    QByteArray bytes;
};

struct HexRecords {
    std::vector<HexDataRecord> records;
    // The index of the end record's line; -1 when the text was refused.
    qsizetype endLine = -1;
    // Why the text was refused, naming the line (counted from 1); empty when it was read.
    QString error;

    explicit operator bool() const { return error.isEmpty(); }
};

// A HEX file of a 64 KB image is well below 1 MB even in 1-byte records; anything larger is no
// HEX file of this radio.
inline constexpr qint64 MaxHexFileBytes = 4 * 1024 * 1024;

// The bytes of the HEX file at path: a regular file of at most MaxHexFileBytes. Refused
// (std::nullopt, "<path>: <why>" in *error) otherwise, before anything could block on it.
std::optional<QByteArray> ReadHexFile(const QString &path, QString *error);

// value as "0x" and `width` upper-case hexadecimal digits, as the HEX readers' messages name
// addresses and bytes.
QString HexText(uint32_t value, int width);

// The data records of `lines` in their order, or the reason the text is no loadable HEX text
// (then no records).
HexRecords ReadHexRecords(const QStringList &lines);
