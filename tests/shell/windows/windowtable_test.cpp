// The window table: the main window's close walks it in its fixed order, windows of later issues
// take their place by registering, names without a window are skipped, and a window opens by
// name once it has registered. And the error-list window it holds.
#include "shellfixture.h"

#include "platform/windows/windowtable.h"
#include "shell/errorlogcapture.h"
#include "shell/windows/frmshowerr.h"

#include <QListWidget>
#include <QMenu>
#include <QWindow>

#include <memory>

namespace {

// A window of a later issue as its library would register it; it notes its unloading.
struct FakeWindow {
    FakeWindow(QString name, QStringList &unloaded) : name(std::move(name)), unloaded(unloaded) {}

    windowTable::WindowEntry entry(windowTable::Ownership ownership = windowTable::Ownership::Caller)
    {
        return {[this] {
                    if (!widget)
                        widget = std::make_unique<QWidget>();
                    return widget.get();
                },
                [this](QWidget *owner) {
                    openedWith.push_back(owner);
                    if (onOpen)
                        onOpen();
                },
                windowTable::Showing::Modal,
                ownership,
                [this] { return widget != nullptr; },
                [this] {
                    unloaded << name;
                    if (onUnload)
                        onUnload();
                    widget.reset();
                }};
    }

    QString name;
    QStringList &unloaded;
    std::unique_ptr<QWidget> widget;
    std::vector<QWidget *> openedWith;
    std::function<void()> onOpen;
    std::function<void()> onUnload;
};

class WindowTable : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(startProgram());
    }
    void TearDown() override
    {
        // Fakes go before their objects do; the program's own entries come back.
        for (std::string_view name : windowTable::CloseOrder)
            windowTable::Unregister(QString::fromLatin1(name.data(), qsizetype(name.size())));
        registerProgramWindows();
        ShellWindows::TearDown();
    }
    // Confirms the exit question and closes the main window as File > Exit does.
    void exitProgram()
    {
        prompts.answers = {true};
        item("mnuExit")->trigger();
        ASSERT_EQ(SoftExiting, 1);
    }
};

TEST_F(WindowTable, TheCloseUnloadsTheWindowsInTheMainWindowsOrder)
{
    QStringList unloaded;
    std::vector<std::unique_ptr<FakeWindow>> fakes;
    for (std::string_view name : windowTable::CloseOrder) {
        fakes.push_back(std::make_unique<FakeWindow>(QString::fromLatin1(name.data(), qsizetype(name.size())), unloaded));
        ASSERT_TRUE(windowTable::Register(fakes.back()->name, fakes.back()->entry()));
        windowTable::Window(fakes.back()->name);
    }
    exitProgram();
    EXPECT_EQ(unloaded, (QStringList{"frmAboutSoft", "frmAdjMode", "frmAdjMore", "frmChMem", "frmCommun", "frmCustomFre",
                                     "frmFlashSoft", "frmInputCode", "frmMain", "frmPartFill", "frmSetVolume", "frmShowErr",
                                     "frmSplash", "frmToolCom", "frmVitualKey", "frmAutoInput"}));
    // The program's own channel window was replaced in the table, yet the main window, going
    // last, still takes it down with it.
    UnloadAllWindows();
    EXPECT_FALSE(ChMemWindowLoaded());
}

// The program's real windows next to two fakes of later issues: each fake goes at its place
// among the real ones, the names nobody registered are passed over without a word, and windows
// never created stay uncreated.
TEST_F(WindowTable, ARegisteredWindowIsUnloadedInItsPlaceAndNamesWithoutOneAreSkipped)
{
    QStringList unloaded;
    FakeWindow adjMode(QStringLiteral("frmAdjMode"), unloaded);
    FakeWindow virtualKeys(QStringLiteral("frmVitualKey"), unloaded);
    ASSERT_TRUE(windowTable::Register(adjMode.name, adjMode.entry()));
    ASSERT_TRUE(windowTable::Register(virtualKeys.name, virtualKeys.entry()));
    windowTable::Window(adjMode.name);
    windowTable::Window(virtualKeys.name);
    item("mnuShowErr")->trigger();
    ToolComWindow();
    ASSERT_TRUE(ShowErrWindowLoaded() && ToolComWindowLoaded() && ChMemWindowLoaded());

    QStringList stillLoaded;
    const auto noteLoaded = [&] {
        stillLoaded << QStringLiteral("chmem %1 showerr %2 toolcom %3")
                           .arg(ChMemWindowLoaded())
                           .arg(ShowErrWindowLoaded())
                           .arg(ToolComWindowLoaded());
    };
    adjMode.onUnload = noteLoaded;
    virtualKeys.onUnload = noteLoaded;

    ErrorLogCapture log;
    exitProgram();
    EXPECT_EQ(unloaded, (QStringList{"frmAdjMode", "frmVitualKey"}));
    EXPECT_EQ(stillLoaded, (QStringList{"chmem 1 showerr 1 toolcom 1", "chmem 0 showerr 0 toolcom 0"}));
    EXPECT_FALSE(CommunWindowLoaded()) << "never opened, not created by the shutdown";
    EXPECT_FALSE(AboutWindowLoaded());
    EXPECT_TRUE(log.logged().isEmpty()) << log.logged().join('\n').toStdString();
}

