#pragma once

#include "decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

// Amount columns of the fixed-width report lines (the appendix listings, the summary).
namespace qxreport {

// Removes the first `n` thousands separators (",") of a formatted amount, those it has when
// it has fewer; the argument becomes the result too.
QString QuitaSeparadores(QString& texto, int n);

// Appends one amount column to `linea`: a blank, then the amount formatted with `formato`
// right-aligned in `ancho` characters. A longer amount is never cut, so the line grows.
// In the 15- and 16-wide columns separators give way so that long amounts fit: one when the
// amount takes 13 to 15 characters (even when it would fit as it is), as many as the excess
// for 17 to 19, up to five from 21 on. A null amount (nullopt) formats as the empty text.
void AgregaNumero(QString& linea, const std::optional<qx::Decimal>& valor, QStringView formato,
                  int ancho);

} // namespace qxreport
