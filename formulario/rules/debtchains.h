#pragma once

#include "concepts.h"
#include "decimal.h"

// The three computed rows of a concept's debt column, one procedure each for every column
// (concepts.h describes the columns; a row a column lacks reads as an empty box):
//  - row 4, the tax to pay: row 1 - row 2 - row 3. Never clamped: a credit shows in
//    parentheses. Empty when its operands are (the weekly box 550 of the retail-price column
//    counts in the sum but not in that test).
//  - row 6, the compensation guard: "0" when row 4 is below 0 or below row 5; otherwise the
//    typed amount stays. It never writes anything else.
//  - row 9, the total debt: row 4 - row 5 - row 6 - row 7 + row 8, "0" when below 0; empty
//    when its operands are.
// Every write goes through the box's text, so it runs that box's own rules before the
// procedure goes on.
namespace qx937 {

class DeclarationModel;

// The box that the formulas read as row 1: the concept's tax box, never its on-screen copy.
int casillaImpuesto(const ColumnaDeuda& columna);

// The column whose row `fila` is box `casilla`; nullptr when there is none.
const ColumnaDeuda* columnaConFila(FilaDeuda fila, int casilla);

void CalcularTributo(DeclarationModel& m, const ColumnaDeuda& columna);
void CalcularCompensacion(DeclarationModel& m, const ColumnaDeuda& columna);
void CalcularTotal(DeclarationModel& m, const ColumnaDeuda& columna);

// Writes a result as every formula does: its plain numeral, then the display format.
void escribeMonto(DeclarationModel& m, int casilla, const qx::Decimal& valor);

} // namespace qx937
