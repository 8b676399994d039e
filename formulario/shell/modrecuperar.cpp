/*
 * Restores a sent declaration from its history tables into the working tables. RecuperaDeclaracion
 * first looks for an active CAB row under the same key and asks before overwriting it. It then
 * reads from envio_t the form's tables other than CONTROL, maps each to its working table and
 * history twin, and matches their columns by name. Inside one transaction call it deletes the
 * key's working rows of each table, in list order, and inserts the history rows of the given
 * correl. An unknown table or a schema read error stops everything with a message before any row
 * is written.
 */
#include "modrecuperar.h"

#include "messages.h"
#include "programstate.h"
#include "sendingfile.h"
#include "sqlrunner.h"

#include <QSqlQuery>

namespace qx937 {

namespace {

const QString kTitulo = QStringLiteral("Recuperar");
const QString kCabecera = QStringLiteral("CAB");
const QString kControl = QStringLiteral("CONTROL");
// Status of a header that has to be saved again before it can be sent.
const QString kEstadoInconsistente = QStringLiteral("9");

// The four placeholders take, in order, the RUC, the period, the form and the week, the same order
// in which clave in RecuperaDeclaracion holds them; the document type is fixed at 6.
const QString kClave = QStringLiteral(
    " WHERE doc_id_d = ? AND tip_doc_d = 6 AND periodo = ? AND formulario = ? AND semana = ?");

// One working table of the declaration and how its history twin's rows go into it.
struct Copia {
    QString tabla;
    QString historia;
    QStringList destino; // quoted working columns
    QStringList origen;  // quoted history columns, or the value put in their place
};

bool igual(const QString& a, const QString& b) {
    // Table and column names are compared without regard to case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The column names of a table, in their order, as the schema gives them.
bool columnas(const QString& tabla, QStringList* out) {
    // The table name is bound as a value rather than written into the SQL, and the rows come in
    // column order.
    QSqlQuery q = G().gBase->select(
        QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabla});
    if (!G().gBase->ok()) {
        MuestraErrorSQL(G().gBase->lastError());
        return false;
    }
    while (q.next())
        out->append(q.value(0).toString());
    return true;
}

void tablaDesconocida(const QString& nombre) {
    qx::MsgBox(QStringLiteral("La tabla \"%1\" de la lista de envío no es una tabla de la "
                              "declaración.")
                   .arg(nombre),
               qx::mb::Critical, kTitulo);
}

// Field by field, by name: the sequence number is never copied, nor the header's control
// number; the header's status becomes 9; a field the working table lacks is left out.
bool preparaCopia(const QString& nombre, Copia* copia) {
    // Only names the declaration catalog knows are accepted; each one gives the working table and,
    // from it, its history table.
    const std::optional<QString> conocida = qxupd::tablaDeDeclaracion(nombre);
    if (!conocida) {
        tablaDesconocida(nombre);
        return false;
    }
    copia->tabla = *conocida;
    copia->historia = qxupd::tablaHistorica(*conocida);
    // Both tables must exist before their columns are read.
    for (const QString& t : {copia->tabla, copia->historia})
        if (!G().gBase->tableExists(t)) {
            tablaDesconocida(t);
            return false;
        }
    QStringList trabajo;
    QStringList historia;
    if (!columnas(copia->tabla, &trabajo) || !columnas(copia->historia, &historia))
        return false;
    const bool cabecera = igual(copia->tabla, kCabecera);
    // For example, take a CAB history with columns correl, estado, control and total, and a
    // working table with estado and control. Correl and control are skipped, total has no target
    // and is left out, and estado is copied as the literal 9, giving destino [estado] and origen
    // [9].
    for (const QString& campo : historia) {
        if (igual(campo, QStringLiteral("correl")) ||
            (cabecera && igual(campo, QStringLiteral("control"))))
            continue;
        const auto destino = std::find_if(trabajo.cbegin(), trabajo.cend(),
                                          [&](const QString& c) { return igual(c, campo); });
        if (destino == trabajo.cend())
            continue;
        // The working table's own spelling of the name is the one written to destino.
        copia->destino.append(qx::quoteIdentifier(*destino));
        copia->origen.append(cabecera && igual(campo, QStringLiteral("estado"))
                                 ? kEstadoInconsistente
                                 : qx::quoteIdentifier(campo));
    }
    return true;
}

// The working tables of the form's declarations, in the order the list gives them.
bool tablasDeDeclaracion(const QString& formulario, QList<Copia>* copias) {
    // CONTROL is left out whatever its case, and the other tables keep their list order.
    QSqlQuery q = G().gBase->select(QStringLiteral("SELECT tabla_o FROM envio_t WHERE "
                                                   "formulario = ? AND upper(tabla_o) <> ? "
                                                   "ORDER BY rowid"),
                                    {formulario, kControl});
    if (!G().gBase->ok()) {
        MuestraErrorSQL(G().gBase->lastError());
        return false;
    }
    QStringList nombres;
    while (q.next())
        nombres.append(q.value(0).toString());
    // A form with no listed tables is treated as an error, not as an empty recovery.
    if (nombres.isEmpty()) {
        qx::MsgBox(QStringLiteral("No hay tablas de envío para el formulario %1.").arg(formulario),
                   qx::mb::Critical, kTitulo);
        return false;
    }
    // Every table is checked before anything is written, so one unknown table aborts the whole
    // recovery.
    for (const QString& nombre : nombres) {
        Copia copia;
        if (!preparaCopia(nombre, &copia))
            return false;
        copias->append(copia);
    }
    return true;
}

} // namespace

bool RecuperaDeclaracion(const QString& formulario, const QString& ruc, const QString& periodo,
                         short semana, const QString& correl) {
    qx::Database& db = *G().gBase;
    // The RUC is trimmed, and the values follow the order of the placeholders in kClave.
    const QVariantList clave{ruc.trimmed(), periodo, formulario, semana};
    const std::optional<QSqlRecord> activa =
        db.first(QStringLiteral("SELECT 1 FROM CAB") + kClave, clave);
    if (!db.ok()) {
        MuestraErrorSQL(db.lastError());
        return false;
    }
    // Only an existing header prompts the question; answering No leaves everything as it was.
    if (activa && qx::MsgBox(QStringLiteral("Periodo destino ya tiene una declaración activa. "
                                            "¿Desea sobreescribirla?"),
                             qx::mb::YesNo | qx::mb::Question, kTitulo) != qx::mb::Yes)
        return false;

    QList<Copia> copias;
    if (!tablasDeDeclaracion(formulario, &copias))
        return false;
    QVariantList claveCopia = clave;
    // correl becomes the fifth value, for the extra AND correl = ? of the insert.
    claveCopia.append(correl);
    return EjecutaEnTransaccion([&] {
        for (const Copia& c : copias) {
            // The working rows are deleted even when the two tables share no column, so such a
            // table ends up with no rows for the key.
            if (!EjecutaSQL(QStringLiteral("DELETE FROM ") + qx::quoteIdentifier(c.tabla) + kClave,
                            clave))
                return false;
            if (c.destino.isEmpty())
                continue;
            // The first failing statement returns false, and no later table in the list is
            // processed.
            if (!EjecutaSQL(QStringLiteral("INSERT INTO ") + qx::quoteIdentifier(c.tabla) +
                                QStringLiteral(" (") + c.destino.join(QStringLiteral(", ")) +
                                QStringLiteral(") SELECT ") + c.origen.join(QStringLiteral(", ")) +
                                QStringLiteral(" FROM ") + qx::quoteIdentifier(c.historia) +
                                kClave + QStringLiteral(" AND correl = ? ORDER BY rowid"),
                            claveCopia))
                return false;
        }
        return true;
    });
}

} // namespace qx937
