/*
 * Moves appendix lines between SQL rows and LineaApendice values, both for the working table
 * tmpapendices and for a declaration's stored tables, with every value bound as a placeholder. The
 * working-table functions share one twelve-column list, so the reader (leeTrabajo), the writer
 * (valoresTrabajo) and marcas(12) all depend on the same column order. Key lookups bind kind,
 * heading and date in that order through valoresClave and kPorClave. The stored-line functions use
 * tablaDe to pick the working or sent-copy table and filter by the declaration's condition. They
 * convert kind and date between their stored and working forms, and each call reports failure
 * through db_.ok() or the exec result.
 */
#include "appendixrepo.h"

#include "checkcodes.h"

#include <QSqlQuery>

namespace qx937 {

namespace {

// The working table's columns in its order; readers and writers below follow it.
const QString kColumnasTrabajo = QStringLiteral(
    "tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, mto_tributo, "
    "des_par, tip_por, cas_bas, cas_tri, factor, pre_ven");
// Key order is kind, then heading, then date, so lineasTrabajo hands lines to callers in that
// order.
const QString kOrdenClave = QStringLiteral(" ORDER BY tip_apendice, cod_partida, fec_vigencia");
// The three placeholders take the values valoresClave gives, in its order: kind, heading, date.
const QString kPorClave =
    QStringLiteral(" WHERE tip_apendice = ? AND cod_partida = ? AND fec_vigencia = ?");

// Reads a row selected with kColumnasTrabajo. Column 0 is the kind as an int, and columns 1 to 11
// go through textoDeColumna. The braced list fills LineaApendice by position, so it must follow
// kColumnasTrabajo's order.
LineaApendice leeTrabajo(const QSqlQuery& q) {
    auto t = [&q](int i) { return textoDeColumna(q.value(i)); };
    return {q.value(0).toInt(), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11)};
}

// Builds the twelve bound values in kColumnasTrabajo order: the kind unchanged, then each text
// field through valorDeColumna. Both the INSERT and the UPDATE use this list.
QVariantList valoresTrabajo(const LineaApendice& l) {
    QVariantList v{l.tip_apendice};
    for (const QString* c :
         {&l.cod_partida, &l.fec_vigencia, &l.mto_ctd_afecta, &l.por_mto_aporte, &l.mto_tributo,
          &l.des_par, &l.tip_por, &l.cas_bas, &l.cas_tri, &l.factor, &l.pre_ven})
        v.append(valorDeColumna(*c));
    return v;
}

QVariantList valoresClave(const ClaveLinea& c) {
    return {c.tip_apendice, c.cod_partida, c.fec_vigencia};
}

// Gives n placeholders separated by commas; for example, marcas(3) is "?, ?, ?". The count must
// equal the number of bound values in each row.
QString marcas(int n) {
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

// The stored tables: the working declarations' and the sent copies'.
struct Tabla {
    const char* trabajo;
    const char* historia;
    // True only for the price table, which has the two extra columns factor and pre_ven.
    bool precioVenta;
};
// PrecioVenta maps to F937APENPV and HF937APENPV with the price columns; any other value maps to
// APENDICES and hApendices without them.
Tabla tablaDe(TablaLineas t) {
    return t == TablaLineas::PrecioVenta ? Tabla{"F937APENPV", "HF937APENPV", true}
                                         : Tabla{"APENDICES", "hApendices", false};
}

// The columns of a stored line after the declaration key, in table order.
QString columnasLinea(bool precioVenta) {
    return QStringLiteral("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                          "por_mto_aporte, mto_tributo") +
           (precioVenta ? QStringLiteral(", factor, pre_ven") : QString());
}

// A text counts as blank when it is empty or only whitespace. This decides whether a stored amount
// column takes a price field instead.
bool vacio(const QString& texto) {
    return texto.trimmed().isEmpty();
}

} // namespace

bool RepositorioApendices::vaciaTrabajo() {
    return db_.exec(QStringLiteral("DELETE FROM tmpapendices"));
}

bool RepositorioApendices::agregaTrabajo(const QList<LineaApendice>& lineas) {
    QList<QVariantList> filas;
    filas.reserve(lineas.size());
    for (const LineaApendice& l : lineas)
        filas.append(valoresTrabajo(l));
    // One INSERT statement runs once per row through execEach, each row carrying the twelve values
    // that marcas(12) expects.
    return db_.execEach(QStringLiteral("INSERT INTO tmpapendices (") + kColumnasTrabajo +
                            QStringLiteral(") VALUES (") + marcas(12) + QLatin1Char(')'),
                        filas);
}

std::optional<QList<LineaApendice>> RepositorioApendices::lineasTrabajo(std::optional<int> tipo) {
    // The kind filter adds its placeholder only when tipo is given; otherwise the bind list is
    // empty.
    QSqlQuery q = db_.select(
        QStringLiteral("SELECT ") + kColumnasTrabajo + QStringLiteral(" FROM tmpapendices") +
            (tipo ? QStringLiteral(" WHERE tip_apendice = ?") : QString()) + kOrdenClave,
        tipo ? QVariantList{*tipo} : QVariantList{});
    // The engine state is checked before any q.next(), so a failure gives nullopt and not an empty
    // list, and callers can tell failure from no lines.
    if (!db_.ok())
        return std::nullopt;
    QList<LineaApendice> lineas;
    while (q.next())
        lineas.append(leeTrabajo(q));
    return lineas;
}

bool RepositorioApendices::lineaTrabajo(const ClaveLinea& clave,
                                        std::optional<LineaApendice>& linea) {
    QSqlQuery q = db_.select(QStringLiteral("SELECT ") + kColumnasTrabajo +
                                 QStringLiteral(" FROM tmpapendices") + kPorClave,
                             valoresClave(clave));
    if (!db_.ok())
        return false;
    // Only the first matching row is read.
    linea = q.next() ? std::optional(leeTrabajo(q)) : std::nullopt;
    return true;
}

std::optional<int> RepositorioApendices::reemplazaTrabajo(const ClaveLinea& clave,
                                                          const LineaApendice& linea) {
    // The UPDATE runs through select so that numRowsAffected can be read afterwards. The binds are
    // the twelve new values for the SET list, followed by the three old key values for kPorClave.
    QSqlQuery q =
        db_.select(QStringLiteral("UPDATE tmpapendices SET (") + kColumnasTrabajo +
                       QStringLiteral(") = (") + marcas(12) + QLatin1Char(')') + kPorClave,
                   valoresTrabajo(linea) + valoresClave(clave));
    if (!db_.ok())
        return std::nullopt;
    // Gives 0 when no row had the old key, which callers can tell apart from a failure (nullopt).
    return q.numRowsAffected();
}

bool RepositorioApendices::borraTrabajo(const QList<ClaveLinea>& claves) {
    QList<QVariantList> filas;
    filas.reserve(claves.size());
    for (const ClaveLinea& c : claves)
        filas.append(valoresClave(c));
    // One DELETE runs for each key through execEach, binding kind, heading and date.
    return db_.execEach(QStringLiteral("DELETE FROM tmpapendices") + kPorClave, filas);
}

bool RepositorioApendices::borraTrabajoTipo(int tipo) {
    return db_.exec(QStringLiteral("DELETE FROM tmpapendices WHERE tip_apendice = ?"), {tipo});
}

std::optional<QList<LineaApendice>>
RepositorioApendices::lineasAlmacenadas(TablaLineas tabla, const ClaveDeclaracion& clave,
                                        Regimen regimen) {
    const Tabla t = tablaDe(tabla);
    // The condition is built for the same choice as the FROM table below: the sent copy when
    // clave.enviada is set, otherwise the working declaration.
    const ConsultaSql condicion = clave.condicion(clave.enviada);
    // ORDER BY rowid returns the lines in the order they were inserted, which is the order
    // agregaAlmacenadas wrote them.
    QSqlQuery q = db_.select(QStringLiteral("SELECT ") + columnasLinea(t.precioVenta) +
                                 QStringLiteral(" FROM ") +
                                 QString::fromLatin1(clave.enviada ? t.historia : t.trabajo) +
                                 condicion.sql + QStringLiteral(" ORDER BY rowid"),
                             condicion.binds);
    if (!db_.ok())
        return std::nullopt;
    QList<LineaApendice> lineas;
    while (q.next()) {
        LineaApendice l;
        l.tip_apendice = tipoDeTrabajo(q.value(0).toInt(), regimen);
        l.cod_partida = textoDeColumna(q.value(1));
        l.fec_vigencia = fechaDeTrabajo(q.value(2));
        l.mto_ctd_afecta = textoDeColumna(q.value(3));
        l.por_mto_aporte = textoDeColumna(q.value(4));
        l.mto_tributo = textoDeColumna(q.value(5));
        // Only the price table has columns 6 and 7; for apendices, factor and pre_ven stay empty.
        if (t.precioVenta) {
            l.factor = textoDeColumna(q.value(6));
            l.pre_ven = textoDeColumna(q.value(7));
        }
        lineas.append(l);
    }
    return lineas;
}

bool RepositorioApendices::borraAlmacenadas(TablaLineas tabla, const ClaveDeclaracion& clave) {
    // condicion(false) makes the delete always target the working declaration's table, never the
    // sent copy, whatever clave.enviada says.
    const ConsultaSql condicion = clave.condicion(false);
    return db_.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tablaDe(tabla).trabajo) +
                        condicion.sql,
                    condicion.binds);
}

