#include "platform/windows/readonlytextbox.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

ReadOnlyTextBox::ReadOnlyTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ReadOnlyTextBox::setText(const QString &text)
{
    QString shown = text;
    if (shown.endsWith(QLatin1String("\r\n")))
        shown.chop(2);
    else if (shown.endsWith(QLatin1Char('\n')) || shown.endsWith(QLatin1Char('\r')))
        shown.chop(1);
    setPlainText(shown);
    updateGeometry();
}

QSize ReadOnlyTextBox::sizeHint() const
{
    // The lines as the box lays them out: each line with the document's margins at its sides, the
    // last with the bottom margin below it; the top margin comes above the first.
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    qreal width = 0;
    qreal height = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // The bounding rectangle lays the line out; its width is the box's present width, not
        // the line's, and would make the hint follow whatever width the page last gave the box.
        height += layout->blockBoundingRect(block).height();
        width = std::max(width, block.layout()->maximumWidth());
    }
    const qreal margin = document()->documentMargin();
    const QMargins frame = contentsMargins();
    // The box scrolls when its lines reach the last row of its view, and the caret takes a
    // pixel beside the longest line.
    return {int(std::ceil(width)) + cursorWidth() + frame.left() + frame.right(),
            int(std::ceil(height + margin)) + 1 + frame.top() + frame.bottom()};
}

QSize ReadOnlyTextBox::minimumSizeHint() const
{
    return sizeHint();
}

void ReadOnlyTextBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}
