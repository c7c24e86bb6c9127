#pragma once
// The automatic channel fill window: fills receive and transmit frequencies, tones and channel
// options over a range of channels of the channel grid, each cell committed through the grid's
// own cell commit as if typed. Modeless and on top; it hides instead of closing until the
// program exits, so every input keeps its value between openings.
//
// The window is reached through AutoInputWindow(), which creates it hidden (running its load
// handler) on first use; the channel window's tone list set-up is that first use at start-up.
#include <QWidget>
#include <array>
#include <cstdint>

class CheckBox;
class ComboList;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextBox;

class frmAutoInput : public QWidget {
    Q_OBJECT
public:
    ~frmAutoInput() override;

    // Event handlers; the window also calls cmdAutoInput_Click itself.
    void cmdAutoInput_Click(int16_t index);
    void txtAutoInput_LostFocus(int index);
    void chkAutoInput_Click(int index);
    void optAutoInput_Click(int index);

    // Controls, by their indexes; indexes the window does not use stay empty.
    std::array<ComboList *, 12> cboAutoInput{};    // 5 first channel, 6 last, 7 first tone, 11 tone step
    std::array<TextBox *, 4> txtAutoInput{};       // 0, 1 receive first frequency and step; 2, 3 transmit
    std::array<CheckBox *, 2> chkAutoInput{};      // 0 "TX EQU RX", 1 "Random"
    std::array<QRadioButton *, 20> optAutoInput{}; // 0-13 and 16-19
    std::array<QPushButton *, 19> cmdAutoInput{};  // 0-7, 9 and 18
    std::array<QGroupBox *, 12> fraAutoInput{};    // 1-9 and 11
    std::array<QLabel *, 14> lblAutoInput{};       // 5-13; 13 the busy label

protected:
    // Form_QueryUnload: the user's close hides the window unless the program exits.
    void closeEvent(QCloseEvent *event) override;

private:
    friend frmAutoInput &AutoInputWindow();
    frmAutoInput();

    void buildControls();
    void Form_Load();
    void applyCaptions();

    // The fills; each reads its own inputs when it starts.
    void frequencyFill(bool transmit);
    void toneFill();
    void optionFill(int button);
    void setAll();
    // True for a column the channel grid has (the layout may give fewer than twelve).
    static bool columnShown(int col);
    // Makes (row, col) the channel grid's current cell, writes the text and commits the cell;
    // nothing for a column the grid does not have.
    static void commitCell(int row, int col, const QString &text);
    // False (nothing to do) while a fill would change nothing: the channel lock is on, or a radio
    // operation runs. Otherwise commits a pending tone edit of the channel window first.
    static bool fillAllowed();

    QString busyText_;
};

// The window, created hidden (its load handler run) on first use.
frmAutoInput &AutoInputWindow();
bool AutoInputWindowLoaded();
// Opens the window: marks it open (the main window then refuses to close) and shows it modeless,
// on top.
void ShowAutoInputWindow();
// Destroys the window (the shutdown sequence; tests start afresh with it).
void UnloadAutoInputWindow();
// True while a fill runs: "Set All" waits with events pumped, and the windows it works through
// must outlive it.
bool AutoInputFillRunning();
