// Renders the firmware window as a user sees it, with "QN52" loaded, after a boot-loader check and
// after a conversion, and keeps the pictures in the build folder (flashsoft-*.png) for a look.
#include "flashsoftfixture.h"

#include <QFontDatabase>
#include <QImage>
#include <QPixmap>

namespace {

void Save(frmFlashSoft &window, const char *name)
{
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/flashsoft-%1.png").arg(QLatin1String(name))));
}

} // namespace

TEST_F(FirmwareWindow, PicturesOfLoadCheckAndConversion)
{
    // The captions are Chinese: without a font that has the glyphs they would show as boxes.
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());

    AddVersion(11, Version(0x11, {{0x17FF, 0x00}}));
    storeSoft("ModelSelect", "131");
    frmFlashSoft &window = FlashSoftWindow();
    window.show();
    window.cboSoftVer->setListIndex(0);
    Save(window, "qn52");

    window.cmdChkLeadSoftVer->click();
    ASSERT_TRUE(window.cmdChkLeadSoftVer->text().startsWith(QStringLiteral("校验失败 位置:6143")));
    Save(window, "check");

    window.cboSoftFileAddr->setListIndex(0);
    window.cmdSoftConvert->click();
    ASSERT_EQ(window.txtSoftCode->text(), QStringLiteral("131"));
    Save(window, "convert");
}
