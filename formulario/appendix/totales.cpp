#include "totales.h"

#include "declarationmodel.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "sumaslineas.h"

#include <QSqlRecord>

namespace qx937 {

namespace {

// clang-format off
// Before 201910 the debt-section box is the tax box's on-screen copy.
constexpr CasillasTasa kTasasAntes[] = {
    {"02", "",   0, 203, 204, 2040, false},
    {"03", "",   0, 205, 206, 2060, false},
    {"04", "",   0, 280, 236, 2360, false},
    {"05", "",   0, 237, 239, 2390, false},
    {"06", "",   0, 282, 214, 2140, false},
    {"07", "13", 0, 283, 211, 2110, false},
    {"08", "",   0, 298, 299, 0,    false},
    {"09", "",   0, 209, 220, 2200, false},
    {"10", "",   0, 296, 297, 0,    false},
    {"11", "",   0, 540, 541, 5410, false},
    {"12", "",   0, 359, 350, 3500, false},
};
// From 201910 the debt-section box is the tax row of the concept's debt column; codes 14 to 16
// reach theirs through the group totals alone.
constexpr CasillasTasa kTasas2019[] = {
    {"02", "", 2,  620, 627, 2040, false},
    {"03", "", 2,  621, 628, 2040, false},
    {"04", "", 2,  622, 629, 2040, false},
    {"05", "", 2,  623, 630, 2040, false},
    {"06", "", 2,  624, 631, 2040, false},
    {"07", "", 2,  625, 632, 2040, false},
    {"08", "", 2,  626, 633, 2040, false},
    {"09", "", 3,  666, 670, 2060, false},
    {"10", "", 3,  667, 671, 2060, false},
    {"11", "", 3,  668, 672, 2060, false},
    {"12", "", 4,  676, 678, 400,  false},
    {"13", "", 5,  682, 684, 410,  false},
    {"14", "", 6,  688, 689, 0,    false},
    {"15", "", 7,  690, 691, 0,    false},
    {"16", "", 8,  692, 693, 0,    false},
    {"17", "", 9,  695, 697, 420,  false},
    {"18", "", 9,  694, 696, 420,  true},
    {"19", "", 10, 701, 703, 430,  false},
    {"20", "", 10, 700, 702, 430,  true},
};
// clang-format on

// The Apéndice III boxes and the count box of each kind before 201910.
constexpr int kBaseApendice3 = 200;
constexpr int kTributoApendice3 = 201;
constexpr int kCopiaApendice3 = 2010;
constexpr int kConteoDeTipo[] = {0, 595, 596, 597, 594};
constexpr int kConteoPrecioVenta = 663;
constexpr int kConteoTotal = 662;

int tipoEditado(int i) {
    return G().gTipoApendice.value(i).toInt();
}

// The lines of kind `tipo` and, when given, of the row's codes.
ConsultaSql lineas(int tipo, const CasillasTasa* fila = nullptr) {
    ConsultaSql c{QStringLiteral("tip_apendice = ?"), {tipo}};
    if (fila) {
        c.sql += QStringLiteral(" AND tip_por IN (?, ?)");
        c.binds << QString::fromLatin1(fila->codigo)
                << QString::fromLatin1(*fila->otroCodigo ? fila->otroCodigo : fila->codigo);
    }
    return c;
}

void escribeTasa(DeclarationModel& m, const CasillasTasa& fila, const Sumas& s) {
    escribeSuma(m, fila.base, s.suma1);
    escribeSuma(m, fila.tributo, s.suma2);
    if (fila.deuda)
        escribeSuma(m, fila.deuda, s.suma2);
}

// The Apéndice III totals of kind (or sub-kind) `tipo`.
bool sumaApendice3(DeclarationModel& m, int tipo) {
    const std::optional<Sumas> s = sumaLineas(QStringLiteral("mto_ctd_afecta"), lineas(tipo));
    if (!s)
        return false;
    escribeSuma(m, kBaseApendice3, s->suma1);
    escribeSuma(m, kTributoApendice3, s->suma2);
    escribeSuma(m, kCopiaApendice3, s->suma2);
    return true;
}

bool conteoDeTipo(DeclarationModel& m, int tipo, const AvisosTotales& avisos) {
    const std::optional<int> n = cuentaLineas(lineas(tipo));
    if (!n)
        return false;
    escribeConteo(m, kConteoDeTipo[tipo], *n);
    if (avisos.conteo)
        avisos.conteo(tipo);
    return true;
}

// A total of two boxes as plain digits; empty when both are.
void sumaDeCasillas(DeclarationModel& m, int casilla, int a, int b) {
    m.setText(casilla, m.Vacio(a) && m.Vacio(b) ? QString() : (m.Vale(a) + m.Vale(b)).toString());
}

} // namespace

std::span<const CasillasTasa> tablaTasas(Regimen regimen) {
    if (regimen == Regimen::Antes201910)
        return kTasasAntes;
    return kTasas2019;
}

const CasillasTasa* casillasDeTasa(Regimen regimen, QStringView codigo) {
    for (const CasillasTasa& f : tablaTasas(regimen))
        if (codigo == QLatin1String(f.codigo) || (*f.otroCodigo && codigo == QLatin1String(f.otroCodigo)))
            return &f;
    return nullptr;
}

QString formatoCodigo(QStringView codigo) {
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    if (!numero || n < 0)
        return codigo.toString();
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool SumaMontos(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    const QString codigo = formatoCodigo(tipo);
    const int clase = tipoEditado(0);
    if (clase == 1 && !sumaApendice3(m, 1))
        return false;
    if (clase >= 1 && clase <= 4) {
        if (!conteoDeTipo(m, clase, avisos))
            return false;
        if (clase == 4)
            m.setText(kConteoPrecioVenta, m.text(kConteoDeTipo[4]));
    }
    if (!TotalPorcentaje(m, codigo, avisos))
        return false;
    const std::optional<int> total = cuentaLineas({QStringLiteral("1"), {}});
    if (!total)
        return false;
    escribeConteo(m, kConteoTotal, *total);
    return true;
}

bool SumaMontos_2019(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    const QString codigo = formatoCodigo(tipo);
    const int subtipo = tipoEditado(1);
    if (subtipo == 1)
        return sumaApendice3(m, 1) && conteoDeTipo(m, 1, avisos);
    if (subtipo >= 2 && subtipo <= 10)
        return TotalPorcentaje_2019(m, codigo);
    return true;
}

bool TotalPorcentaje(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    const CasillasTasa* fila = casillasDeTasa(Regimen::Antes201910, tipo);
    if (!fila)
        return true;
    const ConsultaSql donde = lineas(tipoEditado(0), fila);
    const std::optional<Sumas> s = sumaLineas(QStringLiteral("mto_ctd_afecta"), donde);
    if (!s)
        return false;
    escribeTasa(m, *fila, *s);
    const QString codigo = QString::fromLatin1(fila->codigo);
    if (codigo == u"08" || codigo == u"10") {
        sumaDeCasillas(m, 213, 298, 296);
        sumaDeCasillas(m, 219, 299, 297);
    } else if (codigo == u"12") {
        const bool sinPisco = m.Vacio(350) && m.Vacio(359);
        if (sinPisco)
            m.setText(360, QString());
        if (avisos.bloquePisco)
            avisos.bloquePisco(!sinPisco || !(G().gPeriodo < periodo::k201001));
    } else if (codigo == u"09" && !(G().gPeriodo < periodo::k201001)) {
        // The cigar column from 201001 has boxes of its own.
        const std::optional<Sumas> otra = sumaLineas(QStringLiteral("mto_ctd_afecta"), donde);
        if (!otra)
            return false;
        escribeSuma(m, 361, otra->suma1);
        escribeSuma(m, 362, otra->suma2);
        escribeSuma(m, 3620, otra->suma2);
    }
    return true;
}

bool TotalPorcentaje_2019(DeclarationModel& m, const QString& tipo) {
    const CasillasTasa* fila = casillasDeTasa(Regimen::Desde201910, tipo);
    // A code of another sub-kind (the "07" of an unknown heading) is no code of these boxes.
    if (!fila || fila->subtipo != tipoEditado(1))
        return true;
    const std::optional<Sumas> s =
        sumaLineas(fila->precioVenta ? QStringLiteral("pre_ven") : QStringLiteral("mto_ctd_afecta"),
                   lineas(fila->subtipo, fila));
    if (!s)
        return false;
    escribeTasa(m, *fila, *s);
    return true;
}

bool Eliminar(DeclarationModel& m, int tipo, const QString& sCodPar, const QString& FecVig,
              const AvisosTotales& avisos) {
    qx::Database& db = *G().gBase;
    const QVariantList clave{tipo, sCodPar, FecVig};
    const std::optional<QSqlRecord> linea =
        db.first(QStringLiteral("SELECT tip_por FROM tmpapendices WHERE tip_apendice = ? AND "
                                "cod_partida = ? AND fec_vigencia = ?"),
                 clave);
    if (!db.ok()) {
        MuestraErrorSQL(db.lastError());
        return false;
    }
    const QString codigo = linea ? formatoCodigo(linea->value(0).toString()) : QString();
    // A failed delete has been shown; the totals still follow the table as it is.
    EjecutaSQL(QStringLiteral("DELETE FROM tmpapendices WHERE tip_apendice = ? AND "
                              "cod_partida = ? AND fec_vigencia = ?"),
               clave);
    return G().gPeriodo < periodo::k201910 ? SumaMontos(m, codigo, avisos)
                                           : SumaMontos_2019(m, codigo, avisos);
}

} // namespace qx937
