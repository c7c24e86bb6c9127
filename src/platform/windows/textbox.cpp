#include "platform/windows/textbox.h"

#include <QFocusEvent>

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::textWasChanged);
}

void TextBox::textWasChanged(const QString &text)
{
    // Qt reports some writes of an unchanged text; the handler must not see them.
    if (text == shownText_)
        return;
    shownText_ = text;
    if (onChange)
        onChange();
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (onGotFocus)
        onGotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup of the box itself, or another window becoming active, is no loss of focus to
    // another control.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (onLostFocus)
        onLostFocus();
}
