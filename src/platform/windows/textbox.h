#pragma once
// A text box whose change handler runs on every change of its text, by the user or by code, and
// never for a write of the text it already holds. Handlers that rewrite the box and show
// procedures that write it back rely on that to end their cycles.
#include <QLineEdit>
#include <functional>

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    // Writes the text unless the box already holds it: Qt's write of an equal text would still
    // move the caret to the end, and a show runs after every keystroke.
    void setText(const QString &text);

    // Makes the box wide enough to show a run of `count` of the widest of `characters` whole, with
    // its frame and margins; it may grow, never shrink below that.
    void fitCharacters(int count, const QString &characters);

    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textWasChanged(const QString &text);

    QString shownText_;
};
