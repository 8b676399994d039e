#pragma once

#include "clavedeclaracion.h"
#include "database.h"
#include "grabarcasilla.h"

#include <QList>
#include <QString>
#include <functional>

// The stored rows of a working declaration: its header (CAB) and its box rows (DET). Each
// function is one step of a save and runs inside the caller's transaction; none shows
// anything: a failure answers false with the engine's error in lastError().
namespace qx937 {

// The payment-method control's values as the save reads them.
struct PagoDeclaracion {
    QString formapago; // "C" cheque, "E" cash, anything else none chosen
    QString banco;
    QString numcheque;
    QString importe; // the amount as shown
};

// Adds or updates the header row of `clave`: fec_pro `fecha` ("dd/mm/yyyy"), the payment
// columns from `pago`, rectifica "1" or "0". estado is kept; the row check value is left to
// GrabaEstado, the save's last step.
bool GrabaCabecera(qx::Database& db, const ClaveDeclaracion& clave, const QString& fecha,
                   const PagoDeclaracion& pago, bool rectifica);

// Deletes every box row of `clave`.
bool BorraCasillas(qx::Database& db, const ClaveDeclaracion& clave);

// Records the validation's outcome in the header: estado 0 when consistent, else 9, and the
// row check value again. False as well when the header row is missing.
bool GrabaEstado(qx::Database& db, const ClaveDeclaracion& clave, bool consistente);

// The value of box 871: "0" for a declaration that amends nothing, else one flag per concept
// in the positions of the period's regime ("1" when `marcado(slot)`).
QString banderas871(const QString& periodo, bool rectifica,
                    const std::function<bool(int slot)>& marcado);

// What the form holds that the box rows store.
struct DatosCasillas {
    QString periodo;                           // the accepted period
    std::function<QString(int casilla)> texto; // a box's text on the form
    PagoDeclaracion pago;
    bool rectifica = false;
    std::function<bool(int slot)> marcado; // a concept's check box
    QString ruc;
    QString sumaParam;
};

// Every box row of a save, in the order written: the box list (boxes 209, 220, 317 and 523
// left out from 201001), the amending flags 871 and 005, the cheque's bank and number, the
// control boxes, boxes 644-700, the appendix counters, the total, and from 201910 the boxes of
// the earlier layout from the 2019 group boxes. Empty values are listed; GrabarCasilla skips
// them, so a later empty value leaves an earlier row as it was.
QList<CasillaGrabada> casillasDeLaDeclaracion(const DatosCasillas& datos);

// The order number of a sent copy: sets norden and the row check value of its HCAB row.
enum class ResultadoOrden { Registrado, SinFila, Fallo };
ResultadoOrden RegistraOrden(qx::Database& db, const ClaveDeclaracion& clave, const QString& orden);

} // namespace qx937
