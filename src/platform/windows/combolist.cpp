#include "platform/windows/combolist.h"

#include "platform/windows/focuschange.h"
#include "platform/windows/wheelfocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalBlocker>

ComboList::ComboList(QWidget *parent) : QComboBox(parent)
{
    setInsertPolicy(QComboBox::NoInsert);
    takeWheelOnlyWithFocus(this);
    connect(this, &QComboBox::activated, this, [this](int) {
        if (onClick)
            onClick();
    });
}

void ComboList::setListIndex(int index)
{
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index >= -1 && index < count() ? index : -1);
    }
    if (onClick)
        onClick();
}

void ComboList::setText(const QString &text)
{
    const QSignalBlocker blocker(this);
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchExactly));
}

void ComboList::Clear()
{
    const QSignalBlocker blocker(this);
    clear();
}

void ComboList::AddItem(const QString &text)
{
    const QSignalBlocker blocker(this);
    const QString typed = isEditable() ? currentText() : QString();
    addItem(text);
    // Adding the first item of an editable list would otherwise replace what was typed.
    if (isEditable())
        setEditText(typed);
}

void ComboList::setItems(const QStringList &items)
{
    const QSignalBlocker blocker(this);
    const QString typed = isEditable() ? currentText() : QString();
    clear();
    addItems(items);
    if (isEditable())
        setEditText(typed);
    else
        setCurrentIndex(-1);
}

bool ComboList::focusInOwnDropDown() const
{
    const QWidget *now = QApplication::focusWidget();
    const QWidget *dropDown = view() ? view()->window() : nullptr;
    return now && dropDown && dropDown != window() && now->window() == dropDown;
}

void ComboList::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // The focus coming back from the list's own drop-down never left the list.
    const bool back = focusLentToDropDown_;
    focusLentToDropDown_ = false;
    if (back || !focusMovesBetweenControls(event))
        return;
    if (onGotFocus)
        onGotFocus();
}

void ComboList::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The list's own drop-down taking the focus (opening it moves the focus into its item view)
    // is no loss of focus to another control.
    if (focusInOwnDropDown()) {
        focusLentToDropDown_ = true;
        return;
    }
    if (!focusMovesBetweenControls(event))
        return;
    if (onLostFocus)
        onLostFocus();
}
