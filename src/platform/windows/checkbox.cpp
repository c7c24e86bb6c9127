/*
 * Wraps QCheckBox so that a user's click and a value change made from code both run onClick.
 * setValue blocks Qt's own signals while it sets the state and does nothing when the value is
 * unchanged.
 */
#include "platform/windows/checkbox.h"

#include <QSignalBlocker>

CheckBox::CheckBox(QWidget *parent) : CheckBox(QString(), parent) {}

CheckBox::CheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::clicked, this, [this](bool) {
        if (onClick)
            onClick();
    });
}

void CheckBox::setValue(int value)
{
    const bool ticked = value != 0;
    if (ticked == isChecked())
        return;
    {
        const QSignalBlocker blocker(this);
        setChecked(ticked);
    }
    if (onClick)
        onClick();
}
