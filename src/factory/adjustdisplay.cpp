#include "factory/adjustdisplay.h"

#include <QStringList>

namespace modAdjust {

const std::array<QString, 256> &MenuNameTbl()
{
    // The radio's own menu names are not known here; places stand in for them, numbered as the
    // radio numbers its entries.
    static const std::array<QString, 256> table = [] {
        std::array<QString, 256> names;
        names[0] = QStringLiteral("无");
        for (int n = 0; n < MenuNameCount; ++n)
            names[static_cast<size_t>(n + 1)] = QStringLiteral("菜单 %1").arg(n);
        return names;
    }();
    return table;
}

QString MenuComboList()
{
    QStringList items;
    for (const QString &name : MenuNameTbl())
        items << name;
    return items.join(QLatin1Char('|'));
}

} // namespace modAdjust
