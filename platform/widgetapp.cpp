/*
 * Sets up a widget application: message boxes first, then Qt's Spanish texts. The translator is
 * kept as a child of the application under the translation file's name, so a repeated install
 * finds it and returns it instead of loading it twice.
 */
#include "widgetapp.h"

#include "messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace qx {

namespace {

// Serves as both the .qm base name and the translator's object name.
const QString kTraduccionQt = QStringLiteral("qtbase_es");

} // namespace

QTranslator* installSpanishQtTexts(const QString& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is nothing to install into.
    if (!app)
        return nullptr;
    // The translator is the application's child under the file's name: a second call finds it.
    if (auto* ya = app->findChild<QTranslator*>(kTraduccionQt, Qt::FindDirectChildrenOnly))
        return ya;
    auto* traductor = new QTranslator(app);
    traductor->setObjectName(kTraduccionQt);
    if (!traductor->load(kTraduccionQt, folder) ||
        !QCoreApplication::installTranslator(traductor)) {
        qWarning("Qt's own texts stay in English: %s.qm was not found in %s",
                 qUtf8Printable(kTraduccionQt), qUtf8Printable(QDir::toNativeSeparators(folder)));
        // Deleting a translator that failed leaves no child behind, so a later call tries the load
        // again.
        delete traductor;
        return nullptr;
    }
    return traductor;
}

void setUpWidgetApplication() {
    installWidgetMessageBox();
    installSpanishQtTexts();
}

} // namespace qx
