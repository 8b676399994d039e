// The working appendix table of the open declaration: emptied when the form loads, filled
// from the stored lines of a declaration, and shown in the appendix grids. The appendix
// staging completes this unit (sums into boxes, saving, the grids' buttons).
#include "grillaapendice.h"
#include "frm937.h"
#include "lookups.h"
#include "programstate.h"
#include "sqlrunner.h"

#include "decimal.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qx937 {

namespace {

// The heading text of a stored line (its description and codes by character position), from
// the tariff headings of its regime valid from the line's date.
QString textoPartida(bool desde2019, int tipo, const QString& partida, const QString& fecha) {
    const QString tipPor = QStringLiteral("%1").arg(tipo, 2, 10, QLatin1Char('0'));
    return desde2019 ? DescPartidaFecha2019(tipPor, partida, fecha)
                     : DescPartidaFecha(tipPor, partida, fecha);
}

using qxparam::Column;
using qxparam::Field;
namespace tariff = qxparam::tariff;

// The fields of the heading text that a working line keeps.
constexpr Field kDescripcion = tariff::Description.first(40);
// The rate read with the blank before it.
constexpr Field kTasa{Column::Funcion, tariff::Rate.start - 1, tariff::Rate.length + 1};

const QString kColumnasLinea = QStringLiteral(
    "tip_apendice, cod_partida, mto_ctd_afecta, por_mto_aporte, mto_tributo, fec_vigencia");

const QString kInserta = QStringLiteral(
    "INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
    "por_mto_aporte, mto_tributo, des_par, tip_por, cas_bas, cas_tri, factor, pre_ven) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The rate code from 201910 of a line: from the parameter row's code and, for the codes
// "02" to "05", its rate as a percentage.
QString ObtienePor_2019(const QString& sTipApen, const QString& sBuscar) {
    struct Tasa {
        int por10; // the percentage times ten
        const char* codigo;
    };
    struct PorCodigo {
        const char* tipApen;
        std::initializer_list<Tasa> tasas;
        const char* otra;
    };
    static const PorCodigo kPorcentajes[] = {
        {"02", {{50, "02"}, {75, "03"}, {100, "04"}, {200, "05"}, {300, "06"}, {400, "07"}}, "08"},
        {"03", {{120, "09"}, {170, "10"}, {250, "11"}}, ""},
        {"04", {{200, "12"}}, ""},
        {"05", {{500, "13"}}, ""},
    };
    for (const PorCodigo& p : kPorcentajes) {
        if (sTipApen != QLatin1String(p.tipApen))
            continue;
        const std::optional<qx::Decimal> tasa = qx::Decimal::parse(sBuscar.trimmed());
        for (const Tasa& t : p.tasas)
            if (tasa && *tasa * qx::Decimal(1000) == qx::Decimal(t.por10))
                return QString::fromLatin1(t.codigo);
        return QString::fromLatin1(p.otra);
    }
    static const std::pair<const char*, const char*> kFijos[] = {
        {"06", "14"}, {"07", "15"}, {"08", "16"}};
    for (auto [tipApen, codigo] : kFijos)
        if (sTipApen == QLatin1String(tipApen))
            return QString::fromLatin1(codigo);
    bool esNumero = false;
    const int n = sTipApen.trimmed().toInt(&esNumero);
    if (esNumero && n >= 9 && n <= 12)
        return QString::number(n + 8);
    return {};
}

} // namespace

QSqlQuery frm937::leeLineas(const QString& mas) {
    return leeDeclaracion(kColumnasLinea, QStringLiteral("APENDICES"), QStringLiteral("hApendices"),
                          G().gPeriodo, true, mas);
}

bool frm937::BorraTemporal() {
    return EjecutaSQL(QStringLiteral("DELETE FROM tmpapendices"));
}

bool frm937::CargaTemporal() {
    return EjecutaEnTransaccion([this] { return copiaLineas(); }) && enlazaGrillas();
}

bool frm937::copiaLineas() {
    ProgramState& g = G();
    qx::Database& db = *g.gBase;
    QSqlQuery q = leeLineas(QStringLiteral(" AND tip_apendice <> 4"));
    if (!db.ok())
        return falloLectura();
    while (q.next()) {
        const int tipo = q.value(0).toInt();
        const QString r = textoPartida(false, tipo, q.value(1).toString(), q.value(5).toString());
        const QString tipPor = campoDePartida(r, tariff::RateCode);
        const bool sinCodigo = tipPor.trimmed().isEmpty();
        const bool especifico = tipo == 3;
        if (!EjecutaSQL(kInserta,
                        {tipo, q.value(1), q.value(5), q.value(2), q.value(3), q.value(4),
                         sinCodigo ? QStringLiteral("1") : campoDePartida(r, kDescripcion),
                         sinCodigo ? QStringLiteral("07") : tipPor,
                         especifico ? campoDePartida(r, tariff::BaseBox) : QString(),
                         especifico ? campoDePartida(r, tariff::TaxBox) : QString(), QString(),
                         QString()}))
            return false;
    }
    // The retail-price lines are kept in their own table.
    QSqlQuery pv = leeDeclaracion(kColumnasLinea + QStringLiteral(", factor, pre_ven"),
                                  QStringLiteral("F937APENPV"), QStringLiteral("HF937APENPV"),
                                  g.gPeriodo, true);
    if (!db.ok())
        return falloLectura();
    while (pv.next()) {
        const QString r = textoPartida(false, pv.value(0).toInt(), pv.value(1).toString(),
                                       pv.value(5).toString());
        if (!EjecutaSQL(kInserta, {pv.value(0), pv.value(1), pv.value(5), pv.value(2), pv.value(3),
                                   pv.value(4), campoDePartida(r, kDescripcion),
                                   campoDePartida(r, tariff::RateCode), QString(), QString(),
                                   pv.value(6), pv.value(7)}))
            return false;
    }
    return true;
}

bool frm937::enlazaGrillas() {
    const char* const grillas[] = {"grdApendice3", "grdApendice4v", "grdApendice4e",
                                   "grdApendice4Pv"};
    for (int tipo = 1; tipo <= 4; ++tipo)
        if (!grilla(QString::fromLatin1(grillas[tipo - 1]))->enlaza(tipo))
            return falloLectura();
    return true;
}

bool frm937::CargaTemporal_2019() {
    return EjecutaEnTransaccion([this] { return copiaLineas_2019(); }) && enlazaGrillas_2019();
}

bool frm937::copiaLineas_2019() {
    QSqlQuery q = leeLineas({});
    if (!G().gBase->ok())
        return falloLectura();
    while (q.next()) {
        // Sub-kind 10 is stored as 0.
        const int tipo = q.value(0).toInt() == 0 ? 10 : q.value(0).toInt();
        const QString r = textoPartida(true, tipo, q.value(1).toString(), q.value(5).toString());
        const QString codigo = campoDePartida(r, tariff::RateCode);
        const bool sinCodigo = codigo.trimmed().isEmpty();
        // Retail-price lines of Literal D keep their base and rate in other columns.
        const bool precio = codigo == QStringLiteral("10") || codigo == QStringLiteral("12");
        if (!EjecutaSQL(kInserta,
                        {tipo, q.value(1), q.value(5), precio ? QVariant(QString()) : q.value(2),
                         precio ? QVariant(QString()) : q.value(3), q.value(4),
                         sinCodigo ? QStringLiteral("1") : campoDePartida(r, kDescripcion),
                         sinCodigo ? QStringLiteral("07")
                                   : ObtienePor_2019(codigo, campoDePartida(r, kTasa)),
                         QString(), QString(), precio ? q.value(3) : QVariant(),
                         precio ? q.value(2) : QVariant()}))
            return false;
    }
    return true;
}

bool frm937::enlazaGrillas_2019() {
    if (!grilla(QStringLiteral("grdApendice3"))->enlaza(1))
        return falloLectura();
    for (int n = 0; n <= 8; ++n)
        if (!grilla(QStringLiteral("grdApendice4LitA_") + QString::number(n))->enlaza(n + 2))
            return falloLectura();
    return true;
}

} // namespace qx937
