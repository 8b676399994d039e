/*
 * Runs one declaration report. Header fields come from program state into the context, sheet
 * headers are drawn from constant element tables, and the regime's sheets or listing are written
 * into a registered file. Each header joins the shared title block with a portrait or landscape
 * table, and drops elements that belong only to periods before 201910 or only to sent
 * declarations. ImprimeReporte prepares the writer, dispatches through ReporteDeclaracion, and on
 * any exception removes the partial file and shows the failure.
 */
#include "reporte.h"

#include "avisos.h"
#include "formutils.h"
#include "periodos.h"
#include "programstate.h"
#include "spool.h"

#include <span>
#include <vector>

namespace qx937 {

QString ContextoReporte::casilla(int numero) const {
    const auto it = casillas.find(numero);
    // Uses find rather than operator[], so reading a missing box leaves the const map unchanged.
    return it == casillas.end() ? QString() : it->second;
}

bool ContextoReporte::desde201910() const {
    // Compared as text, which orders correctly because periods are six-digit yyyymm: "201909"
    // counts as before, "201910" and later as from.
    return !(periodo < periodo::k201910);
}

void cargaDelPrograma(ContextoReporte& ctx) {
    const ProgramState& g = G();
    ctx.carpeta = g.gRutaRpt;
    ctx.numRuc = g.gNumRuc;
    ctx.razonSocial = g.gRazonSocial;
    ctx.periodo = g.gPeriodo;
    ctx.semana = g.gSemana;
    ctx.formulario = g.gFormulario;
    ctx.correl = g.gCorrel;
    ctx.nroControl = g.gNroControl;
    ctx.nroOrden = g.gNroOrden;
    ctx.enviadas = g.gMenuEnviadas;
}

QString AlineaDerecha(const QString& sTexto, int ancho) {
    // Caps the padding: AlineaDerecha("7", 100) gives 80 blanks and "7", 81 characters, short of
    // the width asked.
    constexpr int kMaxBlancos = 80;
    if (sTexto.size() >= ancho)
        return sTexto;
    return QString(std::min<qsizetype>(ancho - sTexto.size(), kMaxBlancos), QLatin1Char(' ')) +
           sTexto;
}

namespace {

// The header blocks, item by item in the order they are written.
enum class Campo {
    Literal,
    Ruc,
    Periodo, // MM/YYYY
    SemanaV, // " -" monthly, else the week's last two digits
    SemanaH, // "-" monthly, else the week's last digit
    Razon,
    CopiaDeCuatro, // "Contribuyente (n/4)"
    CopiaDeTotal,  // "(n/total)"
    Control,
    Orden,
};
// Siempre elements always draw; Antes201910 ones only for periods before 201910 (the week box);
// Enviada ones only when the order number is not blank.
enum class Cuando { Siempre, Antes201910, Enviada };

// One header item: when cuadro is set, a box from (x, y) to (x2, y2); otherwise text at (x, y),
// literal or taken from the context by campo.
struct Elemento {
    bool cuadro;
    int x, y, x2, y2;
    Campo campo;
    const char* texto;
    bool negrita;
    int tamanio;
    Cuando cuando;
};

constexpr Elemento texto(int x, int y, const char* t, bool negrita, int tamanio,
                         Cuando cuando = Cuando::Siempre) {
    return {false, x, y, 0, 0, Campo::Literal, t, negrita, tamanio, cuando};
}
constexpr Elemento campo(int x, int y, Campo c, bool negrita, Cuando cuando = Cuando::Siempre) {
    // Fields always print at size 8; texto stays empty because textoDe reads the value from the
    // context.
    return {false, x, y, 0, 0, c, "", negrita, 8, cuando};
}
constexpr Elemento cuadro(int x1, int y1, int x2, int y2, Cuando cuando = Cuando::Siempre) {
    return {true, x1, y1, x2, y2, Campo::Literal, "", false, 0, cuando};
}

constexpr bool B = true;  // bold
constexpr bool R = false; // regular
constexpr Cuando kAntes = Cuando::Antes201910;
constexpr Cuando kEnviada = Cuando::Enviada;

// The title block, the same on both pages.
constexpr Elemento kTitulo[] = {
    texto(300, 350, "VELUN", B, 16), texto(300, 750, "DECLARACION", R, 8),
    texto(550, 1100, "PAGO", R, 8),  texto(550, 1330, "937", B, 12),
    cuadro(150, 300, 1700, 1640),
};

// Portrait header, reaching x 11000; the copy label shows "(n/4)".
constexpr Elemento kCabeceraV[] = {
    texto(3750, 400, "IMPUESTO DRAVELO ", B, 9),
    cuadro(1700, 300, 8500, 1100),
    texto(1750, 1170, "RUC", R, 8),
    campo(3150, 1170, Campo::Ruc, B),
    cuadro(5200, 1100, 6050, 1370),
    cuadro(6050, 1100, 7150, 1370),
    cuadro(7150, 1100, 8000, 1370),
    cuadro(8000, 1100, 8500, 1370),
    texto(5250, 1170, "PERIODO ", R, 8),
    campo(6100, 1170, Campo::Periodo, B),
    texto(7200, 1170, "SEMANA  ", R, 8, kAntes),
    campo(8050, 1170, Campo::SemanaV, B, kAntes),
    cuadro(1700, 1100, 3100, 1370),
    texto(1750, 1450, "RAZON SOCIAL", R, 8),
    campo(3150, 1450, Campo::Razon, B),
    cuadro(1700, 1370, 3100, 1640),
    cuadro(3100, 1370, 8500, 1640),
    texto(9000, 400, "Copia para el", R, 8),
    campo(9000, 700, Campo::CopiaDeCuatro, R),
    cuadro(8500, 300, 11000, 1100),
    cuadro(8500, 1100, 11000, 1640),
    cuadro(150, 1640, 2650, 1910, kEnviada),
    texto(300, 1720, "NRO. CONTROL: ", R, 8, kEnviada),
    campo(1800, 1720, Campo::Control, B, kEnviada),
    cuadro(8500, 1640, 11000, 1910, kEnviada),
    texto(8700, 1720, "NRO. ORDEN: ", R, 8, kEnviada),
    campo(10000, 1720, Campo::Orden, B, kEnviada),
};

// Landscape header, reaching x 15000; the copy label takes two lines and then "(n/total)".
constexpr Elemento kCabeceraH[] = {
    texto(5750, 400, "IMPUESTO DRAVELO ", B, 9),
    cuadro(1700, 300, 13500, 1100),
    texto(1750, 1170, "RUC", R, 8),
    campo(3150, 1170, Campo::Ruc, B),
    cuadro(10200, 1100, 11050, 1370),
    cuadro(11050, 1100, 12150, 1370),
    cuadro(12150, 1100, 13000, 1370),
    cuadro(13000, 1100, 13500, 1370),
    texto(10250, 1170, "PERIODO ", R, 8),
    campo(11100, 1170, Campo::Periodo, B),
    texto(12300, 1170, "SEMANA", R, 8, kAntes),
    campo(13150, 1170, Campo::SemanaH, B, kAntes),
    cuadro(1700, 1100, 3100, 1370),
    texto(1750, 1450, "RAZON SOCIAL", R, 8),
    campo(3150, 1450, Campo::Razon, B),
    cuadro(1700, 1370, 3100, 1640),
    cuadro(3100, 1370, 13500, 1640),
    texto(13700, 400, "Copia para el", R, 8),
    texto(13700, 700, "Contribuyente", R, 8),
    campo(13900, 930, Campo::CopiaDeTotal, R),
    cuadro(13500, 300, 15000, 1100),
    cuadro(13500, 1100, 15000, 1640),
    cuadro(150, 1640, 2650, 1910, kEnviada),
    texto(300, 1720, "NRO. CONTROL: ", R, 8, kEnviada),
    campo(1800, 1720, Campo::Control, B, kEnviada),
    cuadro(12500, 1640, 15000, 1910, kEnviada),
    texto(12700, 1720, "NRO. ORDEN: ", R, 8, kEnviada),
    campo(14000, 1720, Campo::Orden, B, kEnviada),
};

QString textoDe(const ContextoReporte& ctx, const Elemento& e, int iHoja,
                const QString& totalHojas) {
    const QString semana = QString::number(ctx.semana);
    switch (e.campo) {
    case Campo::Literal:
        return QString::fromUtf8(e.texto);
    case Campo::Ruc:
        return ctx.numRuc;
    case Campo::Periodo:
        // yyyymm becomes MM/YYYY: "201910" prints "10/2019".
        return ctx.periodo.right(2) + QLatin1Char('/') + ctx.periodo.left(4);
    case Campo::SemanaV:
        // Week 12 prints "12"; week 5 prints "5", since right(2) of a one-digit text is the whole
        // text. For monthly (0) the blank keeps the dash in place.
        return ctx.semana == 0 ? QStringLiteral(" -") : semana.right(2);
    case Campo::SemanaH:
        // The landscape box has room for one digit: week 12 prints "2".
        return ctx.semana == 0 ? QStringLiteral("-") : semana.right(1);
    case Campo::Razon:
        return ctx.razonSocial;
    case Campo::CopiaDeCuatro:
        // iHoja counts from 0: sheet 0 prints "(1/4)".
        return QStringLiteral("Contribuyente (%1/4)").arg(iHoja + 1);
    case Campo::CopiaDeTotal:
        return QStringLiteral("(%1/%2)").arg(QString::number(iHoja + 1), totalHojas);
    case Campo::Control:
        return AlineaDerecha(ctx.nroControl, 8);
    case Campo::Orden:
        return AlineaDerecha(ctx.nroOrden, 8);
    }
    return QString();
}

void escribeCabecera(ContextoReporte& ctx, std::span<const Elemento> elementos, int iHoja,
                     const QString& totalHojas) {
    qxreport::Escritor& w = ctx.escritor;
    // The first sheet needs no break before its header; each later sheet gets one.
    if (iHoja != 0)
        w.pNuevaHoja();
    const bool antes = !ctx.desde201910();
    // A declaration counts as sent when its order number is not blank.
    const bool enviada = !ctx.nroOrden.trimmed().isEmpty();
    // The title block goes first, copied into one list with the page's table so that a single loop
    // filters and draws both.
    std::vector<Elemento> todos(std::begin(kTitulo), std::end(kTitulo));
    todos.insert(todos.end(), elementos.begin(), elementos.end());
    for (const Elemento& e : todos) {
        if ((e.cuando == Cuando::Antes201910 && !antes) ||
            (e.cuando == Cuando::Enviada && !enviada))
            continue;
        if (e.cuadro)
            w.ImprimeCuadro(e.x, e.y, e.x2, e.y2, iHoja);
        else
            w.ImprimePos(e.x, e.y, textoDe(ctx, e, iHoja, totalHojas), e.negrita, e.tamanio, iHoja);
    }
}

void ReporteDeclaracion(ContextoReporte& ctx, const TablaHojas& tabla) {
    const ProcedimientosRegimen& regimen =
        ctx.desde201910() ? tabla.desde201910 : tabla.antes201910;
    // Declaracion runs each non-empty sheet procedure in order. Otherwise the listing runs from
    // sheet 0. An empty std::function is skipped in both cases.
    if (ctx.opcion == OpcionImpresion::Declaracion) {
        for (const HojaReporte& hoja : regimen.hojas)
            if (hoja)
                hoja(ctx);
    } else if (regimen.listado) {
        regimen.listado(ctx, 0);
    }
}

} // namespace

void pCabeceraV(ContextoReporte& ctx, int iHoja) {
    escribeCabecera(ctx, kCabeceraV, iHoja, QString());
}

void pCabeceraH(ContextoReporte& ctx, int iHoja, const QString& totalHojas) {
    escribeCabecera(ctx, kCabeceraH, iHoja, totalHojas);
}

bool ImprimeReporte(ContextoReporte& ctx, const TablaHojas& tabla) {
    // Held until return, so it also spans the failure notice.
    Reloj reloj;
    qxreport::Escritor& w = ctx.escritor;
    qxreport::Fallo fallo;
    try {
        // The name is checked before the writer is touched; a bad name throws straight into the
        // catch.
        const QString ruta = qxreport::exigeRutaDeReporte(ctx.carpeta, ctx.archivo);
        w.lineasHoja = qxreport::lineasPorHoja(qxreport::kAnchoReporte);
        w.tope = qxreport::kTopeListados;
        w.reinicia();
        // Clears the line buffer so no leftover text opens the first line.
        ctx.linea.clear();
        w.abre(ruta);
        ReporteDeclaracion(ctx, tabla);
        w.cierra();
        return true;
    } catch (...) {
        // Catches any exception, not only ErrorReporte. Only the failure is kept here; the writer
        // is handled after the handler ends.
        fallo = qxreport::falloEnCurso();
    }
    // A half-written report is never shown or printed; its spool row keeps its number.
    w.retira();
    qxreport::AvisaFallo(fallo.numero, fallo.descripcion);
    return false;
}

} // namespace qx937
