#pragma once

#include "consultas.h"
#include "informe.h"

#include <functional>

namespace qxchk {

// A rule set compares the stored declaration (read only through `Consultas`) with itself
// and records each inconsistency, in the order its rules run.
using ConjuntoReglas = std::function<void(Consultas&, Hallazgos&)>;

// One rule set for the periods from 201910 on and one for the periods before.
struct Reglas {
    ConjuntoReglas desde201910;
    ConjuntoReglas antes201910;
};

// The checker's rule sets: from 201910 on (Appendix III and the nine Appendix IV concepts)
// and before (tariff-heading validity, then sums and counts by kind and rate).
void VerificaConsistencia_2019(Consultas& consultas, Hallazgos& hallazgos);
void VerificaConsistencia(Consultas& consultas, Hallazgos& hallazgos);

// The rule sets the checker runs.
Reglas reglasDelPrograma();

// The set for a record's period (columns 22-27 as given, compared as text); an empty
// period takes the older set.
const ConjuntoReglas& reglasDelPeriodo(const Reglas& reglas, const QString& periodo);

} // namespace qxchk
