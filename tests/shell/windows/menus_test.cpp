// The menu bar, toolbar and shortcuts as the user meets them.
#include "shellfixture.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// The fixture starts the program and waits, at most HangLimit, until the main window is active.
// The key tests need keystrokes delivered to that window.
class Menus : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(startProgram());
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main(), int(HangLimit.count())));
    }

    // The captions of the visible actions of a menu, separators as "-".
    QStringList shownItems(const char *menuName)
    {
        // Only visible actions are listed, so hidden items leave no trace in the expected
        // captions.
        QStringList shown;
        for (QAction *a : main().menu(QString::fromLatin1(menuName))->actions())
            if (a->isVisible())
                shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return shown;
    }

    // Presses a key on the main window; the dialog it opens, if any, is noted and closed.
    QString pressAndNoteDialog(int key, Qt::KeyboardModifiers modifiers, QWidget *focus = nullptr)
    {
        // The main window is activated again before each press so that an earlier dialog cannot
        // keep the focus. When a focus widget is given, the key goes to it, so shortcuts are also
        // tested from inside child widgets.
        main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main(), int(HangLimit.count())));
        if (focus)
            focus->setFocus();
        return noteDialogOf([&] {
            QTest::keyClick(focus ? focus : &main(), Qt::Key(key), modifiers);
            QApplication::processEvents();
        });
    }
};

