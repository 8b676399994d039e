/*
 * Sends every statement to gBase and reports failures one way: MuestraErrorSQL shows the engine's
 * number and text in a critical box. LeeFilas gathers all rows before it answers, so a failure met
 * while reading yields nullopt rather than part of a list. EjecutaSQL and EjecutaEnTransaccion
 * answer false on failure. Without a connection each of them shows kSinConexion.
 */
#include "sqlrunner.h"

#include "messages.h"
#include "programstate.h"

#include <QSqlError>
#include <QSqlQuery>

namespace qx937 {

void MuestraErrorSQL(const qx::DbError& error) {
    qx::MsgBox(QStringLiteral("Error Número : ") + QString::number(error.number) +
                   QLatin1Char('\n') + error.text,
               qx::mb::Critical, QStringLiteral("Error al Ejecutar Sentencia SQL"));
}

std::optional<QList<QSqlRecord>> LeeFilas(const QString& sql, const QVariantList& binds) {
    qx::Database* db = G().gBase.get();
    if (!db) {
        MuestraErrorSQL(kSinConexion);
        return std::nullopt;
    }
    QSqlQuery q = db->select(sql, binds);
    // The select's own error is checked first, and stepping stops as soon as an error is known.
    qx::DbError error = db->lastError();
    QList<QSqlRecord> filas;
    while (!error && q.next())
        filas.append(q.record());
    // next() answering false may mean an error rather than the end of the rows, so the query's
    // error is read after the loop.
    if (!error)
        error = qx::mapSqlError(q.lastError());
    if (error) {
        MuestraErrorSQL(error);
        return std::nullopt;
    }
    return filas;
}

// A statement that would break a key fails as a whole: skipping the offending rows
// quietly would lose them without the clerk knowing.
bool EjecutaSQL(const QString& sql, const QVariantList& binds) {
    qx::Database* db = G().gBase.get();
    if (db && db->exec(sql, binds))
        return true;
    MuestraErrorSQL(db ? db->lastError() : kSinConexion);
    return false;
}

bool EjecutaEnTransaccion(const std::function<bool()>& pasos) {
    qx::Database* db = G().gBase.get();
    if (!db) {
        MuestraErrorSQL(kSinConexion);
        return false;
    }
    qx::Transaction transaccion(*db);
    if (!transaccion.started()) {
        MuestraErrorSQL(db->lastError());
        return false;
    }
    // Leaving without a commit lets the transaction roll back what the steps wrote; the steps have
    // already shown their error.
    if (!pasos())
        return false;
    if (!transaccion.commit()) {
        MuestraErrorSQL(db->lastError());
        return false;
    }
    return true;
}

} // namespace qx937
