/*
 * Sets a control's font family only when the name is non-empty and installed on this machine;
 * otherwise the control's font is left as it was.
 */
#include "platform/windows/facefont.h"

#include <QFontDatabase>
#include <QWidget>

void applyFaceFont(QWidget *control, const QString &family)
{
    if (family.isEmpty() || !QFontDatabase::hasFamily(family))
        return;
    QFont font = control->font();
    font.setFamily(family);
    control->setFont(font);
}
