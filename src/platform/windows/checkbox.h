#pragma once
// A check box with the value 0 (clear) or 1 (ticked). Setting the value from code runs the click
// handler when the value changes; a user's click runs it too.
#include <QCheckBox>
#include <functional>

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget *parent = nullptr);
    explicit CheckBox(const QString &text, QWidget *parent = nullptr);

    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value);

    std::function<void()> onClick;
};
