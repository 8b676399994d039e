/*
 * Reads PARAM rows to answer two questions and to store one box. Activo550 takes the first kind 4
 * working line by heading and date and passes the joined text to VerificoSemana, which checks the
 * tariff row's Funcion. GrabaVersion reads the form's module-version row, cuts a box number and a
 * release date from its Funcion text, and writes the date through GrabarCasilla.
 */
#include "appendixversion.h"

#include "grabarcasilla.h"
#include "paramcatalog.h"

#include <QSqlRecord>

namespace qx937 {

std::optional<bool> Activo550(qx::Database& db) {
    const std::optional<QSqlRecord> linea =
        db.first(QStringLiteral("SELECT cod_partida, fec_vigencia FROM tmpapendices WHERE "
                                "tip_apendice = 4 ORDER BY cod_partida, fec_vigencia"));
    if (!db.ok())
        return std::nullopt;
    if (!linea)
        return false;
    // The argument is the heading text followed directly by the date text, with no separator.
    return VerificoSemana(db, linea->value(0).toString() + linea->value(1).toString());
}

std::optional<bool> VerificoSemana(qx::Database& db, const QString& arg) {
    const QVariant funcion =
        db.scalar(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"),
                  {qxparam::kTariffBefore201910, arg});
    if (!db.ok())
        return std::nullopt;
    // A missing row gives a null QVariant whose text is empty, so the answer is false, not
    // nullopt.
    return funcion.toString().trimmed().endsWith(QLatin1Char('1'));
}

bool GrabaVersion(qx::Database& db, const ClaveDeclaracion& clave) {
    using namespace qxparam;
    const QVariant funcion =
        db.scalar(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ?"),
                  {kModuleVersion, clave.formulario});
    if (!db.ok())
        return false;
    const QString texto = funcion.toString();
    // An empty box field, including the empty text of a missing row, means there is nothing to
    // store, and that counts as success.
    const QString casilla = version::DateBox.cut(texto).trimmed();
    if (casilla.isEmpty())
        return true;
    bool esNumero = false;
    const int numero = casilla.toInt(&esNumero);
    if (!esNumero || !esCasillaAlmacenada(numero)) {
        qWarning("GrabaVersion: the version row names box \"%s\", which a declaration does not "
                 "store; the release date is not written",
                 qPrintable(casilla));
        return true;
    }
    // Only ResultadoCasilla::Fallo counts as failure; every other outcome returns true.
    return GrabarCasilla(db, clave, numero, version::ReleaseDate.cut(texto)) !=
           ResultadoCasilla::Fallo;
}

} // namespace qx937
