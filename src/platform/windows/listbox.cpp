/*
 * Wraps a single-choice list so that user selections and code selections both reach onClick. Code
 * paths block the widget's signals and call runClick themselves. User changes arrive through
 * itemSelectionChanged or clicked, and pressHandled_ tells the clicked handler whether the press
 * already ran it.
 */
#include "platform/windows/listbox.h"

#include "platform/windows/wheelfocus.h"

#include <QSignalBlocker>

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    takeWheelOnlyWithFocus(this);
    // A user's change of the selection (mouse or keys) is a click.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        pressHandled_ = true;
        runClick();
    });
    // A click on the item already selected changes no selection and is a click all the same.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &) {
        if (!pressHandled_)
            runClick();
        pressHandled_ = false;
    });
}

void ListBox::runClick()
{
    if (onClick)
        onClick();
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    // Cleared before the base handler, which may change the selection and set it again; clicked
    // comes only at release.
    pressHandled_ = false;
    QListWidget::mousePressEvent(event);
}

int ListBox::ListIndex() const
{
    const QList<QListWidgetItem *> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void ListBox::setListIndex(int index)
{
    {
        // Blocked so itemSelectionChanged does not run the handler too; it runs once below.
        const QSignalBlocker blocker(this);
        clearSelection();
        if (index >= 0 && index < count()) {
            setCurrentRow(index);
            item(index)->setSelected(true);
        }
    }
    runClick();
}

bool ListBox::Selected(int index) const
{
    return index >= 0 && index < count() && item(index)->isSelected();
}

void ListBox::setSelected(int index, bool selected)
{
    // An out-of-range index, or an item already in that state, runs no handler.
    if (index < 0 || index >= count() || item(index)->isSelected() == selected)
        return;
    {
        const QSignalBlocker blocker(this);
        if (selected) {
            clearSelection();
            setCurrentRow(index);
        }
        item(index)->setSelected(selected);
    }
    runClick();
}

void ListBox::Clear()
{
    const QSignalBlocker blocker(this);
    clear();
}

void ListBox::AddItem(const QString &text)
{
    const QSignalBlocker blocker(this);
    addItem(text);
}
