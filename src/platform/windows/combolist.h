#pragma once
// A list (drop-down combo box). Selecting a position from code runs the click handler whether or
// not the position changed, as a user's choice does; filling the list runs no handler.
// An editable list also takes typed text (Text / setText). Its own drop-down taking the focus
// is no loss of focus: the focus handlers run only when the focus moves to another control.
// The mouse wheel steps the list only while it holds the focus (see wheelfocus.h).
#include <QComboBox>
#include <functional>

class ComboList : public QComboBox {
    Q_OBJECT
public:
    explicit ComboList(QWidget *parent = nullptr);

    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    int ListCount() const { return count(); }
    QString Text() const { return currentText(); }
    // The typed text of an editable list; a plain list selects the item with this text, if any.
    void setText(const QString &text);

    void Clear();
    void AddItem(const QString &text);
    void setItems(const QStringList &items);

    std::function<void()> onClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool focusInOwnDropDown() const;

    bool focusLentToDropDown_ = false;
};
