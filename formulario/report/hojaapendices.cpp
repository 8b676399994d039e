// Sheet 1: per concept the taxable base and the tax of its appendix lines, their total, and
// the gaming bases. It opens the report, so it writes the report's tags first.
#include "boxvalue.h"
#include "hojas.h"
#include "trazohojas.h"

namespace qx937 {

namespace {

using namespace trazo;

// Every drawing call on this sheet uses index 0, the report's first sheet.
constexpr int kHoja = 0;
// Left x, in twips, of the concept labels and of the gaming words.
constexpr int kXEtiqueta = 250;

// Row frames by kind of row.
const std::vector<Tramo> kConcepto = {{150, 11000}, {6550, 6950}, {8775, 9175}};
// Leaves out the {6550, 6950} pair that concept rows have in the base column, as the total row
// prints only a tax.
const std::vector<Tramo> kTotal = {{150, 11000}, {8775, 9175}};
// Gaming rows start at x 1700, right of the left frame that holds the words; rows with one box
// stop at 8775, before the tax column.
const std::vector<Tramo> kJuegoUnImporte = {{1700, 8775}, {6550, 6950}};
const std::vector<Tramo> kJuegoDosImportes = {{1700, 11000}, {6550, 6950}, {8775, 9175}};

const Texto kTitulo = titulo(300, 2340, "APÉNDICES III Y IV ");
// Column headers over the base column (6550 to 8775) and the tax column (8775 to 11000), each with
// its frame.
const std::vector<Encabezado> kEncabezados = {
    {{{7000, 2640, "BASE IMPONIBLE"}}, {6550, 2610, 8775, 2820}},
    {{{9000, 2640, "   TRIBUTO    "}}, {8775, 2610, 11000, 2820}},
};

// The boxes a total adds, by the periods they hold for.
struct Suma {
    // The boxes are added only in the periods that vige accepts for this value.
    Vigencia vigencia;
    std::vector<int> casillas;
};

struct DisenioApendices {
    // Each entry pairs a range of row numbers with their frames; the rows between the total and
    // the gaming rows have none.
    std::vector<Marcos> marcos; // rows 0-22
    std::vector<Fila> conceptos;
    // The total row sits 270 twips under the last concept row, the spacing used by every row.
    int yTotal;
    std::vector<Suma> total;
};

// Two concept rows share y 5310 and are told apart by their Vigencia, just as the totals below
// choose between boxes 220 and 362.
const DisenioApendices kAntes201910 = {
    {
        {0, 11, kConcepto},
        {12, 12, kTotal},
        {15, 17, kJuegoUnImporte},
        {18, 18, kJuegoDosImportes},
        {19, 21, kJuegoUnImporte},
        {22, 22, kJuegoDosImportes},
    },
    {
        {2880, "Apéndice III ", {200, 201}},
        {3150, "Apéndice IV al valor 10%", {203, 204}},
        {3420, "Apéndice IV al valor 17%", {205, 206}},
        {3690, "Apéndice IV al valor 20%", {280, 236}},
        {3960, "Apéndice IV al valor 30%", {237, 239}},
        {4230, "Apéndice IV al valor 45% ", {282, 214}},
        {4500, "Apéndice IV al valor Cervezas", {296, 297}},
        {4770, "Apéndice IV al valor otras tasas", {283, 211}},
        {5040, "Apéndice IV Especifico-Cervezas", {298, 299}},
        {5310, "Apéndice IV Especifico-Cigarrillos", {209, 220}, Vigencia::Antes201001},
        {5310, "Apéndice IV Especifico-Lit B Cigarros", {361, 362}, Vigencia::Desde201001},
        {5580, "Apéndice IV Especifico-Pisco", {359, 350}},
        {5850, "Apéndice IV precio de venta", {540, 541}},
    },
    6120,
    // 297 and 299 stay out: 219, the beer concept's resultant tax, is their sum.
    {
        {Vigencia::Antes201001, {204, 206, 236, 239, 214, 211, 201, 219, 220, 541, 350}},
        {Vigencia::Desde201001, {204, 206, 236, 239, 214, 211, 201, 219, 362, 541, 350}},
    },
};

// Ten concept rows, so the concept frames stop at row 9, the total frame is row 10 and the total
// row moves up to 5580. The total adds each row's second box, its tax.
const DisenioApendices kDesde201910 = {
    {
        {0, 9, kConcepto},
        {10, 10, kTotal},
        {15, 17, kJuegoUnImporte},
        {18, 18, kJuegoDosImportes},
        {19, 21, kJuegoUnImporte},
        {22, 22, kJuegoDosImportes},
    },
    {
        {2880, "Apéndice III ", {200, 201}},
        {3150, "Apéndice IV Literal A - Vehículos", {634, 635}},
        {3420, "Apéndice IV Literal A - Bebidas no alcohólicas", {674, 675}},
        {3690, "Apéndice IV Literal A - Alcoholes ", {680, 681}},
        {3960, "Apéndice IV Literal A - Cigarros y tabacos", {686, 687}},
        {4230, "Apéndice IV Literal B -Pisco", {688, 689}},
        {4500, "Apéndice IV Literal B Cigarrillos", {690, 691}},
        {4770, "Apéndice Literal B  Cervezas", {692, 693}},
        {5040, "Apéndice Literal D  Vinos", {698, 699}},
        {5310, "Apéndice Literal D  Otras Bebidas Alcohólicas", {704, 705}},
    },
    5580,
    {
        {Vigencia::Siempre, {201, 635, 675, 681, 687, 689, 691, 693, 699, 705}},
    },
};

// Lotteries, bingos, raffles and draws, then horse racing: the words of the left frame (one
// a row), the description, and one or two boxes. The same in both regimes.
const std::vector<Cuadro> kMarcosJuegos = {{150, 6870, 1700, 7950}, {150, 7950, 1700, 9030}};
const Texto kTituloJuegos = titulo(300, 6530, "JUEGOS DE AZAR Y APUESTAS");

struct FilaJuego {
    int y;
    const char* palabra; // nullptr: none
    const char* descripcion;
    int primera;
    int segunda; // 0: none
};

// Two groups of four rows, 270 twips apart, each inside one left frame of kMarcosJuegos; only the
// last row of each group prints both a base and a tax.
const FilaJuego kJuegos[] = {
    {6930, "LOTERIAS,", "Ingreso Total de Mes", 240, 0},
    {7200, "BINGOS", "Premios efectivamente pagados en el mes", 242, 0},
    {7470, "RIFAS Y ", "Deducciones de meses anteriores", 243, 0},
    {7740, "SORTEOS", "BASE IMPONIBLE E IMPUESTO A PAGAR", 640, 641},
    {8010, nullptr, "Ingreso Total de Mes", 254, 0},
    {8280, "EVENTOS", "Premios efectivamente pagados en el mes", 256, 0},
    {8550, "HIPICOS", "Deducciones de meses anteriores", 257, 0},
    {8820, nullptr, "BASE IMPONIBLE E IMPUESTO A PAGAR", 642, 643},
};

// The concepts' resultant tax: what their boxes hold, a box that is no number adding nothing.
qx::Decimal totalImpuesto(const ContextoReporte& ctx, const std::vector<Suma>& sumas) {
    qx::Decimal total;
    for (const Suma& s : sumas) {
        // All the boxes of a period that does not hold are skipped.
        if (!vige(ctx, s.vigencia))
            continue;
        for (int casilla : s.casillas)
            if (const auto n = numeroDeTexto(ctx.casilla(casilla)))
                total += *n;
    }
    return total;
}

void escribeHojaApendices(ContextoReporte& ctx, const DisenioApendices& d) {
    // Summed from the boxes as loaded, before anything is written.
    const qx::Decimal total = totalImpuesto(ctx, d.total);

    qxreport::Escritor& w = ctx.escritor;
    w.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kFuente));
    // The sheet-count tag says 4, whatever this sheet draws.
    w.ImprimeLineaPos(qxreport::etiqueta::nHojas(4));
    w.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kVertical));
    w.ImprimeLineaPos(QString::fromLatin1(qxreport::etiqueta::kColorPrograma));
    // The header comes after the report's tags and before any frame or text of the sheet.
    pCabeceraV(ctx, kHoja);

    ImprimeMarcos(ctx, kHoja, d.marcos);
    ImprimeBloque(ctx, kHoja, kXEtiqueta, {kTitulo, kEncabezados, d.conceptos, {}});

    ImprimeTexto(ctx, kHoja, {600, d.yTotal, "TOTAL IMPUESTO RESULTANTE"});
    // A blank at the tax column's xNumero, then the computed total at its xImporte through
    // ImprimePos, because the total is no stored box and cannot go through ImprimeCasilla.
    ImprimeTexto(ctx, kHoja, {kColumnas[1].xNumero, d.yTotal, "   "});
    w.ImprimePos(kColumnas[1].xImporte, d.yTotal, celdaImporte(total), false, 8, kHoja);

    // Frames are drawn first, then the title and the rows' texts over them.
    for (const Cuadro& c : kMarcosJuegos)
        ImprimeCuadro(ctx, kHoja, c);
    ImprimeTexto(ctx, kHoja, kTituloJuegos);
    for (const FilaJuego& f : kJuegos) {
        if (f.palabra)
            ImprimeTexto(ctx, kHoja, {kXEtiqueta, f.y, f.palabra});
        ImprimeTexto(ctx, kHoja, {1800, f.y, f.descripcion});
        // Every row's first box goes to the base column; a second box goes to the tax column.
        ImprimeCasilla(ctx, kHoja, kColumnas[0], f.y, f.primera);
        if (f.segunda != 0)
            ImprimeCasilla(ctx, kHoja, kColumnas[1], f.y, f.segunda);
    }
}

} // namespace

// Writes the sheet with the kAntes201910 design; which of the two functions applies is the
// caller's choice.
void HojaApendices(ContextoReporte& ctx) {
    escribeHojaApendices(ctx, kAntes201910);
}

void HojaApendices_2019(ContextoReporte& ctx) {
    escribeHojaApendices(ctx, kDesde201910);
}

} // namespace qx937
