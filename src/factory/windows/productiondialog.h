#pragma once
// The adjust window's file dialog `dlgTool` for production files: it keeps the start folder, the
// filter and the default extension that OpenSaveFileDir sets, and shows the open and save
// dialogs through the user prompts.
#include <QString>

class QWidget;

class ProductionFileDialog {
public:
    QString InitDir;
    QString Filter;
    QString DefaultExt;
    // The chosen file; "" after a cancel.
    QString FileName;

    // Shows the dialog in InitDir; the chosen path is left in FileName and returned. A name saved
    // without extension gets DefaultExt, asking first when that reaches an existing file
    // (chooseFileToSave).
    QString ShowOpen(QWidget *owner);
    QString ShowSave(QWidget *owner);

private:
    QString startFile() const;
};
