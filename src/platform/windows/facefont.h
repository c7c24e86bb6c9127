#pragma once
// The user-interface font a window's texts are set in by name. A name this machine has no font
// for would be replaced by whatever the font system finds (often a serif face unlike every other
// window), so the control then keeps the application's font.
class QString;
class QWidget;

void applyFaceFont(QWidget *control, const QString &family);
