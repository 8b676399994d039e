#pragma once

#include "appendixline.h"
#include "decimal.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Sums of working appendix lines, and how the totals write sums and counts into boxes.
namespace qx937 {

class DeclarationModel;

// Every working line, read once for a re-total; nullopt when the table could not be read (the
// failure has been shown).
std::optional<QList<LineaApendice>> lineasDeTrabajo();
// Runs `retotal` over one reading of the working lines; false when they could not be read.
bool conLineas(const std::function<void(const QList<LineaApendice>&)>& retotal);

// The sums of a column and of the tax over some lines. A sum over no value is empty, as the
// database's sum is null; a value that is no number adds 0, as the database adds it.
struct Sumas {
    std::optional<qx::Decimal> suma1;
    std::optional<qx::Decimal> suma2;
};
using FiltroLinea = std::function<bool(const LineaApendice&)>;
Sumas sumaLineas(const QList<LineaApendice>& lineas, const FiltroLinea& filtro,
                 QString LineaApendice::*campo = &LineaApendice::mto_ctd_afecta);
int cuentaLineas(const QList<LineaApendice>& lineas, const FiltroLinea& filtro);

// A sum into a box: its plain numeral, or the empty text for an empty sum, then Forma.
void escribeSuma(DeclarationModel& m, int casilla, const std::optional<qx::Decimal>& suma);
// A count into a box: plain digits.
void escribeConteo(DeclarationModel& m, int casilla, int n);
// The total of two boxes as plain digits; empty when both are.
void sumaDeCasillas(DeclarationModel& m, int casilla, int a, int b);

} // namespace qx937
