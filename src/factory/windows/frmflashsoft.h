#pragma once
// The firmware window: picks a model and a version of the firmware the program carries and loads
// it into the image's code pages, ready for a Write; its box makes the next Write put exactly the
// selected version into the radio; a button checks that consecutive versions share their boot
// loader; and its lower frame converts a HEX firmware file into the catalogue's text form.
//
// While a radio operation runs, a choice in the window changes nothing: the image is the one
// being sent. The Write's own firmware check shows the version it chose here while the window is
// loaded.
#include <QWidget>

#include <memory>

class CheckBox;
class ComboList;
class QGroupBox;
class QLabel;
class QPushButton;
class TextBox;

class frmFlashSoft : public QWidget {
    Q_OBJECT
public:
    ~frmFlashSoft() override;

    // Event handlers.
    void cboModelSelect_Click();
    void cboSoftVer_Click();
    void chkWrSelectSoftVer_Click();
    void cboSoftFileAddr_Click();
    void cmdChkLeadSoftVer_Click();
    void cmdSoftConvert_Click();

    // Fills the model list and selects the stored model (modFlashSoft::FillModelList).
    void FillModelList();

    // Controls, with their design texts.
    QGroupBox *fraMain = nullptr;
    QLabel *lblModelSelect = nullptr;
    ComboList *cboModelSelect = nullptr;
    QLabel *lblSoftVer = nullptr;
    ComboList *cboSoftVer = nullptr;
    QLabel *Label1 = nullptr;
    TextBox *txtSoftSpecial = nullptr;
    CheckBox *chkWrSelectSoftVer = nullptr;
    QPushButton *cmdChkLeadSoftVer = nullptr;

    QGroupBox *fraSoftConvert = nullptr;
    QLabel *lblSoftAddr = nullptr;
    ComboList *cboSoftFileAddr = nullptr;
    QLabel *Label2 = nullptr;
    ComboList *cboSaveAddr = nullptr;
    QLabel *lblSoftCode = nullptr;
    TextBox *txtSoftCode = nullptr;
    QLabel *lblSoftVersion = nullptr;
    TextBox *txtSoftVersion = nullptr;
    QLabel *Label3 = nullptr;
    TextBox *txtSoftDay = nullptr;
    QLabel *Label4 = nullptr;
    TextBox *txtSoftSpe = nullptr;
    QPushButton *cmdSoftConvert = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend frmFlashSoft &FlashSoftWindow();
    friend void UnloadFlashSoftWindow();
    class ChoiceView;

    frmFlashSoft();
    void Form_Load();
    void buildControls();
    // Ends, once, what the window holds outside itself: its view of the Write's choice and the
    // box's mirror.
    void unload();

    // A choice made while a radio operation runs is put back; true when it was.
    bool refusedWhileBusy(const char *handler);
    // The version list of a model as the catalogue holds it now.
    void listVersions(int model);
    // Shows a model and version column the Write's firmware check chose, running no handler.
    void showChosen(int model, int versionColumn);
    // Sets the box's value without running its handler.
    void setBoxQuietly(int value);

    std::unique_ptr<ChoiceView> choiceView_;
    // The model whose versions cboSoftVer lists, and the version item last loaded; a choice
    // refused while busy goes back to them.
    int listedModel_ = -1;
    int loadedVersion_ = -1;
    // The last cboSoftVer_Click loaded its version.
    bool lastLoadOk_ = false;
    bool unloaded_ = false;
};

// The firmware window, created (and its load handler run) on first use, and afresh after it has
// been closed.
frmFlashSoft &FlashSoftWindow();
bool FlashSoftWindowLoaded();
void UnloadFlashSoftWindow();
// Shows the window modeless and brings it forward.
void ShowFlashSoftWindow();
// Its entry in the window table.
void registerFlashSoftWindow();
