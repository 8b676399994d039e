// Stand-in for the parameter lookups and the taxpayer list; to be deleted when the
// program's own (services/lookups.h, services/taxpayers.h) are merged.
#include "pending_lookups.h"

#include "programstate.h"

#include <QComboBox>
#include <QSqlQuery>

namespace qx937 {

// Takes length characters of Funcion from position start (SQLite substr, counting from 1) for the
// PARAM row with both keys; rowid order decides which duplicate row is read.
QString BuscaParam(const QString& numero, const QString& argumento, int length, int start) {
    return G()
        .gBase
        ->scalar(QStringLiteral("SELECT substr(Funcion, ?, ?) FROM PARAM WHERE Numero = ? AND "
                                "Argumento = ? ORDER BY rowid"),
                 {start, length, numero, argumento})
        .toString();
}

namespace {
// Picks the rate in force: rows for the activity whose start period (Argumento characters 8 to 13)
// is not after gPeriodo, latest start first. With starts 201001 and 201910, period 202003 reads
// the 201910 row. Text comparison works because both sides are yyyymm.
QString tasaVigente(const QString& actividad) {
    return G()
        .gBase
        ->scalar(QStringLiteral("SELECT trim(substr(Funcion, 2, 6)) FROM PARAM WHERE Numero = "
                                "'970' AND substr(Argumento, 8, 6) <= ? AND substr(Argumento, "
                                "1, 6) = ? ORDER BY substr(Argumento, 8, 6) DESC, rowid DESC"),
                 {G().gPeriodo, actividad})
        .toString();
}
} // namespace

void CargaTasas() {
    ProgramState& g = G();
    g.gTasaLoterias = tasaVigente(QStringLiteral("020702"));
    g.gTasaHipicos = tasaVigente(QStringLiteral("020704"));
}

void CargaContribuyentes(QComboBox* combo) {
    ProgramState& g = G();
    const QVariant tipo = g.gBase->scalar(
        QStringLiteral("SELECT Tipo FROM CLAVES WHERE Usuario = ? ORDER BY rowid"), {g.gUsuario});
    QString sql = QStringLiteral("SELECT Doc_id_d, Nombre FROM CONT WHERE Tip_doc_d = 6");
    QVariantList binds;
    // Only a CLAVES Tipo of exactly "0" lists every taxpayer; any other Tipo, or no CLAVES row,
    // limits the list to the user's own.
    if (tipo.isNull() || tipo.toString() != QStringLiteral("0")) {
        sql += QStringLiteral(" AND Usuario = ?");
        binds.append(g.gUsuario);
    }
    QSqlQuery q = g.gBase->select(sql + QStringLiteral(" ORDER BY Tip_doc_d, Doc_id_d"), binds);
    while (q.next()) {
        const QString numero = q.value(0).toString();
        // Both branches put 13 characters before the name (8 + 5 or 11 + 2), so the names line up
        // in the combo.
        const bool ocho = numero.trimmed().size() == 8;
        combo->addItem((ocho ? numero.trimmed().left(8) + QStringLiteral("     ")
                             : numero.left(11) + QStringLiteral("  ")) +
                       q.value(1).toString());
    }
}

} // namespace qx937
