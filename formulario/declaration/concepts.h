#pragma once

#include <QStringView>
#include <array>
#include <span>

// The declaration's concepts: the groups of taxed goods or activities, each with its boxes,
// its appendix page and its column in the debt section. The one definition that the box
// rules, the appendix staging, the storage and the printed sheets read.
namespace qx937 {

// Periods before 201910 use thirteen concepts, periods from 201910 twelve.
enum class Regimen { Antes201910, Desde201910 };

// The regime of the debt-column routines and of the paging: the period compared as text with
// "201910", so an empty period counts as earlier.
Regimen regimenPorComparacion(QStringView periodo);
// The regime of the layout: an empty period already shows the set from 201910.
Regimen regimenDeLayout(QStringView periodo);

enum class Concepto {
    // before 201910
    ApendiceIII,
    Tasa10,
    Tasa17,
    Tasa20,
    Tasa30,
    Tasa45,
    OtrasTasas,
    Cervezas,
    Cigarros,
    JuegosAzar,
    Hipicos,
    PrecioVenta,
    Pisco,
    // from 201910 (with ApendiceIII, JuegosAzar and Hipicos)
    LitAVehiculos,
    LitABebidasNoAlcoholicas,
    LitAAlcoholes,
    LitACigarrosTabacos,
    LitBPisco,
    LitBCigarrillos,
    LitBCervezas,
    LitDVinos,
    LitDOtrasBebidas,
};

// An appendix rate code of a concept. `tipo` is the appendix kind before 201910 (1 Appendix
// III, 2 ad valorem, 3 specific, 4 retail price) or the sub-kind from 201910; an empty code
// takes every line of the kind.
struct CodigoTasa {
    int tipo;
    const char* codigo;
};

// Where a concept's appendix lines are entered.
struct PaginaApendice {
    int sstab1 = -1;                   // page of sstab1
    std::array<int, 2> ssTab2{-1, -1}; // sub-pages of SSTab2 (before 201910)
    int ssTab2019 = -1;                // page of SSTab2019: 0 Literal A, 1 Literal B, 2 Literal D
    int subTab2019 = -1;               // sub-page of SSTab2019A, SSTab2019B or SSTab2019D
};

struct ConceptoDef {
    Concepto concepto;
    int slot;               // index of its check box in chkConcepto
    int j;                  // the number by which the debt-column routines address it
    const char16_t* nombre; // its name in messages (aConcepto, aConcepto2019)
    int casillaBase;        // its text decides whether the debt column is open
    int baseCopiadaA;       // box that also receives the base total (0: none)
    int casillaTributo;     // the tax as totalled from the appendix lines
    int tributoCopiadoA;    // box that also receives or shows the tax (0: none)
    int casillaFila1;       // the box of row ImpuestoResultante of its column
    int columna;            // element of fraDeuda that shows its debt chain
    int juego;              // box set within that column (only column 8 has a second)
    std::span<const CodigoTasa> codigos;
    PaginaApendice pagina;
};

// The concepts of a regime: before 201910 in slot order, from 201910 in the order of j.
std::span<const ConceptoDef> conceptos(Regimen regimen);

// Lookups; nullptr when the regime has no such concept. The period matters only before
// 201910: from "201001" on Cigarros has the tax box 362 and the second box set of column 8.
const ConceptoDef* conceptoPorSlot(Regimen regimen, int slot, QStringView periodo = {});
const ConceptoDef* conceptoPorPosicion(Regimen regimen, int j, QStringView periodo = {});
const ConceptoDef* conceptoDe(Regimen regimen, Concepto concepto, QStringView periodo = {});
// The position j of a slot, 0 when the regime has no such slot (before 201910 j = slot + 1).
int posicionDeSlot(Regimen regimen, int slot);

// The concepts (slots before 201910) that a weekly declaration may amend.
bool rectificableConSemana(int slot);

// The index of the grid of grdApendice4LitA where a concept from 201910 enters its lines;
// -1 for the concepts without one.
int gridLitA(const ConceptoDef& concepto);

// The ten rows of every debt column.
enum class FilaDeuda {
    ImpuestoResultante = 1,
    PagosSemanales,
    Adquisiciones,
    TributoPagar,
    SaldoAnterior,
    Compensacion,
    PagosPrevios,
    Interes,
    TotalDeuda,
    ImportePagar,
};
inline constexpr int kFilasDeuda = 10;

struct TituloFila {
    FilaDeuda fila;
    int lblRubro; // element of the label array lblRubro
    const char16_t* titulo;
};
// In row order.
std::span<const TituloFila> titulosFilas();

struct ColumnaDeuda {
    int columna;                            // element of fraDeuda
    int juego;                              // 0, or 1 for the cigarette set of column 8
    std::array<const char16_t*, 2> titulos; // its Label9 headings (empty when it has one)
    std::array<int, kFilasDeuda> casillas;  // by row; 0 where the column has no box
    int casilla(FilaDeuda fila) const { return casillas[static_cast<int>(fila) - 1]; }
};

// Columns 1 to 13 and 15 to 18, column 8 with both its sets.
std::span<const ColumnaDeuda> columnasDeuda();
const ColumnaDeuda* columnaDeuda(int columna, int juego = 0);
const ColumnaDeuda& columnaDe(const ConceptoDef& concepto);

// What closing a column empties after it has closed its entry boxes: the tax box as the
// appendix page totals it, the computed rows 4 and 9 and the row-1 copy, as the column has
// them. The base box is never among them.
std::span<const int> casillasVaciadasAlCerrar(const ColumnaDeuda& columna);

// Rows typed by the user when the column is open; rows 1, 4 and 9 are always computed.
bool esFilaEntrada(int columna, FilaDeuda fila);
bool esFilaCalculada(FilaDeuda fila);

// Placement in twips of the debt rows: boxes inside a column frame, titles in Frame6.
namespace geometria_deuda {
inline constexpr int kCasillaLeft = 480;
inline constexpr int kCasillaWidth = 1530;
inline constexpr int kCasillaHeight = 285;
inline constexpr int kPasoFila = 240;
inline constexpr int kTitulosLeft = 120;
inline constexpr int kTitulosWidth = 2895;
// From 201910 the weekly row goes and row 1 takes its place.
inline constexpr int kFila1Top2019 = 720;
inline constexpr int kTituloFila1Top2019 = 840;
constexpr int topCasilla(int fila) {
    return 480 + kPasoFila * (fila - 1);
}
constexpr int topTitulo(int fila) {
    return 600 + kPasoFila * (fila - 1);
}
} // namespace geometria_deuda

} // namespace qx937
