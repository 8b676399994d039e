/*
 * Writes a declaration's stored rows step by step. GrabaCabecera upserts the CAB header,
 * BorraCasillas clears its DET box rows, casillasDeLaDeclaracion lists the box rows that
 * GrabaCasillas then writes, and GrabaEstado closes the save with the validation outcome and a
 * recomputed check value. Every step issues its statements through the caller's qx::Database, so
 * they share its transaction. recalculaCNumero rereads a row after its update, so the check value
 * covers the new columns. banderas871 builds box 871 in the layout of the period's regime.
 * RegistraOrden later stamps a sent copy's HCAB row in the same way.
 */
#include "grabadeclaracion.h"

#include "boxcatalog.h"
#include "checkcodes.h"
#include "grabarcasilla.h"
#include "periodos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qx937 {

using namespace periodo;

namespace {

// Default for every payment column that the chosen method does not fill; a cheque sets efectivo to
// an empty text rather than this blank.
const QString kBlanco = QStringLiteral(" ");

// Whole amount as the header stores it.
QString montoEntero(const QString& importe) {
    // Box 598 is not in kSinMascara, so a numeric amount is stored whole through the ###########0
    // mask, and a text that is no number passes through unchanged.
    return valorAlmacenado(598, importe);
}

// Recomputes the row check value of the one row that `condicion` selects in `tabla`, over
// `clave` leading columns. nullopt-like: 0 no row, 1 done, -1 failure.
int recalculaCNumero(qx::Database& db, const QString& tabla, const ConsultaSql& condicion,
                     int clave) {
    // Selects every column, so the record passed to CalculaCNumero holds the row as it is now
    // stored; `clave` counts the leading columns that enter the check value, 5 for CAB and 6 for
    // HCAB.
    QSqlQuery q =
        db.select(QStringLiteral("SELECT * FROM ") + tabla + condicion.sql, condicion.binds);
    if (!db.ok())
        return -1;
    if (!q.next())
        return 0;
    const QString cnumero = qxcheck::CalculaCNumero(q.record(), clave);
    // Releases the SELECT's result set before the UPDATE on the same table is issued.
    q.finish();
    // The same condition and binds select the row again; the new check value is bound first
    // because the SET placeholder comes before the condition's placeholders.
    return db.exec(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET cNumero = ?") +
                       condicion.sql,
                   QVariantList{cnumero} + condicion.binds)
               ? 1
               : -1;
}

// From 201910 the characters of box 871 stand for these slots, in this order.
constexpr int kSlots871Desde2019[] = {0, 1, 2, 15, 16, 12, 8, 7, 17, 18, 9, 10};

// Rows of boxes of the earlier layout that hold a 2019 group box, in the order written.
constexpr std::pair<int, int> kGrupos2019[] = {{203, 634}, {205, 674}, {359, 688}, {361, 690},
                                               {540, 692}, {204, 635}, {206, 675}, {350, 689},
                                               {362, 691}, {541, 693}};

// The cigars of the earlier layout, whose place other boxes take from 201001.
constexpr int kSinCigarros[] = {209, 220, 317, 523};

} // namespace

bool GrabaCabecera(qx::Database& db, const ClaveDeclaracion& clave, const QString& fecha,
                   const PagoDeclaracion& pago, bool rectifica) {
    QString banco = kBlanco, cheque = kBlanco, numero = kBlanco, efectivo = kBlanco;
    // Only "C" and "E" fill payment columns; any other method leaves the single blank in all four.
    // For "E" the bank and cheque columns keep the blank.
    if (pago.formapago == QStringLiteral("C")) {
        banco = pago.banco;
        numero = pago.numcheque;
        cheque = montoEntero(pago.importe);
        efectivo = QString(QLatin1String(""));
    } else if (pago.formapago == QStringLiteral("E")) {
        efectivo = montoEntero(pago.importe);
    }
    // The values must follow the INSERT column list: the five key values from clave.valores() come
    // first, then fec_pro through rectifica.
    const QVariantList fila =
        clave.valores() +
        QVariantList{fecha,  banco,    numero,
                     cheque, efectivo, rectifica ? QStringLiteral("1") : QStringLiteral("0")};
    // The conflict target is the five key columns, so a repeated save overwrites the date and
    // payment columns but leaves estado and cNumero as they were for GrabaEstado to set.
    return db.exec(
        QStringLiteral(
            "INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, semana, fec_pro, "
            "bcolibrad, nrocheque, cheque, efectivo, rectifica) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (tip_doc_d, doc_id_d, periodo, formulario, semana) DO UPDATE "
            "SET fec_pro = excluded.fec_pro, bcolibrad = excluded.bcolibrad, "
            "nrocheque = excluded.nrocheque, cheque = excluded.cheque, "
            "efectivo = excluded.efectivo, rectifica = excluded.rectifica"),
        fila);
}

