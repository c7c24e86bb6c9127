#include "shell/settingsfile.h"

#include "platform/profilefile.h"
#include "shell/errorlog.h"

namespace modMain {
namespace {

// The decimal text of a whole number that fits 32 bits: an optional sign and digits, nothing
// else. Anything else is no number, and the caller decides what to fall back to.
std::optional<int32_t> wholeNumber(const QString &text)
{
    const QString digits = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < digits.size() && (digits[pos] == u'+' || digits[pos] == u'-'))
        negative = digits[pos++] == u'-';
    if (pos == digits.size())
        return std::nullopt;
    int64_t magnitude = 0;
    for (; pos < digits.size(); ++pos) {
        const char16_t c = digits[pos].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    const int64_t number = negative ? -magnitude : magnitude;
    if (number > INT32_MAX)
        return std::nullopt;
    return int32_t(number);
}

QString text(std::u16string_view view)
{
    return QString(reinterpret_cast<const QChar *>(view.data()), qsizetype(view.size()));
}

} // namespace

QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue,
                      int32_t bufferLength, const QString &file)
{
    const QString value = profilefile::readString(section, key, defaultValue, bufferLength, file);
    ApiRet = int32_t(value.size());
    return value;
}

std::optional<int32_t> GetIniInt(const QString &section, const QString &key, const QString &defaultValue,
                                 int32_t bufferLength, const QString &file)
{
    const QString value = ReadIniString(section, key, defaultValue, bufferLength, file);
    return wholeNumber(value.isEmpty() ? defaultValue : value);
}

int32_t WriteIni(const QString &section, const QString &key, const QString &value, const QString &file)
{
    const profilefile::WriteResult result = profilefile::writeString(section, key, value, file);
    ApiRet = result ? 1 : 0;
    if (!result)
        modShowErr::ShowErr(QStringLiteral("modMain->WriteIni"), result.cause);
    return 0;
}

QString ReadIniString(const SettingsKey &entry)
{
    return ReadIniString(text(entry.section), text(entry.key), text(entry.defaultValue), entry.bufferLength,
                         IniFilePath);
}

std::optional<int32_t> GetIniInt(const SettingsKey &entry)
{
    return GetIniInt(text(entry.section), text(entry.key), text(entry.defaultValue), entry.bufferLength,
                     IniFilePath);
}

int32_t WriteIni(const SettingsKey &entry, const QString &value)
{
    return WriteIni(text(entry.section), text(entry.key), value, IniFilePath);
}

} // namespace modMain
