/*
 * Loads one stored declaration for the sending summary. The header row gives the cheque number
 * and, for cheque payments, the bank's name from PARAM. The DET rows give the box values, and CONT
 * gives the taxpayer's name. Every query binds the same four key values from the record. Any
 * engine error is thrown as qxreport::ErrorReporte rather than returned.
 */
#include "carga.h"

#include "escritor.h"
#include "paramcatalog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace qxsum {

namespace {

// The values from clave bind in this order: RUC, period, form, week. The document type is fixed at
// 6 in the text.
const QString kClave = QStringLiteral(
    " WHERE tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = ? AND semana = ?");

QVariantList clave(const qxchk::RegistroComando& r) {
    return {r.ruc(), r.periodo, r.formulario, r.numeroSemana()};
}

void fallaSiError(qx::Database& db) {
    if (!db.ok())
        throw qxreport::ErrorReporte(db.lastError().number, db.lastError().text);
}

// Boxes the save stores for the program itself, never printed.
bool esCasillaDeControl(int numero) {
    return numero == 721 || numero == 722 || numero == 790;
}

bool enRangoGuardado(int numero) {
    // Boxes 801 to 860, and any number below 1 or above 999, are outside what is stored.
    return (numero >= 1 && numero <= 800) || (numero >= 861 && numero <= 999);
}

void anota(const QString& texto) {
    QTextStream(stderr) << "QX937SUM: " << texto << '\n';
}

// False when the declaration has no header row.
bool LeeCabecera(qx::Database& db, Declaracion& d) {
    const std::optional<QSqlRecord> fila = db.first(
        QStringLiteral("SELECT nrocheque, bcolibrad FROM CAB") + kClave, clave(d.registro));
    fallaSiError(db);
    if (!fila)
        return false;
    d.nroCheque = fila->value(0).toString().trimmed();
    if (!d.pagoEfectivo())
        d.nombreBanco = DescripcionBanco(db, fila->value(1).toString());
    return true;
}

void LeeCasillas(qx::Database& db, Declaracion& d) {
    QSqlQuery q = db.select(QStringLiteral("SELECT casilla, i_valor FROM DET") + kClave +
                                QStringLiteral(" ORDER BY rowid"),
                            clave(d.registro));
    fallaSiError(db);
    while (q.next()) {
        const QString casilla = q.value(0).toString();
        bool numerica = false;
        const int numero = casilla.trimmed().toInt(&numerica);
        // Control boxes are dropped silently before the range test, because 721, 722 and 790 lie
        // inside the stored range.
        if (numerica && esCasillaDeControl(numero))
            continue;
        if (!numerica || !enRangoGuardado(numero)) {
            anota(QStringLiteral("se omite la casilla \"%1\", fuera de las casillas de la "
                                 "declaración")
                      .arg(casilla));
            continue;
        }
        // Rows come in rowid order, so a box number seen twice keeps the value from its later row.
        d.casillas[numero] = q.value(1).toString();
    }
    // Errors met while stepping through the rows surface only on the query, so they are checked
    // after the loop.
    if (q.lastError().isValid()) {
        const qx::DbError error = qx::mapSqlError(q.lastError());
        throw qxreport::ErrorReporte(error.number, error.text);
    }
}

// False when the taxpayer is not registered.
bool LeeRazonSocial(qx::Database& db, Declaracion& d) {
    const std::optional<QSqlRecord> fila =
        db.first(QStringLiteral("SELECT Nombre FROM CONT WHERE Doc_id_d = ? AND Tip_doc_d = 6"),
                 {d.registro.ruc()});
    fallaSiError(db);
    if (!fila)
        return false;
    d.razonSocial = fila->value(0).toString();
    return true;
}

} // namespace

QString Declaracion::casilla(int numero) const {
    const auto it = casillas.find(numero);
    return it == casillas.end() ? QString() : it->second;
}

QString DescripcionBanco(qx::Database& db, const QString& codigo) {
    using namespace qxparam;
    // When several rows have the code, the first by rowid is used. When no row matches, the null
    // result becomes the empty text.
    const QVariant nombre = db.scalar(QStringLiteral("SELECT ") + banks::Name.sql() +
                                          QStringLiteral(" FROM PARAM WHERE Numero = ? AND "
                                                         "trim(Argumento) = ? ORDER BY rowid"),
                                      {kBanks, codigo});
    fallaSiError(db);
    return nombre.toString().trimmed();
}

Carga CargaDeclaracion(qx::Database& db, Declaracion& d) {
    if (!LeeCabecera(db, d))
        return Carga::SinDatos;
    // Boxes are read even when the taxpayer turns out to be unregistered, so on SinDatos d may
    // still hold partial data.
    LeeCasillas(db, d);
    return LeeRazonSocial(db, d) ? Carga::Cargada : Carga::SinDatos;
}

} // namespace qxsum