TEST_F(WindowTable, ANameOpensOnceItsWindowHasRegistered)
{
    QStringList unloaded;
    FakeWindow volume(QStringLiteral("frmSetVolume"), unloaded);
    // The program's own volume window steps aside for the fake (the tear-down brings it back).
    windowTable::Unregister(volume.name);
    {
        ErrorLogCapture log;
        EXPECT_FALSE(windowTable::Open(volume.name, &main()));
        EXPECT_EQ(windowTable::Window(volume.name), nullptr);
        EXPECT_FALSE(windowTable::Loaded(volume.name));
        EXPECT_EQ(log.logged(), (QStringList{"windowTable->Open - no window is registered as frmSetVolume",
                                             "windowTable->Window - no window is registered as frmSetVolume"}));
    }
    EXPECT_TRUE(volume.openedWith.empty());

    ASSERT_TRUE(windowTable::Register(volume.name, volume.entry()));
    EXPECT_TRUE(windowTable::Open(volume.name, &main()));
    EXPECT_EQ(volume.openedWith, std::vector<QWidget *>{&main()});
    // A window shown without owner gets none, whoever asks for it.
    ASSERT_TRUE(windowTable::Register(volume.name, volume.entry(windowTable::Ownership::None)));
    EXPECT_TRUE(windowTable::Open(volume.name, &main()));
    EXPECT_EQ(volume.openedWith, (std::vector<QWidget *>{&main(), nullptr}));

    // The table's own accessor and loaded test are the window's.
    EXPECT_FALSE(windowTable::Loaded(volume.name));
    QWidget *window = windowTable::Window(volume.name);
    EXPECT_EQ(window, volume.widget.get());
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(windowTable::Loaded(volume.name));
    windowTable::Unload(volume.name);
    EXPECT_EQ(unloaded, QStringList{"frmSetVolume"});
    EXPECT_FALSE(windowTable::Loaded(volume.name));
}

TEST_F(WindowTable, RegistrationsTheShutdownCouldNotHonourAreRefused)
{
    QStringList unloaded;
    FakeWindow stray(QStringLiteral("frmStray"), unloaded);
    ErrorLogCapture log;
    EXPECT_FALSE(windowTable::Register(stray.name, stray.entry()));
    EXPECT_FALSE(windowTable::Registered(stray.name));
    windowTable::WindowEntry noUnloader = stray.entry();
    noUnloader.unloader = nullptr;
    // A name of the close order that no window holds here.
    windowTable::Unregister(QStringLiteral("frmPartFill"));
    EXPECT_FALSE(windowTable::Register(QStringLiteral("frmPartFill"), noUnloader));
    EXPECT_FALSE(windowTable::Registered(QStringLiteral("frmPartFill")));
    EXPECT_EQ(log.logged().size(), 2);
    // A window shown only by its own library opens by name to nothing, and says so.
    EXPECT_FALSE(windowTable::Open(QStringLiteral("frmCommun"), &main()));
    EXPECT_FALSE(CommunWindowLoaded());
    EXPECT_TRUE(log.contains(QStringLiteral("windowTable->Open - frmCommun")));
}

// Every window built so far is in the table, reached and opened through it as through its own
// functions.
TEST_F(WindowTable, TheProgramsWindowsAreRegistered)
{
    for (const char *name : {"frmAboutSoft", "frmAdjMode", "frmAdjMore", "frmChMem", "frmCommun", "frmCustomFre",
                             "frmFlashSoft", "frmInputCode", "frmMain", "frmPartFill", "frmSetVolume", "frmShowErr",
                             "frmSplash", "frmToolCom", "frmVitualKey", "frmAutoInput"})
        EXPECT_TRUE(windowTable::Registered(QString::fromLatin1(name))) << name;
    EXPECT_EQ(windowTable::Window(QStringLiteral("frmChMem")), &ChMemWindow());

    // The port chooser opens modally over the window that asks.
    QWindow *chooserOwner = nullptr;
    QTimer::singleShot(0, [&] {
        chooserOwner = ToolComWindow().windowHandle()->transientParent();
        EXPECT_EQ(QApplication::activeModalWidget(), &ToolComWindow());
        ToolComWindow().cmdCancel->click();
    });
    EXPECT_TRUE(windowTable::Open(QStringLiteral("frmToolCom"), &main()));
    EXPECT_EQ(chooserOwner, main().windowHandle());

    // The About box: modal, without owner; unloading it closes it even while it is shown.
    bool aboutWasShown = false;
    QTimer::singleShot(0, [&] {
        aboutWasShown = AboutWindowLoaded() && AboutWindow().isVisible() && AboutWindow().parentWidget() == nullptr;
        windowTable::Unload(QStringLiteral("frmAboutSoft"));
    });
    EXPECT_TRUE(windowTable::Open(QStringLiteral("frmAboutSoft"), &main()));
    EXPECT_TRUE(aboutWasShown);
    EXPECT_FALSE(AboutWindowLoaded());
}

TEST_F(WindowTable, TheErrorListShowsOnceWithAnEmptyListAndTheCloseUnloadsIt)
{
    EXPECT_FALSE(main().menu(QStringLiteral("mnuView"))->menuAction()->isVisible()) << "its menu stays hidden";
    QAction *showErr = item("mnuShowErr");
    EXPECT_EQ(showErr->text(), QStringLiteral("提示"));
    showErr->trigger();
    showErr->trigger();
    ASSERT_TRUE(ShowErrWindowLoaded());
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<frmShowErr *>(w) != nullptr;
    EXPECT_EQ(windows, 1);
    frmShowErr &list = ShowErrWindow();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.parentWidget(), nullptr);
    EXPECT_FALSE(list.isModal());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Notice"));
    EXPECT_EQ(list.listShowErr->count(), 0);

    // Closed by the user it is unloaded; the next showing loads it afresh.
    list.close();
    EXPECT_FALSE(ShowErrWindowLoaded());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windowTable::Open(QStringLiteral("frmShowErr"), &main()));
    EXPECT_TRUE(ShowErrWindow().isVisible());
    EXPECT_EQ(ShowErrWindow().parentWidget(), nullptr);

    exitProgram();
    EXPECT_FALSE(ShowErrWindowLoaded());
}

} // namespace
