#include "messagebox.h"
#include "updaterrun.h"

#include <QApplication>
#include <memory>

// A batch program whose only interface is message boxes: real ones when there is a display,
// otherwise only the log on standard error.
int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        qx::installWidgetMessageBox();
    }
    qxupd::Main();
}
