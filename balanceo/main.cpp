#include "checker.h"
#include "messagebox.h"

#include <QApplication>
#include <memory>

namespace {

// A batch run (no display, or the offscreen platform) must never wait on a window.
bool hasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (hasDisplay()) {
        app = std::make_unique<QApplication>(argc, argv);
        qx::installWidgetMessageBox();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    return qxchk::runChecker(QCoreApplication::arguments().mid(1));
}
