/*
 * Runs the listing queries on the program's connection and looks up tariff rows in PARAM, turning
 * every database failure into a thrown ErrorReporte. FilaPartida prepares one forward-only
 * statement when built and reruns it at each funcion call, finishing it after each read so it can
 * run again. descripcionDePartida and casillaDePartida cut fields from the Funcion text that
 * funcion returns, with fixed texts when no row was found. The one-shot helpers at the end build a
 * new FilaPartida, and so prepare the statement anew, at each call.
 */
#include "listadoconsultas.h"

#include "escritor.h"
#include "paramcatalog.h"
#include "programstate.h"

#include <QSqlError>

namespace qx937 {

namespace {

using namespace qxparam;

// The mapped error number and text become the ErrorReporte.
[[noreturn]] void fallaLectura(const QSqlError& e) {
    const qx::DbError d = qx::mapSqlError(e);
    throw qxreport::ErrorReporte(d.number, d.text);
}

// Throws when there is no connection, so every query below can take the connection as given.
qx::Database& base() {
    if (!G().gBase)
        throw qxreport::ErrorReporte(qxreport::err::Interno,
                                     QStringLiteral("No hay conexión con la base de datos"));
    return *G().gBase;
}

} // namespace

// The connection's state is checked after the select, so a failed statement throws here instead of
// giving an empty query.
QSqlQuery consultaListado(const QString& sql, const QVariantList& valores) {
    qx::Database& db = base();
    QSqlQuery q = db.select(sql, valores);
    if (!db.ok())
        throw qxreport::ErrorReporte(db.lastError().number, db.lastError().text);
    return q;
}

// Throws only when the query holds an error; a query that simply ended passes.
void compruebaLectura(const QSqlQuery& q) {
    if (q.lastError().type() != QSqlError::NoError)
        fallaLectura(q.lastError());
}

// The range on Argumento only lets the engine use the table's key; the field conditions
// decide.
FilaPartida::FilaPartida(const QString& numero, bool hastaPeriodo)
    : numero_(numero)
    , hastaPeriodo_(hastaPeriodo)
    , consulta_(base().connection()) {
    // Argumento from clave to clave + U+FFFF covers every Argumento that begins with heading and
    // date; ORDER BY Argumento DESC with LIMIT 1 keeps the greatest of the matching rows.
    QString sql = QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento "
                                 "BETWEEN ? AND ? AND ") +
                  tariff::Heading.sql() + QStringLiteral(" = ? AND ") + tariff::StartDate.sql() +
                  QStringLiteral(" = ?");
    // With hastaPeriodo only rows whose start period is not after the listing's period match; its
    // value is bound after the five others.
    if (hastaPeriodo_)
        sql += QStringLiteral(" AND ") + tariff::StartPeriod.sql() + QStringLiteral(" <= ?");
    sql += QStringLiteral(" ORDER BY Argumento DESC, rowid LIMIT 1");
    consulta_.setForwardOnly(true);
    if (!consulta_.prepare(sql))
        fallaLectura(consulta_.lastError());
}

std::optional<QString> FilaPartida::funcion(const QString& partida, const QString& fecha,
                                            const QString& periodo) {
    // A heading or date of another length matches no field.
    if (partida.size() != tariff::Heading.length || fecha.size() != tariff::StartDate.length)
        return std::nullopt;
    const QString clave = partida + fecha;
    const QVariantList valores{numero_, clave, clave + QChar(0xFFFF), partida, fecha};
    for (qsizetype i = 0; i < valores.size(); ++i)
        consulta_.bindValue(int(i), valores[i]);
    if (hastaPeriodo_)
        consulta_.bindValue(int(valores.size()), periodo);
    if (!consulta_.exec())
        fallaLectura(consulta_.lastError());
    std::optional<QString> funcion;
    // A row gives its Funcion; no row gives nullopt, after a read error has been ruled out.
    if (consulta_.next())
        funcion = consulta_.value(0).toString();
    else
        compruebaLectura(consulta_);
    // Releases the result so the prepared statement can be executed again at the next call.
    consulta_.finish();
    return funcion;
}

QString descripcionDePartida(const std::optional<QString>& funcion) {
    // The description is the first 87 characters of its field; with no row, "OTRAS TASAS".
    return funcion ? tariff::Description.first(87).cut(*funcion) : QStringLiteral("OTRAS TASAS");
}

QString casillaDePartida(const std::optional<QString>& funcion, const QString& eleccion) {
    // Three blanks with no row, so a 5-wide box column prints "[   ]".
    if (!funcion)
        return QStringLiteral("   ");
    return (eleccion == QLatin1String("1") ? tariff::BaseBox : tariff::TaxBox).cut(*funcion);
}

QString DescPartida894(const QString& partida, const QString& fecha) {
    return descripcionDePartida(FilaPartida(kTariffBefore201910, false).funcion(partida, fecha));
}

QString DescPartida400(const QString& partida, const QString& fecha) {
    return descripcionDePartida(FilaPartida(kTariffFrom201910, false).funcion(partida, fecha));
}

QString CasillaPartida894(const QString& partida, const QString& eleccion, const QString& fecha,
                          const QString& periodo) {
    return casillaDePartida(FilaPartida(kTariffBefore201910, true).funcion(partida, fecha, periodo),
                            eleccion);
}

} // namespace qx937
