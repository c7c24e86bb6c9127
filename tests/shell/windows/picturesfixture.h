#pragma once
// The program started on the shipped settings, with a folder in the build tree (pictures/) where
// tests keep what the user would see, for a look.
#include "shellfixture.h"

#include <QImage>

class ProgramPictures : public ShellWindows {
protected:
    void SetUp() override
    {
        ShellWindows::SetUp();
        seedSettings({{"Setting", "FirRun", "0"}});
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(startProgram());
    }

    void keep(QWidget &widget, const QString &name)
    {
        const QImage picture = widget.grab().toImage();
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        EXPECT_TRUE(picture.save(QDir(folder).filePath(name))) << name.toStdString();
    }

    const QString folder = QStringLiteral(RADIO_BINARY_DIR "/pictures");
};
