#include "programstate.h"
#include "startup.h"
#include "widgetapp.h"
#include "xdesktop.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
    qx::preferX11();
    std::unique_ptr<QApplication> app;
    // Without any display the start-up messages are only logged.
    auto abreVentanas = [&] {
        if (!qx::windowSystemAvailable())
            return;
        app = std::make_unique<QApplication>(argc, argv);
        qx::setUpWidgetApplication();
    };
    qx937::Arranque arranque = qx937::Main(abreVentanas);
    const int status = app ? app->exec() : 1;
    // The main window was closed through its close box.
    qx937::G().gBase.reset();
    return status;
}
