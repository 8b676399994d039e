/*
 * Constant tables map each tax concept to its boxes, debt column and appendix page, in two regimes
 * split at period 201910, alongside the debt grid's row titles, its columns and the boxes emptied
 * when a column closes. Lookups walk the regime's table linearly by slot, by j or by concept. Each
 * hit passes through segunPeriodo, which swaps the pre-201910 cigarette row for its box-set-1
 * variant from period 201001 on. Columns are found by the (column, set) pair a concept carries.
 */
#include "concepts.h"

#include "periodos.h"

#include <algorithm>

namespace qx937 {

namespace {

// Rate codes, before 201910 (kind, code).
constexpr CodigoTasa cApendiceIII[] = {{1, ""}};
// The appendix III entry above carries an empty code, which condicionCodigos takes as every line
// of kind 1.
constexpr CodigoTasa cTasa10[] = {{2, "02"}};
constexpr CodigoTasa cTasa17[] = {{2, "03"}};
constexpr CodigoTasa cTasa20[] = {{2, "04"}};
constexpr CodigoTasa cTasa30[] = {{2, "05"}};
constexpr CodigoTasa cTasa45[] = {{2, "06"}};
// A concept with several codes takes lines of any of them; Cervezas below even spans two kinds,
// kind 2 code "10" and kind 3 code "08".
constexpr CodigoTasa cOtrasTasas[] = {{2, "07"}, {2, "13"}};
constexpr CodigoTasa cCervezas[] = {{2, "10"}, {3, "08"}};
constexpr CodigoTasa cCigarros[] = {{3, "09"}};
constexpr CodigoTasa cPrecioVenta[] = {{4, "11"}};
constexpr CodigoTasa cPisco[] = {{3, "12"}};

// Rate codes from 201910 (sub-kind, code).
constexpr CodigoTasa cVehiculos[] = {{2, "02"}, {2, "03"}, {2, "04"}, {2, "05"},
                                     {2, "06"}, {2, "07"}, {2, "08"}};
// From 201910 the first number is a sub-kind; the vehicles above use seven codes, "02" to "08",
// all of sub-kind 2.
constexpr CodigoTasa cBebidasNoAlcoholicas[] = {{3, "09"}, {3, "10"}, {3, "11"}};
constexpr CodigoTasa cAlcoholes[] = {{4, "12"}};
constexpr CodigoTasa cCigarrosTabacos[] = {{5, "13"}};
constexpr CodigoTasa cLitBPisco[] = {{6, "14"}};
constexpr CodigoTasa cCigarrillos[] = {{7, "15"}};
constexpr CodigoTasa cLitBCervezas[] = {{8, "16"}};
constexpr CodigoTasa cVinos[] = {{9, "17"}, {9, "18"}};
constexpr CodigoTasa cOtrasBebidas[] = {{10, "19"}, {10, "20"}};

// Builds a pre-201910 page: sstab1 is the outer tab and sub0 and sub1 are inner tabs, -1 for none;
// Cervezas uses pagina(2, 0, 1), sitting on two inner tabs.
constexpr PaginaApendice pagina(int sstab1, int sub0 = -1, int sub1 = -1) {
    PaginaApendice p;
    p.sstab1 = sstab1;
    p.ssTab2 = {sub0, sub1};
    return p;
}

// Every 201910 appendix page sits on outer tab 3; ssTab2019 picks the literal tab and subTab2019
// the tab inside it, which gridLitA turns into a grid index.
constexpr PaginaApendice pagina2019(int ssTab2019, int subTab2019) {
    PaginaApendice p;
    p.sstab1 = 3;
    p.ssTab2019 = ssTab2019;
    p.subTab2019 = subTab2019;
    return p;
}

using C = Concepto;

// Before 201910, by slot.
// clang-format off
const ConceptoDef kAntes201910[] = {
    // concept         slot j  name                                          base bcopy tax  tcopy row1  col set codes           page
    {C::ApendiceIII,   0,  1, u"Apéndice III",                               200, 0,    201, 0,    2010, 1,  0, cApendiceIII,  pagina(1)},
    {C::Tasa10,        1,  2, u"Apéndice IV - Tasa 10%",                     203, 0,    204, 0,    2040, 2,  0, cTasa10,       pagina(2, 0)},
    {C::Tasa17,        2,  3, u"Apéndice IV - Tasa 17%",                     205, 0,    206, 0,    2060, 3,  0, cTasa17,       pagina(2, 0)},
    {C::Tasa20,        3,  4, u"Apéndice IV - Tasa 20%",                     280, 0,    236, 0,    2360, 4,  0, cTasa20,       pagina(2, 0)},
    {C::Tasa30,        4,  5, u"Apéndice IV - Tasa 30%",                     237, 0,    239, 0,    2390, 5,  0, cTasa30,       pagina(2, 0)},
    {C::Tasa45,        5,  6, u"Apéndice IV - Tasa 45%",                     282, 0,    214, 0,    2140, 6,  0, cTasa45,       pagina(2, 0)},
    {C::OtrasTasas,    6,  7, u"Apéndice IV - Otras tasas",                  283, 0,    211, 0,    2110, 7,  0, cOtrasTasas,   pagina(2, 0)},
    {C::Cervezas,      7,  8, u"Apéndice IV - Cervezas",                     213, 0,    219, 0,    219,  9,  0, cCervezas,     pagina(2, 0, 1)},
    {C::Cigarros,      8,  9, u"Apéndice IV - Cigarros",                     209, 0,    220, 0,    2200, 8,  0, cCigarros,     pagina(2, 1)},
    {C::JuegosAzar,    9,  10, u"Loterias, Bingos,Rifas y Sorteos",          640, 0,    641, 261,  261,  12, 0, {},            pagina(4)},
    {C::Hipicos,       10, 11, u"Eventos Hípicos",                           642, 0,    643, 262,  262,  13, 0, {},            pagina(4)},
    {C::PrecioVenta,   11, 12, u"Apéndice IV - Precio de venta al público",  540, 0,    541, 0,    5410, 11, 0, cPrecioVenta,  pagina(2, 2)},
    {C::Pisco,         12, 13, u"Apéndice IV - Pisco",                       359, 0,    350, 0,    3500, 10, 0, cPisco,        pagina(2, 1)},
};

// Cigarros from 201001: the cigarette box set of column 8.
const ConceptoDef kCigarrosDesde201001 =
    {C::Cigarros,      8,  9, u"Apéndice IV - Cigarros",                     209, 0,    362, 0,    3620, 8,  1, cCigarros,     pagina(2, 1)};

// From 201910, by j.
const ConceptoDef kDesde201910[] = {
    {C::ApendiceIII,              0,  1,  u"Apéndice III",                                       200, 0,   201, 0,   2010, 1,  0, cApendiceIII,          pagina(1)},
    {C::LitAVehiculos,            1,  2,  u"Apéndice IV - Literal A Vehiculos",                  634, 203, 635, 204, 2040, 2,  0, cVehiculos,            pagina2019(0, 0)},
    {C::LitABebidasNoAlcoholicas, 2,  3,  u"Apéndice IV - Literal A Bebidas no Alcohólicas",     674, 205, 675, 206, 2060, 3,  0, cBebidasNoAlcoholicas, pagina2019(0, 1)},
    {C::LitAAlcoholes,            15, 4,  u"Apéndice IV - Literal A Alcoholes",                  680, 0,   681, 400, 400,  15, 0, cAlcoholes,            pagina2019(0, 2)},
    {C::LitACigarrosTabacos,      16, 5,  u"Apéndice IV - Literal A Cigarros y Tabacos",         686, 0,   687, 410, 410,  16, 0, cCigarrosTabacos,      pagina2019(0, 3)},
    {C::LitBPisco,                12, 6,  u"Apéndice IV - Literal B Pisco",                      688, 0,   689, 350, 3500, 10, 0, cLitBPisco,            pagina2019(1, 0)},
    {C::LitBCigarrillos,          8,  7,  u"Apéndice IV - Literal B Cigarrillos",                690, 0,   691, 362, 3620, 8,  1, cCigarrillos,          pagina2019(1, 1)},
    {C::LitBCervezas,             7,  8,  u"Apéndice IV - Literal B Cervezas",                   692, 0,   693, 541, 5410, 11, 0, cLitBCervezas,         pagina2019(1, 2)},
    {C::LitDVinos,                17, 9,  u"Apéndice IV - Literal D Vinos",                      698, 0,   699, 420, 420,  17, 0, cVinos,                pagina2019(2, 0)},
    {C::LitDOtrasBebidas,         18, 10, u"Apéndice IV - Literal D Otras Bebidas Alcohólicas",  704, 0,   705, 430, 430,  18, 0, cOtrasBebidas,         pagina2019(2, 1)},
    {C::JuegosAzar,               9,  11, u"Loterias,Bingos,Rifas y Sorteos",                    640, 0,   641, 261, 261,  12, 0, {},                    pagina(4)},
    {C::Hipicos,                  10, 12, u"Eventos Hipicos",                                    642, 0,   643, 262, 262,  13, 0, {},                    pagina(4)},
};

// The list order and the second field differ: Compensación, sixth in the list, carries 34 while
// the three rows after it carry 31 to 33.
const TituloFila kTitulos[] = {
    {FilaDeuda::ImpuestoResultante, 25, u"Impuesto Resultante"},
    {FilaDeuda::PagosSemanales,     26, u"Pagos a cuenta semanales"},
    {FilaDeuda::Adquisiciones,      27, u"Adquisiciones gravadas"},
    {FilaDeuda::TributoPagar,       28, u"Tributo a pagar o saldo a favor"},
    {FilaDeuda::SaldoAnterior,      29, u"Saldo a favor del periodo anterior"},
    {FilaDeuda::Compensacion,       34, u"Compensación"},
    {FilaDeuda::PagosPrevios,       31, u"Pagos Previos (efec,cheque doc Val)"},
    {FilaDeuda::Interes,            32, u"Interés moratorio"},
    {FilaDeuda::TotalDeuda,         33, u"Total deuda tributaria"},
    {FilaDeuda::ImportePagar,       35, u"IMPORTE A PAGAR"},
};

// Each (column, box set) lists the boxes of rows 1 to 10, 0 where the column has no box. Row 1 is
// the tax copy from kCopias (2010 for 201), or the tax box itself where no copy exists (219, 261,
// 400...). Row 10 is always the column's CasillasPago box. Column 8 has two sets, set 1 serving
// cigarettes from 201001 and Literal B cigarrillos; no column 14 exists.
const ColumnaDeuda kColumnas[] = {
    // col set headings                                                  rows 1 to 10
    {1,  0, {u"Apéndice III", u""},                                     {2010, 217, 218, 221, 222, 225, 500, 501, 502, 234}},
    {2,  0, {u"Apéndice IV", u"Tasa 10%"},                              {2040, 300, 303, 311, 320, 328, 503, 504, 505, 336}},
    {3,  0, {u"Apéndice IV", u"Tasa 17%"},                              {2060, 301, 304, 312, 321, 329, 506, 507, 508, 337}},
    {4,  0, {u"Apéndice IV", u"Tasa 20%"},                              {2360, 0,   305, 313, 322, 330, 509, 510, 511, 338}},
    {5,  0, {u"Apéndice IV", u"Tasa 30%"},                              {2390, 0,   306, 314, 323, 331, 512, 513, 514, 339}},
    {6,  0, {u"Apéndice IV", u"Tasa 45%"},                              {2140, 0,   307, 315, 324, 332, 515, 516, 517, 340}},
    {7,  0, {u"Apéndice IV", u"Otras tasas"},                           {2110, 0,   308, 316, 325, 333, 518, 519, 520, 341}},
    {8,  0, {u"Apendice IV ", u"Cigarros"},                             {2200, 0,   309, 317, 326, 334, 521, 522, 523, 342}},
    {8,  1, {u"Apendice IV ", u"Cigarros"},                             {3620, 0,   363, 364, 365, 366, 367, 368, 369, 370}},
    {9,  0, {u"Apéndice IV", u"Cervezas"},                              {219,  302, 310, 318, 327, 335, 524, 525, 526, 343}},
    {10, 0, {u"Apéndice IV", u"Pisco"},                                 {3500, 0,   351, 352, 353, 354, 355, 356, 357, 358}},
    {11, 0, {u"Apéndice IV", u"Precio de Venta"},                       {5410, 550, 542, 543, 544, 545, 546, 547, 548, 549}},
    {12, 0, {u"Loterias, bingos, rifas y sorteos", u""},                {261,  0,   0,   319, 0,   263, 527, 528, 529, 273}},
    {13, 0, {u"Eventos Hípicos", u""},                                  {262,  0,   0,   344, 0,   345, 530, 531, 532, 346}},
    {15, 0, {u"Apéndice IV Literal A", u"Alcoholes"},                   {400,  0,   401, 402, 403, 404, 405, 406, 407, 408}},
    {16, 0, {u"Apéndice IV Literal A", u"Cigarros y Tabacos"},          {410,  0,   411, 412, 413, 414, 415, 416, 417, 418}},
    {17, 0, {u"Apéndice IV Literal D ", u"Vinos"},                      {420,  0,   421, 422, 423, 424, 425, 426, 427, 428}},
    {18, 0, {u"Apéndice IV Literal D ", u"Otras Bebidas Alcohólicas"},  {430,  0,   431, 432, 433, 434, 435, 436, 437, 438}},
};
// Emptied when a column closes. Columns 2 and 3 empty their weekly box as well; the pisco
// column empties box 360 and leaves its tax box 350 to the appendix page.
struct VaciadasColumna {
    // Matched, together with juego, against a ColumnaDeuda by casillasVaciadasAlCerrar.
    int columna;
    int juego;
    std::array<int, 5> casillas; // 0 after the last
};
// Columns whose row-1 box is the tax box itself (9, 12, 13, 15-18) list no copy; the others empty
// both the tax box and its copy.
const VaciadasColumna kVaciadas[] = {
    {1,  0, {201, 221, 502, 2010}},
    {2,  0, {204, 300, 311, 505, 2040}},
    {3,  0, {206, 301, 312, 508, 2060}},
    {4,  0, {236, 313, 511, 2360}},
    {5,  0, {239, 314, 514, 2390}},
    {6,  0, {214, 315, 517, 2140}},
    {7,  0, {211, 316, 520, 2110}},
    {8,  0, {220, 317, 523, 2200}},
    {8,  1, {362, 364, 369, 3620}},
    {9,  0, {219, 318, 526}},
    {10, 0, {352, 357, 360, 3500}},
    {11, 0, {541, 543, 548, 5410}},
    {12, 0, {261, 319, 529}},
    {13, 0, {262, 344, 532}},
    {15, 0, {400, 402, 407}},
    {16, 0, {410, 412, 417}},
    {17, 0, {420, 422, 427}},
    {18, 0, {430, 432, 437}},
};
// clang-format on

bool cigarrillosDesde201001(Regimen regimen, const ConceptoDef& c, QStringView periodo) {
    // Periods compare as text, so "201003" >= "201001" holds only because periods share the fixed
    // six-digit form of periodo::k201001.
    return regimen == Regimen::Antes201910 && c.concepto == Concepto::Cigarros &&
           periodo.compare(periodo::k201001) >= 0;
}

const ConceptoDef* segunPeriodo(Regimen regimen, const ConceptoDef& c, QStringView periodo) {
    // Only the pre-201910 Cigarros row is replaced, by kCigarrosDesde201001 with tax box 362 and
    // box set 1; every other concept returns its own table row.
    return cigarrillosDesde201001(regimen, c, periodo) ? &kCigarrosDesde201001 : &c;
}

} // namespace

Regimen regimenPorComparacion(QStringView periodo) {
    // Text comparison: "201910" and later periods choose Desde201910, earlier ones Antes201910.
    return periodo.compare(periodo::k201910) >= 0 ? Regimen::Desde201910 : Regimen::Antes201910;
}

Regimen regimenDeLayout(QStringView periodo) {
    // An empty period lays out the form in the 201910 regime, whereas regimenPorComparacion would
    // place it before 201910, because "" compares below any period.
    return periodo.isEmpty() ? Regimen::Desde201910 : regimenPorComparacion(periodo);
}

std::span<const ConceptoDef> conceptos(Regimen regimen) {
    if (regimen == Regimen::Antes201910)
        return kAntes201910;
    return kDesde201910;
}

const ConceptoDef* conceptoPorSlot(Regimen regimen, int slot, QStringView periodo) {
    // Each table has at most one row per slot, so the first match is the only one; from 201910
    // slot and j differ, e.g. slot 15 is Literal A Alcoholes at j 4.
    for (const ConceptoDef& c : conceptos(regimen))
        if (c.slot == slot)
            return segunPeriodo(regimen, c, periodo);
    // nullptr for a slot absent from the regime, e.g. slot 11 from 201910 or slot 15 before it.
    return nullptr;
}

const ConceptoDef* conceptoPorPosicion(Regimen regimen, int j, QStringView periodo) {
    for (const ConceptoDef& c : conceptos(regimen))
        if (c.j == j)
            return segunPeriodo(regimen, c, periodo);
    return nullptr;
}

const ConceptoDef* conceptoDe(Regimen regimen, Concepto concepto, QStringView periodo) {
    for (const ConceptoDef& c : conceptos(regimen))
        if (c.concepto == concepto)
            return segunPeriodo(regimen, c, periodo);
    return nullptr;
}

int posicionDeSlot(Regimen regimen, int slot) {
    // Only j is read, and the cigarette swap keeps j 9, so the period cannot change the answer; 0
    // is unambiguous because j starts at 1.
    const ConceptoDef* c = conceptoPorSlot(regimen, slot);
    return c ? c->j : 0;
}

bool rectificableConSemana(int slot) {
    // Before 201910 these slots are appendix III, Tasa 10%, Tasa 17%, Cervezas and Precio de
    // venta; from 201910 slot 11 no longer exists.
    constexpr int kSlots[] = {0, 1, 2, 7, 11};
    return std::ranges::find(kSlots, slot) != std::end(kSlots);
}

int gridLitA(const ConceptoDef& concepto) {
    // grids 0-3 on Literal A, 4-6 on Literal B, 7-8 on Literal D
    constexpr int kPrimerGrid[] = {0, 4, 7};
    const PaginaApendice& p = concepto.pagina;
    // Pages outside Literal A, B and D give -1. Example: Literal B Cervezas, pagina2019(1, 2),
    // gives 4 + 2 = 6.
    if (p.ssTab2019 < 0 || p.ssTab2019 > 2 || p.subTab2019 < 0)
        return -1;
    return kPrimerGrid[p.ssTab2019] + p.subTab2019;
}

std::span<const TituloFila> titulosFilas() {
    return kTitulos;
}

std::span<const ColumnaDeuda> columnasDeuda() {
    return kColumnas;
}

const ColumnaDeuda* columnaDeuda(int columna, int juego) {
    for (const ColumnaDeuda& c : kColumnas)
        if (c.columna == columna && c.juego == juego)
            return &c;
    return nullptr;
}

const ColumnaDeuda& columnaDe(const ConceptoDef& concepto) {
    // A pair missing from kColumnas would yield column 1's boxes rather than fail.
    const ColumnaDeuda* c = columnaDeuda(concepto.columna, concepto.juego);
    // every concept names a column of the table
    return c ? *c : kColumnas[0];
}

std::span<const int> casillasVaciadasAlCerrar(const ColumnaDeuda& columna) {
    for (const VaciadasColumna& v : kVaciadas)
        if (v.columna == columna.columna && v.juego == columna.juego) {
            // Columns 2 and 3 fill all five places, so find returns end and the whole array is
            // used; shorter lists stop at their first 0.
            const auto fin = std::find(v.casillas.begin(), v.casillas.end(), 0);
            return {v.casillas.begin(), fin};
        }
    // A column without a kVaciadas entry empties nothing; every pair in kColumnas has one.
    return {};
}

bool esFilaEntrada(int columna, FilaDeuda fila) {
    // Calculated rows never take input. Columns 12 and 13 (games and hípicos) take only four rows;
    // every other column takes each remaining row.
    if (esFilaCalculada(fila))
        return false;
    if (columna == 12 || columna == 13)
        return fila == FilaDeuda::Compensacion || fila == FilaDeuda::PagosPrevios ||
               fila == FilaDeuda::Interes || fila == FilaDeuda::ImportePagar;
    return true;
}

bool esFilaCalculada(FilaDeuda fila) {
    // Impuesto resultante, tributo a pagar and total deuda are the three rows the form computes.
    return fila == FilaDeuda::ImpuestoResultante || fila == FilaDeuda::TributoPagar ||
           fila == FilaDeuda::TotalDeuda;
}

} // namespace qx937
