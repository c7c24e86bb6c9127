#pragma once
// A channel window stand-in for the texts and lists beside the channels: it keeps the settings
// boxes, the two read/write-code boxes and the phone-book and FM cells, and, like the real boxes,
// runs a change handler only when a text actually changes.
#include "chmemtestsupport.h"

#include <QMap>
#include <functional>

class TextsView : public RecordingChMemView {
public:
    QString settingsText(int box) const override { return boxes.value(box); }
    void setSettingsText(int box, const QString &text) override
    {
        if (boxes.value(box) == text)
            return;
        boxes[box] = text;
        ++writes[box];
        if (onSettingsChange)
            onSettingsChange(box);
    }
    void putSettingsCaretAtEnd(int box) override { caretAtEnd << box; }
    QString rdWrCodeText(bool newCode) const override { return newCode ? newCode_ : code_; }
    void setRdWrCodeText(bool newCode, const QString &text) override { (newCode ? newCode_ : code_) = text; }
    void setPhoneBookCellText(int row, int col, const QString &text) override { phoneBook[{row, col}] = text; }
    void setRadioChCellText(int row, const QString &text) override { radio[row] = text; }

    QMap<int, QString> boxes;
    QMap<int, int> writes;
    QList<int> caretAtEnd;
    QString code_;
    QString newCode_;
    QMap<QPair<int, int>, QString> phoneBook;
    QMap<int, QString> radio;
    std::function<void(int box)> onSettingsChange;
};

// Registers a view for the life of a test.
class ScopedView {
public:
    explicit ScopedView(ChMemView &view) { setChMemView(&view); }
    ~ScopedView() { setChMemView(nullptr); }
    ScopedView(const ScopedView &) = delete;
    ScopedView &operator=(const ScopedView &) = delete;
};
