#pragma once
// Intel HEX text into the memory image. The whole text is checked before the image is touched,
// so a bad file is refused with a reason and leaves the image as it was. A sound file loads as
// the radio tools always did: 0xA5 from address 0 to the bound, then every data record, then the
// radio's data pages put back (pages 58 and 62 only while 0xE907 is above 0x20 after the load).
//
// Accepted: 16-bit data records (type 00), the end record (01), extended address records
// (02, 04) whose base is 0, and start-address records (03, 05), which are skipped. Lines may end
// in CR LF, LF or CR, digits may be lower case, and blanks around a line or blank lines are
// ignored. Lines after the end record are not read.
//
// A load into the program's own image IicDat is announced (RangeHook over 0..bound); with the
// engineering window's grid box ticked it is also marked in the flash grid by its colour box and
// the adjust windows are refreshed (ShowAdjDat).
#include "factory/firmwarecatalogue.h"
#include "model/memoryimage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// The bounds the callers pass: the whole image for a HEX file, the code pages for a firmware.
inline constexpr int32_t WholeImageBound = 0xFFFF;
inline constexpr int32_t FirmwareBound = 0xC7FF;

struct HexLoadResult {
    bool loaded = false;
    // Why the text was refused, naming the line (counted from 1); empty when loaded.
    QString error;

    explicit operator bool() const { return loaded; }
};

// Loads `lines` with the fill running from 0 to `bound` (0..0xFFFF).
HexLoadResult LoadHexToFlash(int32_t bound, const QStringList &lines, MemoryImage &image = IicDat);
// Loads the working line list FlashSoftLines of the firmware catalogue.
HexLoadResult LoadHexToFlash(int32_t bound, MemoryImage &image = IicDat);

namespace modFlashSoft {
// Selects a catalogued version and loads it into the image. A version without lines is refused
// and leaves the image untouched.
HexLoadResult LoadFlashSoft(int32_t model, int32_t version, int32_t bound = FirmwareBound,
                            MemoryImage &image = IicDat);
} // namespace modFlashSoft
