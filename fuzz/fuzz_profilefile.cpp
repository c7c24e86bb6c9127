// Profile-file parser on arbitrary file contents: reads must never fail, and a write must change
// one line's value or add lines, read back as written, and leave every other key as it was.
#include "platform/profilefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Input layout: a flag byte, three length bytes, then section, key, a second key to compare,
// value and the file contents.
struct Input {
    bool useFile = false;
    QString section, key, otherKey, value;
    QByteArray contents;
};

Input split(const uint8_t *data, size_t size)
{
    Input in;
    size_t pos = 0;
    const auto byte = [&]() -> uint8_t { return pos < size ? data[pos++] : 0; };
    const auto take = [&](size_t length) {
        length = std::min(length, size - std::min(pos, size));
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + pos), qsizetype(length));
        pos += length;
        return text;
    };
    in.useFile = byte() & 1;
    const size_t sectionLength = byte() % 12, keyLength = byte() % 12, valueLength = byte() % 24;
    in.section = take(sectionLength);
    in.key = take(keyLength);
    in.otherKey = take(keyLength);
    in.value = take(valueLength);
    if (pos < size)
        in.contents = QByteArray(reinterpret_cast<const char *>(data + pos), qsizetype(size - pos));
    return in;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool sameName(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The bytes the write removed lie inside one line: nothing outside it changed.
void checkSingleLineEdit(const QByteArray &before, const QByteArray &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    check(!before.mid(prefix, before.size() - prefix - suffix).contains('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Input in = split(data, size);
    const std::optional<QString> otherBefore = profilefile::valueIn(in.contents, in.section, in.otherKey);
    profilefile::valueIn(in.contents, in.otherKey, in.key);

    const std::optional<QByteArray> after = profilefile::withValue(in.contents, in.section, in.key, in.value);
    if (!after)
        return 0;
    check(profilefile::valueIn(*after, in.section, in.key) == in.value.trimmed());
    check(profilefile::withValue(*after, in.section, in.key, in.value) == after);
    if (!sameName(in.key, in.otherKey))
        check(profilefile::valueIn(*after, in.section, in.otherKey) == otherBefore);
    checkSingleLineEdit(in.contents, *after);

    if (in.useFile) {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tarnbex.def"));
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(in.contents);
        file.close();
        check(profilefile::writeString(in.section, in.key, in.value, path).written);
        QFile written(path);
        check(written.open(QIODevice::ReadOnly) && written.readAll() == *after);
        const QString read = profilefile::readString(in.section, in.key, QString(), 1000, path);
        check(read == in.value.trimmed().left(999) || in.value.trimmed().size() > 999);
    }
    return 0;
}
