#include "platform/windows/textbox.h"

#include "platform/windows/focuschange.h"

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::textWasChanged);
}

void TextBox::setText(const QString &text)
{
    if (text != QLineEdit::text())
        QLineEdit::setText(text);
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
    if (focusMovesBetweenControls(event) && onGotFocus)
        onGotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (focusMovesBetweenControls(event) && onLostFocus)
        onLostFocus();
}
