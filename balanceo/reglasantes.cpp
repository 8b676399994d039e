/*
 * The rule set for periods before 201910: from period 201001 on it first reports each watched
 * tariff heading whose validity ended before the period, then runs the Appendix III rules and the
 * table below. Failed lookups become unverified checks instead of inconsistencies.
 */
#include "casillas.h"
#include "paramcatalog.h"
#include "reglas.h"

namespace qxchk {

namespace {

// Headings are checked from this period on.
const QString kDesdePartidas = QStringLiteral("201001");

// Rules in run order: five pairs of base and tax boxes for the rates 10, 17, 20, 30 and 45 percent
// over kind 2, then the retail-price boxes 540 and 541 over kind 4, then the line counts. Row
// order, not box number, sets that order: 280 and 236 form the 20 percent pair, and the counts run
// 595, 596, 594, 597, 662, 663. Box 662 uses kind 9, which CuentaApendice reads as every kind.
const ReglaCasilla kReglas[] = {
    {"203", Total::SumaPorTasa, 2, kBase, "10.000",
     QStringLiteral(") Valor de casilla 203 no coincide con monto de afectaciones del Apendice IV "
                    "al valor (10%). Revisar, registrar y/o modificar la partida.")},
    {"204", Total::SumaPorTasa, 2, kTributo, "10.000",
     QStringLiteral(") Valor de la casilla 204 no coincide con monto de tributos del Apendice IV "
                    "al valor (10%). Revisar, registrar y/o modificar la partida.")},
    {"205", Total::SumaPorTasa, 2, kBase, "17.000",
     QStringLiteral(") Valor de la casilla 205 no coincide con monto de afectaciones del Apendice "
                    "IV al valor (17%). Revisar, registrar y/o modificar la partida.")},
    {"206", Total::SumaPorTasa, 2, kTributo, "17.000",
     QStringLiteral(") Valor de la casilla 206 no coincide con monto de tributos del Apendice IV "
                    "al valor (17%). Revisar, registrar y/o modificar la partida.")},
    {"280", Total::SumaPorTasa, 2, kBase, "20.000",
     QStringLiteral(") Valor de la casilla 280 no coincide con monto de afectaciones del Apendice "
                    "IV al valor (20%). Revisar, registrar y/o modificar la partida.")},
    {"236", Total::SumaPorTasa, 2, kTributo, "20.000",
     QStringLiteral(") Valor de la casilla 236 no coincide con monto de tributos del Apendice IV "
                    "al valor (20%). Revisar, registrar y/o modificar la partida.")},
    {"237", Total::SumaPorTasa, 2, kBase, "30.000",
     QStringLiteral(") Valor de la casilla 237 no coincide con monto de afectaciones del Apendice "
                    "IV al valor (30%). Revisar, registrar y/o modificar la partida.")},
    {"239", Total::SumaPorTasa, 2, kTributo, "30.000",
     QStringLiteral(") Valor de la casilla 239 no coincide con monto de tributos del Apendice IV "
                    "al valor (30%). Revisar, registrar y/o modificar la partida.")},
    {"282", Total::SumaPorTasa, 2, kBase, "45.000",
     QStringLiteral(") Valor de la casilla 282 no coincide con monto de afectaciones del Apendice "
                    "IV al valor (45%). Revisar, registrar y/o modificar la partida.")},
    {"214", Total::SumaPorTasa, 2, kTributo, "45.000",
     QStringLiteral(") Valor de la casilla 214 no coincide con monto de tributos del Apendice IV "
                    "al valor (45%). Revisar, registrar y/o modificar la partida.")},
    {"540", Total::SumaPV, 4, kBase, nullptr,
     QStringLiteral(") Valor de casilla 540 no coincide con monto de afectaciones del Apendice IV "
                    "Precio de Venta al Público.")},
    {"541", Total::SumaPV, 4, kTributo, nullptr,
     QStringLiteral(") Valor de casilla 541 no coincide con monto de los tributos del Apendice IV "
                    "Precio de Venta al Público.")},
    {"595", Total::Cuenta, 1, kApendices, nullptr,
     QStringLiteral(") El valor de casilla 595 no coincide con el total de datos Registrados.")},
    {"596", Total::Cuenta, 2, kApendices, nullptr,
     QStringLiteral(") El valor de la casilla 596 no coincide con el total de datos Registrados.")},
    {"594", Total::Cuenta, 4, kPrecioVenta, nullptr,
     QStringLiteral(") El valor de la casilla 594 no coincide con el total de datos Registrados.")},
    {"597", Total::Cuenta, 3, kApendices, nullptr,
     QStringLiteral(") El valor de la casilla 597 no coincide con el total de datos Registrados.")},
    {"662", Total::Cuenta, 9, kApendices, nullptr,
     QStringLiteral(") El valor de la casilla 662 no coincide con el total de datos Registrados.")},
    {"663", Total::Cuenta, 4, kPrecioVenta, nullptr,
     QStringLiteral(") El valor de la casilla 663 no coincide con el total de datos Registrados.")},
};

} // namespace

void VerificaConsistencia(Consultas& consultas, Hallazgos& hallazgos) {
    // Periods compare as text: "200912" skips the heading checks, and so does a yearly "2010",
    // which sorts before "201001".
    if (consultas.clave().periodo >= kDesdePartidas) {
        // Each watched heading is looked up on its own, so one failed lookup does not stop the
        // others.
        for (const qxparam::tariff::WatchedHeading& p : qxparam::tariff::kWatchedFrom201001) {
            // The key is heading plus validity start; the kind picks the table, 4 reading the
            // retail-price lines.
            const Respuesta r = consultas.PartidaNoVigente(QString::fromLatin1(p.key), p.kind);
            // leido records a failed lookup as an unverified check and returns false; only a
            // non-empty answer, a heading no longer valid, is an inconsistency.
            if (hallazgos.leido(r) && !r.texto.isEmpty())
                hallazgos.inconsistencia(QStringLiteral(")  La partida ") + r.texto +
                                         QStringLiteral(" no es válida para este período"));
        }
    }
    // Box rules run after the heading checks, so heading findings are numbered first.
    VerificaCasillas(consultas, hallazgos, kReglasApendiceIII);
    VerificaCasillas(consultas, hallazgos, kReglas);
}

} // namespace qxchk
