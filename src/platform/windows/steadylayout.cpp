/*
 * Two helpers that keep a window's controls from shifting: one keeps a hidden control's room, the
 * other measures a label at its tallest sample text.
 */
#include "platform/windows/steadylayout.h"

#include <QLabel>
#include <QSizePolicy>
#include <QString>
#include <QWidget>

#include <algorithm>

void keepRoomWhenHidden(QWidget *control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

int anyTextHeight(QLabel *label)
{
    const QString shown = label->text();
    int height = label->sizeHint().height();
    for (const QString &sample : {QStringLiteral("D:\\Ag|"), QStringLiteral("生产文件\\1846S系列")}) {
        label->setText(sample);
        height = std::max(height, label->sizeHint().height());
    }
    // Restores the caller's text after the samples are measured.
    label->setText(shown);
    return height;
}
