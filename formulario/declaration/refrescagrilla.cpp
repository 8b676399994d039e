// What the tab navigation asks of the working appendix table: whether its retail-price lines
// take weekly payments.
#include "frm937.h"
#include "paramcatalog.h"
#include "programstate.h"

#include <QSqlRecord>
#include <optional>

namespace qx937 {

bool frm937::Activo550() {
    qx::Database& db = *G().gBase;
    const std::optional<QSqlRecord> linea =
        db.first(QStringLiteral("SELECT cod_partida, fec_vigencia FROM tmpapendices WHERE "
                                "tip_apendice = 4 ORDER BY rowid"));
    if (!linea)
        return false;
    const QString clave = linea->value(0).toString() + linea->value(1).toString();
    const QString funcion =
        db.scalar(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ? "
                                 "ORDER BY rowid"),
                  {qxparam::kTariffBefore201910, clave})
            .toString()
            .trimmed();
    return funcion.endsWith(QLatin1Char('1'));
}

} // namespace qx937
