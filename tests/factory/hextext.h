#pragma once
// Intel HEX lines made by the tests: records with correct checksums, and copies of an image's
// lines with single bytes changed. Written here, apart from the program's reader, so that reader
// is not checked against itself.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace hextext {

inline const QString End = QStringLiteral(":00000001FF");

// A record line with a correct checksum over the given bytes (count, address, type, data),
// upper-case digits; the bytes need not make a sound record.
inline QString RawRecord(const std::vector<uint8_t> &bytes)
{
    QString line = QStringLiteral(":");
    uint32_t sum = 0;
    for (uint8_t b : bytes) {
        line += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        sum += b;
    }
    return line + QStringLiteral("%1").arg((0x100 - (sum & 0xFF)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// A record line of the given type with its checksum.
inline QString Record(uint16_t address, uint8_t type, const QByteArray &data)
{
    std::vector<uint8_t> bytes{static_cast<uint8_t>(data.size()), static_cast<uint8_t>(address >> 8),
                               static_cast<uint8_t>(address & 0xFF), type};
    for (char c : data)
        bytes.push_back(static_cast<uint8_t>(c));
    return RawRecord(bytes);
}

inline QString Data(uint16_t address, const QByteArray &data) { return Record(address, 0x00, data); }

// The 16 bytes of the record at 0x1C20: version, date, day, code byte, model, then filler.
inline QByteArray IdentityBytes(uint8_t version, uint8_t day, uint8_t model)
{
    QByteArray bytes(16, '\x5C');
    bytes[0] = static_cast<char>(version);
    bytes[1] = static_cast<char>(0x95);
    bytes[2] = static_cast<char>(day);
    bytes[3] = static_cast<char>(0x68);
    bytes[4] = static_cast<char>(model);
    return bytes;
}

// A firmware of `lineCount` lines: the identity record first, data records at 0x2000 upward,
// the end record last.
inline QStringList Firmware(qsizetype lineCount, uint8_t version = 0x10, uint8_t model = 131)
{
    QStringList lines{Data(0x1C20, IdentityBytes(version, 15, model))};
    for (qsizetype i = 1; i + 1 < lineCount; ++i)
        lines.append(Data(static_cast<uint16_t>(0x2000 + 16 * (i - 1)), QByteArray(16, static_cast<char>(i))));
    lines.append(End);
    return lines;
}

inline QByteArray Text(const QStringList &lines, const char *lineEnd = "\r\n")
{
    return lines.join(QString::fromLatin1(lineEnd)).toLatin1() + lineEnd;
}

// A copy of `lines` in which the data byte at `address` is `value`: the data record that holds
// it is rewritten with its checksum. The lines are unchanged when no record holds it.
inline QStringList WithByte(QStringList lines, uint16_t address, uint8_t value)
{
    for (QString &line : lines) {
        if (line.size() < 11 || line.mid(7, 2) != QStringLiteral("00"))
            continue;
        const int count = line.mid(1, 2).toInt(nullptr, 16);
        const int first = line.mid(3, 4).toInt(nullptr, 16);
        if (address < first || address >= first + count)
            continue;
        QByteArray data;
        for (int k = 0; k < count; ++k)
            data.append(static_cast<char>(line.mid(9 + 2 * k, 2).toInt(nullptr, 16)));
        data[address - first] = static_cast<char>(value);
        line = Data(static_cast<uint16_t>(first), data);
        break;
    }
    return lines;
}

} // namespace hextext
