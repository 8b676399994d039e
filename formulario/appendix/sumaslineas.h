#pragma once

#include "decimal.h"
#include "taxpayers.h"

#include <QString>
#include <optional>

// Sums and counts of working appendix lines, and how the totals write them into boxes.
namespace qx937 {

class DeclarationModel;

// The sums of a column and of the tax over some lines; an empty sum (no line, or no line
// with a value) is nullopt, as the database's sum is null.
struct Sumas {
    std::optional<qx::Decimal> suma1;
    std::optional<qx::Decimal> suma2;
};

// Sums `campo` (mto_ctd_afecta or pre_ven; empty: none) and mto_tributo over the lines that
// meet `donde`, exactly. nullopt when the table could not be read: the failure is shown.
std::optional<Sumas> sumaLineas(const QString& campo, const ConsultaSql& donde);
// The lines that meet `donde`; nullopt when the table could not be read (shown).
std::optional<int> cuentaLineas(const ConsultaSql& donde);

// A sum into a box: its plain numeral, or the empty text for an empty sum, then Forma.
void escribeSuma(DeclarationModel& m, int casilla, const std::optional<qx::Decimal>& suma);
// A count into a box: plain digits.
void escribeConteo(DeclarationModel& m, int casilla, int n);

} // namespace qx937
