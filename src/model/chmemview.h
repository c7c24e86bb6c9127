#pragma once
// What the channel-memory model needs of the channel window. The model decodes the image into
// the window's controls (band boxes, band list, caption, channel grid, tone lists) and calls
// two of the window's refreshes; it cannot link widgets, so the window implements this
// interface and registers itself. With nothing registered a headless view stands in: it keeps
// the band texts, the band list and the caption, and ignores the grid, so the codecs run in
// tests and tools without a window.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class ChMemView {
public:
    virtual ~ChMemView() = default;

    // Band boxes txtFreBand(0..3). Setting a text runs the box's change handler only when the
    // text actually changes (the handler may replace a text that is not a number).
    virtual QString freBandText(int box) const = 0;
    virtual void setFreBandText(int box, const QString &text) = 0;

    // Band list cboFrequency: the text of its selected item, and selecting an item by position
    // (runs cboFrequency_Click, which returns at once while ShowFreRangeBusy is -1).
    virtual QString frequencyListText() const = 0;
    virtual void setFrequencyListIndex(int index) = 0;

    // Caption of the channel window frmChMem.
    virtual void setChMemCaption(const QString &caption) = 0;

    // Channel grid vsfgGridCh: row r is channel r (1..ChRowCount), column c is ChInfo column c.
    // The model addresses only rows 1..ChRowCount and columns 1..ChColCount. Code writes run
    // no grid handler. Colours are colour numbers as the settings file stores them (0x00BBGGRR).
    virtual QString gridCellText(int row, int col) const = 0;
    virtual void setGridCellText(int row, int col, const QString &text) = 0;
    virtual void setGridCellBackColor(int row, int col, uint32_t colour) = 0;

    // Hides the floating tone editor cboGridChCtdcs.
    virtual void hideToneEditor() = 0;

    // Replaces the items of both tone selectors (cboGridChCtdcs and the automatic fill's
    // cboAutoInput(7)) with these texts, and selects item 0 in the automatic fill's list only.
    virtual void setToneListItems(const QStringList &items) = 0;

    // Paints rows 1..ChRowCount of the channel grid from ChInfo, ToneTxt and NameBuf. The model
    // has just decoded the image into them (IicDatToChInfo): the painter must not decode again.
    virtual void paintChannelGrid() = 0;

    // The window's image-to-settings refresh, frmChMem.InitOpt.
    virtual void InitOpt() = 0;

    // The texts and lists beside the channels. Writing a box runs its change handler only when
    // the text actually changes; writing a grid cell runs no handler. Without a window they hold
    // nothing.
    // Settings text boxes txtPc(2..11): messages, power-on messages and codes.
    virtual QString settingsText(int) const { return {}; }
    virtual void setSettingsText(int, const QString &) {}
    // Puts the caret of a settings text box at the end of its text, nothing selected.
    virtual void putSettingsCaretAtEnd(int) {}
    // The read/write-code box txtRdWrCode and the new-code box txtNewRdWrCode.
    virtual QString rdWrCodeText(bool) const { return {}; }
    virtual void setRdWrCodeText(bool, const QString &) {}
    // Phone-book grid vsfgGridPhoneBook: row k (1..25), column 1 the CALL ID, 2 the name.
    virtual void setPhoneBookCellText(int, int, const QString &) {}
    // FM grid vsfgGridRadio: row k (1..25), the frequency column.
    virtual void setRadioChCellText(int, const QString &) {}
};

// Stand-in used while no window is registered.
class HeadlessChMemView final : public ChMemView {
public:
    QString freBandText(int box) const override
    {
        return box >= 0 && box < 4 ? bands[box] : QString();
    }
    void setFreBandText(int box, const QString &text) override
    {
        if (box >= 0 && box < 4)
            bands[box] = text;
    }
    QString frequencyListText() const override
    {
        return listIndex == 0 ? QStringLiteral("136 - 174 MHz")
                              : listIndex == 1 ? QStringLiteral("400 - 470 MHz") : QString();
    }
    void setFrequencyListIndex(int index) override { listIndex = index; }
    void setChMemCaption(const QString &text) override { caption = text; }
    QString gridCellText(int, int) const override { return {}; }
    void setGridCellText(int, int, const QString &) override {}
    void setGridCellBackColor(int, int, uint32_t) override {}
    void hideToneEditor() override {}
    void setToneListItems(const QStringList &) override {}
    void paintChannelGrid() override {}
    void InitOpt() override {}

    std::array<QString, 4> bands{QStringLiteral("136.00000"), QStringLiteral("174.00000"),
                                 QStringLiteral("400.00000"), QStringLiteral("470.00000")};
    int listIndex = 1;
    QString caption;
};

namespace chmemview_detail {
inline HeadlessChMemView headlessView;
inline ChMemView *registeredView = nullptr;
} // namespace chmemview_detail

// Registers the channel window (nullptr goes back to the headless stand-in).
inline void setChMemView(ChMemView *view)
{
    chmemview_detail::registeredView = view;
}

// The view the model writes to: the registered window, else the headless stand-in.
inline ChMemView &chMemView()
{
    return chmemview_detail::registeredView ? *chmemview_detail::registeredView
                                            : chmemview_detail::headlessView;
}
