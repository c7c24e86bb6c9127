#pragma once
// The more-adjust window: the RF-chip registers, squelch tables, gains, deviation, battery
// points and menu order of the adjust data. Every edit goes into the image at once and nothing
// to the radio; while the adjust display fills the window (AdjMoreLoading) its editors store
// nothing. Three buttons show hidden frames behind their own codes.
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

class CheckBox;
class ComboList;
class FlexGrid;
class HScrollBar;
class QGroupBox;
class QPushButton;
class QTabWidget;
class TextBox;

class frmAdjMore : public QWidget {
    Q_OBJECT
public:
    ~frmAdjMore() override;

    // Event handlers that are more than a field's store.
    void cmdMenuAdjust_Click();
    void cmdSqlPara_Click();
    void cmdRespDevSql_Click();
    void cmdReg34H_Def_Click();
    void cmdReg65H_Def_Click();
    void vsfgGridMenu_AfterEdit(int row, int col);

    // The adjust display's part in this window (ShowAdjDat): every editor from the image.
    void showAdjData();

    // The editors by their control name and index (-1 for a single control); nullptr for a name
    // the window does not have.
    ComboList *list(std::string_view control, int index = -1) const;
    CheckBox *box(std::string_view control, int index = -1) const;
    HScrollBar *bar(std::string_view control, int index) const;
    TextBox *barText(std::string_view control, int index) const;
    QGroupBox *frame(std::string_view name) const;

    // Controls.
    QTabWidget *sstabAdjMore = nullptr;
    QGroupBox *fraAdjPwr400520 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QGroupBox *fra134174 = nullptr;
    QGroupBox *fraRxRespDev = nullptr;
    QGroupBox *fraSqlPara = nullptr;
    QGroupBox *fraReg65H = nullptr;
    QGroupBox *fraReg34H = nullptr;
    std::array<QGroupBox *, 7> fraBatPara{}; // (1), (2) do not exist; (5) never shows and is not built
    QGroupBox *fraAdjMenu = nullptr;
    QPushButton *cmdRespDevSql = nullptr;
    QPushButton *cmdSqlPara = nullptr;
    QPushButton *cmdMenuAdjust = nullptr;
    QPushButton *cmdReg34H_Def = nullptr;
    QPushButton *cmdReg65H_Def = nullptr;
    CheckBox *chkVirtualShow = nullptr;
    FlexGrid *vsfgGridMenu = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend frmAdjMore &AdjMoreWindow();
    frmAdjMore();

    void buildControls();
    QWidget *buildSquelchPage();
    QWidget *buildOtherPage();
    QWidget *buildMenuPage();
    QGroupBox *buildSquelchBand(const QString &caption, int first, int count, int firstMhz, int stepIndex);
    QGroupBox *buildDeviationBand(const QString &caption, int firstPair);
    void buildRxResponse();
    void buildSqlPara();
    void buildReg65H();
    void buildReg34H();
    void buildBattery();
    void buildPowerOutput();
    void buildTimes();
    void buildOthers();
    // An editor bound to its field: its click or change stores the field unless the display runs.
    ComboList *fieldList(QWidget *parent, std::string_view control, int index, int firstItem = 0);
    CheckBox *fieldBox(QWidget *parent, std::string_view control, int index, const QString &caption);
    HScrollBar *fieldBar(QWidget *parent, std::string_view control, int index, TextBox *text);
    void frameGate(std::u16string_view button);

    using Key = std::pair<std::string, int>;
    std::map<Key, ComboList *> lists_;
    std::map<Key, CheckBox *> boxes_;
    std::map<Key, HScrollBar *> bars_;
    std::map<Key, TextBox *> barTexts_;
};

// The window, created hidden on first use.
frmAdjMore &AdjMoreWindow();
bool AdjMoreWindowLoaded();
void ShowAdjMoreWindow();
void UnloadAdjMoreWindow();
