#include "reglas.h"

namespace qxchk {

Reglas reglasDelPrograma() {
    // A period without its rule set is never passed: the checker reports that it could
    // not verify it.
    return {};
}

const ConjuntoReglas& reglasDelPeriodo(const Reglas& reglas, const QString& periodo) {
    return periodo >= QStringLiteral("201910") ? reglas.desde201910 : reglas.antes201910;
}

} // namespace qxchk
