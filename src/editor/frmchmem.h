#pragma once
// The channel window: the channel grid with its floating tone editor, the model and band lists,
// the band-limit boxes, the channel-group buttons and the settings pages (settingspages.cpp
// builds them, settingsload.cpp loads them from the image, settingsstore.cpp and
// settingscommands.cpp hold their handlers) with their texts and lists (textsandlistspages.cpp
// builds them; listgrids.cpp, settingstexts.cpp and serialnumberimport.cpp hold their set-ups and
// handlers). The memory model writes its decoded data into the window through ChMemView; the
// window's handlers encode every edit back into the image.
//
// The window is reached through ChMemWindow(), which creates it (and runs its load handler) on
// first use and registers it as the model's view.
#include "model/chmemview.h"
#include "model/settingsmap.h"
#include "platform/windows/controlunits.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CheckBox;
class ComboList;
class FlexGrid;
class ListBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class ScrollingWindowArea;
class TextBox;
namespace modCommun {
class TransferView;
}

// -1 while SetOptList or InitOpt fill the settings controls; their handlers return at once
// meanwhile (the side-key lists excepted).
inline int16_t OptLoading = 0;
// -1 while a side-key list's click handler runs; it stops the handler's own re-entry.
inline int16_t SkListBusy = 0;

// The base access code of the factory-mode button.
inline const QString BaseAccessCode = QStringLiteral("58203941");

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
    void SetOptList();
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
    QString settingsText(int box) const override;
    void setSettingsText(int box, const QString &text) override;
    void putSettingsCaretAtEnd(int box) override;
    QString rdWrCodeText(bool newCode) const override;
    void setRdWrCodeText(bool newCode, const QString &text) override;
    void setPhoneBookCellText(int row, int col, const QString &text) override;
    void setRadioChCellText(int row, const QString &text) override;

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
    void cboPc_Click(int index);
    void chkPc_Click(int index);
    void txtPc_Change(int index);
    void cmdPc_Click(int index);
    void cboVoxCmpDat_Click(int index);
    void txtAutoMem_Change(int index);
    // The click handler of the six side-key lists.
    void listSk_Click(settingsmap::SideKey key);
    // The texts and list grids beside the channels.
    void vsfgGridRadio_AfterEdit(int row, int col);
    void vsfgGridPhoneBook_AfterEdit(int row, int col);
    void vsfgGridTwoTone_AfterEdit(int index, int row, int col);
    void txtRdWrCode_Change();
    void txtNewRdWrCode_Change();
    void chkNewRdWrCode_Click();
    // Serial-number import: the file into the list, a choice into Message1, and the steps.
    void cmdImportSeq_Click();
    void cboImportSeq_Click();
    // Who asks for a step: a step button, or the Write's own step after a successful write,
    // which runs while the Write still holds the radio operation.
    enum class StepBy { User, Write };
    void cmdSeqSwitch_Click(int16_t index, StepBy by = StepBy::User);

    // Controls.
    QTabWidget *sstabSetMode = nullptr;
    std::array<QGroupBox *, 20> fraPc{};
    // The settings frames: 0 the channel frame of the first page, 1 and 2 the two settings pages,
    // 3 the DTMF page and 4 the two-tone page of the second tab control. The lock disables them.
    std::array<QGroupBox *, 5> fraSysSet{};
    // The first page of the second tab control: the controls the settings map ties to nothing.
    QGroupBox *fraNoVisiable = nullptr;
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

    // Settings controls.
    std::array<ComboList *, settingsmap::ComboCount> cboPc{};
    std::array<QLabel *, settingsmap::ComboCount> lblPc{};
    std::array<CheckBox *, settingsmap::CheckCount> chkPc{};
    std::array<TextBox *, 14> txtPc{};
    std::array<QLabel *, 14> lblPcTxt{};
    std::array<QPushButton *, 6> cmdPc{};
    CheckBox *chkDelChA = nullptr;
    CheckBox *chkDelChB = nullptr;
    // VOX comparator levels: cboVoxCmpDat(1..10) (entry 0 unused), labels 0..9.
    std::array<ComboList *, 11> cboVoxCmpDat{};
    std::array<QLabel *, 10> lblVoxCmpLevel{};
    ListBox *listSk1Short = nullptr;
    ListBox *listSk1Long = nullptr;
    ListBox *listSk2Short = nullptr;
    ListBox *listSk2Long = nullptr;
    ListBox *listSk3Short = nullptr;
    ListBox *listSk3Long = nullptr;
    std::array<QLabel *, 6> lblKeySk{};
    // listSkKey(4), the one element of its array: a list nothing fills, reads or selects.
    ListBox *listSkKey4 = nullptr;
    std::array<TextBox *, 16> txtAutoMem{};
    std::array<QLabel *, 16> lblAutoMem{};
    QLabel *Label5 = nullptr;
    CheckBox *chkAutoNextSn = nullptr;
    QPushButton *cmdImportSeq = nullptr;
    // Serial-number list: the items show "0001 -- value"; the values stand beside them.
    ComboList *cboImportSeq = nullptr;
    std::array<QPushButton *, 2> cmdSeqSwitch{};
    QPlainTextEdit *txtSeqExample = nullptr;
    QStringList importedSerialNumbers;
    // FM channels (frame "Radio"), phone book, and the two-tone list (element 0 of its array;
    // element 1 has no function and is not built).
    FlexGrid *vsfgGridRadio = nullptr;
    FlexGrid *vsfgGridPhoneBook = nullptr;
    std::array<FlexGrid *, 1> vsfgGridTwoTone{};
    // Read/write code on the spare frame. The spare frame already holds captions and boxes the
    // settings map ties to nothing; those that are these controls are used as them, so no
    // caption shows twice: the code box is txtPc(0) under "Program Code", the new-code box
    // txtPc(1) under lblPcTxt(1) "New Program Code", the tick chkPc(0) "Input new code", and the
    // hints lblPc(2) and lblPc(3).
    TextBox *txtRdWrCode = nullptr;
    TextBox *txtNewRdWrCode = nullptr;
    CheckBox *chkNewRdWrCode = nullptr;
    QLabel *lblNewRdWrCode = nullptr;
    std::array<QLabel *, 2> lblRdWrCodeHint{};
    ListBox *sideKeyList(settingsmap::SideKey key) const;

    // The pending tone edit: its channel row and column (3 decode, 4 encode; 0 for none).
    int32_t CtdcsEditRow = 0;
    int32_t CtdcsEditCol = 0;

    // Step counter of the repeated read/write test: a read on step 3, a write on step 5.
    int16_t RdWrTestCount = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend frmChMem &ChMemWindow();
    frmChMem();

    void Form_Load();
    void buildControls();
    void buildSettingsPages();
    void connectSettingsHandlers();
    void placeSecondTabs();
    // Widens each tab control to its widest page where that is wider than designed, then fits the
    // columns to the room: the window scrolls to whatever they hold, their pages never do.
    void fitTabsToPages();
    // Makes each tab control's column as tall as the window shows, or as its shown page needs
    // where that is more, and the design area as large as both.
    void fitColumnsToRoom();
    // The height of the design area's content the window shows without scrolling down, the same
    // whatever pages show.
    int roomHeight() const;
    int secondTabsLeft() const;
    // The image shown again in one control, without storing (a change refused while busy).
    void showComboFromImage(int index);
    void showCheckFromImage(int index);
    void showCodeBoxFromImage(int index);
    void showAutoMemFromImage(int index);
    void showVoxLevelFromImage(int index);
    void showSideKeyFromImage(settingsmap::SideKey key);
    void buildTextsAndLists();
    void connectTextsAndLists();
    // The settings boxes of the texts (2, 3, 8-11) shown again from the image, storing nothing.
    void showTextBoxFromImage(int index);
    // txtPc_Change for the boxes of the texts (2, 3, 8-11); false for another box.
    bool storeSettingsText(int index);
    // The change of the read/write-code box or of the new-code box.
    void storeRdWrCode(bool newCode);
    // True when a change of the texts and lists must not reach the image: a radio operation runs
    // and this is not its own step.
    bool textsLocked() const;
    void showTwoToneRow(int row);
    void clearSerialNumbers();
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

    // Widths of the two tab controls and the left edge of the second in the design area.
    static constexpr int FirstTabsWidthTwips = 13005;
    static constexpr int SecondTabsWidthTwips = 13716;
    static constexpr int SecondTabsLeftTwips = 13104;
    // Everything the window holds, inside the scroll area that fills the window.
    QWidget *designArea_ = nullptr;
    ScrollingWindowArea *scrollArea_ = nullptr;
    // The first tab control with the print button below it.
    QWidget *leftColumn_ = nullptr;
    // The second tab control's height, which fitColumnsToRoom keeps.
    int secondTabsHeight_ = 0;
    bool hidingToneEditor_ = false;
    // The transfers' view of the "Soft Version" and "Program Time" boxes, registered while the
    // window lives.
    std::unique_ptr<modCommun::TransferView> stampView_;
    // True while the "Default" button puts the VOX levels back: their stores start no reset.
    bool resettingVox_ = false;
    // True while the Write's own serial-number step runs.
    bool writeStep_ = false;
    // True while a read/write-code box is shown again without storing.
    bool reshowingCode_ = false;
    // The list position whose number the message box last took, and the guard of putting it back.
    int shownSerialNumber_ = -1;
    bool restoringSerialNumber_ = false;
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
    // True while the dialog is shown for a transfer, not while it only shows a failed one.
    std::function<bool()> isShown;
    // Prepares the dialog for a read (false) or a write (true), shows it modeless and presses
    // its Read or Write button; the transfer runs inside that press.
    std::function<void(bool write)> start;
};
void setRdWrTestDialog(RdWrTestDialog dialog);

// The restore-defaults button reaches the main window's RestoreDefaults through this hook, which
// the main window installs (empty: the button does nothing).
void setRestoreDefaultsHook(std::function<void()> hook);

// Colours of the channel grid.
inline constexpr uint32_t RowHighlightColour = rgbNumber(109, 213, 251);
inline constexpr uint32_t SelectionColour = rgbNumber(255, 0, 255);
inline constexpr uint32_t GridLightColour = rgbNumber(247, 247, 247);
inline constexpr uint32_t ChannelNumberColour = rgbNumber(0, 0, 255);

namespace modChMem {
// Decodes the image into the channel table and paints every channel row of the grid.
void ShowChTblGrid();
} // namespace modChMem
