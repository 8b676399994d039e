#pragma once

// The declarations whose four sheets the golden files hold, for the tests that write the
// sheets and for those that print them.

#include "archivos.h"
#include "reporte.h"

#include <QLatin1String>
#include <QRegularExpression>
#include <map>

namespace qxtest {

// A declaration to print: every box holds its number twice (box 204: "204204", printed
// "204,204"), so each amount on a sheet names its box; each case then changes a few boxes.
struct Declaracion {
    const char* nombre;
    const char* periodo;
    bool enviada;
    std::map<int, QString> cambios; // "" empties a box
    const char* rectifica = "0";
    const char* nroCheque = "";
    const char* bcoLibrad = "";
};

inline constexpr char kRucDeclaracion[] = "20100000001";
inline constexpr char16_t kNombreContribuyente[] = u"DESTILERÍA EL ÑANDÚ S.A.";
inline constexpr char kCorrelEnviada[] = "002";
inline constexpr char kControlEnviada[] = "98765";
inline constexpr int kOrdenEnviada = 123456;

// The boxes of a declaration by number, as stored.
inline std::map<int, QString> casillasDe(const Declaracion& d) {
    std::map<int, QString> c;
    for (int n = 1; n <= 999; ++n)
        if (n <= 800 || n >= 861)
            c[n] = QString::number(n * 1001);
    for (const auto& [n, v] : d.cambios) {
        if (v.isEmpty())
            c.erase(n);
        else
            c[n] = v;
    }
    return c;
}

inline void carga(qx937::ContextoReporte& ctx, const Declaracion& d) {
    ctx.numRuc = QString::fromLatin1(kRucDeclaracion);
    ctx.razonSocial = QString::fromUtf16(kNombreContribuyente);
    ctx.periodo = QString::fromLatin1(d.periodo);
    ctx.semana = 0;
    ctx.formulario = QStringLiteral("0937");
    ctx.enviadas = d.enviada;
    if (d.enviada) {
        ctx.correl = QString::fromLatin1(kCorrelEnviada);
        ctx.nroControl = QString::fromLatin1(kControlEnviada);
        ctx.nroOrden = QString::number(kOrdenEnviada);
    }
    ctx.casillas = casillasDe(d);
    ctx.rectifica = QString::fromLatin1(d.rectifica);
    ctx.nroCheque = QString::fromLatin1(d.nroCheque);
    ctx.bcoLibrad = QString::fromLatin1(d.bcoLibrad);
}

inline const Declaracion kDeclaraciones[] = {
    // Before 201001: cigarettes from 209/220. The beer taxes 297 and 299 are printed but only
    // 219 (empty here) counts in the total; 211 is no number; 204 is negative; 541 is long.
    {"hojas_200912.txt",
     "200912",
     false,
     {{204, "-100"},
      {206, ""},
      {201, "0"},
      {219, ""},
      {211, "abc"},
      {541, "1234567890123"},
      {302, "-5000000"},
      {599, "E"}},
     "1"},
    // From 201001: the Literal B cigars 361/362 (a large negative tax makes the total
    // negative), and box 865 "1" takes the second Apéndice III frames on sheet 2.
    {"hojas_201001.txt",
     "201001",
     false,
     {{362, "-999999999999"}, {865, "1"}, {220, "-7"}, {501, ""}, {599, "C"}},
     "0",
     "00012345",
     "002"},
    {"hojas_201910.txt",
     "201910",
     false,
     {{635, "-2500"}, {693, ""}, {705, "0"}, {420, "-1"}, {599, "XX"}},
     ""},
    // A sent copy: the header's control and order line, no title on sheets 3 and 4.
    {"hojas_201910_enviada.txt", "202001", true, {{599, "E"}, {598, "0"}}, "1"},
};

// The header records of sheet `hoja` as this declaration's header writes them, through a
// scratch file at `ruta`.
inline QStringList cabecera(const Declaracion& d, int hoja, const QString& ruta) {
    qx937::ContextoReporte ctx;
    carga(ctx, d);
    QFile::remove(ruta); // a scratch file, new for every header
    ctx.escritor.abre(ruta);
    qx937::pCabeceraV(ctx, hoja);
    ctx.escritor.cierra();
    return lineasDe(ruta);
}

// A golden file of the sheets with each "(cabecera n/4)" line put back as the header's
// records: the whole report the declaration prints.
inline QStringList conCabeceras(const QStringList& golden, const Declaracion& d,
                                const QString& ruta) {
    static const QRegularExpression marca(QStringLiteral("^\\(cabecera (\\d)/4\\)$"));
    QStringList out;
    for (const QString& l : golden) {
        const auto m = marca.match(l);
        if (m.hasMatch())
            out << cabecera(d, m.captured(1).toInt() - 1, ruta);
        else
            out << l;
    }
    return out;
}

} // namespace qxtest
