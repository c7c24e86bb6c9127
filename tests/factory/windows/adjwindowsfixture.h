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
#include "platform/windows/textbox.h"
#include "shell/shellstate.h"

#include <QTimer>
#include <gtest/gtest.h>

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

    QTemporaryDir dir;
    QString savedIniPath;
};
