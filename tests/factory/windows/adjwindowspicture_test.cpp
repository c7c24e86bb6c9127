// Renders the adjust windows, the key pad and the access-code dialog as a user sees them, keeps
// the pictures in the build folder (adjust-*.png) for a look, and checks what they must show:
// the design captions in a font that has their glyphs, no caption cut off, the frames a fresh
// more-adjust window shows, and the image's values after a display.
#include "adjwindowsfixture.h"

#include "factory/windows/frmvitualkey.h"
#include "link/windows/linkwindows.h"
#include "link/windows/operationoutcome.h"
#include "platform/windowreach.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/hscrollbar.h"
#include "platform/windows/scrollingwindow.h"
#include "platform/windows/textbox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The link shows its outcomes from the text table in the running language, as in the program.
struct LinkWindowsInstalled {
    LinkWindowsInstalled() { modLinkWindows::installLinkWindows(); }
    ~LinkWindowsInstalled() { modLinkWindows::uninstallLinkWindows(); }
    LinkWindowsInstalled(const LinkWindowsInstalled &) = delete;
    LinkWindowsInstalled &operator=(const LinkWindowsInstalled &) = delete;
};

void Save(QWidget &window, const char *name)
{
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/adjust-%1.png").arg(QLatin1String(name))));
}

// Each visible caption of the window: its widget and text.
std::vector<std::pair<QWidget *, QString>> Captions(QWidget &window)
{
    std::vector<std::pair<QWidget *, QString>> captions;
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            captions.emplace_back(label, label->text());
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->isVisible() && !button->text().isEmpty())
            captions.emplace_back(button, button->text());
    for (QGroupBox *frame : window.findChildren<QGroupBox *>())
        if (frame->isVisible() && !frame->title().isEmpty())
            captions.emplace_back(frame, frame->title());
    return captions;
}

// Every visible caption is as wide as its text needs, and its font has a glyph for each of its
// characters (else the Chinese captions show as boxes).
void ExpectCaptionsWholeAndReadable(QWidget &window, const char *name)
{
    for (const auto &[widget, text] : Captions(window)) {
        const QFontMetrics metrics(widget->font());
        // A push button's own minimum is wider than a short caption needs: its text must fit.
        const int needed = qobject_cast<QPushButton *>(widget) ? metrics.horizontalAdvance(text)
                           : qobject_cast<QGroupBox *>(widget) ? 0
                                                                : widget->minimumSizeHint().width();
        EXPECT_GE(widget->width(), needed) << name << ": " << text.toStdString();
        for (const char32_t c : text.toUcs4())
            if (c > U' ') {
                EXPECT_TRUE(metrics.inFontUcs4(c)) << name << ": no glyph in " << text.toStdString();
            }
    }
}

} // namespace

TEST_F(AdjWindows, PicturesOfAdjustWindowsKeyPadAndCodeDialog)
{
    // Values in the adjust page and the power table, shown by the display.
    TmFlag = -1;
    IicDat[0xF800] = 77;
    IicDat[0xF840] = 123;
    IicDat[0xE800] = 200;
    IicDat[0xE801] = 0x45; // bar 1: 5, list beside it: 2
    IicDat[0xECA2] = 0x80; // crystal list position 2
    ShowAdjDat();

    frmAdjMode &adjust = AdjModeWindow();
    adjust.show();
    Save(adjust, "mode");
    EXPECT_EQ(adjust.windowTitle(), QStringLiteral("生产调试"));
    EXPECT_EQ(adjust.cboPwrAdj[0]->currentText(), QStringLiteral("77"));
    EXPECT_EQ(adjust.cboCryFre->ListIndex(), 2);
    ExpectCaptionsWholeAndReadable(adjust, "adjust window");

    frmAdjMore &more = AdjMoreWindow();
    more.show();
    Save(more, "more");
    EXPECT_EQ(more.windowTitle(), QStringLiteral("参数调节"));
    EXPECT_EQ(more.sstabAdjMore->currentIndex(), 0);
    EXPECT_EQ(more.sstabAdjMore->tabText(0), QStringLiteral("静噪,接收响应,频偏,SQL参数"));
    // A fresh window shows the squelch and deviation frames, not the ones behind access codes.
    for (QGroupBox *shownFrame : {more.fraAdjPwr400520, more.Frame3, more.Frame4, more.fra134174})
        EXPECT_TRUE(shownFrame->isVisible()) << shownFrame->title().toStdString();
    for (QGroupBox *hiddenFrame : {more.fraRxRespDev, more.fraSqlPara})
        EXPECT_FALSE(hiddenFrame->isVisible()) << hiddenFrame->title().toStdString();
    EXPECT_EQ(more.list("cboSqlWide", 0)->currentText(), QStringLiteral("123"));
    EXPECT_EQ(more.bar("hscWideDev134174", 0)->Value(), 200);
    EXPECT_EQ(more.barText("hscWideDev134174", 0)->text(), QStringLiteral("200"));
    EXPECT_EQ(more.barText("hscWideDev134174", 1)->text(), QStringLiteral("5"));
    EXPECT_EQ(more.list("cboCdVoiSub", 0)->currentText(), QStringLiteral("2"));
    ExpectCaptionsWholeAndReadable(more, "more-adjust window");

    frmVitualKey &pad = VitualKeyWindow();
    pad.show();
    Save(pad, "keypad");
    EXPECT_EQ(pad.windowTitle(), QStringLiteral("键盘"));
    ExpectCaptionsWholeAndReadable(pad, "key pad");

    frmInputCode &code = InputCodeWindow();
    code.show();
    Save(code, "code");
    EXPECT_EQ(code.windowTitle(), QStringLiteral("输入密码"));
    EXPECT_TRUE(code.txtInputCode->isVisible());
    EXPECT_EQ(code.txtInputCode->text(), QString());
    ExpectCaptionsWholeAndReadable(code, "access-code dialog");
    code.hide();
    UnloadVitualKeyWindow();
    UnloadInputCodeWindow();
}

