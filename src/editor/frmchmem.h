#pragma once
// The channel window: the channel grid with its floating tone editor, the model and band lists,
// the band-limit boxes and the channel-group buttons. The memory model writes its decoded data
// into the window through ChMemView; the window's handlers encode every edit back into the image.
//
// The window is reached through ChMemWindow(), which creates it (and runs its load handler) on
// first use and registers it as the model's view.
#include "model/chmemview.h"
#include "platform/windows/controlunits.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class CheckBox;
class ComboList;
class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class TextBox;

// -1 while InitOpt fills the settings controls; their handlers return at once meanwhile.
inline int16_t OptLoading = 0;

class frmChMem : public QWidget, public ChMemView {
    Q_OBJECT
public:
    ~frmChMem() override;

    // Public procedures.
    void InitChMem();
    void ChInfoModel();
    void cboModel_Click();
    void cboFrequency_Click();
    void GridChAfterEdit(int32_t row, int32_t col);
    void ChNameEdit(int16_t ch);
    void cboGridChCtdcs_LostFocus();
    // The number formed by the digits of text when it is above 1, else -1.
    static int32_t GetStrDat(const QString &text);
    void InitFace();
    void InitOpt() override;

    // ChMemView: what the memory model writes into the window.
    QString freBandText(int box) const override;
    void setFreBandText(int box, const QString &text) override;
    QString frequencyListText() const override;
    void setFrequencyListIndex(int index) override;
    void setChMemCaption(const QString &caption) override;
    QString gridCellText(int row, int col) const override;
    void setGridCellText(int row, int col, const QString &text) override;
    void setGridCellBackColor(int row, int col, uint32_t colour) override;
    void hideToneEditor() override;
    void setToneListItems(const QStringList &items) override;
    void paintChannelGrid() override;

    // Event handlers.
    void txtFreBand_Change(int index);
    void txtFreBand_LostFocus(int index);
    void optFreBand_Click(int index);
    void vsfgGridCh_BeforeEdit(int row, int col, bool &cancel);
    void vsfgGridCh_AfterEdit(int row, int col);
    void vsfgGridCh_Click();
    void vsfgGridCh_DblClick();
    void vsfgGridCh_AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void cboGridChCtdcs_GotFocus();
    void chkRdWrTest_Click();
    void tmrRdWrTest_Timer();

    // Controls.
    QTabWidget *sstabSetMode = nullptr;
    std::array<QGroupBox *, 2> fraPc{};
    QGroupBox *fraSysSet0 = nullptr;
    QLabel *lblModel = nullptr;
    QLabel *lblFrequency = nullptr;
    ComboList *cboModel = nullptr;
    ComboList *cboFrequency = nullptr;
    FlexGrid *vsfgGridCh = nullptr;
    ComboList *cboGridChCtdcs = nullptr;
    std::array<QRadioButton *, 2> optFreBand{};
    QPushButton *cmdPrintChannel = nullptr;
    QTabWidget *SSTab1 = nullptr;
    std::array<TextBox *, 4> txtFreBand{};
    std::array<QLabel *, 2> lblBandFre{};
    CheckBox *chkRdWrTest = nullptr;
    QTimer *tmrRdWrTest = nullptr;

    // The pending tone edit: its channel row and column (3 decode, 4 encode; 0 for none).
    int32_t CtdcsEditRow = 0;
    int32_t CtdcsEditCol = 0;

    // Step counter of the repeated read/write test: a read on step 3, a write on step 5.
    int16_t RdWrTestCount = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend frmChMem &ChMemWindow();
    frmChMem();

    void Form_Load();
    void buildControls();
    void placeSecondTabs();
    void ChInfoInitFace();
    void SetChGrid();

    // Painting of one channel row.
    void ChParaShow(int16_t ch);
    void RxFreShow(int16_t ch);
    void TxFreShow(int16_t ch);
    void CtdcsDecShow(int16_t ch);
    void CtdcsEncShow(int16_t ch);

    void frequencyCommit(int32_t row, int32_t col, const QString &text);
    void clearingCommit(int32_t row, int32_t col);
    // Removes a row's transmit frequency with its encode tone, or the whole channel.
    void removeTransmit(int32_t row);
    void removeChannel(int32_t row);
    // Tells the range hook that the channel area, and the record of this row (when one), changed.
    static void notifyChannelArea(int32_t row);
    void emptyCell(int32_t row, int32_t col);
    void colourFrequencyCell(int32_t row, int32_t col, int32_t value);
    void clearRowHighlight();
    void highlightRow(int32_t row);
    void setEditModeFor(int32_t col, bool nameByMouse);
    void placeToneEditor(int32_t row, int32_t col, const QString &text);
    void endPendingToneEdit();

    bool hidingToneEditor_ = false;
};

// The channel window, created hidden (with its load handler run) on first use.
frmChMem &ChMemWindow();
// True once the window exists.
bool ChMemWindowLoaded();
// Destroys the window (the shutdown sequence; tests start afresh with it).
void UnloadChMemWindow();
// Registers the editor's windows in the window table; the shell calls it at start-up.
void registerEditorWindows();

// The communication dialog as the repeated read/write test drives it. The dialog belongs to the
// link's windows, which sit above the editor, so whoever creates it hands these in.
struct RdWrTestDialog {
    // True while the dialog is shown: a transfer is in progress.
    std::function<bool()> isShown;
    // Prepares the dialog for a read (false) or a write (true), shows it modeless and presses
    // its Read or Write button; the transfer runs inside that press.
    std::function<void(bool write)> start;
};
void setRdWrTestDialog(RdWrTestDialog dialog);

// Colours of the channel grid.
inline constexpr uint32_t RowHighlightColour = rgbNumber(109, 213, 251);
inline constexpr uint32_t SelectionColour = rgbNumber(255, 0, 255);
inline constexpr uint32_t GridLightColour = rgbNumber(247, 247, 247);
inline constexpr uint32_t ChannelNumberColour = rgbNumber(0, 0, 255);

namespace modChMem {
// Decodes the image into the channel table and paints every channel row of the grid.
void ShowChTblGrid();
} // namespace modChMem
