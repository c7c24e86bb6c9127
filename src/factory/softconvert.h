#pragma once
// The HEX-to-source converter of the firmware window: one Intel HEX firmware file becomes the
// catalogue's text form, the two fill procedures that store its lines, and its identity record
// (0x1C20-0x1C24) is read back for the window's four boxes. It touches neither the memory image
// nor the catalogue.
//
// A file is taken only when the HEX loader would load it (ReadHexRecords) and its identity
// names a version and a model the catalogue can hold; otherwise it is refused before anything
// is written. The output file is written whole, fresh, in one durable step.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace modSoftConvert {

// The identity line ":101C2000" is looked for among lines 0 to 5000.
inline constexpr qsizetype IdentitySearchLines = 5001;
// The first fill procedure stores lines 0 to 2000, the second the rest.
inline constexpr qsizetype FirstProcedureLastLine = 2000;

// What a conversion found: the texts of the four result boxes, and the lines the output stores.
struct SoftConversion {
    // Characters 10-19 of the first ":101C2000" line; empty when there is none.
    QString txtSoftSpe;
    // The version byte at 0x1C20 as two BCD digits, in decimal ("10", "9").
    QString txtSoftVersion;
    // The byte at 0x1C22 in decimal.
    QString txtSoftDay;
    // The model code at 0x1C24 in decimal.
    QString txtSoftCode;
    int32_t model = 0;
    int32_t version = 0;
    // Lines 0 to the end record, blanks around each line removed.
    QStringList lines;
};

struct ConvertResult {
    std::optional<SoftConversion> conversion;
    // Why the input was refused; empty when it was converted.
    QString error;

    explicit operator bool() const { return conversion.has_value(); }
};

// Converts the bytes of a HEX file.
ConvertResult ConvertHexText(const QByteArray &text);

// The output text: section [SoftConvert], the first procedure's header, one entry per line,
// "End Function" after line 2000 and the second header before line 2001 when there are such
// lines, and "End Function###" last. `modelName` is the catalogue's name of the model (may be
// empty).
QByteArray SoftConvertText(const SoftConversion &conversion, const QString &modelName);

// Replaces the file at path with bytes: a temporary file beside it, synced, renamed over it, and
// the folder synced so the rename survives a power loss. A missing folder is made. Refused when
// something other than a regular file lies at path, or when path is one of the program's own
// files (chosenfile::replace). On failure: false, "\"<path>\": <why>" in *error, and an old
// file as it was.
bool WriteWholeFile(const QString &path, const QByteArray &bytes, QString *error);

struct SoftConvertOutcome {
    // The conversion, when the input was taken (whether or not the output was written).
    std::optional<SoftConversion> conversion;
    bool written = false;
    // Why the input was refused or the output not written ("cannot save \"<path>\": <why>");
    // empty on success.
    QString error;
};

// The converter's whole run: reads and converts the input, then writes the output for the
// model's catalogued name (FlashSoftTbl). A refused input, or an output that is the input
// file itself however either path reaches it (compared as the system resolves both), writes
// nothing.
SoftConvertOutcome SoftConvert(const QString &inputPath, const QString &outputPath);

} // namespace modSoftConvert