// The more-adjust window with every gate open, on a laptop screen: it scrolls, and each of its
// controls can be brought into view whole, with nothing over it.
TEST_F(AdjWindows, MoreAdjustWindowOnALaptopScreen)
{
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    for (const auto &[code, gate] : {std::pair{u"91736405"_qs, &frmAdjMore::cmdRespDevSql_Click},
                                     std::pair{u"604917382"_qs, &frmAdjMore::cmdSqlPara_Click}}) {
        AnswerNextCodeDialog(code);
        (more.*gate)();
    }
    ASSERT_FALSE(more.fraSqlPara->isHidden());
    ASSERT_FALSE(more.fraRxRespDev->isHidden());
    more.resize(windowreach::LaptopClientArea - QSize(16, 0));
    QApplication::processEvents();
    const ScrollingWindowArea *area = windowScrollArea(&more);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible()) << "the design is wider than the laptop screen";
    Save(more, "more-laptop");

    const auto isControl = [](const QWidget *w) {
        return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
               qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
               qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
    };
    std::vector<QWidget *> controls;
    std::vector<QWidget *> others;
    for (QWidget *w : area->widget()->findChildren<QWidget *>()) {
        // The parts of a compound control (a list's editor, a grid's scroll bars, the tab bar's
        // arrows) go with it.
        bool part = qobject_cast<QTabBar *>(w->parentWidget()) != nullptr;
        for (const QWidget *up = w->parentWidget(); up != area->widget() && !part; up = up->parentWidget())
            part = isControl(up);
        if (w->isHidden() || part)
            continue;
        if (isControl(w))
            controls.push_back(w);
        if (isControl(w) || (qobject_cast<QLabel *>(w) && !static_cast<QLabel *>(w)->text().isEmpty()))
            others.push_back(w);
    }
    ASSERT_GT(controls.size(), 50u);
    int page = -1;
    for (QWidget *control : controls) {
        windowreach::expectReachable(control, windowreach::describe(control), others);
        if (more.sstabAdjMore->currentIndex() != page) {
            page = more.sstabAdjMore->currentIndex();
            Save(more, QStringLiteral("more-laptop-%1").arg(page).toLatin1().constData());
        }
    }
}

