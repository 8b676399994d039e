#include "sqlrunner.h"

#include "messages.h"
#include "programstate.h"

namespace qx937 {

bool EjecutaSQL(const QString& sql, const QVariantList& binds) {
    qx::Database* db = G().gBase.get();
    qx::DbError error{1, QStringLiteral("No hay conexión con la base de datos.")};
    if (db) {
        if (db->exec(sql, binds))
            return true;
        error = db->lastError();
    }
    MuestraErrorSQL(error);
    return false;
}

void MuestraErrorSQL(const qx::DbError& error) {
    qx::MsgBox(QStringLiteral("Error Número : ") + QString::number(error.number) +
                   QLatin1Char('\n') + error.text,
               qx::mb::Critical, QStringLiteral("Error al Ejecutar Sentencia SQL"));
}

} // namespace qx937