bool BorraCasillas(qx::Database& db, const ClaveDeclaracion& clave) {
    const ConsultaSql c = clave.condicion(false);
    return db.exec(QStringLiteral("DELETE FROM DET") + c.sql, c.binds);
}

bool GrabaEstado(qx::Database& db, const ClaveDeclaracion& clave, bool consistente) {
    const ConsultaSql c = clave.condicion(false);
    // The estado value is bound ahead of the key binds to fill the SET placeholder.
    if (!db.exec(QStringLiteral("UPDATE CAB SET estado = ?") + c.sql,
                 QVariantList{consistente ? 0 : 9} + c.binds))
        return false;
    // True only when the header row existed and its check value was rewritten; a missing row (0)
    // and a failure (-1) both give false.
    return recalculaCNumero(db, QStringLiteral("CAB"), c, 5) == 1;
}

QString banderas871(const QString& periodo, bool rectifica,
                    const std::function<bool(int slot)>& marcado) {
    if (!rectifica)
        return QStringLiteral("0");
    // From 201910 the result is one character per entry of kSlots871Desde2019, so 12 characters.
    // Example: only slots 0 and 15 ticked gives "100100000000".
    if (!(periodo < k201910)) {
        QString s;
        for (int slot : kSlots871Desde2019)
            s += marcado(slot) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    const bool desde2010 = !(periodo < k201001);
    // Earlier periods index the string by slot 0 to 12; from 201001 a fourteenth position is
    // added.
    QString s(desde2010 ? 14 : 13, QLatin1Char('0'));
    for (int slot = 0; slot <= 12; ++slot)
        if (marcado(slot))
            s[slot] = QLatin1Char('1');
    // From 201001 the cigars stand last.
    if (desde2010 && marcado(8)) {
        // Slot 8 moves from position 8 to position 13. Example: period 201005 with only slot 8
        // ticked gives "00000000000001".
        s[13] = QLatin1Char('1');
        s[8] = QLatin1Char('0');
    }
    return s;
}

QList<CasillaGrabada> casillasDeLaDeclaracion(const DatosCasillas& d) {
    QList<CasillaGrabada> r;
    const bool desde2010 = !(d.periodo < k201001);
    // The boxes in kSinCigarros are skipped only from 201001; the text of every listed box is
    // trimmed.
    for (int casilla : aCasillas) {
        if (desde2010 && std::find(std::begin(kSinCigarros), std::end(kSinCigarros), casilla) !=
                             std::end(kSinCigarros))
            continue;
        r.append({casilla, d.texto(casilla).trimmed()});
    }
    r.append({871, banderas871(d.periodo, d.rectifica, d.marcado)});
    r.append({5, d.rectifica ? QStringLiteral("1") : QStringLiteral("0")});
    if (d.pago.formapago == QStringLiteral("C")) {
        // Bank and cheque number are listed only for a cheque, and only the bank text's last two
        // characters go into box 15.
        r.append({15, d.pago.banco.right(2)});
        r.append({12, d.pago.numcheque});
    }
    r.append({599, d.pago.formapago});
    r.append({2, d.ruc});
    r.append({7, d.periodo});
    r.append({721, QStringLiteral("5.7")});
    r.append({722, d.sumaParam});
    // Boxes 644 to 700 and the counters are listed untrimmed; valorAlmacenado masks the numeric
    // ones when the rows are built.
    for (int casilla = 644; casilla <= 700; ++casilla)
        r.append({casilla, d.texto(casilla)});
    for (int casilla : kCasillasConteo)
        r.append({casilla, d.texto(casilla)});
    r.append({598, d.pago.importe});
    // From 201910 each earlier-layout box (first of a pair) receives the text of its 2019 group
    // box (second). Example: row 203 stores the text of box 634.
    if (!(d.periodo < k201910))
        for (const auto& [fila, grupo] : kGrupos2019)
            r.append({fila, d.texto(grupo)});
    return r;
}

ResultadoOrden RegistraOrden(qx::Database& db, const ClaveDeclaracion& clave,
                             const QString& orden) {
    // The HCAB condition comes from condicion(true), and six leading columns enter its check
    // value, against five for CAB.
    const ConsultaSql c = clave.condicion(true);
    // The order number is bound as a 64-bit integer; a text that does not convert becomes 0
    // through toLongLong.
    if (!db.exec(QStringLiteral("UPDATE HCAB SET norden = ?") + c.sql,
                 QVariantList{orden.toLongLong()} + c.binds))
        return ResultadoOrden::Fallo;
    // Maps recalculaCNumero's 1, 0 and -1 onto the three results; a missing HCAB row is told apart
    // from an engine failure.
    switch (recalculaCNumero(db, QStringLiteral("HCAB"), c, 6)) {
    case 1:
        return ResultadoOrden::Registrado;
    case 0:
        return ResultadoOrden::SinFila;
    default:
        return ResultadoOrden::Fallo;
    }
}

} // namespace qx937
