#include "retotales.h"

#include "declarationmodel.h"
#include "periodos.h"
#include "programstate.h"
#include "sumaslineas.h"

namespace qx937 {

namespace {

bool desde2019() {
    return !(G().gPeriodo < periodo::k201910);
}

bool marcado(const EstadoFiltro& e, int slot) {
    return e.marcas.at(static_cast<std::size_t>(slot)) == 1;
}

QString dosDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

ConsultaSql deCodigos(std::initializer_list<const char*> codigos) {
    ConsultaSql c{QStringLiteral("tip_por IN (") +
                      QStringList(static_cast<qsizetype>(codigos.size()), QStringLiteral("?"))
                          .join(QLatin1Char(',')) +
                      QLatin1Char(')'),
                  {}};
    for (const char* codigo : codigos)
        c.binds.append(QString::fromLatin1(codigo));
    return c;
}

// The lines of one code, whatever their kind, into three boxes.
bool sumaConcepto(DeclarationModel& m, const char* codigo, int base, int tributo, int deuda) {
    const std::optional<Sumas> s = sumaLineas(QStringLiteral("mto_ctd_afecta"), deCodigos({codigo}));
    if (!s)
        return false;
    escribeSuma(m, base, s->suma1);
    escribeSuma(m, tributo, s->suma2);
    escribeSuma(m, deuda, s->suma2);
    return true;
}

// The beer tax of both codes into 219, formatted.
bool tributoCerveza(DeclarationModel& m) {
    const std::optional<Sumas> s = sumaLineas({}, deCodigos({"10", "08"}));
    if (!s)
        return false;
    escribeSuma(m, 219, s->suma2);
    return true;
}

// One beer code, whatever the kind, into its base and tax boxes.
bool parteCerveza(DeclarationModel& m, const char* codigo) {
    const CasillasTasa* fila = casillasDeTasa(Regimen::Antes201910, QString::fromLatin1(codigo));
    const std::optional<Sumas> s = sumaLineas(QStringLiteral("mto_ctd_afecta"), deCodigos({codigo}));
    if (!s)
        return false;
    escribeSuma(m, fila->base, s->suma1);
    escribeSuma(m, fila->tributo, s->suma2);
    return true;
}

} // namespace

bool ActualizaMontos(DeclarationModel& m, const QString& tipo) {
    if (desde2019())
        return true;
    int n = tipo.trimmed().toInt();
    // Concept 12 (retail price) has code 11 and concept 13 (pisco) code 12; concept 11
    // (horse racing) reads as code 11 too.
    if (n == 12)
        n = 11;
    else if (n == 13)
        n = 12;
    switch (n) {
    case 1:
        return sumaConcepto(m, "01", 200, 201, 2010);
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return ActualizaPorcentaje(m, dosDigitos(n), 2);
    case 8:
        // Both beer codes, so that the beer boxes never keep a stale total.
        if (!ActualizaPorcentaje(m, QStringLiteral("10"), 2) || !parteCerveza(m, "08") ||
            !tributoCerveza(m))
            return false;
        m.setText(213, m.Vacio(298) && m.Vacio(296) ? QString()
                                                    : (m.Vale(298) + m.Vale(296)).toString());
        return true;
    case 9:
        return ActualizaPorcentaje(m, QStringLiteral("09"), 3);
    case 11:
        return sumaConcepto(m, "11", 540, 541, 5410);
    case 12:
        return sumaConcepto(m, "12", 359, 350, 3500);
    default:
        return true;
    }
}

bool ActualizaPorcentaje(DeclarationModel& m, const QString& tipo, int modo) {
    static const QStringList kServidos = {QStringLiteral("02"), QStringLiteral("03"),
                                          QStringLiteral("04"), QStringLiteral("05"),
                                          QStringLiteral("06"), QStringLiteral("07"),
                                          QStringLiteral("09"), QStringLiteral("10")};
    if (!kServidos.contains(tipo))
        return true;
    if (tipo == u"10")
        return parteCerveza(m, "10") && tributoCerveza(m);
    const CasillasTasa* fila = casillasDeTasa(Regimen::Antes201910, tipo);
    ConsultaSql donde{QStringLiteral("tip_apendice = ? AND tip_por IN (?, ?)"),
                      {modo, QString::fromLatin1(fila->codigo),
                       QString::fromLatin1(*fila->otroCodigo ? fila->otroCodigo : fila->codigo)}};
    const std::optional<Sumas> s = sumaLineas(QStringLiteral("mto_ctd_afecta"), donde);
    if (!s)
        return false;
    escribeSuma(m, fila->base, s->suma1);
    escribeSuma(m, fila->tributo, s->suma2);
    escribeSuma(m, fila->deuda, s->suma2);
    return true;
}

QString listaDeConteo(const EstadoFiltro& e, int tipo) {
    QString lista;
    switch (tipo) {
    case 2:
        if (!e.rectifica)
            return e.semanal ? QStringLiteral("02 03 10") : G().gTipPorPorApendice.value(2).trimmed();
        // Tasa10 to OtrasTasas; a weekly declaration may amend only the first two.
        for (int slot = 1; slot <= (e.semanal ? 2 : 6); ++slot)
            if (marcado(e, slot))
                lista += dosDigitos(slot + 1) + QLatin1Char(' ');
        if (marcado(e, 7))
            lista = lista.trimmed() + QStringLiteral(" 10");
        if (marcado(e, 6))
            lista = lista.trimmed() + QStringLiteral(" 13");
        return lista.trimmed();
    case 3:
        if (!e.rectifica)
            lista = e.semanal ? QStringLiteral("08") : G().gTipPorPorApendice.value(3);
        else if (e.semanal)
            // A weekly declaration amends only the beer lines among the specific ones.
            lista = marcado(e, 7) ? QStringLiteral("08 ") : QString();
        else
            for (int slot : {7, 8})
                if (marcado(e, slot))
                    lista += dosDigitos(slot + 1) + QLatin1Char(' ');
        if (!e.rectifica || marcado(e, 12))
            lista += QStringLiteral("12");
        return lista.trimmed();
    case 4:
        return !e.rectifica || marcado(e, 11) ? QStringLiteral("11") : QString();
    default:
        return {};
    }
}

bool ActualizaReg(DeclarationModel& m, const EstadoFiltro& estado, const AvisosTotales& avisos) {
    if (desde2019())
        return true;
    auto cuenta = [&](int tipo, const std::optional<QString>& lista, int casilla) {
        const std::optional<int> n = cuentaLineas(condicionGrilla(tipo, lista));
        if (!n)
            return false;
        escribeConteo(m, casilla, *n);
        if (avisos.conteo)
            avisos.conteo(tipo);
        return true;
    };
    if (!cuenta(1, std::nullopt, 595))
        return false;
    for (auto [tipo, casilla] : {std::pair{2, 596}, {3, 597}, {4, 594}})
        if (!cuenta(tipo, listaDeConteo(estado, tipo), casilla))
            return false;
    m.setText(662, (m.Vale(595) + m.Vale(596) + m.Vale(597)).toString());
    return true;
}

} // namespace qx937
