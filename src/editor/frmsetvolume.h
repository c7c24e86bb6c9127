#pragma once
// The volume window: one list per volume level (the level bytes of the image), the default
// button, the box that tells the radio to use the table, and the volume-mode box that chooses how
// a list position becomes a stored byte. Every choice is stored at once; there is no cancel.
//
// A fresh window is made for each opening and unloaded when it closes: everything it shows is
// read from the image and from the volume mode when it opens.
#include <QDialog>
#include <array>
#include <cstdint>

class CheckBox;
class ComboList;
class QLabel;
class QPushButton;

class frmSetVolume : public QDialog {
    Q_OBJECT
public:
    frmSetVolume();
    ~frmSetVolume() override;

    // Public procedures.
    // Sets the ten lists from the level bytes of the image, storing nothing.
    void SeqVolumeDatToSeq();
    // The position of value in the volume sequence table, searched from 255 down (0 when none
    // holds it). Needs no window.
    static int16_t VolumeDatToSeq(int16_t value);

    // Event handlers.
    void cboVolumeDat_Click(int index);
    void chkVolumeIic_Click();
    void chkVolMode_Click();
    void cmdDefault_Click();
    void cmdOk_Click();

    // Controls; index 0 of the level arrays is unused (levels 1-10).
    std::array<QLabel *, 11> lblVolumeLevel{};
    std::array<ComboList *, 11> cboVolumeDat{};
    QPushButton *cmdDefault = nullptr;
    CheckBox *chkVolumeIic = nullptr;
    CheckBox *chkVolMode = nullptr;
    QPushButton *cmdOk = nullptr;

private:
    // The opening steps: mode, captions, lists and use-table box, before the window shows.
    void Form_Load();
    int16_t shownMode() const;
    void showVolumeIic();

    // Set while the lists and boxes are filled from the image: their handlers store nothing then.
    int16_t loading_ = 0;
};

// The window, created hidden (its opening steps run) on first use.
frmSetVolume &SetVolumeWindow();
// The window when one exists; nullptr otherwise.
frmSetVolume *SetVolumeWindowIfLoaded();
bool SetVolumeWindowLoaded();
// Opens a fresh window modally over owner and returns once it has closed and been unloaded.
void ShowSetVolumeWindow(QWidget *owner);
// Unloads the window; a window shown modally closes, and its opener unloads it.
void UnloadSetVolumeWindow();
