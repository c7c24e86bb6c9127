/*
 * Fills the per-language blocks of a grid header table, and LanguageBase picks which block is
 * read.
 */
#include "model/gridheads.h"

namespace gridheads {

int LanguageBase(int16_t language)
{
    return language == 2 ? 20 : language == 3 ? 40 : 0;
}

void FillHeadTable(HeadTable &table, const std::array<LanguageHead, 3> &heads)
{
    for (size_t language = 0; language < heads.size(); ++language) {
        const size_t base = 20 * language;
        table[base] = QString::fromUtf16(heads[language].captions);
        // Widths stop at the first zero, so {600, 2300, 1250, 0, 0, 0} fills only entries base+1
        // to base+3.
        for (size_t c = 0; c < heads[language].widths.size() && heads[language].widths[c] > 0; ++c)
            table[base + 1 + c] = QString::number(heads[language].widths[c]);
    }
}

} // namespace gridheads
