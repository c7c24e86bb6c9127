#pragma once
// The factory windows on the shipped settings file, with the adjust display installed, and a way
// to answer the access-code dialog the way a user would: type a text, then let the dialog time
// out or close it with its close box.
#include "editor/editortestsupport.h"

#include "factory/adjustdisplay.h"
#include "factory/windows/factorywindows.h"
#include "factory/windows/frmadjmode.h"
#include "factory/windows/frmadjmore.h"
#include "factory/windows/frminputcode.h"
#include "model/memoryimage.h"
#include "platform/windowtablescope.h"
#include "platform/windows/textbox.h"
#include "shell/shellstate.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

enum class DialogEnd { Timeout, CloseBox };

// Answers the next access-code dialog: types `text` into it and ends it.
inline void AnswerNextCodeDialog(const QString &text, DialogEnd end = DialogEnd::Timeout)
{
    QTimer::singleShot(0, [text, end] {
        frmInputCode *dialog = InputCodeWindowIfLoaded();
        if (!dialog) {
            ADD_FAILURE() << "no access-code dialog is open";
            return;
        }
        if (!text.isEmpty())
            input::type(dialog->txtInputCode, text);
        if (end == DialogEnd::Timeout)
            dialog->tmrAutoExit_Timer();
        else
            dialog->close();
    });
}

class AdjWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        UseShippedSettings(dir, savedIniPath);
        IicDat.fill(0);
        InputCodeText.clear();
        TmFlag = 0;
        registerFactoryWindows();
    }
    void TearDown() override
    {
        UnloadAdjModeWindow();
        UnloadAdjMoreWindow();
        TmFlag = 0;
        AdjMoreLoading = 0;
        ShowAdjDatHandler() = nullptr;
        InputCodeText.clear();
        paths::setFolderOverrides({});
        IniFilePath = savedIniPath;
    }

    // First, so it ends last: the windows each test registers go with it.
    WindowTableScope windowTableScope;
    QTemporaryDir dir;
    QString savedIniPath;
};

// A window of another subsystem as its library registers it; counts its openings.
struct FakeWindow {
    std::unique_ptr<QWidget> widget;
    int opened = 0;
    QWidget *owner = nullptr;

    void registerAs(const QString &name)
    {
        windowTable::Register(name, {[this] {
                                         if (!widget)
                                             widget = std::make_unique<QWidget>();
                                         return widget.get();
                                     },
                                     [this](QWidget *by) {
                                         ++opened;
                                         owner = by;
                                     },
                                     windowTable::Showing::Modeless, windowTable::Ownership::Caller,
                                     [this] { return widget != nullptr; }, [this] { widget.reset(); }});
    }
};