TEST_F(Menus, TheFourShownMenusAndTheirItems)
{
    QStringList bar;
    for (QAction *a : main().menuBar()->actions())
        if (a->isVisible())
            bar << a->text();
    // Only four menus are visible on the bar. The hidden ones are checked in the next test.
    EXPECT_EQ(bar, (QStringList{"&File", "&Program", "&Settings", "&Help"}));
    EXPECT_EQ(shownItems("mnuFile"), (QStringList{"&New", "&Open", "&Save", "S&ave As", "-", "&Exit"}));
    EXPECT_EQ(shownItems("mnuProgram"), (QStringList{"&Read", "&Write"}));
    EXPECT_EQ(shownItems("mnuSet"), (QStringList{"&Communication Port", "-", "Lock Face(&D)"}));
    EXPECT_EQ(shownItems("mnuHelp"), (QStringList{"&About"}));

    // Every item's shortcut is compared as a key sequence, including items whose menu is hidden. A
    // later test checks that the hidden ones do nothing.
    const std::pair<const char *, const char *> shortcuts[] = {
        {"mnuFileNew", "Ctrl+N"}, {"mnuFileOpen", "Ctrl+O"}, {"mnuFileSave", "Ctrl+S"}, {"mnuReadFre", "Ctrl+R"},
        {"mnuWriteFre", "Ctrl+W"}, {"mnuChLock", "Ctrl+L"}, {"mnuHelpTopic", "F1"}, {"mnuReadWriteFre", "F2"},
        {"mnuAddFre", "F7"}, {"mnuPrintFile", "Ctrl+P"}, {"mnuTestMode", "Ctrl+T"}, {"mnuBatchTestVal", "Ctrl+B"},
        {"mnuModel", "Ctrl+M"}, {"mnuFunc", "Ctrl+F"}};
    for (const auto &[name, keys] : shortcuts)
        EXPECT_EQ(item(name)->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
    EXPECT_TRUE(item("mnuLockFace")->isCheckable());
    EXPECT_TRUE(item("mnuChLock")->isCheckable());
}

TEST_F(Menus, HiddenItemsKeepTheirCaptionsAndStayHidden)
{
    for (const char *name : {"mnuOption", "mnuView", "mnuWindow", "mnuPopMenuOne", "mnuPrintFile", "mnuReadWriteFre",
                             "mnuAddFre", "mnuTestMode", "mnuTestFre", "mnuBatchTestVal", "mnuLangSetting", "mnuHelpTopic"})
        EXPECT_FALSE(item(name)->isVisible()) << name;
    // mnuChLock is visible itself but sits in a hidden menu, which is why Ctrl+L can still reach
    // it.
    EXPECT_TRUE(item("mnuChLock")->isVisible()) << "only its menu is hidden";
    const std::pair<const char *, const char *> captions[] = {
        {"mnuReadWriteFre", "&Auto Read/Write Radio"}, {"mnuLangSel0", "&Simplified Chinese"},
        {"mnuLangSel1", "Traditional Chinese"}, {"mnuLangSel2", "&English"}, {"mnuChLock", "&Lock Channel Interface"},
        {"mnuOption", "&Option"}, {"mnuPrintFile", "&Print"}, {"mnuMcuVer", "&Radio Version"}, {"mnuShowErr", "提示"}};
    for (const auto &[name, caption] : captions)
        EXPECT_EQ(item(name)->text(), QString::fromUtf8(caption)) << name;
    QStringList languageOrder;
    for (QAction *a : main().menu(QStringLiteral("mnuLangSetting"))->actions())
        languageOrder << a->objectName();
    // The language submenu lists its items in the order 0, 2, 1, not by their numbers.
    EXPECT_EQ(languageOrder, (QStringList{"mnuLangSel0", "mnuLangSel2", "mnuLangSel1"}));
}

TEST_F(Menus, TheToolbarsSeventeenPositions)
{
    QStringList positions;
    // Each of the seventeen positions becomes "|" for a separator or "key:caption" for a button,
    // with "(hidden)" appended when hidden. One list comparison therefore fixes order, captions
    // and visibility together.
    for (QAction *a : main().toolbarPositions())
        positions << (a->isSeparator() ? QStringLiteral("|") : a->data().toString() + QLatin1Char(':') + a->text())
                         + (a->isVisible() ? QString() : QStringLiteral("(hidden)"));
    EXPECT_EQ(positions, (QStringList{"|", "FileNew:New", "|", "FileOpen:Open", "FileSave:Save", "|", "Read:Read",
                                      "Write:Write", "|", "Com:Port", "|(hidden)", "Print:Print(hidden)", "|",
                                      "Help:Help(hidden)", "|(hidden)", "Exit:Exit", "|"}));
    // Every visible button must carry an icon.
    for (const char *key : {"FileNew", "FileOpen", "FileSave", "Read", "Write", "Com", "Exit"})
        EXPECT_FALSE(main().toolButton(QString::fromLatin1(key))->icon().isNull()) << key;
}

// Ctrl+W is also the desktop's key for closing a document window: Write must win, and the
// channel window stays.
TEST_F(Menus, CtrlWOpensTheWriteDialogAndCtrlRTheReadDialog)
{
    // Ctrl+W is pressed once with the main window focused and once with the grid focused. In both
    // cases the channel sub-window must still be loaded and visible afterwards.
    for (QWidget *focus : {static_cast<QWidget *>(&main()), static_cast<QWidget *>(&grid())}) {
        EXPECT_EQ(pressAndNoteDialog(Qt::Key_W, Qt::ControlModifier, focus), QStringLiteral("Communicate (write)"));
        EXPECT_TRUE(ChMemWindowLoaded());
        EXPECT_TRUE(main().chMemSubWindow->isVisible());
    }
    EXPECT_EQ(pressAndNoteDialog(Qt::Key_R, Qt::ControlModifier), QStringLiteral("Communicate (read)"));
    // Each communication dialog is unloaded once it has been noted and closed.
    EXPECT_FALSE(CommunWindowLoaded());
}

TEST_F(Menus, TheToolbarsReadAndWriteOpenTheDialogInTheirMode)
{
    EXPECT_EQ(noteDialogOf([this] { main().toolButton(QStringLiteral("Read"))->trigger(); }),
              QStringLiteral("Communicate (read)"));
    EXPECT_EQ(noteDialogOf([this] { main().toolButton(QStringLiteral("Write"))->trigger(); }),
              QStringLiteral("Communicate (write)"));
    EXPECT_FALSE(CommunWindowLoaded());
}

TEST_F(Menus, CtrlLTogglesTheLockAlthoughItsMenuIsHidden)
{
    // The first Ctrl+L locks from the main window, and the second, sent to the grid, unlocks. Both
    // menu items and ChLockState follow each press.
    QTest::keyClick(&main(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(item("mnuChLock")->isChecked());
    EXPECT_TRUE(item("mnuLockFace")->isChecked());
    EXPECT_EQ(ChLockState, QStringLiteral("ShowLock"));
    // Also with the focus in the channel grid.
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(item("mnuLockFace")->isChecked());
    EXPECT_EQ(ChLockState, QStringLiteral("ShowNo"));
}

TEST_F(Menus, TheShortcutsOfHiddenItemsDoNothing)
{
    // Each key is the shortcut of an item that stays hidden. No dialog and no prompt may follow
    // any of them.
    for (const auto &[key, modifiers] : std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{
             {Qt::Key_F1, Qt::NoModifier}, {Qt::Key_F2, Qt::NoModifier}, {Qt::Key_F7, Qt::NoModifier},
             {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_T, Qt::ControlModifier}, {Qt::Key_B, Qt::ControlModifier},
             {Qt::Key_M, Qt::ControlModifier}, {Qt::Key_F, Qt::ControlModifier}})
        EXPECT_TRUE(pressAndNoteDialog(key, modifiers).isEmpty()) << key;
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Menus, ThePortChooserFromTheMenuOrToolbarUpdatesTheStatusPanel)
{
    ports->line(6);
    for (const bool toolbar : {false, true}) {
        QTimer::singleShot(0, [] {
            frmToolCom &chooser = ToolComWindow();
            chooser.COM1[5]->click();
            chooser.cmdOk->click();
        });
        if (toolbar)
            main().toolButton(QStringLiteral("Com"))->trigger();
        else
            item("mnuCommunicate")->trigger();
        EXPECT_EQ(main().panelText(2), QStringLiteral("COM6"));
        // CurComPort goes back to 1, so the toolbar round must change it again by itself.
        modCommun::CurComPort = 1;
    }
    // Cancelled: the panel shows the port in use, whatever it showed before.
    main().setPanelText(2, QStringLiteral("COM9"));
    // Cancelling sets the panel to COM1, the port in use, replacing the COM9 set just before.
    QTimer::singleShot(0, [] { ToolComWindow().cmdCancel->click(); });
    item("mnuCommunicate")->trigger();
    EXPECT_EQ(main().panelText(2), QStringLiteral("COM1"));
}

TEST_F(Menus, TheAboutBox)
{
    QStringList seen;
    // The zero-delay timer runs inside the About box's modal loop. It reads the box's texts and
    // title font, then presses OK, so no modal widget remains afterwards.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<frmAboutSoft *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen << box->windowTitle() << box->lblTitle->text() << box->lblVersion->text() << box->cmdOk->text()
             << QString::number(box->lblTitle->font().pointSize()) << box->lblTitle->font().family();
        box->cmdOk->click();
    });
    item("mnuAboutSoft")->trigger();
    EXPECT_EQ(seen, (QStringList{"About RT-36 Programming Software", "RT-36 Programming Software", "Version: V1.0", "OK",
                                 "14", "Times New Roman"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Menus, TheAboutBoxBringsAnUnknownLanguageBackToEnglish)
{
    CurLanguage = 0;
    // Constructing the box turns CurLanguage 0 into 3. InitFace with language 2 sets the release
    // label and leaves the description empty. The global goes back to 3 at the end.
    frmAboutSoft box;
    EXPECT_EQ(CurLanguage, 3);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About RT-36 Programming Software"));
    CurLanguage = 2;
    box.InitFace();
    EXPECT_EQ(box.lblRelease->text(), QStringLiteral("發佈時間: 2019.07.19"));
    EXPECT_TRUE(box.lblDescription->text().isEmpty());
    CurLanguage = 3;
}

} // namespace
