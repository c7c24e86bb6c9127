#pragma once
// The engineering window and the range fill dialog on top of the link windows' fixture: the
// simulated radio's engine on a fake line of the virtual clock, the shipped settings file, and
// RAM images, shadow and range as a fresh program has them.
#include "communfixture.h"
#include "memorygridcells.h"

#include "factory/adjustdisplay.h"
#include "link/flashchange.h"
#include "link/gridcelltext.h"
#include "link/rangefill.h"
#include "link/rangehook.h"
#include "link/windows/frmmain.h"
#include "link/windows/frmpartfill.h"
#include "link/windows/memorygrid.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/flexgrid.h"
#include "platform/windows/textbox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

class EngineeringWindowTest : public LinkWindows {
protected:
    void SetUp() override
    {
        LinkWindows::SetUp();
        if (HasFatalFailure())
            return;
        modCommun::InRamDat.fill(0);
        modCommun::ExtRamDat.fill(0);
        modMemoryGrid::FlashShadow.fill(0);
        modPartFill::FillStartAddr = modPartFill::DefaultFillStart;
        modPartFill::FillEndAddr = modPartFill::DefaultFillEnd;
        TmFlag = 0;
    }

    void TearDown() override
    {
        UnloadPartFillWindow();
        modCommun::TransferBusy = 0;
        UnloadEngineeringWindow();
        ShowAdjDatHandler() = nullptr;
        TmFlag = 0;
        LinkWindows::TearDown();
    }

    static frmMain &window() { return EngineeringWindow(); }

    // Opens the cell's editor as typing would, types the text and commits it with Enter.
    static void editCell(FlexGrid &grid, int row, int col, const QString &text)
    {
        grid.setCurrentCell(row, col);
        grid.EditCell();
        gridinput::typeIntoCell(grid, text);
    }

    static QString cellOf(FlexGrid &grid, int32_t address) { return gridcells::text(grid, address); }
    static uint32_t colourOf(FlexGrid &grid, int32_t address) { return gridcells::colour(grid, address); }
};
