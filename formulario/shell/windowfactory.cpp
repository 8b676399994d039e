/*
 * Keeps a builder per window name and builds, shows and deletes a modal window on each request.
 */
#include "windowfactory.h"

#include "formutils.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace qx937 {

WindowFactory& WindowFactory::instance() {
    // Created on first use and never deleted; registerWindows runs once, before any lookup.
    static WindowFactory* factory = [] {
        auto* f = new WindowFactory;
        registerWindows(*f);
        return f;
    }();
    return *factory;
}

// An empty builder removes the name, so has() then returns false and showModal shows the
// missing-window message.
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
        AvisaVentanaFaltante(parent);
        return;
    }
    std::unique_ptr<QDialog> window;
    {
        // The wait pointer lives only in this inner scope, so it goes away before exec shows the
        // window.
        std::optional<Reloj> reloj;
        if (hourglass)
            reloj.emplace();
        window.reset(builder(parent));
    }
    // A builder returns null when the window refused to load and has already said why; nothing is
    // shown. The unique_ptr deletes the dialog once exec returns.
    if (!window)
        return;
    window->setObjectName(name);
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
}

} // namespace qx937
