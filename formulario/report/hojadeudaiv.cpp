// Sheet 3: the debt columns of the Apéndice IV concepts that sheet 2 leaves out.
#include "hojas.h"
#include "trazohojas.h"

namespace qx937 {

namespace {

using namespace trazo;

// Index of this sheet among the four, counted from 0, so this is the third sheet.
constexpr int kHoja = 2;

// Left out of a sent copy's printout, where the header's control and order line stands.
const Texto kTitulo = titulo(300, 1770, "DETERMINACION DE LA DEUDA ");

// The same three spans as sheet 2's second-block frames: a 400-wide cell at each column's left
// edge (6550 and 8775) and the full width from 500 to 11000.
const std::vector<Tramo> kDosColumnas = {{6550, 6950}, {500, 11000}, {8775, 9175}};
// For blocks with one column: the cell at 6550 and a span from the left margin at 500 to 8770.
const std::vector<Tramo> kUnaColumna = {{6550, 6950}, {500, 8770}};

// The row labels come in two wordings: the first block's and the other blocks'.
struct Rotulos {
    // One label for each kind of debt row, in the order the blocks list their rows. The
    // weekly-payment rows take their own constants instead.
    const char* impuestoResultante;
    const char* adquisiciones;
    const char* tributoPagar;
    const char* saldoAnterior;
    const char* compensacion;
    const char* pagosPrevios;
    const char* interes;
    const char* totalDeuda;
    const char* importePagar;
};
// Matches sheet 2's Apéndice III labels character for character, trailing blanks included. Only
// the first block of each layout uses it.
constexpr Rotulos P = {
    " Impuesto Resultante ",
    " Adquisiciones gravadas ",
    " Tributo a pagar o saldo a favor",
    " Saldo a favor del período anterior",
    " Compensación   ",
    " Pagos anticipados ",
    " Interés Moratorio",
    " Total Deuda Tributaria ",
    " Importe a pagar  ",
};
// Differs from P in "periodo" without an accent, in lower-case "moratorio" and in trailing blanks.
// Every block after the first uses it.
constexpr Rotulos O = {
    " Impuesto Resultante ",
    " Adquisiciones gravadas ",
    " Tributo a pagar o saldo a favor",
    " Saldo a favor del periodo anterior",
    " Compensación",
    " Pagos anticipados",
    " Interés moratorio",
    " Total Deuda Tributaria ",
    " Importe a pagar ",
};
// Used only before 201910. This label goes in the Cigarros/Cervezas block, where its row has no
// box for Cigarros ({}) and box 302 for Cervezas. The next label goes in the Precio de venta
// block. The two differ only in the capital S and a trailing blank.
constexpr char kSemanalesCervezas[] = " Pagos a cuenta semanales";
constexpr char kSemanalesPrecioVenta[] = " Pagos a cuenta Semanales ";

// Unlike sheet 2, the whole frame list is fixed per layout: no box selects another frame set, and
// the first block's entry is written out in the table.
struct DisenioDeudaIV {
    // One entry per block in block order: four before 201910, three from it. Each entry spans as
    // many bands as its block has rows, e.g. the first block's nine rows take -2 to 6 and the ten
    // Cigarros/Cervezas rows take 9 to 18. Two-column blocks use kDosColumnas and one-column
    // blocks use kUnaColumna.
    std::vector<Marcos> marcos;
    // From 201910, the boxes 350-358 read by the old Pisco block move to the first block's first
    // column. The second members of the old Cigarros pairs (362-370) move to its Cigarrillos
    // column, and the old sale-price boxes 541-549 move to the second block's first column.
    std::vector<Bloque> bloques;
};

// The cigars column prints the cigarette boxes from 201001 (pairs before / from).
const DisenioDeudaIV kAntes201910 = {
    {{-2, 6, kDosColumnas}, {9, 18, kDosColumnas}, {21, 29, kUnaColumna}, {33, 42, kUnaColumna}},
    {
        {titulo(300, 2040, "APÉNDICE IV AL VALOR "),
         {
             {{{7000, 2070, " Tasa 45%  "}}, {6550, 2010, 8775, 2280}},
             {{{9000, 2070, "Otras Tasas"}}, {8775, 2010, 11000, 2280}},
         },
         {
             {2340, P.impuestoResultante, {214, 211}},
             {2610, P.adquisiciones, {307, 308}},
             {2850, P.tributoPagar, {315, 316}},
             {3120, P.saldoAnterior, {324, 325}},
             {3390, P.compensacion, {332, 333}},
             {3660, P.pagosPrevios, {515, 518}},
             {3930, P.interes, {516, 519}},
             {4200, P.totalDeuda, {517, 520}},
             {4470, P.importePagar, {340, 341}},
         },
         {}},
        {titulo(300, 5010, "APÉNDICE IV ESPECIFICO     "),
         {
             {{{7000, 5010, "Cigarros     "}}, {6550, 5010, 8775, 5520}},
             {{{9000, 5010, "Cervezas "}}, {8775, 5010, 11000, 5520}},
         },
         {
             {5280, O.impuestoResultante, {{220, 362}, 219}},
             {5550, kSemanalesCervezas, {{}, 302}},
             {5820, O.adquisiciones, {{309, 363}, 310}},
             {6090, O.tributoPagar, {{317, 364}, 318}},
             {6360, O.saldoAnterior, {{326, 365}, 327}},
             {6630, O.compensacion, {{334, 366}, 335}},
             {6900, O.pagosPrevios, {{521, 367}, 524}},
             {7170, O.interes, {{522, 368}, 525}},
             {7440, O.totalDeuda, {{523, 369}, 526}},
             {7710, O.importePagar, {{342, 370}, 343}},
         },
         {}},
        {titulo(300, 8250, "APENDICE IV ESPECIFICO"),
         {
             {{{7000, 8240, "Pisco     "}}, {6550, 8250, 8775, 8490}},
         },
         {
             {8520, O.impuestoResultante, {350}},
             {8790, O.adquisiciones, {351}},
             {9060, O.tributoPagar, {352}},
             {9330, O.saldoAnterior, {353}},
             {9600, O.compensacion, {354}},
             {9870, O.pagosPrevios, {355}},
             {10140, O.interes, {356}},
             {10410, O.totalDeuda, {357}},
             {10680, O.importePagar, {358}},
         },
         {{6550, 8250, 8775, 8760}}},
        {titulo(300, 11490, "APENDICE IV PRECIO DE VENTA"),
         {
             {{{7000, 11480, "Precio de venta     "}}, {6550, 11480, 8775, 11730}},
         },
         {
             {11760, O.impuestoResultante, {541}},
             {12030, kSemanalesPrecioVenta, {550}},
             {12300, O.adquisiciones, {542}},
             {12570, O.tributoPagar, {543}},
             {12840, O.saldoAnterior, {544}},
             {13110, O.compensacion, {545}},
             {13380, O.pagosPrevios, {546}},
             {13650, O.interes, {547}},
             {13920, O.totalDeuda, {548}},
             {14190, O.importePagar, {549}},
         },
         {}},
    },
};

// Block 1's Literal lines (y 1800) and frames (from y 1740) overlap the header's control and
// order line of a sent copy; they are printed there as they are.
const DisenioDeudaIV kDesde201910 = {
    {{-2, 6, kDosColumnas}, {9, 17, kDosColumnas}, {21, 29, kUnaColumna}},
    {
        {titulo(300, 2040, "APÉNDICE IV"),
         {
             {{{7000, 1800, "Literal B  "}, {7000, 2070, " Pisco  "}}, {6550, 1740, 8775, 2280}},
             {{{9000, 1800, "Literal B"}, {9000, 2070, "Cigarrillos "}}, {8775, 1740, 11000, 2280}},
         },
         {
             {2340, P.impuestoResultante, {350, 362}},
             {2610, P.adquisiciones, {351, 363}},
             {2850, P.tributoPagar, {352, 364}},
             {3120, P.saldoAnterior, {353, 365}},
             {3390, P.compensacion, {354, 366}},
             {3660, P.pagosPrevios, {355, 367}},
             {3930, P.interes, {356, 368}},
             {4200, P.totalDeuda, {357, 369}},
             {4470, P.importePagar, {358, 370}},
         },
         {}},
        {titulo(300, 5010, "APÉNDICE IV"),
         {
             {{{7000, 4790, "Literal B "}, {7000, 5010, "Cerveza     "}}, {6550, 4790, 8775, 5790}},
             {{{9000, 4790, "Literal D "}, {9000, 5010, "Vinos "}}, {8775, 4790, 11000, 5790}},
         },
         {
             {5280, O.impuestoResultante, {541, 420}},
             {5550, O.adquisiciones, {542, 421}},
             {5820, O.tributoPagar, {543, 422}},
             {6090, O.saldoAnterior, {544, 423}},
             {6360, O.compensacion, {545, 424}},
             {6630, O.pagosPrevios, {546, 425}},
             {6900, O.interes, {547, 426}},
             {7170, O.totalDeuda, {548, 427}},
             {7440, O.importePagar, {549, 428}},
         },
         {}},
        {titulo(300, 8250, "APENDICE IV"),
         {
             {{{7000, 8020, "Literal D"}, {6700, 8240, "Bebidas Alcohólicas"}},
              {6550, 8030, 8775, 8490}},
         },
         {
             {8520, O.impuestoResultante, {430}},
             {8790, O.adquisiciones, {431}},
             {9060, O.tributoPagar, {432}},
             {9330, O.saldoAnterior, {433}},
             {9600, O.compensacion, {434}},
             {9870, O.pagosPrevios, {435}},
             {10140, O.interes, {436}},
             {10410, O.totalDeuda, {437}},
             {10680, O.importePagar, {438}},
         },
         {}},
    },
};

// Prints one layout's fixed frames and blocks. For a sent copy it passes no title pointer, so the
// title is left out.
void escribeHojaDeudaIV(ContextoReporte& ctx, const DisenioDeudaIV& d) {
    ImprimeHojaDeuda(ctx, kHoja, d.marcos, ctx.enviadas ? nullptr : &kTitulo, d.bloques);
}

} // namespace

// The layout for periods before 201910.
void HojaDeudaIV(ContextoReporte& ctx) {
    escribeHojaDeudaIV(ctx, kAntes201910);
}

// The layout from 201910: three blocks, with no weekly-payment rows.
void HojaDeudaIV_2019(ContextoReporte& ctx) {
    escribeHojaDeudaIV(ctx, kDesde201910);
}

} // namespace qx937
