/*
 * Reads the working appendix lines once through the repository on the program's database and hands
 * them to a re-total callback. It then folds the filtered lines into optional decimal sums and
 * counts, which are written into the declaration model's boxes. lineasDeTrabajo shows any read
 * failure and yields nullopt, and conLineas turns that into false without calling the callback.
 */
#include "sumaslineas.h"

#include "appendixrepo.h"
#include "declarationmodel.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <algorithm>

namespace qx937 {

namespace {

void suma(std::optional<qx::Decimal>& total, const QString& valor) {
    if (valor.isNull())
        return;
    // A null text leaves the total as it was, so a sum stays empty only when every value was null.
    // Text that does not parse adds zero, so "abc" added to an empty total gives 0.
    total = total.value_or(qx::Decimal()) + qx::Decimal::parse(valor).value_or(qx::Decimal());
}

} // namespace

std::optional<QList<LineaApendice>> lineasDeTrabajo() {
    qx::Database& db = *G().gBase;
    std::optional<QList<LineaApendice>> lineas = RepositorioApendices(db).lineasTrabajo();
    if (!lineas)
        MuestraErrorSQL(db.lastError());
    return lineas;
}

bool conLineas(const std::function<void(const QList<LineaApendice>&)>& retotal) {
    const std::optional<QList<LineaApendice>> lineas = lineasDeTrabajo();
    if (lineas)
        retotal(*lineas);
    return lineas.has_value();
}

Sumas sumaLineas(const QList<LineaApendice>& lineas, const FiltroLinea& filtro,
                 QString LineaApendice::*campo) {
    Sumas s;
    for (const LineaApendice& l : lineas) {
        if (!filtro(l))
            continue;
        suma(s.suma1, l.*campo);
        suma(s.suma2, l.mto_tributo);
    }
    return s;
}

int cuentaLineas(const QList<LineaApendice>& lineas, const FiltroLinea& filtro) {
    return static_cast<int>(std::count_if(lineas.begin(), lineas.end(), filtro));
}

void escribeSuma(DeclarationModel& m, int casilla, const std::optional<qx::Decimal>& suma) {
    m.setText(casilla, suma ? suma->toString() : QString());
    m.Forma(casilla);
}

void escribeConteo(DeclarationModel& m, int casilla, int n) {
    m.setText(casilla, QString::number(n));
}

void sumaDeCasillas(DeclarationModel& m, int casilla, int a, int b) {
    m.setText(casilla, m.Vacio(a) && m.Vacio(b) ? QString() : (m.Vale(a) + m.Vale(b)).toString());
}

} // namespace qx937
