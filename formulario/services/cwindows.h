#pragma once

#include "xdesktop.h"

#include <QString>

namespace qx937 {

// Finds top-level windows by title; the start-up asks it for the host's main window.
class cWindows {
public:
    // True when a viewable top-level window titled exactly `title` exists now (same
    // characters, same case, no trimming).
    bool CorreApp(const QString& title);

private:
    QString TextoVentana(const qx::XDesktop& desktop, qx::XDesktop::Window window);
};

// The title of the host's main window.
inline const QString kVentanaAnfitrion = QStringLiteral("Korvalia");

} // namespace qx937
