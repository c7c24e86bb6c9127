#pragma once
// Shows a dialog modally above its owner's window and returns once it has closed. The owner does
// not become the dialog's parent: these dialogs are destroyed by their own accessors, never by
// their owner.
#include <QDialog>
#include <QWindow>

inline void execModalOver(QDialog &dialog, QWidget *owner)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    if (owner) {
        dialog.winId();
        if (QWindow *handle = dialog.windowHandle())
            handle->setTransientParent(owner->window()->windowHandle());
    }
    dialog.exec();
}
