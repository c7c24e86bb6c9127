#include "shell/settingsfile.h"

#include "platform/profilefile.h"
#include "shell/errorlog.h"

#include <algorithm>
#include <vector>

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

struct HeldWrite {
    QString section;
    QString key;
    QString value;
    QString file;
};

int holdDepth = 0;
std::vector<HeldWrite> held; // in the order each key was first written

int32_t store(const QString &section, const QString &key, const QString &value, const QString &file)
{
    const profilefile::WriteResult result = profilefile::writeString(section, key, value, file);
    ApiRet = result ? 1 : 0;
    if (!result)
        modShowErr::ShowErr(QStringLiteral("modMain->WriteIni"), result.cause);
    return 0;
}

void storeHeld()
{
    const std::vector<HeldWrite> writes = std::move(held);
    held.clear();
    for (const HeldWrite &write : writes)
        store(write.section, write.key, write.value, write.file);
}

} // namespace

HeldIniWrites::HeldIniWrites()
{
    ++holdDepth;
}

HeldIniWrites::~HeldIniWrites()
{
    if (--holdDepth == 0)
        storeHeld();
}

QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue,
                      int32_t bufferLength, const QString &file)
{
    storeHeld();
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
    if (holdDepth == 0)
        return store(section, key, value, file);
    // Names match as the file matches them: trimmed, without regard to case.
    const auto sameKey = [&](const HeldWrite &write) {
        return write.file == file && profilefile::sectionKey(write.section) == profilefile::sectionKey(section) &&
               profilefile::sectionKey(write.key) == profilefile::sectionKey(key);
    };
    const auto earlier = std::find_if(held.begin(), held.end(), sameKey);
    if (earlier != held.end())
        earlier->value = value;
    else
        held.push_back(HeldWrite{section, key, value, file});
    ApiRet = 1;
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
