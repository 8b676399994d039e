/*
 * Pairs the two rule sets; the period, compared as text against "201910", picks one.
 */
#include "reglas.h"

namespace qxchk {

Reglas reglasDelPrograma() {
    return {VerificaConsistencia_2019, VerificaConsistencia};
}

const ConjuntoReglas& reglasDelPeriodo(const Reglas& reglas, const QString& periodo) {
    return periodo >= QStringLiteral("201910") ? reglas.desde201910 : reglas.antes201910;
}

} // namespace qxchk
