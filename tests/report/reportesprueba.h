#pragma once

#include "textcodec.h"

#include <QString>
#include <QStringList>

namespace qxtest {

// The box that tells sheet s apart: its top line runs at y = kCuadroY + kCuadroPaso * s.
inline constexpr int kCuadroX1 = 1440, kCuadroX2 = 10080;
inline constexpr int kCuadroY = 3600, kCuadroPaso = 720, kCuadroAlto = 360;

// A report of `hojas` sheets in the markup: the font, count and colour tags first, then on
// sheet s (from 0) the text "HOJA s+1" with its cell at 1 inch, 2 inches, a bold "Pag. s+1"
// at 5 inches, 3 inches and the sheet's box; a break between sheets. The orientation tag
// stands after the first sheet's items.
inline QStringList reporteDeHojas(int hojas, const QString& orientacion = QStringLiteral("V"),
                                  const QString& color = QStringLiteral("&H00FFFFC0&")) {
    QStringList l{QStringLiteral("<!font!>Courier New<!/font!>"),
                  QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(hojas),
                  QStringLiteral("<!Color!>%1<!/Color!>").arg(color)};
    for (int s = 0; s < hojas; ++s) {
        if (s > 0)
            l << QStringLiteral("pNuevaHoja");
        const int y = kCuadroY + kCuadroPaso * s;
        l << QStringLiteral("pPos|1440|2880|HOJA %1|False|10|%2|").arg(s + 1).arg(s)
          << QStringLiteral("pPos|7200|4320|Pag. %1|True|8|%2|").arg(s + 1).arg(s)
          << QStringLiteral("pCuadro|%1|%2|%3|%4|%5|")
                 .arg(kCuadroX1)
                 .arg(y)
                 .arg(kCuadroX2)
                 .arg(y + kCuadroAlto)
                 .arg(s);
        if (s == 0)
            l << QStringLiteral("<!Orientacion!>%1<!/Orientacion!>").arg(orientacion);
    }
    return l;
}

inline bool escribeReporte(const QString& ruta, const QStringList& lineas) {
    return qx::writeCp1252Lines(ruta, lineas);
}

} // namespace qxtest
