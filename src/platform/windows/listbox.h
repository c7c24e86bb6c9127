#pragma once
// A list box of single choice. Selecting an item from code runs the click handler, as a user's
// click does, also a click on the item already selected; filling or clearing the list runs none.
// Deselecting from code runs the handler when the selection changes. The mouse wheel scrolls its
// items only while it holds the focus (see wheelfocus.h).
#include <QListWidget>
#include <functional>

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    // The selected position; -1 when no item is selected.
    int ListIndex() const;
    // Selects the item at index (another value selects none) and runs the click handler.
    void setListIndex(int index);
    int ListCount() const { return count(); }
    bool Selected(int index) const;
    void setSelected(int index, bool selected);

    void Clear();
    void AddItem(const QString &text);

    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void runClick();

    // True once a user's press changed the selection and so has run the handler already.
    bool pressHandled_ = false;
};
