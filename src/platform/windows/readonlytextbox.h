#pragma once
// A read-only text box of several lines, such as an example of a file's contents. It shows its
// text whole: as tall as its lines and at least as wide as the longest, so there is nothing to
// scroll inside it and it has no scroll bars. The wheel over it goes on to the page around it,
// which scrolls; it neither scrolls the box nor zooms its text.
#include <QPlainTextEdit>

class ReadOnlyTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ReadOnlyTextBox(QWidget *parent = nullptr);

    // Shows `text`, a line for each line break. A break at the end closes the last line; it opens
    // no empty line below it.
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent *event) override;
};
