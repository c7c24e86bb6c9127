#pragma once
// Where the program finds its files.
//
// Portable mode: when the settings file "tarnbex.def" lies beside the executable and can be
// written there, everything stays in the program folder, as the program always did. Otherwise:
//   settings:  the per-user configuration folder + "/tarnbex.def", seeded from the shipped copy;
//   data:      the per-user data folder + "/Data";
// Production files (the factory mode's data, HEX test and firmware files) live under one
// production folder: [Config] ProductionFolder of the settings file when set (a relative path
// counts from the settings file's folder); otherwise "生产文件" beside "Data".
// Read-only resources (templates, defaults, pictures, key material) are looked up in the program
// folder, then the installed share folder (<prefix>/share/radioprog beside <prefix>/bin), then
// "radioprog" in the system's data folders unless the share folder is redirected, then the copy
// compiled into the program (":/resources/<name>").
//
// Tests and scripted runs redirect the folders, so nothing touches the real home: by
// setFolderOverrides, or by the environment variables RADIO_PROGRAM_DIR, RADIO_CONFIG_DIR,
// RADIO_DATA_DIR, RADIO_SHARE_DIR and RADIO_CACHE_DIR. A setter override wins over the
// environment; an empty field means no override.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace paths {

inline constexpr char SettingsFileName[] = "tarnbex.def";
// Files read from the program folder alone, one a language (Simplified Chinese, Traditional
// Chinese, English): the help files and the splash pictures.
inline constexpr std::array<const char *, 3> HelpFileNames{"ChsHelp.CHM", "ChtHelp.CHM", "EngHelp.CHM"};
inline constexpr std::array<const char *, 3> SplashPictureNames{"Movra_CHS_3.jpg", "Movra_CHT_3.jpg", "Movra_ENG_3.jpg"};
// No resource (data file, picture, table, key material) comes near this size; a larger file
// where one should be is refused rather than read.
inline constexpr int64_t ResourceSizeCap = 16 * 1024 * 1024;

struct FolderOverrides {
    QString program; // the executable's folder
    QString config;  // per-user configuration folder
    QString data;    // per-user data folder (the "Data" folder goes inside)
    QString share;   // installed read-only resources; when set, the only installed folder looked at
    QString cache;   // where compiled-in resources are copied when a real file is needed
};
void setFolderOverrides(const FolderOverrides &overrides);

QString programFolder();
QString configFolder();
QString shareFolder();
QString cacheFolder();

// The settings file beside the executable exists and can be written in place.
bool portableMode();
// Full path of the settings file, whether or not it exists yet.
QString settingsFilePath();
// The settings-file path, after seeding a missing file from the shipped one (creating its folder).
// When the seed cannot be found or written, the path is still returned and *problem says why;
// the program then runs on its defaults and the first write creates the file.
QString ensureSettingsFile(QString *problem = nullptr);
// The data folder ("Data" with the default data file in it); not created here.
QString dataFolder();

// A folder made on demand: its path, and when it could not be made, why (naming the folder).
struct FolderResult {
    QString path;
    QString error; // empty when the folder exists
    explicit operator bool() const { return error.isEmpty(); }
};

// The production folder with `subFolder` inside it (relative, "/"-separated, may be empty),
// made with every missing parent. A sub-folder that is absolute or holds a ".." is refused. The
// path is joined and made as written, never tidied (safefile::makeFolders): a ".." in the
// configured folder is the system's to resolve, as it is for every file saved there.
FolderResult productionFolder(const QString &subFolder = QString());

// A readable file path of the resource with this bare file name, or "" when there is none or the
// name is not a bare file name. A compiled-in resource is copied to the cache folder first; a
// cached copy that is no regular file - a link of any kind included, looked at and never
// followed - is left alone, the log (category "radio.paths") names it once, and the resource is
// then not found.
// Files on disk follow the file rule (platform/safefile.h) and ResourceSizeCap.
QString findResource(const QString &name);
// The bytes of that resource, or std::nullopt when there is none.
std::optional<QByteArray> readResource(const QString &name);
// Every place the lookups above read the resource with this bare file name from, in their
// order: its name in each folder they search, then its compiled-in copy. For a caller that must
// pass over one of them. Places where nothing lies are listed all the same.
QStringList resourcePlaces(const QString &name);

// True when a save to path would create or change a file that a lookup of the program's own
// files would find, whether it exists yet or not: the settings file (beside the executable or
// in the per-user folder), a shipped resource's name in a folder the lookup above reads or in
// the cache of its compiled-in copies, a help file or splash picture in the program folder.
// The path is judged as the save would write it (safefile::savedEntry): the file's own links are
// followed (a dangling one to what it would create), its folder is resolved by the system, never
// tidied as text, folders are compared however a path reaches them, and names in any case. A path
// whose folder the system cannot resolve names no file of the program's own; a save refuses it
// for that. Such a file is read or refreshed by the program, so nothing the user saves may go
// there.
bool isProgramFile(const QString &path);

// The bytes of a file the program can do without (a resource, a picture): the regular file at
// path, at most ResourceSizeCap bytes; std::nullopt otherwise. What lies there and is refused (a
// FIFO, a device, a folder, a link loop, a dangling link, an unreadable or over-size file) is
// passed over, and the log (category "radio.paths") says so once with its path and kind; a
// missing file is passed over silently. The resource lookups above pass over the same way.
std::optional<QByteArray> readOptionalFile(const QString &path);

} // namespace paths
