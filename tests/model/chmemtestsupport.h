/*
 * Test double for ChMemView. Each setter stores its argument in a public field, keyed the way the
 * view addresses it, so a test can drive the model and then inspect those fields. Getters read
 * back from the same fields, so text the model writes can be read again as if from the widget. Two
 * hooks also copy model state at the moment they are called. Grid writes are checked against the
 * modChMem row and column counts, while reads are not checked.
 */
#pragma once
// Shared by the channel-memory codec tests: a channel window stand-in that records what the
// model writes and refuses cells the grid would not have, and the error-log capture.
#include "model/channeltable.h"
#include "model/chmemview.h"
#include "model/frequency.h"
#include "shell/errorlogcapture.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QPair>
#include <QStringList>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class RecordingChMemView : public ChMemView {
public:
    // at() is used, so the box passed must already be a valid index into bands.
    QString freBandText(int box) const override { return bands.at(box); }
    void setFreBandText(int box, const QString &text) override { bands[box] = text; }
    QString frequencyListText() const override
    {
        // Only index 0 gives the lower range; any other value, including the initial -1, gives the
        // upper one.
        return listIndex == 0 ? QStringLiteral("136 - 174 MHz") : QStringLiteral("400 - 470 MHz");
    }
    void setFrequencyListIndex(int index) override
    {
        listIndex = index;
        // Copies the busy flag at the moment the list index is set, so a test can tell whether the
        // model raised it around this call.
        busyWhileListSet = modChMem::ShowFreRangeBusy;
    }
    void setChMemCaption(const QString &text) override { caption = text; }

    // A cell that was never written reads as an empty string.
    QString gridCellText(int row, int col) const override { return cells.value({row, col}); }
    void setGridCellText(int row, int col, const QString &text) override
    {
        checkCell(row, col);
        cells[{row, col}] = text;
    }
    void setGridCellBackColor(int row, int col, uint32_t colour) override
    {
        checkCell(row, col);
        colours[{row, col}] = colour;
    }
    void hideToneEditor() override { toneEditorHidden = true; }
    void setToneListItems(const QStringList &items) override { toneItems = items; }
    void paintChannelGrid() override
    {
        events << QStringLiteral("paint");
        // Keeps the model's ChInfo value as it was when painting ran, so a test can check that the
        // data was stored before the grid was painted.
        rxWhenPainted = modChMem::ChInfo[1][1];
    }
    void InitOpt() override { events << QStringLiteral("InitOpt"); }

    // The grid has rows 1..ChRowCount and columns 0..ChColCount only.
    static void checkCell(int row, int col)
    {
        // Columns are accepted from 1 up. EXPECT rather than ASSERT only records a failure, so the
        // bad cell is still stored and the test runs on.
        EXPECT_TRUE(row >= 1 && row <= modChMem::ChRowCount && col >= 1 && col <= modChMem::ChColCount)
            << "cell (" << row << ", " << col << ") does not exist";
    }

    QStringList bands{4};
    int listIndex = -1;
    int busyWhileListSet = 0;
    QString caption;
    QMap<QPair<int, int>, QString> cells;
    QMap<QPair<int, int>, uint32_t> colours;
    bool toneEditorHidden = false;
    QStringList toneItems;
    // Holds the order of paint and InitOpt calls, for tests that check sequencing.
    QStringList events;
    int32_t rxWhenPainted = 0;
};
