#include "shell/settingsfile.h"

#include "platform/paths.h"
#include "platform/profilefile.h"
#include "platform/safefile.h"
#include "shell/errorlog.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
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

// The settings file as the start-up found it, for the rest of the run.
struct SettingsInUse {
    QString path;              // "" until the start-up has looked
    bool readsShipped = false; // it cannot be read: reads take the shipped settings
    bool keepsWrites = false;  // writes may not reach it: this run's values are kept in `values`
    QByteArray values;         // the shipped settings when readsShipped, with this run's writes
    QString reported;          // why settings are not kept, as the log last said it

    bool isFile(const QString &file) const { return !path.isEmpty() && file == path; }
};
SettingsInUse inUse;

// Why settings written to the file at path would not be kept; "" when they would.
QString unkeptReason(const QString &path)
{
    QString cause;
    if (safefile::kindAt(path) != safefile::Kind::Nothing && !profilefile::canRead(path, &cause))
        return cause;
    // A file the user write-protected is left as it is, and a folder the system cannot resolve
    // takes nothing.
    if (!safefile::mayReplace(path, &cause))
        return cause;
    // A write replaces the entry the path resolves to (the file a link leads to), through a new
    // file beside it.
    const std::optional<safefile::SavedEntry> entry = safefile::savedEntry(path, &cause);
    if (!entry)
        return cause;
    const QString &folder = entry->folder;
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return QStringLiteral("the folder \"%1\" takes no new file: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

// True when the log has already said why writes to the settings file are refused; a new reason
// is said once.
bool alreadySaid(const QString &file, const QString &cause)
{
    QString reason = unkeptReason(file);
    if (reason.isEmpty())
        reason = cause;
    if (reason == inUse.reported)
        return true;
    inUse.reported = reason;
    return false;
}

int32_t store(const QString &section, const QString &key, const QString &value, const QString &file)
{
    const profilefile::WriteResult result = profilefile::writeString(section, key, value, file);
    ApiRet = result ? 1 : 0;
    const bool settingsFile = inUse.isFile(file);
    if (settingsFile && !result)
        inUse.keepsWrites = true;
    // The next read returns what was written, whether or not the file took it.
    if (settingsFile && (inUse.keepsWrites || inUse.readsShipped)) {
        if (std::optional<QByteArray> values = profilefile::withValue(inUse.values, section, key, value))
            inUse.values = std::move(*values);
    }
    if (!result && !(settingsFile && alreadySaid(file, result.cause)))
        modShowErr::ShowErr(QStringLiteral("modMain->WriteIni"),
                            settingsFile ? result.cause + QStringLiteral("; the value is kept for this run only")
                                         : result.cause);
    return 0;
}

// The read of section/key of the settings file comes from the values kept for this run.
bool readsKept(const QString &section, const QString &key, const QString &file)
{
    return inUse.isFile(file) &&
           (inUse.readsShipped || (inUse.keepsWrites && profilefile::valueIn(inUse.values, section, key)));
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
    const QString value = readsKept(section, key, file)
                              ? profilefile::readStringIn(inUse.values, section, key, defaultValue, bufferLength)
                              : profilefile::readString(section, key, defaultValue, bufferLength, file);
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

bool UseSettingsFile(const QString &procedure)
{
    inUse = SettingsInUse{};
    inUse.path = IniFilePath;
    const QString reason = unkeptReason(IniFilePath);
    inUse.readsShipped = !profilefile::canRead(IniFilePath);
    inUse.keepsWrites = !reason.isEmpty();
    if (inUse.readsShipped) {
        const std::vector<QByteArray> shipped = ShippedSettings();
        inUse.values = shipped.empty() ? QByteArray() : shipped.front();
    }
    if (reason.isEmpty())
        return true;
    inUse.reported = reason;
    modShowErr::ShowErr(procedure, QStringLiteral("no setting will be kept%1: %2")
                                       .arg(inUse.readsShipped ? QStringLiteral(" and the shipped settings are used")
                                                               : QString(),
                                            reason));
    return false;
}

std::vector<QByteArray> ShippedSettings()
{
    std::vector<QByteArray> copies;
    for (const QString &place : paths::resourcePlaces(QString::fromLatin1(paths::SettingsFileName))) {
        // In portable mode the program folder's copy is the settings file itself, however either
        // path reaches it.
        if (safefile::sameFile(place, IniFilePath))
            continue;
        const std::optional<QByteArray> copy = paths::readOptionalFile(place);
        if (copy && profilefile::fitsSizeLimit(copy->size()) && std::find(copies.begin(), copies.end(), *copy) == copies.end())
            copies.push_back(*copy);
    }
    return copies;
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
