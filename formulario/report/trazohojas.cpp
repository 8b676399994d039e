/*
 * Draws the parts the declaration sheets share, from the tables of trazohojas.h: amount cells,
 * band frames, rows with their two box columns, blocks and whole debt sheets. ImprimeHojaDeuda
 * writes the header, then the frames, the title and the blocks. Each block writes its title,
 * headings, rows and final frames in that order. Both the box a cell shows and whether a row
 * prints depend on the period being before or from 201001.
 */
#include "trazohojas.h"

#include "boxvalue.h"
#include "periodos.h"

namespace qx937::trazo {

namespace {

constexpr int kAncho = 15;         // a positive amount, or empty
constexpr int kAnchoNegativo = 16; // one more for the closing parenthesis

bool desde201001(const ContextoReporte& ctx) {
    // Text comparison of yyyymm periods, as for the 201910 regime.
    return !(ctx.periodo < periodo::k201001);
}

} // namespace

QString celdaImporte(const QString& texto) {
    // A text that reads as a number is reformatted through the Decimal overload; one that does not
    // is printed as typed.
    const auto numero = numeroDeTexto(texto);
    if (!numero) {
        // Printed as it stands; its width still follows its leading sign and digits.
        const bool negativo = valeTexto(texto, false).isNegative();
        return AlineaDerecha(texto, negativo ? kAnchoNegativo : kAncho);
    }
    return celdaImporte(*numero);
}

QString celdaImporte(const qx::Decimal& valor) {
    return AlineaDerecha(textoMonto(valor), valor.isNegative() ? kAnchoNegativo : kAncho);
}

bool vige(const ContextoReporte& ctx, Vigencia vigencia) {
    switch (vigencia) {
    case Vigencia::Siempre:
        return true;
    case Vigencia::Antes201001:
        return !desde201001(ctx);
    case Vigencia::Desde201001:
        return desde201001(ctx);
    }
    return true;
}

void ImprimeTexto(ContextoReporte& ctx, int hoja, const Texto& t) {
    ctx.escritor.ImprimePos(t.x, t.y, QString::fromUtf8(t.texto), t.negrita, t.tamanio, hoja);
}

void ImprimeCuadro(ContextoReporte& ctx, int hoja, const Cuadro& c) {
    ctx.escritor.ImprimeCuadro(c.x1, c.y1, c.x2, c.y2, hoja);
}

void ImprimeMarcos(ContextoReporte& ctx, int hoja, const std::vector<Marcos>& marcos) {
    // For each band, every Tramo covering it draws one rectangle from the band's top to the next
    // band's top: band 2 spans y 3360 to 3630.
    for (const Marcos& m : marcos)
        for (int banda = m.primera; banda <= m.ultima; ++banda)
            for (const Tramo& t : m.tramos)
                if (t.cubre(banda))
                    ctx.escritor.ImprimeCuadro(t.x1, arribaDeBanda(banda), t.x2,
                                               arribaDeBanda(banda + 1), hoja);
}

void ImprimeCasilla(ContextoReporte& ctx, int hoja, const Columna& columna, int y, int casilla) {
    qxreport::Escritor& w = ctx.escritor;
    // The box number is padded to three digits: box 7 prints "007".
    w.ImprimePos(columna.xNumero, y, QStringLiteral("%1").arg(casilla, 3, 10, QLatin1Char('0')),
                 false, 8, hoja);
    w.ImprimePos(columna.xImporte, y, celdaImporte(ctx.casilla(casilla)), false, 8, hoja);
}

void ImprimeFila(ContextoReporte& ctx, int hoja, int xEtiqueta, const Fila& fila) {
    if (!vige(ctx, fila.vigencia))
        return;
    const bool nuevas = desde201001(ctx);
    ImprimeTexto(ctx, hoja, {xEtiqueta, fila.y, fila.etiqueta});
    // Two columns, matching kColumnas. When the box chosen for the period is 0, that column stays
    // blank and the row shows only its label and the other cell.
    for (int c = 0; c < 2; ++c) {
        const Caja& caja = fila.casillas[c];
        // Caja(220, 362) prints 220 before 201001 and 362 from it; Caja(n) prints n in both.
        const int casilla = nuevas ? caja.desde201001 : caja.antes201001;
        if (casilla != 0)
            ImprimeCasilla(ctx, hoja, kColumnas[c], fila.y, casilla);
    }
}

void ImprimeBloque(ContextoReporte& ctx, int hoja, int xEtiqueta, const Bloque& bloque) {
    ImprimeTexto(ctx, hoja, bloque.titulo);
    for (const Encabezado& e : bloque.encabezados) {
        for (const Texto& t : e.textos)
            ImprimeTexto(ctx, hoja, t);
        ImprimeCuadro(ctx, hoja, e.marco);
    }
    for (const Fila& f : bloque.filas)
        ImprimeFila(ctx, hoja, xEtiqueta, f);
    for (const Cuadro& c : bloque.marcosFinales)
        ImprimeCuadro(ctx, hoja, c);
}

void ImprimeHojaDeuda(ContextoReporte& ctx, int hoja, const std::vector<Marcos>& marcos,
                      const Texto* titulo, const std::vector<Bloque>& bloques) {
    // For a sheet other than 0 the header starts with the sheet break, so the frames and texts
    // below land on the new sheet.
    pCabeceraV(ctx, hoja);
    ImprimeMarcos(ctx, hoja, marcos);
    if (titulo)
        ImprimeTexto(ctx, hoja, *titulo);
    for (const Bloque& b : bloques)
        ImprimeBloque(ctx, hoja, kXEtiquetaDeuda, b);
}

} // namespace qx937::trazo
