/*
 * Parses Intel HEX lines into data records for a 64 KB address space and checks every record
 * before any is returned. ReadHexRecords walks the lines and has RecordBytes turn each one into
 * checked bytes, then judges the record by its type. The first failure clears the records and
 * names the line, and the end record stops the walk. HexText formats the numbers in its messages,
 * and ReadHexFile reads a file's bytes up to the size limit.
 */
#include "factory/hexrecords.h"

#include "platform/hexdigits.h"
#include "platform/safefile.h"

#include <optional>

namespace {

enum RecordType : uint8_t {
    Data = 0x00,
    EndOfFile = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

constexpr int32_t LastAddress = 0xFFFF;

// The record's bytes (count, address, type, data, checksum), or the reason it is no record.
std::optional<QByteArray> RecordBytes(const QString &text, QString &why)
{
    if (!text.startsWith(QLatin1Char(':'))) {
        why = QStringLiteral("does not begin with ':'");
        return std::nullopt;
    }
    // The digits after the colon must pair into bytes; this also keeps text[i + 1] inside the
    // string in the loop below.
    const qsizetype digits = text.size() - 1;
    if (digits % 2 != 0) {
        why = QStringLiteral("has an odd number of hexadecimal digits");
        return std::nullopt;
    }
    QByteArray bytes;
    bytes.reserve(digits / 2);
    for (qsizetype i = 1; i < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            why = QStringLiteral("holds a character that is not a hexadecimal digit");
            return std::nullopt;
        }
        bytes.append(static_cast<char>(high * 16 + low));
    }
    // Count, two address bytes, type and checksum make five bytes even when there is no data.
    if (bytes.size() < 5) {
        why = QStringLiteral("is too short for a record");
        return std::nullopt;
    }
    const int count = static_cast<uint8_t>(bytes[0]);
    // ":00000001FF" gives 00 00 00 01 FF: count 0 and exactly five bytes.
    if (bytes.size() != count + 5) {
        why = QStringLiteral("says %1 data bytes but carries %2").arg(count).arg(bytes.size() - 5);
        return std::nullopt;
    }
    uint32_t sum = 0;
    for (char b : bytes)
        sum += static_cast<uint8_t>(b);
    // The checksum byte makes the sum of all bytes a multiple of 256; for ":00000001FF" the sum is
    // 0x100. The needed byte is the stated one minus the whole sum, modulo 256, which would bring
    // the low eight bits to zero.
    if ((sum & 0xFF) != 0) {
        const auto stated = static_cast<uint8_t>(bytes.back());
        const auto expected = static_cast<uint8_t>(stated - sum);
        why = QStringLiteral("has the checksum %1 where the record needs %2").arg(HexText(stated, 2), HexText(expected, 2));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QString HexText(uint32_t value, int width)
{
    // HexText(0x1C20, 4) gives "0x1C20" and HexText(0xA, 2) gives "0x0A"; a value with more digits
    // than the width is not cut.
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

HexRecords ReadHexRecords(const QStringList &lines)
{
    HexRecords parsed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        if (text.isEmpty())
            continue;
        // Every refusal leaves no records, so a caller gets either all the records or none, with a
        // line number counted from 1.
        auto fail = [&](const QString &why) {
            parsed.error = QStringLiteral("Line %1 %2.").arg(i + 1).arg(why);
            parsed.records.clear();
            return parsed;
        };
        QString why;
        const std::optional<QByteArray> bytes = RecordBytes(text, why);
        if (!bytes)
            return fail(why);
        const int count = static_cast<uint8_t>(bytes->at(0));
        // The address is big-endian: bytes 1C 20 give 0x1C20.
        const int32_t address = static_cast<uint8_t>(bytes->at(1)) * 256 + static_cast<uint8_t>(bytes->at(2));
        const auto type = static_cast<uint8_t>(bytes->at(3));
        const QByteArray data = bytes->mid(4, count);
        switch (type) {
        case Data:
            // A record at 0xFFF0 with 16 bytes ends at 0xFFFF and is taken; one with 17 bytes
            // would run past the 64 KB image.
            if (address + count - 1 > LastAddress)
                return fail(QStringLiteral("runs past address 0xFFFF"));
            // Empty data records add nothing.
            if (count > 0)
                parsed.records.push_back({address, data});
            break;
        case EndOfFile:
            if (count != 0)
                return fail(QStringLiteral("is an end record that carries data"));
            // Returns at once, so lines after the end record are neither checked nor kept; endLine
            // is an index into lines, blank lines included.
            parsed.endLine = i;
            return parsed;
        case ExtendedSegmentAddress:
        case ExtendedLinearAddress:
            if (count != 2)
                return fail(QStringLiteral("is an extended address record without a 2-byte base"));
            // A nonzero base would put later data above 64 KB, which 16-bit addresses cannot hold.
            if (data != QByteArray(2, '\0'))
                return fail(QStringLiteral("moves the addresses beyond 64 KB"));
            break;
        case StartSegmentAddress:
        case StartLinearAddress:
            // Where a processor would start; a memory image has no use for it.
            if (count != 4)
                return fail(QStringLiteral("is a start address record without a 4-byte address"));
            break;
        default:
            return fail(QStringLiteral("has the unknown record type %1").arg(HexText(type, 2)));
        }
    }
    // Reached only when the lines run out before an end record; the records gathered so far are
    // dropped.
    parsed.records.clear();
    parsed.error = QStringLiteral("The file has no end record (:00000001FF).");
    return parsed;
}

std::optional<QByteArray> ReadHexFile(const QString &path, QString *error)
{
    return safefile::readWhole(path, MaxHexFileBytes, error);
}
