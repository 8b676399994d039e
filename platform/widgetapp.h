#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace qx {

// Loads Qt's own Spanish texts (context menus, standard buttons and dialogs) from `folder`
// into the running application, once. Without the file Qt's texts stay English, the miss is
// logged and the program runs on. Answers the installed translator, owned by the application
// (deleting it takes the texts back out), or nullptr.
QTranslator*
installSpanishQtTexts(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

// What every widget program sets up once its QApplication exists: real message boxes and
// Qt's own texts in Spanish.
void setUpWidgetApplication();

} // namespace qx
