#pragma once

#include "clavedeclaracion.h"
#include "database.h"

#include <QList>
#include <QString>

// One box row (DET) of a saved declaration.
namespace qx937 {

// Every box that a declaration stores: the form's box list, boxes 644 to 700, the appendix
// counters 594-597, 662 and 663, and the control boxes 002, 005, 007, 012, 015, 598, 599,
// 721, 722, 790 and 871.
bool esCasillaAlmacenada(int casilla);

// The text stored as the value of `casilla` for the box text `valor`: boxes 005, 012, 721,
// 790 and 871 keep it as it is; any other box stores a number whole ("###########0":
// separators dropped, decimals rounded half away from zero, "(1,250)" as -1250) and a text
// that is no number unchanged.
QString valorAlmacenado(int casilla, const QString& valor);

enum class ResultadoCasilla {
    Escrita,   // the row was added or updated
    NoEscrita, // nothing to write: an empty value ("" or "________"), or a box that the
               // declaration does not store (logged)
    Fallo,     // the engine refused; the error is the database's lastError()
};

// Writes the box row of `casilla` (written "002") with the value `valor` under `clave`,
// adding it or replacing the row of the same key: i_valor as valorAlmacenado, idcasilla "05"
// for a payment box and "01" otherwise, estado 0 and the row check value. One statement, so
// it runs inside the caller's transaction as it stands.
ResultadoCasilla GrabarCasilla(qx::Database& db, const ClaveDeclaracion& clave, int casilla,
                               const QString& valor);

struct CasillaGrabada {
    int casilla;
    QString valor;
};

// Writes the rows of `casillas` in order as GrabarCasilla does; stops at the first failure.
bool GrabaCasillas(qx::Database& db, const ClaveDeclaracion& clave,
                   const QList<CasillaGrabada>& casillas);

// The same under the key of the open declaration (ClaveDeclaracion::actual()) on gBase.
ResultadoCasilla GrabarCasilla(int casilla, const QString& valor);

} // namespace qx937
