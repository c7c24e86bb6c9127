#pragma once
// A one-line label for a text that can be longer than its room, such as a file path: it never
// wraps or widens its window; what does not fit is replaced by an ellipsis in the middle, and the
// whole text is the label's tool tip. text() is always the whole text.
#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    // The text as it is drawn at the label's present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
