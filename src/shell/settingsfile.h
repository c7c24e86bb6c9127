#pragma once
// The settings file "tarnbex.def" and its two helpers. Every reader follows the read
// convention: the stored value (or the default when the file, section or key is missing), cut
// to bufferLength - 1 characters. Nothing is cached: every read goes to the file.
#include "shell/settingskeys.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Full path of the settings file; set by the start-up before any other access.
inline QString IniFilePath;
// Result of the last profile-file call; kept for parity with the platform functions, read by nobody.
inline int32_t ApiRet = 0;

namespace modMain {
// The read convention: value or default, at most bufferLength - 1 characters, trimmed.
QString ReadIniString(const QString &section, const QString &key, const QString &defaultValue,
                      int32_t bufferLength, const QString &file);
// A whole number read by the read convention; an empty value gives the default's number.
// Text that is not a whole number gives no value: the caller decides what to fall back to.
std::optional<int32_t> GetIniInt(const QString &section, const QString &key, const QString &defaultValue,
                                 int32_t bufferLength, const QString &file);
// Writes key = value; always returns 0. A refused write is logged through the error log. For
// the settings file the start-up named (UseSettingsFile) it is logged once for each reason, and
// the value is kept for the run: the file is left as it is (write-protected, or at the size
// limit) and the next read returns the value.
int32_t WriteIni(const QString &section, const QString &key, const QString &value, const QString &file);

// Called by the start-up once IniFilePath is set: looks whether settings can be read from the
// file there and stored into it. When they cannot be stored, the error log says so once, under
// `procedure`, with the path and why, and later writes refused for that same reason are not
// logged again (a write-protected file cannot be stored into). When the file cannot be read
// (missing, no regular file, unreadable, too large), every read of it takes the value of the
// shipped settings file, as on a first start. Either way a value written is what the next read
// in this run returns. True when settings are kept.
bool UseSettingsFile(const QString &procedure);

// The shipped settings file's contents, each copy the settings may fall back to, in the order
// the resource lookup takes them: the program folder's, the installed ones, the compiled-in one.
// A copy that is the settings file IniFilePath itself (the program folder's copy in portable
// mode) or larger than a settings file may be is passed over, and so is a copy equal to an
// earlier one. Empty when there is none.
std::vector<QByteArray> ShippedSettings();

// The same for a named entry of the key index, on the settings file IniFilePath.
QString ReadIniString(const SettingsKey &entry);
std::optional<int32_t> GetIniInt(const SettingsKey &entry);
int32_t WriteIni(const SettingsKey &entry, const QString &value);

// While one is alive, WriteIni holds its writes and stores them when the outermost one ends:
// each key once, with the last value written to it, so a key passed through values it does not
// keep is not rewritten on the way (every stored change rewrites and syncs the whole file). A
// read through ReadIniString or GetIniInt stores what is held first, so it sees every write.
class HeldIniWrites {
public:
    HeldIniWrites();
    ~HeldIniWrites();
    HeldIniWrites(const HeldIniWrites &) = delete;
    HeldIniWrites &operator=(const HeldIniWrites &) = delete;
};
} // namespace modMain
