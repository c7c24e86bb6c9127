#pragma once
// The channel window as start-up leaves it: shipped settings file in a temporary folder, the
// generated template beside the "program", English texts, set up and shown on the 400-470 MHz
// band. Helpers act as the user does: click a cell, type into the cell editor, pick an item.
#include "editortestsupport.h"

#include "editor/frmautoinput.h"
#include "editor/frmchmem.h"
#include "model/channeltable.h"
#include "model/memoryimage.h"
#include "platform/paths.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "shell/facetext.h"
#include "shell/settingsfile.h"
#include "shell/shellstate.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <tuple>
#include <utility>
#include <vector>

class ChannelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        savedFileNames = {DefFileName, CurFileName};
        UseShippedSettings(dir, savedIniPath);
        if (HasFatalFailure())
            return;
        DefColorText = QStringLiteral("16777215");
        FreBandAColor = QStringLiteral("255");
        FreBandBColor = QStringLiteral("0");
        SoftExiting = 0;
        IicDat.fill(0);

        frmChMem &window = ChMemWindow();
        window.resize(1400, 900);
        window.show();
        QApplication::processEvents();
        window.InitChMem();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The fill window too: the channel window's tone lists make it.
        UnloadAutoInputWindow();
        UnloadChMemWindow();
        std::tie(DefFileName, CurFileName) = savedFileNames;
        paths::setFolderOverrides({});
        IniFilePath = savedIniPath;
        ChLockState = QStringLiteral("ShowNo");
        SoftExiting = 0;
    }

    frmChMem &window() { return ChMemWindow(); }
    FlexGrid &grid() { return *ChMemWindow().vsfgGridCh; }

    QPoint cellCentre(int row, int col) { return gridinput::cellCentre(grid(), row, col); }
    void clickCell(int row, int col) { gridinput::clickCell(grid(), row, col); }

    // A double-click: its second press lands on whatever the first click put over the cell.
    void doubleClickCell(int row, int col)
    {
        clickCell(row, col);
        const QPoint centre = cellCentre(row, col);
        QWidget *target = grid().cellEditor() ? grid().cellEditor() : grid().viewport();
        const QPoint at = target == grid().viewport() ? centre : target->rect().center();
        input::mouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        QApplication::processEvents();
    }

    void typeIntoCell(const QString &text) { gridinput::typeIntoCell(grid(), text); }
    void enterCell(int row, int col, const QString &text) { gridinput::enterCell(grid(), row, col, text); }

    // Picks an item of the open pick-list editor.
    void pickFromCell(int index)
    {
        auto *box = qobject_cast<QComboBox *>(grid().cellEditor());
        ASSERT_NE(box, nullptr) << "no pick list open";
        box->setCurrentIndex(index);
        emit box->activated(index);
        QApplication::processEvents();
    }

    QStringList rowTexts(int row)
    {
        QStringList texts;
        for (int col = 1; col < grid().Cols(); ++col)
            texts << grid().TextMatrix(row, col);
        return texts;
    }

    static std::vector<uint8_t> imageBytes(uint32_t first, int count)
    {
        return std::vector<uint8_t>(IicDat.begin() + first, IicDat.begin() + first + count);
    }
    static std::vector<uint8_t> record(int ch) { return imageBytes(0xC800 + 16 * uint32_t(ch - 1), 16); }
    static std::vector<uint8_t> nameSlot(int ch) { return imageBytes(0xD800 + 8 * uint32_t(ch - 1), 8); }

    QString setting(const QString &section, const QString &key)
    {
        return modMain::ReadIniString(section, key, QString(), 100, IniFilePath);
    }

    QTemporaryDir dir;
    QString savedIniPath;
    // The data file names as the test found them; a test may set its own.
    std::pair<QString, QString> savedFileNames;
};
