/*
 * Shows a QLabel's text elided in the middle to fit the current contents width, and keeps the
 * whole text as the tool tip. The ignored horizontal size policy and the capped size hints keep a
 * long text from widening the layout. paintEvent draws shownText() itself, replacing QLabel's own
 * text painting.
 */
#include "platform/windows/elidedlabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// The room a label asks for at most; the layout may give it more.
constexpr int PreferredWidth = 200;
constexpr int SmallestWidth = 40;

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(text);
}

QString ElidedLabel::shownText() const
{
    // The margin is taken off both sides of the contents width, and a negative remainder is
    // clamped to 0.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, contentsRect().width() - 2 * margin()));
}

QSize ElidedLabel::sizeHint() const
{
    const QSize whole = QLabel::sizeHint();
    return {std::min(whole.width(), PreferredWidth), whole.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize whole = QLabel::minimumSizeHint();
    return {std::min(whole.width(), SmallestWidth), whole.height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shownText(), foregroundRole());
}
