// Renders the adjust windows, the key pad and the access-code dialog as a user sees them and keeps
// the pictures in the build folder (adjust-*.png) for a look.
#include "adjwindowsfixture.h"

#include "factory/windows/frmvitualkey.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPixmap>

namespace {

void Save(QWidget &window, const char *name)
{
    QApplication::processEvents();
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(RADIO_BINARY_DIR "/adjust-%1.png").arg(QLatin1String(name))));
}

} // namespace

TEST_F(AdjWindows, PicturesOfAdjustWindowsKeyPadAndCodeDialog)
{
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
    frmAdjMode &adjust = AdjModeWindow();
    adjust.show();
    Save(adjust, "mode");
    frmAdjMore &more = AdjMoreWindow();
    more.show();
    Save(more, "more");
    frmVitualKey &pad = VitualKeyWindow();
    pad.show();
    Save(pad, "keypad");
    frmInputCode &code = InputCodeWindow();
    code.show();
    Save(code, "code");
    code.hide();
    UnloadVitualKeyWindow();
    UnloadInputCodeWindow();
}
