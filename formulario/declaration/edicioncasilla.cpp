/*
 * Picks a box's editing class and rewrites its text for both sides of the focus: a plain whole
 * number while edited, a masked amount once shown. The class comes from the two box tables and the
 * deduction check. Compensation boxes also name the tax and carried-credit boxes that
 * sinCompensacion compares.
 */
#include "edicioncasilla.h"

#include "boxcatalog.h"
#include "boxvalue.h"
#include "declarationmodel.h"

#include <algorithm>

namespace qx937 {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
qx::Decimal entero(const qx::Decimal& v) {
    return v.rounded(0, qx::Rounding::HalfAwayFromZero);
}

} // namespace

ClaseEdicion claseEdicion(int casilla) {
    // Importe is tested first, so a box in that table is decided before the compensation and
    // deduction tests.
    if (std::find(CasillasImporte.begin(), CasillasImporte.end(), casilla) != CasillasImporte.end())
        return ClaseEdicion::Importe;
    if (compensacionDe(casilla))
        return ClaseEdicion::Compensacion;
    if (esCasillaDeduccion(casilla))
        return ClaseEdicion::Deduccion;
    return ClaseEdicion::General;
}

const Compensacion* compensacionDe(int casilla) {
    const auto it = std::find_if(CasillasCompensacion.begin(), CasillasCompensacion.end(),
                                 [casilla](const Compensacion& c) { return c.casilla == casilla; });
    return it == CasillasCompensacion.end() ? nullptr : &*it;
}

bool sinCompensacion(const DeclarationModel& modelo, int casilla) {
    const Compensacion* c = compensacionDe(casilla);
    if (!c)
        return false;
    const qx::Decimal tributo = modelo.Vale(c->tributo);
    // Example: a tax of 100 against a carried credit of 150 gives true; where tax and credit name
    // one box, only a negative tax does.
    return tributo.isNegative() || tributo < modelo.Vale(c->saldo);
}

QString textoDeEdicion(ClaseEdicion clase, QStringView texto) {
    switch (clase) {
    case ClaseEdicion::Importe:
        // A blank text is returned as typed, blanks included.
        if (vacioTexto(texto))
            return texto.toString();
        return valeTexto(texto, false).toString();
    case ClaseEdicion::Compensacion:
    case ClaseEdicion::Deduccion:
        if (const auto n = numeroDeTexto(texto))
            return entero(n->abs()).toString();
        return texto.toString();
    case ClaseEdicion::General:
        if (const auto n = numeroDeTexto(texto)) {
            const qx::Decimal v = entero(*n);
            return v.isZero() ? QString() : v.toString();
        }
        return texto.toString();
    }
    return texto.toString();
}

QString textoMostrado(ClaseEdicion clase, QStringView texto) {
    const QStringView t = texto.trimmed();
    // A blank text comes back exactly as it was.
    if (t.isEmpty())
        return texto.toString();
    switch (clase) {
    case ClaseEdicion::Importe:
        // a credit typed here shows without its sign
        return qx::formatMask(valeTexto(t, false).abs(), u"#,###,###,##0");
    case ClaseEdicion::Compensacion:
    case ClaseEdicion::Deduccion:
        // A plain zero stays 0 rather than showing as (0).
        if (t == u"0")
            return texto.toString();
        if (const auto n = numeroDeTexto(t))
            return qx::formatMask(entero(n->abs()), u"(#,###,###,##0)");
        return texto.toString();
    case ClaseEdicion::General:
        return qx::formatMask(valeTexto(t, false), kMascaraMonto);
    }
    return texto.toString();
}

QString textoDeshabilitada(QStringView texto) {
    if (const auto n = numeroDeTexto(texto))
        return textoMonto(entero(*n));
    return texto.toString();
}

} // namespace qx937
