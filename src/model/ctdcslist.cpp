/*
 * Builds the tone-selector texts: GenCtdcsList sets the OFF text, GetCtdcsArray renders the two
 * tables, and CtdcsComboList joins them in selector order.
 */
#include "model/ctdcslist.h"

#include "model/chmemview.h"
#include "shell/shellstate.h"

namespace modCtdcs {

void GetCtdcsArray()
{
    // Clearing first keeps a second call from appending every list twice.
    CtcssTexts.clear();
    DcsNormalTexts.clear();
    DcsInvertedTexts.clear();
    // Each value is split into whole and tenths: 670 gives "67.0" and 1035 gives "103.5".
    for (uint16_t tenths : CtcssTenths)
        CtcssTexts << QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
    for (uint16_t code : DcsCodes) {
        // Printed in base 8 with three digits, so the octal literal 023 prints as "023", giving
        // "D023N" and "D023I".
        const QString digits = QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0'));
        DcsNormalTexts << QLatin1Char('D') + digits + QLatin1Char('N');
        DcsInvertedTexts << QLatin1Char('D') + digits + QLatin1Char('I');
    }
}

QStringList CtdcsComboList()
{
    return QStringList{CtdcsNoneText} + CtcssTexts + DcsNormalTexts + DcsInvertedTexts;
}

void GenCtdcsList()
{
    switch (CurLanguage) {
    case 1:
        CtdcsNoneText = QStringLiteral("无");
        break;
    case 2:
        CtdcsNoneText = QStringLiteral("無");
        break;
    default:
        CurLanguage = 3;
        CtdcsNoneText = QStringLiteral("None");
        break;
    }
    GetCtdcsArray();
    // The arrays are rebuilt before the list is taken, so the selectors show the OFF text of the
    // language just chosen.
    chMemView().setToneListItems(CtdcsComboList());
}

} // namespace modCtdcs
