/*
 * Maps the working appendix lines onto declaration boxes. Per-regime tables give each rate code
 * its base, tax and debt-section boxes, and filters built from a kind and a table row pick the
 * lines to sum. Each public entry reads the lines once through conLineas and runs one private
 * re-total on them. totaliza chooses between the path before 201910 (kind totals, counts, rate
 * boxes, then CalcularAlvalor) and the 201910 path (rate boxes of sub-kinds 2-10, then
 * CalcularAlvalor_2019). The kind or sub-kind being edited and the period come from G(), so they
 * must be set before any re-total; AvisosTotales callbacks, when set, report count and pisco-block
 * changes.
 */
#include "totales.h"

#include "appendixrepo.h"
#include "declarationmodel.h"
#include "grouptotals.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "sumaslineas.h"

namespace qx937 {

namespace {

// clang-format off
// Before 201910 the debt-section box is the tax box's on-screen copy.
constexpr CasillasTasa kTasasAntes[] = {
    {"02", "",   2, 203, 204, 2040, false},
    {"03", "",   2, 205, 206, 2060, false},
    {"04", "",   2, 280, 236, 2360, false},
    {"05", "",   2, 237, 239, 2390, false},
    {"06", "",   2, 282, 214, 2140, false},
    {"07", "13", 2, 283, 211, 2110, false},
    {"08", "",   3, 298, 299, 0,    false},
    {"09", "",   3, 209, 220, 2200, false},
    {"10", "",   2, 296, 297, 0,    false},
    {"11", "",   4, 540, 541, 5410, false},
    {"12", "",   3, 359, 350, 3500, false},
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
// Indexed by kind 1-4, with index 0 only filling the gap so that kConteoDeTipo[tipo] needs no
// offset; conteoDeTipo is only reached with a kind from 1 to 4.
constexpr int kConteoDeTipo[] = {0, 595, 596, 597, 594};
constexpr int kConteoPrecioVenta = 663;
constexpr int kConteoTotal = 662;

int tipoEditado(int i) {
    // Index 0 is the kind being edited and index 1 the sub-kind from 201910; the filters and row
    // checks below compare line kinds against these.
    return G().gTipoApendice.value(i).toInt();
}

bool desde2019() {
    // 201910 itself falls in the new regime, because only an earlier period makes the comparison
    // true.
    return !(G().gPeriodo < periodo::k201910);
}

// The lines of kind `tipo`, of every code or of the row's codes.
FiltroLinea deTipo(int tipo, const CasillasTasa* fila = nullptr) {
    // With no row, every line of the kind matches. With a row, tip_por must also equal the row's
    // code or its non-empty second code: row {"07", "13"} accepts "07" and "13". The row pointer
    // captured here points into the static tables, so it outlives the filter.
    return [tipo, fila](const LineaApendice& l) {
        return l.tip_apendice == tipo &&
               (!fila || l.tip_por == QLatin1String(fila->codigo) ||
                (*fila->otroCodigo && l.tip_por == QLatin1String(fila->otroCodigo)));
    };
}

void escribeTasa(DeclarationModel& m, const CasillasTasa& fila, const Sumas& s) {
    escribeSuma(m, fila.base, s.suma1);
    escribeSuma(m, fila.tributo, s.suma2);
    // Rows with deuda 0 have no debt-section copy; code "08" before 201910 writes only 298 and
    // 299.
    if (fila.deuda)
        escribeSuma(m, fila.deuda, s.suma2);
}

// The Apéndice III totals of kind (or sub-kind) 1.
void apendice3(DeclarationModel& m, const QList<LineaApendice>& lineas) {
    // Every code of kind 1 is summed together: the base goes to 200, and the tax goes to both 201
    // and its copy 2010.
    const Sumas s = sumaLineas(lineas, deTipo(1));
    escribeSuma(m, kBaseApendice3, s.suma1);
    escribeSuma(m, kTributoApendice3, s.suma2);
    escribeSuma(m, kCopiaApendice3, s.suma2);
}

void conteoDeTipo(DeclarationModel& m, const QList<LineaApendice>& lineas, int tipo,
                  const AvisosTotales& avisos) {
    // The count box is written before the callback runs, so a label that reads the box sees the
    // new count.
    escribeConteo(m, kConteoDeTipo[tipo], cuentaLineas(lineas, deTipo(tipo)));
    if (avisos.conteo)
        avisos.conteo(tipo);
}

void porcentaje(DeclarationModel& m, const QList<LineaApendice>& lineas, const QString& tipo,
                const AvisosTotales& avisos) {
    const CasillasTasa* fila = casillasDeTasa(Regimen::Antes201910, tipo);
    // A code of another kind (the "07" of an unknown heading) is no code of these boxes.
    if (!fila || fila->tipo != tipoEditado(0))
        return;
    const Sumas s = sumaLineas(lineas, deTipo(fila->tipo, fila));
    escribeTasa(m, *fila, s);
    const QLatin1String codigo(fila->codigo);
    // Codes "08" and "10" feed shared beer totals: 213 becomes 298 + 296 and 219 becomes 299 +
    // 297, each left empty only when both of its boxes are empty.
    if (codigo == u"08" || codigo == u"10") {
        sumaDeCasillas(m, 213, 298, 296);
        sumaDeCasillas(m, 219, 299, 297);
    } else if (codigo == u"12") {
        // Box 360 is cleared when both pisco boxes are empty. The page is told to show the pisco
        // pair when there are pisco values or the period is 201001 or later, so the cigar pair
        // appears only before 201001 with no pisco values.
        const bool sinPisco = m.Vacio(350) && m.Vacio(359);
        if (sinPisco)
            m.setText(360, QString());
        if (avisos.bloquePisco)
            avisos.bloquePisco(!sinPisco || !(G().gPeriodo < periodo::k201001));
    } else if (codigo == u"09" && !(G().gPeriodo < periodo::k201001)) {
        // The cigar column from 201001 has boxes of its own.
        escribeSuma(m, 361, s.suma1);
        escribeSuma(m, 362, s.suma2);
        escribeSuma(m, 3620, s.suma2);
    }
}

void porcentaje2019(DeclarationModel& m, const QList<LineaApendice>& lineas, const QString& tipo) {
    const CasillasTasa* fila = casillasDeTasa(Regimen::Desde201910, tipo);
    if (!fila || fila->tipo != tipoEditado(1))
        return;
    escribeTasa(
        m, *fila,
        sumaLineas(lineas, deTipo(fila->tipo, fila),
                   fila->precioVenta ? &LineaApendice::pre_ven : &LineaApendice::mto_ctd_afecta));
}

void sumaMontos(DeclarationModel& m, const QList<LineaApendice>& lineas, const QString& tipo,
                const AvisosTotales& avisos) {
    // Kind 1 also gets the Apéndice III boxes; kinds 1-4 get their count box, and kind 4 copies it
    // into 663. Any other kind writes no kind count, yet box 662 still counts every line read.
    const int clase = tipoEditado(0);
    if (clase == 1)
        apendice3(m, lineas);
    if (clase >= 1 && clase <= 4) {
        conteoDeTipo(m, lineas, clase, avisos);
        if (clase == 4)
            m.setText(kConteoPrecioVenta, m.text(kConteoDeTipo[4]));
    }
    // The code is padded first, so that "7" finds the table's "07".
    porcentaje(m, lineas, formatoCodigo(tipo), avisos);
    escribeConteo(m, kConteoTotal, static_cast<int>(lineas.size()));
}

void sumaMontos2019(DeclarationModel& m, const QList<LineaApendice>& lineas, const QString& tipo,
                    const AvisosTotales& avisos) {
    const int subtipo = tipoEditado(1);
    // Sub-kind 1 counts its lines in the kind-1 count box. A sub-kind outside 1-10 writes nothing
    // here.
    if (subtipo == 1) {
        apendice3(m, lineas);
        conteoDeTipo(m, lineas, 1, avisos);
    } else if (subtipo >= 2 && subtipo <= 10) {
        porcentaje2019(m, lineas, formatoCodigo(tipo));
    }
}

// What a line dialog runs once its line is written: frmApendice_2019 (the sub-kinds 2-10 from
// 201910) its sub-kind's totals and the groups; frmApendice, in every period, its kind's totals
// and the ad-valorem totals.
void totaliza(DeclarationModel& m, const QList<LineaApendice>& lineas, const QString& tipo,
              const AvisosTotales& avisos) {
    const int subtipo = tipoEditado(1);
    // Before 201910, or for sub-kind 1 in any period, the older path runs, matching the line
    // dialogs described in the header.
    if (desde2019() && subtipo >= 2 && subtipo <= 10) {
        sumaMontos2019(m, lineas, tipo, avisos);
        CalcularAlvalor_2019(m);
        return;
    }
    sumaMontos(m, lineas, tipo, avisos);
    CalcularAlvalor(m);
}

} // namespace

std::span<const CasillasTasa> tablaTasas(Regimen regimen) {
    if (regimen == Regimen::Antes201910)
        return kTasasAntes;
    return kTasas2019;
}

const CasillasTasa* casillasDeTasa(Regimen regimen, QStringView codigo) {
    for (const CasillasTasa& f : tablaTasas(regimen))
        if (codigo == QLatin1String(f.codigo) ||
            (*f.otroCodigo && codigo == QLatin1String(f.otroCodigo)))
            return &f;
    return nullptr;
}

QString formatoCodigo(QStringView codigo) {
    bool numero = false;
    // Surrounding blanks are trimmed, so " 7 " gives "07"; the width is a minimum, so "123" stays
    // "123". Negative or non-numeric text is returned untouched, without trimming.
    const int n = codigo.trimmed().toInt(&numero);
    if (!numero || n < 0)
        return codigo.toString();
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool SumaMontos(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    return conLineas(
        [&](const QList<LineaApendice>& lineas) { sumaMontos(m, lineas, tipo, avisos); });
}

bool SumaMontos_2019(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    return conLineas(
        [&](const QList<LineaApendice>& lineas) { sumaMontos2019(m, lineas, tipo, avisos); });
}

bool TotalPorcentaje(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    return conLineas(
        [&](const QList<LineaApendice>& lineas) { porcentaje(m, lineas, tipo, avisos); });
}

bool TotalPorcentaje_2019(DeclarationModel& m, const QString& tipo) {
    return conLineas([&](const QList<LineaApendice>& lineas) { porcentaje2019(m, lineas, tipo); });
}

bool TotalizaApendice(DeclarationModel& m, const QString& tipo, const AvisosTotales& avisos) {
    return conLineas(
        [&](const QList<LineaApendice>& lineas) { totaliza(m, lineas, tipo, avisos); });
}

bool Eliminar(DeclarationModel& m, const ClaveLinea& linea, const AvisosTotales& avisos) {
    qx::Database& db = *G().gBase;
    RepositorioApendices repo(db);
    std::optional<LineaApendice> borrada;
    // The line is read before it is deleted, so that its code is still known. false means the read
    // failed; a line that is not there leaves borrada empty.
    if (!repo.lineaTrabajo(linea, borrada)) {
        MuestraErrorSQL(db.lastError());
        return false;
    }
    // A failed delete has been shown; the totals still follow the table as it stands.
    if (!repo.borraTrabajo({linea}))
        MuestraErrorSQL(db.lastError());
    // For a missing line the code is empty: formatoCodigo returns it unchanged and casillasDeTasa
    // finds no row, so only the kind totals and counts are rewritten.
    const QString tipo = borrada ? borrada->tip_por : QString();
    // The public entries read the table again after the delete, so the totals reflect whatever the
    // delete left.
    return desde2019() ? SumaMontos_2019(m, tipo, avisos) : SumaMontos(m, tipo, avisos);
}

} // namespace qx937
