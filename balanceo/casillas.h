#pragma once

#include "consultas.h"
#include "informe.h"

#include <QString>
#include <span>

namespace qxchk {

// The amount fields and tables a box total reads.
inline constexpr const char* kBase = "mto_ctd_afecta";
inline constexpr const char* kTributo = "mto_tributo";
inline constexpr const char* kApendices = "APENDICES";
inline constexpr const char* kPrecioVenta = "F937APENPV";

// The query that gives a box its total.
enum class Total {
    Suma,        // SumaApendice
    SumaPorTasa, // SumaApendicePorTasa
    Suma2019,    // SumaApendice_2019
    SumaPV,      // SumaApendicePV
    Cuenta,      // CuentaApendice
};

// A box that must hold a total of the declaration's appendix lines.
struct ReglaCasilla {
    const char* casilla; // "200"
    Total total;
    int tipo;          // appendix kind; 9 counts every kind
    const char* campo; // the amount field, or for a count the table
    const char* tasa;  // the rate ("10.000") of SumaPorTasa; null otherwise
    QString texto;     // the inconsistency, from its ")"
};

// Boxes 200 and 201 against the Appendix III lines: the first two rules of both sets.
extern const ReglaCasilla kReglasApendiceIII[2];

// Runs the rules in order. Each compares the box's value with its total rounded to a whole
// number (halves away from zero), both exact; when they differ it records the rule's text.
// A box or total that cannot be read, or is not a number, leaves the rule unverified and
// says so; an empty box or a total without lines is 0.
void VerificaCasillas(Consultas& consultas, Hallazgos& hallazgos,
                      std::span<const ReglaCasilla> reglas);

} // namespace qxchk
