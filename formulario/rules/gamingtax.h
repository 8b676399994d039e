#pragma once

#include "programstate.h"

#include <QString>
#include <array>
#include <span>

// The tax of lotteries and of horse-racing events: the month's taxable base from the typed
// income and deductions, and the tax at the rate in force for the period (gTasaLoterias,
// gTasaHipicos: fractions, "0.1"), rounded to a whole amount with halves to the even
// neighbour, and copied into the first two rows of the concept's debt column. The column's
// guard and total are the debt chain's (debtchains.h): having no credit row, its guard
// compares the tax with 0 only.
namespace qx937 {

class DeclarationModel;

struct JuegoDef {
    int ingresos;                // income of the month (typed)
    int premios;                 // prizes paid in the month (typed, deducted)
    int deducciones;             // deductions of earlier months (typed, deducted)
    int base;                    // taxable base, never below 0
    int tributo;                 // the tax
    std::array<int, 2> copias;   // rows ImpuestoResultante and TributoPagar of its column
    QString ProgramState::*tasa; // the rate in force
    int concepto;                // its debt column, as DesDeuda numbers it
    const char16_t* nombre;      // for the user
};

// Lotteries, then horse-racing events.
std::span<const JuegoDef> juegos();
// The game whose base or tax box `casilla` is; nullptr when none.
const JuegoDef* juegoConBase(int casilla);
const JuegoDef* juegoConTributo(int casilla);

// The base: income - prizes - deductions, empty when all three are. A base below 0 is
// written, so its chain runs, and then replaced by "0".
void CalcularBaseJuego(DeclarationModel& m, const JuegoDef& juego);
// The tax and its two copies; empty when the base is. False when the base holds an amount
// but no rate is in force: the tax and its copies are then left empty.
bool CalcularTributoJuego(DeclarationModel& m, const JuegoDef& juego);
// A tax box emptied with its base: the concept's debt column is emptied and locked.
void CierraSinBase(DeclarationModel& m, const JuegoDef& juego);

} // namespace qx937
