#pragma once
// Files at paths the user chose: how a save dialog's answer becomes the name written, and the one
// way the program writes such a file. Every save to a user's path goes through replace() below,
// so none can replace or create a file the program reads as its own (settings, key material,
// template, defaults, pictures, cached copies): the lookups would then take the user's bytes, or
// a later refresh would throw them away.
#include <QByteArray>
#include <QString>

namespace chosenfile {

// The path with "." + suffix added when its file name has no extension of its own, as a save
// dialog adds its default extension. Nothing is added when the path is empty, names a folder
// (links followed) or no entry of one (it ends in "/", "." or ".."), or the suffix is empty: a
// folder must be refused as what it is, not turned into a file beside it the user never named.
QString withSuffix(const QString &path, const QString &suffix);

// What a save to path must be refused for before anything is read or written: one of the
// program's own files (paths::isProgramFile), or something other than a regular file or nothing
// (safefile::mayReplace). On refusal: false and "\"<path>\": <why>" in *error.
bool mayWrite(const QString &path, QString *error = nullptr);

enum class Folders {
    MustExist, // the file's folder is there already
    Made,      // missing folders are made first
};

// Replaces the file at path with bytes, as safefile::replace does, once mayWrite allows it.
// The check and the write judge the same entry: the one the system resolves the path to
// (safefile::savedEntry), never the path tidied as text; a path whose folder the system cannot
// resolve is refused with that cause. With Folders::Made the missing folders are made first, as
// written (safefile::makeFolders: a "." or ".." after a missing folder is refused before anything
// is made), and refused alike when one of them would stand at a name of the program's own files.
// On failure: false, "\"<path>\": <why>" in *error, and nothing changed (a folder made before a
// later failure is left).
bool replace(const QString &path, const QByteArray &bytes, QString *error = nullptr,
             Folders folders = Folders::MustExist);

} // namespace chosenfile
