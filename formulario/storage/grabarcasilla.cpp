/*
 * Turns a box number and its form text into one DET row and upserts it. fila rejects empty values
 * and boxes the declaration does not store. Otherwise it builds the row from the declaration key,
 * the three-digit box code, the stored value, idcasilla, estado 0 and a check value computed over
 * the row's first six entries. The single write and the batch GrabaCasillas both use fila with the
 * one statement kSqlFila. The short GrabarCasilla overload takes its connection and key from the
 * program state.
 */
#include "grabarcasilla.h"

#include "boxcatalog.h"
#include "boxvalue.h"
#include "checkcodes.h"
#include "programstate.h"

#include <algorithm>
#include <optional>

namespace qx937 {

namespace {

// Control boxes that are stored even though they are not on the form's box list.
constexpr int kControles[] = {2, 5, 7, 12, 15, 598, 599, 721, 722, 790, 871};
// Stored as written: flags, version, cheque number and release date.
constexpr int kSinMascara[] = {5, 12, 721, 790, 871};

template <typename C> bool contiene(const C& c, int casilla) {
    return std::find(std::begin(c), std::end(c), casilla) != std::end(c);
}

} // namespace

bool esCasillaAlmacenada(int casilla) {
    return contiene(aCasillas, casilla) || (casilla >= 644 && casilla <= 700) ||
           contiene(kCasillasConteo, casilla) || contiene(kControles, casilla);
}

QString valorAlmacenado(int casilla, const QString& valor) {
    if (contiene(kSinMascara, casilla))
        return valor;
    // A text that numeroDeTexto does not accept as a number is stored exactly as given.
    const std::optional<qx::Decimal> numero = numeroDeTexto(valor);
    return numero ? qx::formatMask(*numero, u"###########0") : valor;
}

namespace {

// Ten placeholders, in fila's column order. Because the conflict target is the key plus casilla,
// writing a box again replaces its value, idcasilla, estado and check value.
const QString kSqlFila = QStringLiteral(
    "INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, i_valor, "
    "idcasilla, estado, cNumero) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla) "
    "DO UPDATE SET i_valor = excluded.i_valor, idcasilla = excluded.idcasilla, "
    "estado = excluded.estado, cNumero = excluded.cNumero");

// The row of kSqlFila for `casilla`, or none when nothing is to be written.
std::optional<QVariantList> fila(const ClaveDeclaracion& clave, int casilla, const QString& valor) {
    const QString recortado = valor.trimmed();
    // The trim is used only for this test; valorAlmacenado receives the original text.
    if (recortado.isEmpty() || recortado == QStringLiteral("________"))
        return std::nullopt;
    if (!esCasillaAlmacenada(casilla)) {
        qWarning("GrabarCasilla: box %d is not stored with a declaration; not written", casilla);
        return std::nullopt;
    }
    QVariantList f = clave.valores();
    // The box number is written as three zero-padded digits, so box 2 becomes "002".
    f << QStringLiteral("%1").arg(casilla, 3, 10, QLatin1Char('0'))
      << valorAlmacenado(casilla, valor)
      << (esCasillaPago(casilla) ? QStringLiteral("05") : QStringLiteral("01")) << 0 << QVariant();
    // The trailing null reserves the cNumero position; the check value computed over the first six
    // entries is written into it.
    f.last() = qxcheck::CalculaCNumero(f, 6);
    return f;
}

} // namespace

ResultadoCasilla GrabarCasilla(qx::Database& db, const ClaveDeclaracion& clave, int casilla,
                               const QString& valor) {
    const std::optional<QVariantList> f = fila(clave, casilla, valor);
    if (!f)
        return ResultadoCasilla::NoEscrita;
    return db.exec(kSqlFila, *f) ? ResultadoCasilla::Escrita : ResultadoCasilla::Fallo;
}

bool GrabaCasillas(qx::Database& db, const ClaveDeclaracion& clave,
                   const QList<CasillaGrabada>& casillas) {
    // Rows with nothing to write drop out here, so the batch holds only rows that fila built.
    QList<QVariantList> filas;
    for (const CasillaGrabada& c : casillas)
        if (std::optional<QVariantList> f = fila(clave, c.casilla, c.valor))
            filas.append(std::move(*f));
    // one statement prepared for the few hundred rows of a save
    return db.execEach(kSqlFila, filas);
}

ResultadoCasilla GrabarCasilla(int casilla, const QString& valor) {
    qx::Database* db = G().gBase.get();
    // A missing connection counts as Fallo, not NoEscrita.
    if (!db)
        return ResultadoCasilla::Fallo;
    return GrabarCasilla(*db, ClaveDeclaracion::actual(), casilla, valor);
}

} // namespace qx937