bool RepositorioApendices::agregaAlmacenadas(TablaLineas tabla, const ClaveDeclaracion& clave,
                                             Regimen regimen, const QList<LineaApendice>& lineas) {
    const Tabla t = tablaDe(tabla);
    const bool desde2019 = regimen == Regimen::Desde201910;
    QList<QVariantList> filas;
    filas.reserve(lineas.size());
    for (const LineaApendice& l : lineas) {
        // A retail-price line of Literal D keeps its base and rate in the amount columns.
        const bool precio = desde2019 && (l.tip_apendice == 9 || l.tip_apendice == 10);
        // Each row starts with the declaration key values, because the INSERT first lists five key
        // columns (tip_doc_d, doc_id_d, periodo, formulario, semana).
        QVariantList fila = clave.valores();
        // When a price line's quantity is blank, pre_ven is stored in mto_ctd_afecta, and a blank
        // rate stores factor instead. For example, sub-kind 9 with an empty quantity and pre_ven
        // "12.50" stores "12.50" as the quantity.
        fila << tipoAlmacenado(l.tip_apendice, regimen) << valorDeColumna(l.cod_partida)
             << fechaAlmacenada(l.fec_vigencia)
             << valorDeColumna(precio && vacio(l.mto_ctd_afecta) ? l.pre_ven : l.mto_ctd_afecta)
             << valorDeColumna(precio && vacio(l.por_mto_aporte) ? l.factor : l.por_mto_aporte)
             << valorDeColumna(l.mto_tributo);
        if (t.precioVenta)
            fila << valorDeColumna(l.factor) << valorDeColumna(l.pre_ven);
        // An empty slot is appended and then replaced by CalculaCNumero's check value, computed
        // over the row built so far. It goes into cNumero, the last INSERT column.
        fila << QVariant();
        fila.last() = qxcheck::CalculaCNumero(fila, 8);
        filas.append(fila);
    }
    // The count is 5 key columns, plus 6 line columns, plus cNumero, which makes 12; the price
    // table adds factor and pre_ven, which makes 14.
    const int columnas = t.precioVenta ? 14 : 12;
    return db_.execEach(QStringLiteral("INSERT INTO ") + QString::fromLatin1(t.trabajo) +
                            QStringLiteral(" (tip_doc_d, doc_id_d, periodo, formulario, semana, ") +
                            columnasLinea(t.precioVenta) + QStringLiteral(", cNumero) VALUES (") +
                            marcas(columnas) + QLatin1Char(')'),
                        filas);
}

} // namespace qx937
