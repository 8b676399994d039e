#include "windowfactory.h"

#include "messages.h"

#include <QApplication>
#include <QDialog>
#include <memory>

namespace qx937 {

WindowFactory& WindowFactory::instance() {
    static WindowFactory* factory = [] {
        auto* f = new WindowFactory;
        registerWindows(*f);
        return f;
    }();
    return *factory;
}

WindowFactory::Builder WindowFactory::setBuilder(const QString& name, Builder builder) {
    Builder old = builders_.value(name);
    if (builder)
        builders_.insert(name, std::move(builder));
    else
        builders_.remove(name);
    return old;
}

void WindowFactory::showModal(const QString& name, QWidget* parent, bool hourglass) {
    const Builder builder = builders_.value(name);
    if (!builder) {
        qx::MsgBox(QStringLiteral("Esta opción todavía no está disponible en esta versión "
                                  "del programa."),
                   qx::mb::Information, parent ? parent->windowTitle() : QString());
        return;
    }
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<QDialog> window(builder(parent));
    if (hourglass)
        QApplication::restoreOverrideCursor();
    if (!window)
        return;
    window->setObjectName(name);
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
}

} // namespace qx937
