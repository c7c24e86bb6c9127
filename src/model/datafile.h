#pragma once
// The data file: a 12,800-byte scrambled copy of the image's data area (pages 50-59 and 62),
// with no header. Three random byte permutations, drawn anew on every save, travel inside the
// file, so any data file reads without an outside key. The same format serves the user's data
// files, the template and defaults files and the production files.
#include "model/memoryimage.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace modChMem {

inline constexpr int32_t DatFileSize = 0x3200;         // 12,800 bytes
inline constexpr int32_t DatFileKeyPairsOffset = 0x3000; // 256 pairs of mask bytes
// A save keeps the bytes of an old file beyond 12,800; it refuses to replace a file larger than
// this rather than carry a runaway tail (or read a huge file into memory).
inline constexpr int64_t DatFileMaxSize = 16 * 1024 * 1024;

// One draw of a key-table entry index; the value is taken modulo 256. The writer draws in a
// fixed order (column 0, 1, 2; for each value d = 0..255 draw until a free entry comes up), so
// a test can hand in a sequence that yields permutations it knows.
using DatKeyDraw = std::function<int()>;

// Reads the data file at path into the image's data area; nothing else of the image changes.
// Refused, with the image untouched and no file created, are: a file that is missing,
// unreadable or no regular file (a FIFO, device, folder, link loop; never blocked on), one
// shorter than 12,800 bytes, and one whose stored keys no writer can have drawn (the columns
// the decoding uses must be permutations, the two masks each other's inverse) - bytes of
// another kind. Then false, and the reason in plain words with the path in *error ("cannot
// open ...", "cannot read ...", "... holds 5,000 bytes, ...", "... is no data file: ..."). A
// longer file loads from its first 12,800 bytes, and nothing past them is read. On success into
// IicDat it calls RangeHook(0xC800, 0xFBFF) and ShowAdjDat. Neither the reader nor the writer
// logs: the caller reports the reason once.
bool ReadDatFile(const QString &path, MemoryImage &image = IicDat, QString *error = nullptr);

// Writes the image's data area to path with freshly drawn keys. The old file is replaced
// atomically and durably (a synced temporary file beside it, a rename, a sync of the folder)
// and its bytes beyond 12,800, if any, are carried over. Only a regular file of at most
// DatFileMaxSize bytes, or nothing, is replaced, and no file is made or changed where a lookup
// of the program's own files would find it (paths::isProgramFile). On failure: false, the
// reason in *error, and the old file (or device, FIFO, folder, link) as it was.
bool WriteDatFile(const QString &path, const MemoryImage &image = IicDat, QString *error = nullptr);
bool WriteDatFile(const QString &path, const MemoryImage &image, QString *error, const DatKeyDraw &draw);

// The format itself, without files: the 12,800 bytes for an image, and the decoding of such
// bytes into an image's data area (bytes past 12,800 are ignored, missing ones read as zero).
// Decoding refuses keys no writer can have drawn: false, why in *fault, the image untouched.
QByteArray EncodeDatFile(const MemoryImage &image, const DatKeyDraw &draw);
bool DecodeDatFile(const QByteArray &file, MemoryImage &image, QString *fault = nullptr);

} // namespace modChMem
