/*
 * Answers the rule sets' questions about one stored declaration, each as a Respuesta holding
 * either text or the reason no answer could be given. Every query selects the declaration by the
 * key condition and binds the five key values from clave_ first, then any extra values in the
 * order of the extra placeholders. Field and table names from rule sets are matched against fixed
 * lists and quoted before they enter the SQL, while all values are bound. fallo reads the
 * database's last error, so it must follow the failing call directly.
 */
#include "consultas.h"

#include "decimal.h"
#include "paramcatalog.h"

#include <QSqlError>

namespace qxchk {

namespace {

// Every query names the declaration the same way; the week is always part of it, so a
// weekly declaration is never read together with another week.
const QString kClave = QStringLiteral(
    "tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = ? AND semana = ?");

// Names that come from the rule sets, checked against these before they enter SQL.
const QStringList kCamposSumables = {QStringLiteral("mto_ctd_afecta"),
                                     QStringLiteral("mto_tributo")};
const QStringList kTablasApendice = {QStringLiteral("APENDICES"), QStringLiteral("F937APENPV")};

// Matches case-insensitively but returns the listed spelling, so the SQL always uses the list's
// form: "MTO_TRIBUTO" yields "mto_tributo", while an unlisted name yields nullopt.
std::optional<QString> listed(const QStringList& allowed, const QString& name) {
    for (const QString& a : allowed)
        if (a.compare(name, Qt::CaseInsensitive) == 0)
            return a;
    return std::nullopt;
}

bool validKind(int tipo) {
    return tipo >= 0 && tipo <= 255;
}

Respuesta error(const QString& why) {
    return {QString(), why};
}

} // namespace

// The RUC is trimmed, the period becomes the query period and the week a number, so period
// "201900" with week "0" selects periodo "2019" and semana 0.
ClaveDeclaracion ClaveDeclaracion::de(const RegistroComando& r) {
    return {r.tipo(), r.ruc(), r.periodoConsulta(), r.formulario, r.numeroSemana()};
}

Consultas::Consultas(qx::Database& db, ClaveDeclaracion clave)
    : db_(db)
    , clave_(std::move(clave)) {}

QVariantList Consultas::claveBinds() const {
    return {clave_.tipo, clave_.ruc, clave_.periodo, clave_.formulario, clave_.semana};
}

Respuesta Consultas::fallo(const QString& que) const {
    const qx::DbError& e = db_.lastError();
    return error(
        QStringLiteral("falló la lectura de %1 (error %2: %3)").arg(que).arg(e.number).arg(e.text));
}

// A database failure is an error, a missing row is an empty answer without error, and a NULL in
// the first column is an error, so a NULL is never read as empty.
Respuesta Consultas::primerTexto(const QString& sql, const QVariantList& binds,
                                 const QString& que) {
    const auto row = db_.first(sql, binds);
    if (!db_.ok())
        return fallo(que);
    if (!row)
        return {};
    const QVariant v = row->value(0);
    if (v.isNull())
        return error(QStringLiteral("%1 no tiene valor").arg(que));
    return {v.toString(), {}};
}

Respuesta Consultas::CuentaCabecera() {
    const QVariant n =
        db_.scalar(QStringLiteral("SELECT count(*) FROM CAB WHERE ") + kClave, claveBinds());
    if (!db_.ok())
        return fallo(QStringLiteral("la cabecera de la declaración"));
    return {QString::number(n.toLongLong()), {}};
}

Respuesta Consultas::ObtieneCasilla(const QString& casilla) {
    return primerTexto(QStringLiteral("SELECT i_valor FROM DET WHERE ") + kClave +
                           QStringLiteral(" AND casilla = ? ORDER BY rowid LIMIT 1"),
                       claveBinds() << casilla, QStringLiteral("la casilla %1").arg(casilla));
}

// Checks the field and kind, builds the SQL, then adds each row's amount with exact decimals,
// skipping NULLs: "1500.00", NULL and "250.50" total 1750.50. A text that does not parse, or a
// running total that overflows, ends with an error rather than a partial result.
Respuesta Consultas::suma(const char* tabla, const QString& campo, int tipo, const QString* tasa) {
    const auto field = listed(kCamposSumables, campo);
    if (!field)
        return error(QStringLiteral("no se suma el campo \"%1\"").arg(campo));
    if (!validKind(tipo))
        return error(QStringLiteral("tipo de apéndice %1 fuera de rango").arg(tipo));
    const QString table = QString::fromLatin1(tabla);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ")
                      .arg(qx::quoteIdentifier(*field), qx::quoteIdentifier(table)) +
                  kClave + QStringLiteral(" AND tip_apendice = ?");
    QVariantList binds = claveBinds() << tipo;
    if (tasa) {
        // Stored rates are trimmed before comparing, so a padded " 10.000" matches "10.000".
        sql += QStringLiteral(" AND trim(por_mto_aporte) = ?");
        binds << *tasa;
    }
    const QString que = QStringLiteral("%1 de %2").arg(*field, table);
    QSqlQuery q = db_.select(sql, binds);
    if (!db_.ok())
        return fallo(que);
    qx::Decimal total;
    bool any = false;
    while (q.next()) {
        const QVariant v = q.value(0);
        if (v.isNull())
            continue;
        const QString text = v.toString();
        const auto amount = qx::Decimal::parse(text);
        if (!amount)
            return error(
                QStringLiteral("el monto \"%1\" de %2 no es un número").arg(text.left(30), que));
        total += *amount;
        if (total.overflowed())
            return error(QStringLiteral("la suma de %1 excede el rango").arg(que));
        any = true;
    }
    // A failure while stepping through the rows shows on the query, not on the earlier check, and
    // must not let a partial total through.
    if (q.lastError().type() != QSqlError::NoError)
        return error(QStringLiteral("falló la lectura de %1 (%2)").arg(que, q.lastError().text()));
    // With no non-NULL amount the answer is "" rather than "0", so an empty appendix differs from
    // one that sums to zero.
    return {any ? total.toString() : QString(), {}};
}

Respuesta Consultas::SumaApendice(const QString& campo, int tipo) {
    return suma("APENDICES", campo, tipo, nullptr);
}

Respuesta Consultas::SumaApendicePorTasa(const QString& campo, int tipo, const QString& tasa) {
    return suma("APENDICES", campo, tipo, &tasa);
}

// Only sub-kind 10 is remapped: 10 reads tip_apendice 0, while 2 stays 2.
Respuesta Consultas::SumaApendice_2019(const QString& campo, int tipo) {
    return suma("APENDICES", campo, tipo == 10 ? 0 : tipo, nullptr);
}

Respuesta Consultas::SumaApendicePV(const QString& campo, int tipo) {
    return suma("F937APENPV", campo, tipo, nullptr);
}

// Kind 9 drops the kind condition and counts every line of the declaration and week; 4 counts only
// kind 4. "apendices" is matched to APENDICES.
Respuesta Consultas::CuentaApendice(const QString& tabla, int tipo) {
    const auto table = listed(kTablasApendice, tabla);
    if (!table)
        return error(QStringLiteral("no se cuentan las líneas de \"%1\"").arg(tabla));
    if (!validKind(tipo))
        return error(QStringLiteral("tipo de apéndice %1 fuera de rango").arg(tipo));
    QString sql =
        QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(qx::quoteIdentifier(*table)) + kClave;
    QVariantList binds = claveBinds();
    if (tipo != 9) {
        sql += QStringLiteral(" AND tip_apendice = ?");
        binds << tipo;
    }
    const QVariant n = db_.scalar(sql, binds);
    if (!db_.ok())
        return fallo(QStringLiteral("las líneas de %1").arg(*table));
    return {QString::number(n.toLongLong()), {}};
}

// Checks that the input is exactly the heading and its start in digits, looks for a line using
// both, then reads the heading's end period from PARAM. The heading is answered only when that end
// is not blank and lies before the query period.
Respuesta Consultas::PartidaNoVigente(const QString& entrada, int tipo) {
    using namespace qxparam;
    // The heading's key: the heading and its validity start, nothing after it.
    bool digits = entrada.size() == tariff::StartDate.start + tariff::StartDate.length - 1;
    for (QChar c : entrada)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return error(QStringLiteral("la partida \"%1\" no es una partida con su fecha de vigencia")
                         .arg(entrada.left(30)));
    if (!validKind(tipo))
        return error(QStringLiteral("tipo de apéndice %1 fuera de rango").arg(tipo));
    const QString partida = tariff::Heading.cut(entrada);
    const QString inicio = tariff::StartDate.cut(entrada);
    const QString table = QString::fromLatin1(tipo == 4 ? "F937APENPV" : "APENDICES");
    // Any week of the declaration: a heading is valid or not for the whole period.
    const QVariant used = db_.scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? "
                       "AND formulario = ? AND tip_apendice = ? AND cod_partida = ? "
                       "AND fec_vigencia = ? LIMIT 1")
            .arg(qx::quoteIdentifier(table)),
        {clave_.tipo, clave_.ruc, clave_.periodo, clave_.formulario, tipo, partida, inicio});
    if (!db_.ok())
        return fallo(QStringLiteral("la partida %1 en %2").arg(partida, table));
    // No matching line gives an invalid value: the heading is not used, so there is nothing to
    // report.
    if (!used.isValid())
        return {};
    // The PARAM row is keyed by the same text as entrada; a missing row answers "", which is
    // treated below as still valid.
    const Respuesta fin = LeeParametro(kTariffBefore201910, entrada, tariff::EndPeriod.length,
                                       tariff::EndPeriod.start);
    if (!fin.ok())
        return fin;
    const QString end = fin.texto.trimmed();
    // Periods compare as text of the same digit layout: end "201012" against period "201105"
    // answers the heading, while a blank end answers "".
    return {!end.isEmpty() && clave_.periodo > end ? partida : QString(), {}};
}

// inicio is 1-based, as substr counts, and both positions are bound as values: inicio 13 with
// longitud 8 gives characters 13 to 20.
Respuesta Consultas::LeeParametro(const QString& numero, const QString& argumento, int longitud,
                                  int inicio) {
    if (inicio < 1 || longitud < 0)
        return error(QStringLiteral("posición %1, %2 fuera de rango").arg(inicio).arg(longitud));
    return primerTexto(QStringLiteral("SELECT substr(Funcion, ?, ?) FROM PARAM "
                                      "WHERE Numero = ? AND Argumento = ? ORDER BY rowid LIMIT 1"),
                       {inicio, longitud, numero, argumento},
                       QStringLiteral("el parámetro %1 \"%2\"").arg(numero, argumento.left(30)));
}

} // namespace qxchk
