#pragma once
// The firmware window on a copy of the shipped settings file with its folders in a temporary
// folder, a catalogue filled afresh by the window, recorded prompts, and an image whose every
// byte is known.
#include "editor/editortestsupport.h"
#include "factory/hextext.h"

#include "factory/firmwarecatalogue.h"
#include "factory/windows/frmflashsoft.h"
#include "link/hexloader.h"
#include "link/transfers.h"
#include "model/memoryimage.h"
#include "platform/windows/checkbox.h"
#include "platform/windows/combolist.h"
#include "platform/windows/textbox.h"
#include "platform/windows/userprompts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

struct RecordingPrompts : UserPrompts {
    QStringList errors;
    QStringList opened;
    // False: the desktop has no viewer for the document.
    bool viewerStarts = true;
    void showError(QWidget *, const QString &text, const QString &) override { errors << text; }
    bool openDocument(const QString &path) override
    {
        opened << path;
        return viewerStarts;
    }
};

// Every byte differs from its neighbours, from the fill byte's pattern and from a firmware's.
inline MemoryImage PatternImage()
{
    MemoryImage image{};
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<uint8_t>((a * 5 + (a >> 9) + 3) % 253);
    return image;
}

class FirmwareWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        UseShippedSettings(dir, savedIniPath);
        if (HasFatalFailure())
            return;
        ResetCatalogue();
        IicDat = PatternImage();
        setUserPrompts(&prompts);
    }
    void TearDown() override
    {
        UnloadFlashSoftWindow();
        setUserPrompts(nullptr);
        ResetCatalogue();
        paths::setFolderOverrides({});
        IniFilePath = savedIniPath;
    }
    static void ResetCatalogue()
    {
        using namespace modFlashSoft;
        FlashSoftTbl = CatalogueTable{};
        FlashSoftCode = CatalogueTable{};
        FlashSoftId = {};
        FlashSoftLines.clear();
        FlashSoftTblFilled = false;
        RemoveAddedFlashSoftVersions();
        modCommun::WrSelectSoftVer = 0;
    }

    // Versions of model 131 beside the carried 10: the carried lines with the version byte, and
    // any further bytes, changed.
    static QStringList Version(uint8_t versionByte, std::initializer_list<std::pair<uint16_t, uint8_t>> bytes = {})
    {
        QStringList lines = hextext::WithByte(modFlashSoft::gstrFlashSoft(131, 10), 0x1C20, versionByte);
        for (auto [address, value] : bytes)
            lines = hextext::WithByte(lines, address, value);
        return lines;
    }
    static void AddVersion(int version, const QStringList &lines)
    {
        ASSERT_TRUE(modFlashSoft::AddFlashSoftVersion(131, QStringLiteral("QN52"), version, lines));
    }

    void storeSoft(const char *key, const char *value)
    {
        modMain::WriteIni(QStringLiteral("Soft"), QString::fromLatin1(key), QString::fromLatin1(value), IniFilePath);
    }
    QString storedSoft(const char *key)
    {
        return modMain::ReadIniString(QStringLiteral("Soft"), QString::fromLatin1(key), QStringLiteral("absent"), 200, IniFilePath);
    }

    static QStringList Items(const ComboList *list)
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        return items;
    }
    // The bytes of `lines` loaded as the window loads a version, over `base`.
    static MemoryImage Loaded(const QStringList &lines, const MemoryImage &base)
    {
        MemoryImage image = base;
        EXPECT_TRUE(LoadHexToFlash(FirmwareBound, lines, image).loaded);
        return image;
    }

    QTemporaryDir dir;
    QString savedIniPath;
    RecordingPrompts prompts;
};