// The gates show and hide their frames in room kept for them: no shown control of any page of
// the more-adjust window moves and the window keeps its size when a right code shows the frames or a
// wrong one hides them again, and the gate buttons stay where the user clicked them.
TEST_F(AdjWindows, GatesMoveNoControlOfTheMoreAdjustWindow)
{
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    const auto places = [&more] {
        std::map<QWidget *, QRect> rects;
        for (int page = 0; page < more.sstabAdjMore->count(); ++page) {
            more.sstabAdjMore->setCurrentIndex(page);
            QApplication::processEvents();
            QWidget *pageWidget = more.sstabAdjMore->widget(page);
            for (QWidget *w : pageWidget->findChildren<QWidget *>())
                if (w->isVisibleTo(pageWidget))
                    rects[w] = QRect(w->mapTo(pageWidget, QPoint(0, 0)), w->size());
        }
        more.sstabAdjMore->setCurrentIndex(0);
        QApplication::processEvents();
        return rects;
    };
    const std::map<QWidget *, QRect> before = places();
    const QSize size = more.size();
    const QRect buttons = more.cmdMenuAdjust->geometry();
    const struct {
        const char *what;
        QString code;
        void (frmAdjMore::*gate)();
        QGroupBox *frame;
        bool shown;
    } steps[] = {
        {"right code, receive response", u"91736405"_qs, &frmAdjMore::cmdRespDevSql_Click, more.fraRxRespDev, true},
        {"right code, squelch parameters", u"604917382"_qs, &frmAdjMore::cmdSqlPara_Click, more.fraSqlPara, true},
        {"wrong code, receive response", u"1"_qs, &frmAdjMore::cmdRespDevSql_Click, more.fraReg34H, false},
        {"wrong code, squelch parameters", u"1"_qs, &frmAdjMore::cmdSqlPara_Click, more.fraSqlPara, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        AnswerNextCodeDialog(step.code);
        (more.*step.gate)();
        ASSERT_EQ(step.frame->isHidden(), !step.shown);
        // Each control shown before and now is where it was.
        const std::map<QWidget *, QRect> now = places();
        for (const auto &[w, place] : before)
            if (now.contains(w)) {
                EXPECT_EQ(now.at(w), place) << w->metaObject()->className() << " " << qPrintable(w->objectName());
            }
        EXPECT_EQ(more.size(), size);
        EXPECT_EQ(more.cmdMenuAdjust->geometry(), buttons);
    }
    // The buttons are in view in the window as it opens.
    EXPECT_TRUE(more.cmdMenuAdjust->visibleRegion().boundingRect() == more.cmdMenuAdjust->rect());
}

// A production file's path, in Chinese (its glyphs come from a taller fallback font) or deep in a
// folder tree, stays on one line in its box, shortened in the middle when it is longer, with the
// whole path in the tool tip, at its full height; no control of the production column moves or
// changes size for it.
TEST_F(AdjWindows, ProductionPathsMoveNoControlOfTheColumn)
{
    frmAdjMode &adjust = AdjModeWindow();
    adjust.tmrShowCompanyTag->stop();
    adjust.show();
    QApplication::processEvents();
    const std::vector<QWidget *> column{adjust.lblFileName,   adjust.chkAutoWr, adjust.txtWrInterval, adjust.chkCheckRw,
                                        adjust.txtWrRightCnt, adjust.cmdZero,   adjust.chkExitTryCom};
    const auto places = [&] {
        std::vector<QRect> rects;
        for (const QWidget *w : column)
            rects.emplace_back(w->mapTo(&adjust, QPoint(0, 0)), w->size());
        return rects;
    };
    const std::vector<QRect> before = places();
    const QRect autoWrite = adjust.chkAutoWr->geometry();
    const struct {
        const char *name;
        QString path;
        bool elided;
    } paths[] = {
        {"chinesepath", u"D:/生产文件/1845系列/调试.Dat5i0"_qs, false},
        {"longpath", u"/home/dealer/"_qs + u"production/files/of/the/series/"_qs.repeated(10) + u"radio1.Dat5i0"_qs, true},
        {"longchinesepath", u"/home/dealer/"_qs + u"生产文件/1846S系列/"_qs.repeated(12) + u"调试.Dat5i0"_qs, true},
    };
    for (const auto &p : paths) {
        SCOPED_TRACE(p.name);
        adjust.lblFileName->setText(p.path);
        Save(adjust, (std::string("mode-") + p.name).c_str());
        EXPECT_EQ(adjust.lblFileName->toolTip(), p.path);
        EXPECT_EQ(adjust.lblFileName->shownText().contains(QChar(0x2026)), p.elided);
        EXPECT_TRUE(places() == before) << "a control of the production column moved";
        EXPECT_FALSE(adjust.lblFileName->geometry().intersects(autoWrite));
        EXPECT_LE(adjust.lblFileName->fontMetrics().horizontalAdvance(adjust.lblFileName->shownText()),
                  adjust.lblFileName->width());
        // The box is as tall as a plain label needs for the path: none of its glyphs is cut.
        EXPECT_LE(adjust.lblFileName->QLabel::sizeHint().height(), adjust.lblFileName->height());
    }
}

// The status label shows each outcome in a place of its own: no text it can show, from empty to
// the auto-write refusal and beyond, in English or in Chinese (whose glyphs come from a taller
// fallback font), moves or resizes any control of the window or is cut in height, and each text
// it is given is whole in its tool tip.
TEST_F(AdjWindows, StatusTextsMoveNoControl)
{
    const LinkWindowsInstalled linkWindows;
    for (const int16_t language : {3, 1}) {
        SCOPED_TRACE(::testing::Message() << "language " << language);
        const FaceLanguage face(language);
        frmAdjMode &adjust = AdjModeWindow();
        adjust.tmrShowCompanyTag->stop();
        adjust.show();
        QApplication::processEvents();
        ElidedLabel *status = adjust.lblComStatus;
        const std::map<QWidget *, QRect> before = PlacesOfAll(adjust);

        using modCommun::OperationKind;
        const auto showOutcome = [&](OperationKind kind, int16_t comErr) {
            return [&adjust, kind, comErr] { RunShowingOutcome(adjust.lblComStatus, kind, [comErr] { modCommun::ComErr = comErr; }); };
        };
        const auto refuseInterval = [&adjust] {
            adjust.txtWrInterval->setText(u"0"_qs);
            adjust.chkAutoWr->setValue(1);
        };
        const QString tooLong = u"Interval must be 1-32767 ms; "_qs.repeated(6);
        // The outcomes in the running language: the English ones as the user reads them.
        const auto inLanguage = [language](const QString &english, int entry) {
            return language == 3 ? english : modSoftFace::FaceText[size_t(entry)];
        };
        const struct {
            const char *name;
            std::function<void()> show;
            QString expected;
            bool whole; // the text fits the label's room
        } texts[] = {
            {"read ok", showOutcome(OperationKind::Read, 0), inLanguage(u"Read Successful"_qs, 165), true},
            {"read failed", showOutcome(OperationKind::Read, -1), inLanguage(u"Read Failed"_qs, 166), true},
            {"write ok", showOutcome(OperationKind::Write, 0), inLanguage(u"Write Successful"_qs, 169), true},
            {"write failed", showOutcome(OperationKind::Write, -1), inLanguage(u"Write Fail"_qs, 173), true},
            {"exchange ok", showOutcome(OperationKind::Exchange, 0), inLanguage(u"Communication success"_qs, 77), true},
            {"exchange failed", showOutcome(OperationKind::Exchange, -1), inLanguage(u"Communication failed"_qs, 78), true},
            {"interval refused", refuseInterval, u"Interval must be 1-32767 ms"_qs, true},
            {"longer than any", [&] { adjust.lblComStatus->setText(tooLong); }, tooLong, false},
            {"empty again", [&] { adjust.lblComStatus->setText(QString()); }, QString(), true},
        };
        for (const auto &t : texts) {
            SCOPED_TRACE(t.name);
            t.show();
            QApplication::processEvents();
            ASSERT_EQ(status->text(), t.expected);
            EXPECT_EQ(status->toolTip(), t.expected);
            EXPECT_EQ(status->shownText() == t.expected, t.whole) << status->shownText().toStdString();
            EXPECT_TRUE(PlacesOfAll(adjust) == before) << "a control moved";
            EXPECT_LE(status->QLabel::sizeHint().height(), status->height()) << "cut in height";
            if (language != 3)
                continue;
            if (!t.whole)
                Save(adjust, "mode-longstatus");
            else if (t.expected.startsWith(u"Interval"_qs))
                Save(adjust, "mode-status");
        }
        UnloadAdjModeWindow();
    }
}

// The key pad's status shows the outcome of each press in a room of its own: in English or in
// Chinese, no text it shows moves a key or resizes the pad, and each shows whole.
TEST_F(AdjWindows, KeyPadStatusTextsMoveNoControl)
{
    const LinkWindowsInstalled linkWindows;
    for (const int16_t language : {3, 1}) {
        SCOPED_TRACE(::testing::Message() << "language " << language);
        const FaceLanguage face(language);
        frmVitualKey &pad = VitualKeyWindow();
        pad.show();
        QApplication::processEvents();
        const std::map<QWidget *, QRect> before = PlacesOfAll(pad);
        const QSize size = pad.size();
        using modCommun::OperationKind;
        for (const QString &text : {modCommun::OutcomeText(OperationKind::Exchange, true),
                                    modCommun::OutcomeText(OperationKind::Exchange, false),
                                    BusyRefusalText(OperationKind::Exchange), QString()}) {
            SCOPED_TRACE(text.toStdString());
            pad.lblComStatus->setText(text);
            QApplication::processEvents();
            EXPECT_TRUE(PlacesOfAll(pad) == before) << "a control moved";
            EXPECT_TRUE(pad.size() == size) << "the pad changed its size";
            EXPECT_EQ(pad.lblComStatus->shownText(), text);
            EXPECT_LE(pad.lblComStatus->QLabel::sizeHint().height(), pad.lblComStatus->height()) << "cut in height";
        }
        UnloadVitualKeyWindow();
    }
}
