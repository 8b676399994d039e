/*
 * Re-totals appendix concepts into declaration boxes and counts the lines in force for each kind,
 * working from one read of the working lines. Line filters select by rate code, with or without
 * kind. sumaLineas yields two sums: the first goes to a base box, and the second to the tax box
 * and, where there is one, the debt box. ActualizaMontos and ActualizaReg return true without
 * changing anything from period 201910 on. Like ActualizaPorcentaje, they return false only when
 * the lines cannot be read.
 */
#include "retotales.h"

#include "declarationmodel.h"
#include "periodos.h"
#include "programstate.h"
#include "sumaslineas.h"

#include <QStringList>

namespace qx937 {

namespace {

bool desde2019() {
    return !(G().gPeriodo < periodo::k201910);
}

QString dosDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The lines of some codes, whatever their kind.
FiltroLinea deCodigos(QStringList codigos) {
    // The filter matches on the rate code alone, so lines of every kind count.
    return [codigos = std::move(codigos)](const LineaApendice& l) {
        return codigos.contains(l.tip_por);
    };
}

// The lines of one code into a concept's three boxes.
void sumaConcepto(DeclarationModel& m, const QList<LineaApendice>& lineas, const char* codigo,
                  int base, int tributo, int deuda) {
    // The second sum goes into both the tax box and the debt box.
    const Sumas s = sumaLineas(lineas, deCodigos({QString::fromLatin1(codigo)}));
    escribeSuma(m, base, s.suma1);
    escribeSuma(m, tributo, s.suma2);
    escribeSuma(m, deuda, s.suma2);
}

// One beer code, whatever the kind, into its base and tax boxes; then the beer tax of both
// codes into 219.
void cerveza(DeclarationModel& m, const QList<LineaApendice>& lineas, const char* codigo) {
    const CasillasTasa* fila = casillasDeTasa(Regimen::Antes201910, QString::fromLatin1(codigo));
    const Sumas s = sumaLineas(lineas, deCodigos({QString::fromLatin1(codigo)}));
    escribeSuma(m, fila->base, s.suma1);
    escribeSuma(m, fila->tributo, s.suma2);
    // Box 219 always gets the tax total of both beer codes, so calling this once per code writes
    // the same value twice.
    escribeSuma(m, 219,
                sumaLineas(lineas, deCodigos({QStringLiteral("10"), QStringLiteral("08")})).suma2);
}

void porcentaje(DeclarationModel& m, const QList<LineaApendice>& lineas, const QString& tipo,
                int modo) {
    // Codes not on this list are ignored without any change. Code 10 goes to cerveza and does not
    // depend on `modo`.
    static const QStringList kServidos = {
        QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"),
        QStringLiteral("06"), QStringLiteral("07"), QStringLiteral("09"), QStringLiteral("10")};
    if (!kServidos.contains(tipo))
        return;
    if (tipo == u"10") {
        cerveza(m, lineas, "10");
        return;
    }
    // A code's box row may name a second code, and lines of either code are summed together as
    // long as they are of kind `modo`.
    const CasillasTasa* fila = casillasDeTasa(Regimen::Antes201910, tipo);
    QStringList codigos{QString::fromLatin1(fila->codigo)};
    if (*fila->otroCodigo)
        codigos.append(QString::fromLatin1(fila->otroCodigo));
    const Sumas s = sumaLineas(lineas, [&](const LineaApendice& l) {
        return l.tip_apendice == modo && codigos.contains(l.tip_por);
    });
    escribeSuma(m, fila->base, s.suma1);
    escribeSuma(m, fila->tributo, s.suma2);
    escribeSuma(m, fila->deuda, s.suma2);
}

} // namespace

bool ActualizaMontos(DeclarationModel& m, const QString& tipo) {
    if (desde2019())
        return true;
    // The text is trimmed and read as a number, so " 05" becomes 5 and goes to porcentaje as code
    // "05" of kind 2. Input "13" becomes 12 and is summed into 359, 350 and 3500. Input "10", 0,
    // or anything above 13 returns true without reading the table.
    int n = tipo.trimmed().toInt();
    // Concept 12 (retail price) has code 11 and concept 13 (pisco) code 12; concept 11
    // (horse racing) reads as code 11 too.
    if (n == 12)
        n = 11;
    else if (n == 13)
        n = 12;
    if (n < 1 || n > 12 || n == 10)
        return true;
    const std::optional<QList<LineaApendice>> lineas = lineasDeTrabajo();
    if (!lineas)
        return false;
    switch (n) {
    case 1:
        sumaConcepto(m, *lineas, "01", 200, 201, 2010);
        break;
    case 8:
        // Both beer codes, so that the beer boxes never keep a stale total.
        cerveza(m, *lineas, "10");
        cerveza(m, *lineas, "08");
        // Called only after both beer codes have been written.
        sumaDeCasillas(m, 213, 298, 296);
        break;
    case 9:
        porcentaje(m, *lineas, QStringLiteral("09"), 3);
        break;
    case 11:
        sumaConcepto(m, *lineas, "11", 540, 541, 5410);
        break;
    case 12:
        sumaConcepto(m, *lineas, "12", 359, 350, 3500);
        break;
    default: // 2 to 7
        porcentaje(m, *lineas, dosDigitos(n), 2);
        break;
    }
    return true;
}

bool ActualizaPorcentaje(DeclarationModel& m, const QString& tipo, int modo) {
    return conLineas(
        [&](const QList<LineaApendice>& lineas) { porcentaje(m, lineas, tipo, modo); });
}

// Slots are check-box positions. Kind 2 amending a non-weekly declaration, with slots 1 and 7
// ticked, builds "02 " and then "02 10". Kind 1 has no list, and any kind other than 2, 3 or 4
// gets an empty one.
QString listaDeConteo(const ConceptosGrabados& c, int tipo) {
    auto marcado = [&c](int slot) { return c.marcados.test(static_cast<std::size_t>(slot)); };
    QString lista;
    switch (tipo) {
    case 2:
        if (!c.rectifica)
            return c.conSemana ? QStringLiteral("02 03 10")
                               : G().gTipPorPorApendice.value(2).trimmed();
        // Tasa10 to OtrasTasas; a weekly declaration may amend only the first two.
        for (int slot = 1; slot <= (c.conSemana ? 2 : 6); ++slot)
            if (marcado(slot))
                lista += dosDigitos(slot + 1) + QLatin1Char(' ');
        if (marcado(7))
            lista = lista.trimmed() + QStringLiteral(" 10");
        if (marcado(6))
            lista = lista.trimmed() + QStringLiteral(" 13");
        return lista.trimmed();
    case 3:
        if (!c.rectifica)
            lista = c.conSemana ? QStringLiteral("08") : G().gTipPorPorApendice.value(3);
        else if (c.conSemana)
            // A weekly declaration amends only the beer lines among the specific ones.
            lista = marcado(7) ? QStringLiteral("08 ") : QString();
        else
            for (int slot : {7, 8})
                if (marcado(slot))
                    lista += dosDigitos(slot + 1) + QLatin1Char(' ');
        // "12" is added when the declaration does not amend, or when it amends with slot 12
        // ticked. With slots 7, 8 and 12 ticked on a non-weekly amendment the result is "08 09
        // 12".
        if (!c.rectifica || marcado(12))
            lista += QStringLiteral("12");
        return lista.trimmed();
    case 4:
        return !c.rectifica || marcado(11) ? QStringLiteral("11") : QString();
    default:
        return {};
    }
}

bool ActualizaReg(DeclarationModel& m, const ConceptosGrabados& conceptos,
                  const AvisosTotales& avisos) {
    if (desde2019())
        return true;
    const std::optional<QList<LineaApendice>> lineas = lineasDeTrabajo();
    if (!lineas)
        return false;
    // Each kind's count goes to its box. Kind 1 counts every line, and the other kinds count only
    // lines whose code is in their list. When a notifier is set, it is called after each kind's
    // count is written.
    for (auto [tipo, casilla] : {std::pair{1, 595}, {2, 596}, {3, 597}, {4, 594}}) {
        const QString lista = listaDeConteo(conceptos, tipo);
        escribeConteo(m, casilla, cuentaLineas(*lineas, [&](const LineaApendice& l) {
                          return l.tip_apendice == tipo &&
                                 (tipo == 1 || codigoEnLista(l.tip_por, lista));
                      }));
        if (avisos.conteo)
            avisos.conteo(tipo);
    }
    // Box 662 is the sum of 595, 596 and 597, which leaves out 594; it is read back from the
    // counts just written.
    m.setText(662, (m.Vale(595) + m.Vale(596) + m.Vale(597)).toString());
    return true;
}

} // namespace qx937
