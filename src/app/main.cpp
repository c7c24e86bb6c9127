// The application: the splash window starts the program and leads into the main window.
#include "link/windows/linkwindows.h"
#include "platform/windows/applicationsetup.h"
#include "shell/windows/frmsplash.h"
#include "shell/windows/mdifrmmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    QApplication::setApplicationName(QStringLiteral("radioprog"));
    modLinkWindows::installLinkWindows();
    int result = 0;
    if (frmSplash::StartUp())
        result = QApplication::exec();
    UnloadAllWindows();
    modLinkWindows::uninstallLinkWindows();
    return result;
}
