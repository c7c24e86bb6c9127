#include "platform/windows/textbox.h"

#include "platform/windows/focuschange.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

TextBox::TextBox(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::textWasChanged);
}

void TextBox::setText(const QString &text)
{
    if (text != QLineEdit::text())
        QLineEdit::setText(text);
}

void TextBox::fitCharacters(int count, const QString &characters)
{
    // Character widths are fractional: a run is measured whole, since `count` rounded widths
    // added up can fall short of it.
    int widest = 0;
    for (const QChar c : characters)
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString(count, c)));
    // As QLineEdit measures itself: text, its inner margins (2 a side) and the caret, then the style's frame.
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    const int inner = widest + 4 + 1 + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int width = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, sizeHint().height()), this).width();
    setMinimumWidth(width);
    setMaximumWidth(std::max(maximumWidth() == QWIDGETSIZE_MAX ? width : maximumWidth(), width));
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
