/*
 * Two reads for the checks of a new declaration: whether a working header with that key exists,
 * and how many weeks a period's month has.
 */
#include "claves.h"

#include "lookups.h"
#include "paramcatalog.h"
#include "programstate.h"

namespace qx937 {

std::optional<bool> existeDeclaracion(const QString& ruc, const QString& periodo,
                                      const QString& formulario, int semana, bool soloRuc) {
    qx::Database& db = *G().gBase;
    // The RUC-only clause adds no placeholder, so the same four binds serve both forms of the
    // query.
    const QVariant fila =
        db.scalar(QStringLiteral("SELECT 1 FROM CAB WHERE doc_id_d = ? AND periodo = ? AND "
                                 "formulario = ? AND semana = ?") +
                      (soloRuc ? QStringLiteral(" AND tip_doc_d = 6") : QString()),
                  {ruc, periodo, formulario, semana});
    // Failure is judged by db.ok(), since a null result also means no row was found.
    if (!db.ok())
        return std::nullopt;
    return !fila.isNull();
}

std::optional<int> semanasDelMes(const QString& periodo) {
    // The month is taken from characters 5 and 6 of yyyymm; "202313" gives 13 and returns 0
    // without any query.
    const int mes = periodo.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return 0;
    const qxparam::Field campo = qxparam::weeks::month(mes);
    // The field's start and length pick that month's slice of the year's parameter row. A blank
    // slice converts to 0.
    const QString semanas =
        BuscaParam(qxparam::kWeeksPerMonth, periodo.left(4), campo.length, campo.start);
    if (!G().gBase->ok())
        return std::nullopt;
    return semanas.trimmed().toInt();
}

} // namespace qx937
