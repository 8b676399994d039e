#pragma once

#include <QString>

// Names of the appendix-line dialogs, for the window factory.
namespace qx937::ventana {
inline const QString frmApendice = QStringLiteral("frmApendice");
inline const QString frmApendice_2019 = QStringLiteral("frmApendice_2019");
} // namespace qx937::ventana
