// Sheet 2: the debt columns of Apéndice III (one column) and of four Apéndice IV concepts (two
// columns a block). Before 201910 the first two blocks have a weekly-payment row.
#include "hojas.h"
#include "trazohojas.h"

namespace qx937 {

namespace {

using namespace trazo;

// Index of this sheet among the four, counted from 0, so this is the second sheet.
constexpr int kHoja = 1;

// Every copy gets this title. Sheets 3 and 4 drop their title when ctx.enviadas is set, but this
// sheet never does.
const Texto kTitulo = titulo(300, 2040, "DETERMINACION DE LA DEUDA  ");

// Apéndice III frames; box 865 "1" frames the whole width and a second, empty number cell.
const std::vector<Tramo> kMarcosIII = {{6550, 6950}, {500, 6550}, {500, 8775}};
// The single column's header rectangle ends at 8775, so kMarcosIII's widest span stops there
// instead of at 11000.
const std::vector<Tramo> kMarcosIII865 = {
    {500, 11000}, {6550, 6950}, solo({500, 8775}, 1, 2), salvo({8775, 9175}, 1, 2)};
// Each two-column frame list has a 400-wide span at the left edge of each column (6550 and 8775,
// the edges of the header rectangles) and the full width from 500 to 11000. kMarcosTercero has the
// same three spans in another order.
const std::vector<Tramo> kMarcosSegundo = {{6550, 6950}, {500, 11000}, {8775, 9175}};
const std::vector<Tramo> kMarcosTercero = {{6550, 6950}, {8775, 9175}, {500, 11000}};

// Both period layouts share this title and header; only their row lists differ.
const Texto kTituloIII = titulo(300, 2310, "APÉNDICE III   ");
const std::vector<Encabezado> kEncabezadoIII = {
    {{{7000, 2610, " APÉNDICE III   "}}, {6550, 2550, 8775, 2820}},
};

// Everything that changes between the two period layouts of this sheet. escribeHojaDeuda joins the
// Apéndice III band range and its frames into one Marcos list, which it passes with the blocks.
struct DisenioDeuda {
    // The first two values of the Apéndice III Marcos entry, ends included. Before 201910, 0 to 9
    // covers ten rows; from 201910, 0 to 8 covers nine.
    int primeraBandaIII;
    int ultimaBandaIII;
    // Each entry spans as many bands as its block has rows. The second block has ten rows (13 to
    // 22) before 201910 and nine rows (13 to 21) from it; the third block keeps 26 to 34 for its
    // nine rows in both layouts.
    std::vector<Marcos> marcosSiguientes; // second and third blocks
    // Listed in the same order as the Marcos list that escribeHojaDeuda builds, with Apéndice III
    // first.
    std::vector<Bloque> bloques;          // Apéndice III, second, third
};

// Each row holds its y, its label and one box number per column: one box for Apéndice III, a pair
// for each Apéndice IV block. In the layout from 201910, the third block reads boxes 400 to 418
// instead of these.
const DisenioDeuda kAntes201910 = {
    0,
    9,
    {{13, 22, kMarcosSegundo}, {26, 34, kMarcosTercero}},
    {
        {kTituloIII,
         kEncabezadoIII,
         {
             {2880, " Impuesto Resultante ", {201}},
             {3150, " Pagos a cuenta semanales ", {217}},
             {3420, " Adquisiciones gravadas ", {218}},
             {3660, " Tributo a pagar o saldo a favor", {221}},
             {3930, " Saldo a favor del período anterior", {222}},
             {4200, " Compensación   ", {225}},
             {4470, " Pagos anticipados ", {500}},
             {4740, " Interés Moratorio", {501}},
             {5010, " Total Deuda Tributaria ", {502}},
             {5280, " Importe a pagar  ", {234}},
         },
         {}},
        {titulo(300, 5820, "APÉNDICE IV AL VALOR "),
         {
             {{{7000, 6090, " Tasa 10%    "}}, {6550, 6090, 8775, 6330}},
             {{{9000, 6090, " Tasa 17%"}}, {8775, 6090, 11000, 6330}},
         },
         {
             {6360, " Impuesto Resultante", {204, 206}},
             {6630, " Pagos a cuenta semanales", {300, 301}},
             {6900, " Adquisiciones gravadas ", {303, 304}},
             {7170, " Tributo a pagar o saldo a favor", {311, 312}},
             {7440, " Saldo a favor del periodo anterior", {320, 321}},
             {7710, " Compensación", {328, 329}},
             {7980, " Pagos anticipados", {503, 506}},
             {8250, " Interés moratorio", {504, 507}},
             {8520, " Total Deuda Tributaria ", {505, 508}},
             {8790, " Importe a pagar ", {336, 337}},
         },
         {}},
        {titulo(300, 9330, "APÉNDICE IV AL VALOR  "),
         {
             {{{7000, 9600, " Tasa 20%       "}}, {6550, 9570, 8775, 9840}},
             {{{9000, 9600, "  Tasa 30%   "}}, {8775, 9570, 11000, 9840}},
         },
         {
             {9870, " Impuesto Resultante ", {236, 239}},
             {10140, " Adquisiciones gravadas ", {305, 306}},
             {10410, " Tributo a pagar o saldo a favor", {313, 314}},
             {10680, " Saldo a favor del periodo anterior ", {322, 323}},
             {10950, " Compensación           ", {330, 331}},
             {11220, " Pagos anticipados", {509, 512}},
             {11490, " Interés moratorio", {510, 513}},
             {11760, " Total deuda tributaria", {511, 514}},
             {12030, " Importe a pagar       ", {338, 339}},
         },
         {}},
    },
};

// No weekly payments: the rows below them move up a band.
const DisenioDeuda kDesde201910 = {
    0,
    8,
    {{13, 21, kMarcosSegundo}, {26, 34, kMarcosTercero}},
    {
        {kTituloIII,
         kEncabezadoIII,
         {
             {2880, " Impuesto Resultante ", {201}},
             {3150, " Adquisiciones gravadas ", {218}},
             {3390, " Tributo a pagar o saldo a favor", {221}},
             {3660, " Saldo a favor del período anterior", {222}},
             {3930, " Compensación   ", {225}},
             {4200, " Pagos anticipados ", {500}},
             {4470, " Interés Moratorio", {501}},
             {4740, " Total Deuda Tributaria ", {502}},
             {5010, " Importe a pagar  ", {234}},
         },
         {}},
        {titulo(300, 5820, "APÉNDICE IV"),
         {
             {{{7000, 5820, "Literal A "}, {6620, 6090, "Vehículos"}}, {6550, 5820, 8775, 6330}},
             {{{8800, 5820, "Literal A Bebidas"}, {8800, 6090, "no alcohólicas"}},
              {8775, 5820, 11000, 6330}},
         },
         {
             {6360, " Impuesto Resultante", {204, 206}},
             {6630, " Adquisiciones gravadas ", {303, 304}},
             {6900, " Tributo a pagar o saldo a favor", {311, 312}},
             {7170, " Saldo a favor del periodo anterior", {320, 321}},
             {7440, " Compensación", {328, 329}},
             {7710, " Pagos anticipados", {503, 506}},
             {7980, " Interés moratorio", {504, 507}},
             {8250, " Total Deuda Tributaria ", {505, 508}},
             {8520, " Importe a pagar ", {336, 337}},
         },
         {}},
        {titulo(300, 9330, "APÉNDICE IV "),
         {
             {{{7000, 9330, "Literal A "}, {7000, 9600, "     Alcoholes "}},
              {6550, 9300, 8775, 9840}},
             {{{9000, 9330, "  Literal A   "}, {9000, 9600, "Cigarros y Tabacos"}},
              {8775, 9300, 11000, 9840}},
         },
         {
             {9870, " Impuesto Resultante ", {400, 410}},
             {10140, " Adquisiciones gravadas ", {401, 411}},
             {10410, " Tributo a pagar o saldo a favor", {402, 412}},
             {10680, " Saldo a favor del periodo anterior ", {403, 413}},
             {10950, " Compensación           ", {404, 414}},
             {11220, " Pagos anticipados", {405, 415}},
             {11490, " Interés moratorio", {406, 416}},
             {11760, " Total deuda tributaria", {407, 417}},
             {12030, " Importe a pagar       ", {408, 418}},
         },
         {}},
    },
};

// Builds this sheet's frame list for one layout and prints it. Box 865 is the only input that
// changes the frames, and it changes only the Apéndice III frames.
void escribeHojaDeuda(ContextoReporte& ctx, const DisenioDeuda& d) {
    // Only the exact text "1" (no blanks, no leading zero) takes the second layout.
    const bool segundoMarco = ctx.casilla(865) == QLatin1String("1");
    // The Apéndice III entry goes first, followed by the later blocks' entries unchanged, so the
    // list stays in block order.
    std::vector<Marcos> marcos{
        {d.primeraBandaIII, d.ultimaBandaIII, segundoMarco ? kMarcosIII865 : kMarcosIII}};
    marcos.insert(marcos.end(), d.marcosSiguientes.begin(), d.marcosSiguientes.end());
    ImprimeHojaDeuda(ctx, kHoja, marcos, &kTitulo, d.bloques);
}

} // namespace

// The layout for periods before 201910; the caller picks which of the two procedures runs.
void HojaDeuda(ContextoReporte& ctx) {
    escribeHojaDeuda(ctx, kAntes201910);
}

// The layout from 201910: the weekly-payment rows are gone, and the third block reads other
// concepts and boxes.
void HojaDeuda_2019(ContextoReporte& ctx) {
    escribeHojaDeuda(ctx, kDesde201910);
}

} // namespace qx937
