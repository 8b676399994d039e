/*
 * Checks declared boxes against totals of the declaration's appendix lines. VerificaCasillas reads
 * each rule's box value and its total through Consultas, the query chosen by the rule's Total
 * kind, and reports to Hallazgos a read that failed, a text that is not a number or a mismatch.
 * kReglasApendiceIII holds the two Appendix III rules.
 */
#include "casillas.h"

#include "decimal.h"

#include <optional>

namespace qxchk {

namespace {

Respuesta total(Consultas& q, const ReglaCasilla& r) {
    const QString campo = QString::fromLatin1(r.campo);
    switch (r.total) {
    case Total::Suma:
        return q.SumaApendice(campo, r.tipo);
    case Total::SumaPorTasa:
        return q.SumaApendicePorTasa(campo, r.tipo, QString::fromLatin1(r.tasa));
    case Total::Suma2019:
        return q.SumaApendice_2019(campo, r.tipo);
    case Total::SumaPV:
        return q.SumaApendicePV(campo, r.tipo);
    case Total::Cuenta:
        return q.CuentaApendice(campo, r.tipo);
    }
    // Reached only for a Total value with no case above; it answers an empty text with "regla sin
    // consulta".
    return {QString(), QStringLiteral("regla sin consulta")};
}

// An empty text is 0; anything else must be a plain numeral.
std::optional<qx::Decimal> numero(const QString& texto) {
    // A box or total of blanks alone also counts as zero.
    if (texto.trimmed().isEmpty())
        return qx::Decimal();
    return qx::Decimal::parse(texto);
}

} // namespace

const ReglaCasilla kReglasApendiceIII[2] = {
    {"200", Total::Suma, 1, kBase, nullptr,
     QStringLiteral(") Valor de casilla 200 no coincide con monto de afectaciones del Apendice "
                    "III.")},
    {"201", Total::Suma, 1, kTributo, nullptr,
     QStringLiteral(") Valor de casilla 201 no coincide con monto de tributos del Apendice III.")},
};

void VerificaCasillas(Consultas& consultas, Hallazgos& hallazgos,
                      std::span<const ReglaCasilla> reglas) {
    for (const ReglaCasilla& r : reglas) {
        const QString casilla = QString::fromLatin1(r.casilla);
        const Respuesta valor = consultas.ObtieneCasilla(casilla);
        const Respuesta suma = total(consultas, r);
        // Both are read, so the report names every query that failed.
        const bool valorLeido = hallazgos.leido(valor);
        if (!hallazgos.leido(suma) || !valorLeido)
            continue;
        const auto b = numero(valor.texto);
        if (!b) {
            hallazgos.sinVerificar(QStringLiteral("la casilla %1 tiene \"%2\", que no es un número")
                                       .arg(casilla, valor.texto.left(30)));
            continue;
        }
        const auto s = numero(suma.texto);
        if (!s) {
            hallazgos.sinVerificar(
                QStringLiteral("el total de la casilla %1 es \"%2\", que no es un número")
                    .arg(casilla, suma.texto.left(30)));
            continue;
        }
        // The total is rounded, the box is not: a total of 150.5 becomes 151, so a box of 151
        // passes and 150 records the rule's text; -150.5 becomes -151.
        if (*b != s->rounded(0, qx::Rounding::HalfAwayFromZero))
            hallazgos.inconsistencia(r.texto);
    }
}

} // namespace qxchk
