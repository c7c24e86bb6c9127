#pragma once
// The firmware catalogue: the firmware images the program carries, by model code (100-132) and
// version, with the identity that the Write sequence compares with the radio's, and the working
// HEX lines that the link's HEX loader reads. The catalogue is data and sits below the link: it
// knows HEX text only as lines, and loading an image into the memory image is the loader's
// (link/hexloader.h, LoadFlashSoft).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace modFlashSoft {

inline constexpr int32_t FirstModelCode = 100;
inline constexpr int32_t LastModelCode = 132;
inline constexpr int32_t ModelCount = LastModelCode - FirstModelCode + 1;
// Column 0 holds the model name, column 1 the model code as text, columns 2-30 the versions,
// oldest first; the first empty column ends the list.
inline constexpr int32_t ColumnCount = 31;
inline constexpr int32_t NameColumn = 0;
inline constexpr int32_t CodeColumn = 1;
inline constexpr int32_t FirstVersionColumn = 2;
inline constexpr int32_t LastVersionColumn = 30;
// A version number is the image's BCD version byte read as two decimal digits, 0-30.
inline constexpr int32_t LastVersionNumber = 30;
// The firmware window looks for the identity record only in the first lines of an image.
inline constexpr int32_t IdentitySearchLines = 3501;

// A text per model code and column. A cell outside the table reads as a column never set, and
// writing one changes nothing.
class CatalogueTable {
public:
    static constexpr bool Contains(int32_t model, int32_t column)
    {
        return model >= FirstModelCode && model <= LastModelCode && column >= 0 && column < ColumnCount;
    }
    QString operator()(int32_t model, int32_t column) const
    {
        return Contains(model, column) ? cells_[Index(model)][static_cast<size_t>(column)] : QString();
    }
    void Set(int32_t model, int32_t column, const QString &text)
    {
        if (Contains(model, column))
            cells_[Index(model)][static_cast<size_t>(column)] = text;
    }

private:
    static constexpr size_t Index(int32_t model) { return static_cast<size_t>(model - FirstModelCode); }
    std::array<std::array<QString, ColumnCount>, ModelCount> cells_{};
};

inline CatalogueTable FlashSoftTbl;
// The identity code text of the version in the same cell of FlashSoftTbl: ten upper-case
// hexadecimal digits of the image's identity record (0x1C20-0x1C24).
inline CatalogueTable FlashSoftCode;
// The identity record a radio must report for a Write to consider a firmware update: version,
// date, day, code byte, model code.
inline std::array<uint8_t, 5> FlashSoftId{};
// The working HEX lines that LoadHexToFlash reads: the last selected firmware or opened file.
inline QStringList FlashSoftLines;
// Whether InitFlashSoftTbl has run since start-up.
inline bool FlashSoftTblFilled = false;

// Sets the catalogue's entries and the identity; clears nothing else, so it also restores
// versions that the firmware window blanked.
void InitFlashSoftTbl();

// The catalogued HEX lines of a model's version number; empty when none is catalogued.
const QStringList &gstrFlashSoft(int32_t model, int32_t version);

// Copies the lines of a model's version into FlashSoftLines (empty when none is catalogued).
void SelectFlashSoft(int32_t model, int32_t version);

// The column (2-30) of a model's newest version: the one before the first empty column.
std::optional<int32_t> NewestVersionColumn(int32_t model);

// Selects the newest version of a model into FlashSoftLines; gives its version number, or
// nothing (FlashSoftLines unchanged) when the model has no version.
std::optional<int32_t> SelectNewestFlashSoft(int32_t model);

// The ten digits after ":101C2000" on the first such line among the first `searchLines` lines
// (blanks around a line ignored): the image's identity code text as the firmware window shows it.
std::optional<QString> SoftIdCodeText(const QStringList &lines, qsizetype searchLines = IdentitySearchLines);

// Adds a version with its HEX lines beside the carried images, after the model's versions known
// so far; the next InitFlashSoftTbl lists it. Its code text is the identity record found in the
// lines. The program carries one version; the boot-loader check and the box that writes the
// selected version need two or more, which tests add this way. Refused (false) for a model
// outside 100-132, a version outside 0-30 or one already catalogued.
bool AddFlashSoftVersion(int32_t model, const QString &modelName, int32_t version, const QStringList &lines);
// Forgets every added version (the catalogue's cells are the caller's to reset).
void RemoveAddedFlashSoftVersions();

// What the firmware window's model list holds: items 0-99 "<i>--未分配", items 100-132 the
// catalogued model names (empty for a model without one), so the item index is the model code;
// and the item to select, [Soft] ModelSelect, nothing when that is no number or outside the list.
struct ModelList {
    QStringList items;
    std::optional<int32_t> selected;
};
ModelList FillModelList();
// Stores the model chosen in the firmware window, by the user or by the Write's firmware check,
// as [Soft] ModelSelect: the window selects it when it next loads.
void StoreSelectedModel(int32_t model);

} // namespace modFlashSoft

// The lines of a HEX file's bytes, whatever its line ends: the catalogue's images and the HEX
// files that the engineering window opens become working lines this way.
QStringList HexTextLines(const QByteArray &text);
