#pragma once

#include "decimal.h"
#include "reporte.h"

#include <QString>
#include <climits>
#include <vector>

// What the four declaration sheets share: the page grid of row bands, the two box columns,
// the amount cell, and the few procedures that draw frames, rows and blocks from a sheet's
// tables. Coordinates are twips of the portrait page.
namespace qx937::trazo {

// Row bands: band i runs from y 2820 + 270 i down to the next band's top (i may be negative).
inline constexpr int kAltoBanda = 270;
constexpr int arribaDeBanda(int banda) {
    return 2820 + kAltoBanda * banda;
}

// Labels, headings and amounts are regular size 8; titles bold size 9.
struct Texto {
    int x;
    int y;
    const char* texto; // UTF-8, blanks kept
    bool negrita = false;
    int tamanio = 8;
};
constexpr Texto titulo(int x, int y, const char* texto) {
    return {x, y, texto, true, 9};
}
struct Cuadro {
    int x1, y1, x2, y2;
};

// One rectangle of every band of a range, from the band's top to its bottom; `solo` limits it
// to the bands desde-hasta of the range, `salvo` to the others.
struct Tramo {
    int x1, x2;
    int desde = INT_MIN;
    int hasta = INT_MAX;
    bool excepto = false;
    bool cubre(int banda) const { return (banda >= desde && banda <= hasta) != excepto; }
};
constexpr Tramo solo(Tramo t, int desde, int hasta) {
    return {t.x1, t.x2, desde, hasta, false};
}
constexpr Tramo salvo(Tramo t, int desde, int hasta) {
    return {t.x1, t.x2, desde, hasta, true};
}
// Bands primera to ultima, each with its rectangles in the order listed.
struct Marcos {
    int primera;
    int ultima;
    std::vector<Tramo> tramos;
};

// The two box columns of every sheet: box number (frame 6550-6950, 8775-9175) and amount.
struct Columna {
    int xNumero;
    int xImporte;
};
inline constexpr Columna kColumnas[2] = {{6600, 7050}, {8825, 9275}};
// Row labels of sheets 2-4 (sheet 1 has its own at x 250).
inline constexpr int kXEtiquetaDeuda = 550;

// A cell's box; the cigar cells print the cigarette boxes from 201001 (a pair "220 / 362").
struct Caja {
    int antes201001 = 0; // 0: no cell in this column
    int desde201001 = 0;
    constexpr Caja() = default;
    constexpr Caja(int numero)
        : antes201001(numero)
        , desde201001(numero) {}
    constexpr Caja(int antes, int desde)
        : antes201001(antes)
        , desde201001(desde) {}
};

// The rows a regime prints only before or only from 201001.
enum class Vigencia { Siempre, Antes201001, Desde201001 };
bool vige(const ContextoReporte& ctx, Vigencia vigencia);

// A row: its label and, per column, the box printed there.
struct Fila {
    int y;
    const char* etiqueta;
    Caja casillas[2];
    Vigencia vigencia = Vigencia::Siempre;
};

// A column heading: its text or texts, then its frame.
struct Encabezado {
    std::vector<Texto> textos;
    Cuadro marco;
};

// A block: its title, its column headings, its rows, and frames written after the rows.
struct Bloque {
    Texto titulo;
    std::vector<Encabezado> encabezados;
    std::vector<Fila> filas;
    std::vector<Cuadro> marcosFinales;
};

// The printed amount: the text formatted "###,###,###,##0;(###,###,###,##0)" (empty stays
// empty, a text that is no number unchanged), blanks in front to 15 characters, or 16 when it
// reads below zero, so the last digits of both stand in one column. Longer texts come whole.
QString celdaImporte(const QString& texto);
// A computed amount, the same way.
QString celdaImporte(const qx::Decimal& valor);

void ImprimeTexto(ContextoReporte& ctx, int hoja, const Texto& t);
void ImprimeCuadro(ContextoReporte& ctx, int hoja, const Cuadro& c);
void ImprimeMarcos(ContextoReporte& ctx, int hoja, const std::vector<Marcos>& marcos);

// The box number (three digits) at the column's number x and the box's amount cell.
void ImprimeCasilla(ContextoReporte& ctx, int hoja, const Columna& columna, int y, int casilla);

// A row: the label at xEtiqueta, then for each column with a box its number and amount.
// Rows of the other side of 201001 are skipped.
void ImprimeFila(ContextoReporte& ctx, int hoja, int xEtiqueta, const Fila& fila);

// A block: title; per column its heading texts, then its frame; rows; final frames.
void ImprimeBloque(ContextoReporte& ctx, int hoja, int xEtiqueta, const Bloque& bloque);

// Sheets 2-4: the header, the row frames, the sheet's title (nullptr: none), then the blocks.
void ImprimeHojaDeuda(ContextoReporte& ctx, int hoja, const std::vector<Marcos>& marcos,
                      const Texto* titulo, const std::vector<Bloque>& bloques);

} // namespace qx937::trazo
