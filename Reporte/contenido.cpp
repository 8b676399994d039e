/*
 * Builds the text of the sending summary from a loaded Declaracion. It produces the identification
 * data, then a body with one line per tax concept that has a payment, the total and a footer. The
 * concept rows depend on the period. When more than eight of them carry a payment, they are folded
 * into three group lines whose amounts are sums of the rows' boxes.
 */
#include "contenido.h"

#include "boxvalue.h"
#include "numeros.h"
#include "periodos.h"

namespace qxsum {

namespace {

using enum Grupo;

// Periods before 201910; row 7 is the cigar row before 201001 and the Literal B cigarette row
// from it.
// clang-format off
constexpr FilaConcepto kAntes201910[] = {
    {"Apéndice III ", 502, 234, ApendiceIII},
    {"Ap.IV Tas 10%", 505, 336, ApendiceIV},
    {"Ap.IV Tas 17%", 508, 337, ApendiceIV},
    {"Ap.IV Tas 20%", 511, 338, ApendiceIV},
    {"Ap.IV Tas 30%", 514, 339, ApendiceIV},
    {"Ap.IV Tas 45%", 517, 340, ApendiceIV},
    {"Ap.IV Otras  ", 520, 341, ApendiceIV},
    {"Ap.IV Cigarro", 523, 342, ApendiceIV},
    {"Ap.IV Cerveza", 526, 343, ApendiceIV},
    {"Lot,Bin,Rifas", 529, 273, Juegos},
    {"Eventos Híp. ", 532, 346, Juegos},
    {"Ap.IV P.Venta", 548, 549, ApendiceIV},
    {"Ap.IV Pisco  ", 357, 358, ApendiceIV},
};
constexpr int kFilaCigarros = 7;
constexpr FilaConcepto kCigarrillosDesde201001 = {"Ap.IV L.B Cig", 369, 370, ApendiceIV};

constexpr FilaConcepto kDesde201910[] = {
    {"Ap.III-Comb  ", 502, 234, ApendiceIII},
    {"Ap.IV-Vehíc  ", 505, 336, ApendiceIV},
    {"Ap.IV-Bebid  ", 508, 337, ApendiceIV},
    {"Ap.IV-Alcoh  ", 407, 408, ApendiceIV},
    {"Ap.IV-CigTab ", 417, 418, ApendiceIV},
    {"Ap.IV-Pisco  ", 357, 358, ApendiceIV},
    {"Ap.IV-Cigarri", 369, 370, ApendiceIV},
    {"Ap.IV-Cerveza", 548, 549, ApendiceIV},
    {"Ap.IV-Vinos  ", 427, 428, ApendiceIV},
    {"Ap.IV-Ot.Beb.", 437, 438, ApendiceIV},
    {"Lot,Bin,Rifas", 529, 273, Juegos},
    {"Eventos Híp. ", 532, 346, Juegos},
};
// clang-format on

// The condensed lines, in order; the first is written only when its group has an amount
// payable, the others always (a sum of nothing is 0).
struct LineaCondensada {
    const char* etiqueta;
    Grupo grupo;
    bool siempre;
};
constexpr LineaCondensada kCondensadas[] = {
    {"Apéndice III ", ApendiceIII, false},
    {"Apéndice IV  ", ApendiceIV, true},
    {"Jgo.Azar/Apu ", Juegos, true},
};

constexpr int kMaxDetallados = 8;
constexpr int kAnchoConcepto = 12;
constexpr int kAnchoTotal = 13;
constexpr int kCasillaTotal = 598;
constexpr int kCasillaRectifica = 871;
const QString kEncabezado = QStringLiteral("TRIBUTO        IMP.RESULT.   MONTO PAGO");
// The label and its padding take 25 characters, as wide as a 13-character concept label followed
// by one 12-wide amount.
const QString kTotal = QStringLiteral("TOTAL:") + QString(19, u' ');

std::optional<qx::Decimal> monto(const Declaracion& d, int casilla) {
    return qx937::numeroDeTexto(d.casilla(casilla));
}

// The sum of the boxes that hold a number; nullopt when none does.
std::optional<qx::Decimal> suma(const Declaracion& d, std::span<const FilaConcepto> filas,
                                Grupo grupo, int FilaConcepto::*columna) {
    std::optional<qx::Decimal> total;
    // Boxes that are empty or not a number are skipped. The first number starts the sum from zero,
    // so nullopt means no box of the group held one.
    for (const FilaConcepto& f : filas) {
        if (f.grupo != grupo)
            continue;
        if (const auto m = monto(d, f.*columna))
            total = total.value_or(qx::Decimal()) + *m;
    }
    return total;
}

QString lineaConcepto(const char* etiqueta, const std::optional<qx::Decimal>& importe,
                      const std::optional<qx::Decimal>& pago) {
    QString linea = QString::fromUtf8(etiqueta);
    FormateaMonto(linea, importe, kAnchoConcepto);
    FormateaMonto(linea, pago, kAnchoConcepto);
    return linea;
}

} // namespace

std::vector<FilaConcepto> ConceptosDelPeriodo(const QString& periodo) {
    // Periods are compared as text in year-then-month form. "201912" gets the twelve rows from
    // 201910, and "200512" gets the thirteen older rows as they stand.
    if (!(periodo < qx937::periodo::k201910))
        return {std::begin(kDesde201910), std::end(kDesde201910)};
    std::vector<FilaConcepto> filas(std::begin(kAntes201910), std::end(kAntes201910));
    // For "201005", the older rows are used with row 7, the cigar row, swapped for the Literal B
    // cigarette row.
    if (!(periodo < qx937::periodo::k201001))
        filas[kFilaCigarros] = kCigarrillosDesde201001;
    return filas;
}

void FormateaMonto(QString& linea, const std::optional<qx::Decimal>& monto, int ancho) {
    qxreport::AgregaNumero(linea, monto, qx937::kMascaraMonto, ancho);
}

QList<DatoIdentificacion> Identificacion(const Declaracion& d) {
    const qxchk::RegistroComando& r = d.registro;
    // The period "201912" is shown as "12/2019".
    QList<DatoIdentificacion> datos = {
        {Campo::Documento, r.docId},
        {Campo::RazonSocial, d.razonSocial},
        {Campo::Formulario, r.formulario + QStringLiteral("-KVR ZEQ")},
        {Campo::Periodo, r.periodo.right(2) + u'/' + r.periodo.left(4)},
    };
    // The week is shown only for periods before 201910, and a week of "0" is shown blank.
    if (r.periodo < qx937::periodo::k201910)
        datos.append({Campo::Semana, r.semana == QStringLiteral("0") ? QString() : r.semana});
    const QString rectifica = d.casilla(kCasillaRectifica).trimmed();
    // Box 871 marks a correction unless, after trimming, it is blank or exactly "0".
    datos.append({Campo::Rectificatoria, !rectifica.isEmpty() && rectifica != QStringLiteral("0")
                                             ? QStringLiteral("SI")
                                             : QStringLiteral("NO")});
    datos.append({Campo::FormaPago,
                  d.pagoEfectivo() ? QStringLiteral("EFECTIVO") : QStringLiteral("CHEQUE")});
    if (!d.pagoEfectivo()) {
        datos.append({Campo::NumeroCheque, d.nroCheque});
        datos.append({Campo::Banco, d.nombreBanco});
    }
    return datos;
}

QStringList CuerpoResumen(const Declaracion& d, const QDate& hoy) {
    const std::vector<FilaConcepto> filas = ConceptosDelPeriodo(d.registro.periodo);
    QStringList lineas{kEncabezado};
    // This count of rows whose payment box holds a number is all that chooses between detailed and
    // condensed lines.
    qsizetype conPago = 0;
    for (const FilaConcepto& f : filas)
        conPago += monto(d, f.pago).has_value();
    if (conPago <= kMaxDetallados) {
        // Each row with a payment gets its line, with its other box passed as it is, possibly
        // empty.
        for (const FilaConcepto& f : filas)
            if (const auto pago = monto(d, f.pago))
                lineas.append(lineaConcepto(f.etiqueta, monto(d, f.importe), pago));
    } else {
        // With nine or more paying rows, for example nine of the twelve rows from 201910, the rows
        // fold into the three group lines.
        for (const LineaCondensada& c : kCondensadas) {
            const auto pago = suma(d, filas, c.grupo, &FilaConcepto::pago);
            const auto importe = suma(d, filas, c.grupo, &FilaConcepto::importe);
            // On the lines that always appear, a missing sum prints as zero.
            if (c.siempre)
                lineas.append(lineaConcepto(c.etiqueta, importe.value_or(qx::Decimal()),
                                            pago.value_or(qx::Decimal())));
            else if (pago)
                lineas.append(lineaConcepto(c.etiqueta, importe, pago));
        }
    }
    lineas.append(QString());
    QString total = kTotal;
    // Without a number in box 598, the total line is only the label and its padding.
    if (const auto m = monto(d, kCasillaTotal))
        FormateaMonto(total, m, kAnchoTotal);
    lineas.append(total);
    lineas.append(QString());
    lineas.append(QStringLiteral("NC ") + d.registro.nc + QStringLiteral("  Fec.Generación: ") +
                  hoy.toString(QLatin1String(kFormatoFecha)));
    return lineas;
}

} // namespace qxsum
