#pragma once
// Header tables of the small list grids (FM channels, phone book, two-tone list): for each
// language a block of 20 entries, the captions separated by "|" first, then the column widths in
// twips as decimal text, column 0 first. Simplified Chinese at 0, Traditional Chinese at 20,
// English at 40; the other entries stay empty.
#include <QString>
#include <array>
#include <cstdint>

namespace gridheads {

using HeadTable = std::array<QString, 51>;

// The block of the running language: 2 gives 20, 3 gives 40, every other value 0.
int LanguageBase(int16_t language);

// One language's header: captions and widths.
struct LanguageHead {
    const char16_t *captions;
    std::array<int, 6> widths; // 0 past the last column
};

// Fills the three blocks of a table from the heads of languages 1, 2 and 3.
void FillHeadTable(HeadTable &table, const std::array<LanguageHead, 3> &heads);

} // namespace gridheads
