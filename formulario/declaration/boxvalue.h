#pragma once

#include "decimal.h"

#include <QString>
#include <QStringView>
#include <optional>

// What a box's text means. A box holds text only: empty (or blanks), or a whole amount, plain
// ("-1234") or in a display format ("1,234", "(1,234)" for a negative or deducted amount).
namespace qx937 {

// Display formats of an amount: non-negative, and the absolute value of a negative one.
inline constexpr QStringView kMascaraMonto = u"###,###,###,##0";
inline constexpr QStringView kMascaraNegativo = u"(###,###,###,##0)";

// The number a numeric text stands for; nullopt when the text is not numeric (the empty and
// the blank text included). Numeric: blanks around; then either a signed numeral or a numeral
// in parentheses (negative); a numeral is digits, with commas only between digits, and an
// optional "." with decimals.
std::optional<qx::Decimal> numeroDeTexto(QStringView texto);

// The display text of an amount: "###,###,###,##0", or the absolute value in
// "(###,###,###,##0)" when negative.
QString textoMonto(const qx::Decimal& valor);

// What Forma leaves in a box holding `texto`: the display text of its number, or the empty
// text when it is not numeric. Display texts come back unchanged.
QString formaTexto(QStringView texto);

// What Vale reads from a box holding `texto`: the whole number (halves away from zero), 0 when
// empty; a text that is not numeric gives the number of its leading sign and digits (0 when it
// has none). A deduction box reads as positive.
qx::Decimal valeTexto(QStringView texto, bool deduccion);

// Vacio: the text without blanks around it is empty.
inline bool vacioTexto(QStringView texto) {
    return texto.trimmed().isEmpty();
}

} // namespace qx937
