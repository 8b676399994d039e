/*
 * Builds the whole static layout of the declaration form once, as a Disenio value holding its
 * tabs, frames, labels, controls and boxes, from constant tables of amount rows, column headings,
 * grid blocks, fixed label indices and concept check marks. Constructor fills the value in a fixed
 * order: tabs and frames, identification controls, grids, amount rows, the debt section, the
 * command buttons, and last, every box of the form that no earlier step placed, hidden. Number
 * labels that other parts of the form address keep fixed indices, reserved before anything is
 * built, and every other label draws the next unused index from 300 on. Debt column headings do
 * the same from 40 on. disenio() returns the one cached result, and marcasConcepto() exposes the
 * check-mark table.
 */
#include "formdesign.h"

#include "boxcatalog.h"
#include "concepts.h"

#include <map>
#include <set>

namespace qx937::disenio {

namespace {

// ---- Tables ----------------------------------------------------------------------------

// Columns of a page of amount rows: caption, base box and tax box, each box with its number
// label just left of it. x positions are added to the row's own offset (two rows may stand
// side by side on one line).
struct Plan {
    // Left edge of the row caption, relative to the row's x0.
    int xEtiqueta;
    // Caption width; the caption is right-aligned, so it ends at xEtiqueta + anchoEtiqueta, just
    // before the base box.
    int anchoEtiqueta;
    // Left edge of the base box, relative to x0.
    int xBase;
    // Left edge of the tax box, relative to x0.
    int xTributo;
    // Width shared by both boxes of a row and by the column headings above them.
    int anchoCasilla;
};
// For a right-half row at kX2, the base box starts at 4620 + 1360 = 5980 and the tax box at 4620 +
// 3140 = 7760, ending at 9060.
constexpr Plan kPlanMitad{0, 900, 1360, 3140, 1300};          // half-width amount rows
// Caption from 2200 to 4100, which is also where kPlanEspecificoArriba's caption ends (3360 +
// 740).
constexpr Plan kPlanEspecifico{2200, 1900, 4560, 7200, 1530}; // Frame3 of the specific page
// Its first two rows, whose captions the period rules move to 2200 from 201305: they start at
// 3360 and end where the others do.
constexpr Plan kPlanEspecificoArriba{3360, 740, 4560, 7200, 1530};
// Long captions of the gaming frames take 4000 wide, so the boxes start further right than in the
// other plans.
constexpr Plan kPlanJuegos{240, 4000, 4840, 6940, 1530}; // gaming frames
// Plan of the single totals row under the Apéndice III grid.
constexpr Plan kPlanApendice3{2800, 1400, 4720, 6870, 1530};

// One row of amounts. A box 0 is no box; `edit` names a text box that is not a box of the
// declaration (the ad-valorem totals). `etiqueta` empty: the caption gets a generated name.
struct Fila {
    // Name of the tab control or frame the row is placed in.
    const char* padre;
    // Page of that tab control; rows placed in a frame carry -1.
    int pagina;
    // Column layout of the row; every table entry points at one of the constexpr plans above.
    const Plan* plan;
    // Horizontal offset added to every x of the plan: 120 for the left half of a page, kX2 for the
    // right half, 0 inside frames.
    int x0;
    int top;
    // Object name of the caption label; empty makes etiqueta() generate an lblFila name.
    const char* etiqueta;
    const char16_t* texto;
    // Base box number; 0 places no base box.
    int base;
    // Index of the base box's number label: 0 draws the next free index, a positive value is a
    // fixed index reserved in the constructor.
    int lblBase;
    // Tax box number; 0 places no tax box.
    int tributo;
    // Index of the tax box's number label, with the same rule as lblBase.
    int lblTributo;
    // When set, a plain text control with this name takes the base box's place.
    const char* editBase = nullptr;
    // When set, a plain text control with this name takes the tax box's place.
    const char* editTributo = nullptr;
};

// Offset of the right-hand row of a line; with kPlanMitad its tax box ends at 9060, inside the
// pages.
constexpr int kX2 = 4620; // the right half of a page of amount rows

// clang-format off
const Fila kFilas[] = {
    // Apéndice III: totals of the grid.
    {"Frame1", -1, &kPlanApendice3, 0, 4450, "", u"Total :", 200, 0, 201, 0},
    // Apéndice IV al Valor, before 201910.
    {"SSTab2", 0, &kPlanMitad, 120, 3330, "Label4_1", u"10% :", 203, 0, 204, 0},
    {"SSTab2", 0, &kPlanMitad, 120, 3630, "Label4_2", u"17% :", 205, 0, 206, 0},
    {"SSTab2", 0, &kPlanMitad, 120, 3930, "Label4_3", u"20% :", 280, 0, 236, 0},
    {"SSTab2", 0, &kPlanMitad, 120, 4230, "Label4_4", u"30% :", 237, 0, 239, 0},
    {"SSTab2", 0, &kPlanMitad, kX2, 3330, "Label4_5", u"                  45% :", 282, 262, 214, 211},
    {"SSTab2", 0, &kPlanMitad, kX2, 3630, "Label4_7", u"Otras Tasas :", 283, 0, 211, 0},
    {"SSTab2", 0, &kPlanMitad, kX2, 3930, "Label4_6", u"Cervezas   :", 296, 3, 297, 4},
    {"SSTab2", 0, &kPlanMitad, kX2, 4230, "Label4_8", u"Total :", 0, 0, 0, 0, "totbase", "tottri"},
    // Apéndice IV Específico: the cigar or pisco block shares one place.
    {"Frame3", -1, &kPlanEspecificoArriba, 0, 3240, "Label10", u"Total", 209, 265, 220, 266},
    {"Frame3", -1, &kPlanEspecificoArriba, 0, 3555, "Label6", u"Cigarros y Cervezas Lit. D.", 361, 0, 362, 0},
    {"Frame3", -1, &kPlanEspecifico, 0, 3870, "", u"Cervezas :", 298, 0, 299, 0},
    {"Frame3", -1, &kPlanEspecifico, 0, 4185, "", u"Total Cervezas :", 213, 0, 0, 0},
    {"Frame3", -1, &kPlanEspecifico, 0, 4500, "", u"", 360, 0, 0, 0},
    // Apéndice IV Precio Venta al Pub.
    {"SSTab2", 2, &kPlanMitad, 120, 3330, "", u"Total :", 540, 0, 541, 0},
    // From 201910, Literal A.
    {"SSTab2019A", 0, &kPlanMitad, 120, 2900, "", u"5% :", 620, 0, 627, 0},
    {"SSTab2019A", 0, &kPlanMitad, 120, 3200, "", u"7.5% :", 621, 0, 628, 0},
    {"SSTab2019A", 0, &kPlanMitad, 120, 3500, "", u"10% :", 622, 0, 629, 0},
    {"SSTab2019A", 0, &kPlanMitad, 120, 3800, "", u"20% :", 623, 0, 630, 0},
    {"SSTab2019A", 0, &kPlanMitad, kX2, 2900, "", u"30% :", 624, 0, 631, 0},
    {"SSTab2019A", 0, &kPlanMitad, kX2, 3200, "", u"40% :", 625, 0, 632, 0},
    {"SSTab2019A", 0, &kPlanMitad, kX2, 3500, "", u"Otras Tasas :", 626, 0, 633, 0},
    {"SSTab2019A", 0, &kPlanMitad, kX2, 3800, "", u"Total :", 634, 0, 635, 0},
    {"SSTab2019A", 1, &kPlanMitad, 120, 2900, "", u"12% :", 666, 0, 670, 0},
    {"SSTab2019A", 1, &kPlanMitad, 120, 3200, "", u"17% :", 667, 0, 671, 0},
    {"SSTab2019A", 1, &kPlanMitad, 120, 3500, "", u"25% :", 668, 0, 672, 0},
    {"SSTab2019A", 1, &kPlanMitad, kX2, 2900, "", u"Total :", 674, 0, 675, 0},
    {"SSTab2019A", 2, &kPlanMitad, 120, 2900, "", u"Alcoholes :", 676, 0, 678, 0},
    {"SSTab2019A", 2, &kPlanMitad, kX2, 2900, "", u"Total :", 680, 0, 681, 0},
    {"SSTab2019A", 3, &kPlanMitad, 120, 2900, "", u"Cigarros :", 682, 0, 684, 0},
    {"SSTab2019A", 3, &kPlanMitad, kX2, 2900, "", u"Total :", 686, 0, 687, 0},
    // Literal B: one group total each.
    {"SSTab2019B", 0, &kPlanMitad, 120, 2900, "", u"Total :", 688, 0, 689, 0},
    {"SSTab2019B", 1, &kPlanMitad, 120, 2900, "", u"Total :", 690, 0, 691, 0},
    {"SSTab2019B", 2, &kPlanMitad, 120, 2900, "", u"Total :", 692, 0, 693, 0},
    // Literal D: amounts per unit and on the retail price.
    {"SSTab2019D", 0, &kPlanMitad, 120, 2900, "", u"Monto fijo :", 695, 0, 697, 0},
    {"SSTab2019D", 0, &kPlanMitad, 120, 3200, "", u"Precio venta :", 694, 0, 696, 0},
    {"SSTab2019D", 0, &kPlanMitad, kX2, 2900, "", u"Total :", 698, 0, 699, 0},
    {"SSTab2019D", 1, &kPlanMitad, 120, 2900, "", u"Monto fijo :", 701, 0, 703, 0},
    {"SSTab2019D", 1, &kPlanMitad, 120, 3200, "", u"Precio venta :", 700, 0, 702, 0},
    {"SSTab2019D", 1, &kPlanMitad, kX2, 2900, "", u"Total :", 704, 0, 705, 0},
    // Juegos de Azar y Apuestas.
    {"fraLoterias", -1, &kPlanJuegos, 0, 330, "", u"Ingreso total del mes", 240, 0, 0, 0},
    {"fraLoterias", -1, &kPlanJuegos, 0, 630, "", u"Premios efectivamente pagados en el mes", 242, 0, 0, 0},
    {"fraLoterias", -1, &kPlanJuegos, 0, 930, "", u"Deducciones de meses anteriores", 243, 0, 0, 0},
    {"fraLoterias", -1, &kPlanJuegos, 0, 1530, "", u"Base imponible e impuesto a pagar", 640, 0, 641, 0},
    {"fraHipicos", -1, &kPlanJuegos, 0, 330, "", u"Ingreso total del mes", 254, 0, 0, 0},
    {"fraHipicos", -1, &kPlanJuegos, 0, 630, "", u"Premios efectivamente pagados en el mes", 256, 0, 0, 0},
    {"fraHipicos", -1, &kPlanJuegos, 0, 930, "", u"Deducciones de meses anteriores", 257, 0, 0, 0},
    {"fraHipicos", -1, &kPlanJuegos, 0, 1530, "", u"Base imponible e impuesto a pagar", 642, 0, 643, 0},
};

// Column headings over the amount rows.
struct Cabecera {
    // Tab control or frame the heading pair belongs to.
    const char* padre;
    // Page of that tab control, or -1 inside a frame.
    int pagina;
    // The plan whose xBase, xTributo and anchoCasilla place and size the two headings, so each
    // heading is exactly as wide as the box under it.
    const Plan* plan;
    // Same offset as the rows the headings stand over: 120 or kX2 on pages, 0 in frames.
    int x0;
    // Top of the heading line, above the first row of its block.
    int top;
    // Text over the base column.
    const char16_t* base;
    // Text over the tax column.
    const char16_t* tributo;
};
// Each entry yields two centered labels with generated names.
const Cabecera kCabeceras[] = {
    {"Frame1", -1, &kPlanApendice3, 0, 4200, u"Cantidad Afecta", u"Tributo"},
    {"SSTab2", 0, &kPlanMitad, 120, 3060, u"Base Imponible", u"Tributo"},
    {"SSTab2", 0, &kPlanMitad, kX2, 3060, u"Base Imponible", u"Tributo"},
    {"Frame3", -1, &kPlanEspecifico, 0, 2990, u"Cantidad Afecta", u"Tributo"},
    {"SSTab2", 2, &kPlanMitad, 120, 3060, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 0, &kPlanMitad, 120, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 0, &kPlanMitad, kX2, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 1, &kPlanMitad, 120, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 1, &kPlanMitad, kX2, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 2, &kPlanMitad, 120, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 2, &kPlanMitad, kX2, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 3, &kPlanMitad, 120, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019A", 3, &kPlanMitad, kX2, 2650, u"Base Imponible", u"Tributo"},
    {"SSTab2019B", 0, &kPlanMitad, 120, 2650, u"Cantidad Afecta", u"Tributo"},
    {"SSTab2019B", 1, &kPlanMitad, 120, 2650, u"Cantidad Afecta", u"Tributo"},
    {"SSTab2019B", 2, &kPlanMitad, 120, 2650, u"Cantidad Afecta", u"Tributo"},
    {"SSTab2019D", 0, &kPlanMitad, 120, 2650, u"Base / Cantidad", u"Tributo"},
    {"SSTab2019D", 0, &kPlanMitad, kX2, 2650, u"Base / Cantidad", u"Tributo"},
    {"SSTab2019D", 1, &kPlanMitad, 120, 2650, u"Base / Cantidad", u"Tributo"},
    {"SSTab2019D", 1, &kPlanMitad, kX2, 2650, u"Base / Cantidad", u"Tributo"},
    // over the last row only: the rows above it hold the month's amounts
    {"fraLoterias", -1, &kPlanJuegos, 0, 1260, u"Base Imponible", u"Tributo"},
    {"fraHipicos", -1, &kPlanJuegos, 0, 1260, u"Base Imponible", u"Tributo"},
};

// An appendix grid with its three buttons (New, Modify, Delete) and its row-count label.
struct BloqueGrilla {
    // Object name of the grid control.
    const char* grilla;
    // Tab control or frame holding the grid, its buttons and its row-count label.
    const char* padre;
    // Page of that tab control, or -1 inside a frame.
    int pagina;
    // Place and size of the grid.
    Rect r;
    // Base name of the three buttons, indexed together with primerBoton.
    const char* botones;
    // Index of the first button; the Literal A/B/D grids share one button name, so each takes
    // three consecutive indices: 0, 3, 6 and so on up to 24.
    int primerBoton;
    // Top of the button line, just below the grid.
    int topBotones;
    // Name of the right-aligned label showing the row count.
    const char* etiqueta;
    // Place of that label, at the right end of the button line.
    Rect rEtiqueta;
    bool sinTeclas; // captions without access keys
};
const BloqueGrilla kGrillas[] = {
    {"grdApendice3", "Frame1", -1, {120, 300, 8940, 3300}, "cmdApendice3", 0, 3720, "lblApen3", {7200, 3770, 1860, kAlto}, false},
    {"grdApendice4v", "SSTab2", 0, {120, 120, 9000, 2400}, "cmdApendice4v", 0, 2640, "lblApen4v", {7260, 2690, 1860, kAlto}, false},
    {"grdApendice4e", "Frame3", -1, {120, 120, 8900, 2250}, "cmdApendice4e", 0, 2460, "lblApen4e", {7160, 2510, 1860, kAlto}, false},
    {"grdApendice4Pv", "SSTab2", 2, {120, 120, 9000, 2400}, "cmdApendice4Pv", 0, 2640, "lblApen4pv", {7260, 2690, 1860, kAlto}, false},
    {"grdApendice4LitA_0", "SSTab2019A", 0, {120, 120, 8880, 2000}, "cmdApendice4LitA", 0, 2220, "lblApen4LitA_0", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_1", "SSTab2019A", 1, {120, 120, 8880, 2000}, "cmdApendice4LitA", 3, 2220, "lblApen4LitA_1", {6960, 2270, 2040, kAlto}, true},
    {"grdApendice4LitA_2", "SSTab2019A", 2, {120, 120, 8880, 2000}, "cmdApendice4LitA", 6, 2220, "lblApen4LitA_2", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_3", "SSTab2019A", 3, {120, 120, 8880, 2000}, "cmdApendice4LitA", 9, 2220, "lblApen4LitA_3", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_4", "SSTab2019B", 0, {120, 120, 8880, 2000}, "cmdApendice4LitA", 12, 2220, "lblApen4LitA_4", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_5", "SSTab2019B", 1, {120, 120, 8880, 2000}, "cmdApendice4LitA", 15, 2220, "lblApen4LitA_5", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_6", "SSTab2019B", 2, {120, 120, 8880, 2000}, "cmdApendice4LitA", 18, 2220, "lblApen4LitA_6", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_7", "SSTab2019D", 0, {120, 120, 8880, 2000}, "cmdApendice4LitA", 21, 2220, "lblApen4LitA_7", {6960, 2270, 2040, kAlto}, false},
    {"grdApendice4LitA_8", "SSTab2019D", 1, {120, 120, 8880, 2000}, "cmdApendice4LitA", 24, 2220, "lblApen4LitA_8", {6960, 2270, 2040, kAlto}, false},
};
// Left edges of the three buttons; with kAnchoBoton 1215, each 1320 step leaves a gap of 105
// between them.
constexpr int kBotonesX[3] = {120, 1440, 2760};
constexpr int kAnchoBoton = 1215;
// clang-format on

// Number labels that other parts of the form address by index. Every other label gets an
// index from kPrimerNumeroLibre on.
struct NumeroFijo {
    // Box number.
    int casilla;
    // Index its number label keeps.
    int lblnum;
};
// Looked up by box number in numeroDeuda after the row-1 and column-8 tables have found nothing.
constexpr NumeroFijo kNumerosFijos[] = {
    // the weekly row of the debt section
    {217, 19}, {300, 20}, {301, 21}, {302, 78}, {550, 107},
};
// Row 1 of each debt column (its tax), by column.
constexpr std::pair<int, int> kNumerosFila1[] = {
    {1, 5},    {2, 10},   {3, 11},   {4, 12},   {5, 14},   {6, 17},   {7, 18},   {8, 16},
    {10, 104}, {11, 264}, {12, 131}, {13, 122}, {15, 190}, {16, 199}, {17, 172}, {18, 181},
};
// Rows 3 to 10 of column 8, which both of its box sets share.
constexpr int kNumerosColumna8[] = {82, 85, 88, 91, 94, 97, 100, 103};
// Generated label indices start here and skip any index already in numerosUsados_.
constexpr int kPrimerNumeroLibre = 300;

// Headings of the debt columns (Label9) that other parts of the form address by index:
// column, first heading, second heading (-1: given from kPrimerTituloLibre on).
struct TitulosColumna {
    // Debt column number.
    int columna;
    // Fixed index of the first (or only) heading.
    int primero;
    // Fixed index of the second heading, or -1 to draw one when the column has two headings.
    int segundo;
};
// Columns not listed here get both heading indices from the counter.
constexpr TitulosColumna kTitulosFijos[] = {
    {1, 7, -1}, {2, 5, 6}, {3, 20, 8}, {8, 18, 15}, {9, 19, -1}, {10, 24, -1}, {11, 22, 21},
};
// Start of the counter for heading indices not fixed in kTitulosFijos.
constexpr int kPrimerTituloLibre = 40;

// Concept check marks of the rectification frame: index, caption, left, top and whether they are
// shown; indices 13 and 14 have no mark.
const MarcaConcepto kMarcas[] = {
    {0, u"Apéndice III", 120, 1200, true},
    {1, u"Apéndice IV - Tasa 10%", 120, 1560, true},
    {2, u"Apéndice IV - Tasa 17%", 120, 1850, true},
    {3, u"Apéndice IV - Tasa 20%", 120, 2280, true},
    {4, u"Apéndice IV - Tasa 30%", 120, 2640, true},
    {5, u"Apéndice IV - Tasa 45%", 3000, 1200, true},
    {6, u"Apéndice IV - Otras Tasas", 3000, 1560, true},
    {7, u"Apéndice IV - Cervezas", 3000, 2280, true},
    {8, u"Apéndice IV - Cigarros", 3000, 1920, true},
    {9, u"Juegos de azar ", 5940, 1560, true},
    {10, u"Hipicos", 5940, 1920, true},
    {11, u"Apéndice IV - Precio de Venta", 5940, 1140, true},
    {12, u"Apéndice IV - Pisco", 3000, 2640, true},
    {15, u"Apéndice IV Literal A - Alcoholes ", 120, 2280, false},
    {16, u"Apéndice IV Literal A - Cigarros y tabacos", 120, 2640, false},
    {17, u"Apéndice IV Literal D - Vinos", 5000, 1920, false},
    {18, u"Apéndice IV Literal D - Otras Bebidas Alcohólicas", 5000, 2280, false},
};

// ---- Building the design ----------------------------------------------------------------

QString s(const char16_t* t) {
    // Table texts with accents are char16_t literals, so they are read as UTF-16.
    return QString::fromUtf16(t);
}
QString s(const char* t) {
    // Object names in the tables are ASCII, read as Latin-1.
    return QString::fromLatin1(t);
}

// Accumulates the design in d while tracking which boxes are placed and which label indices are
// taken; construye() must be called once on a freshly constructed instance.
class Constructor {
public:
    // The result being built; disenio() moves it out after construye().
    Disenio d;

    // sinLugar runs last because it places only boxes that no earlier step added to colocadas_.
    void construye() {
        tabsYMarcos();
        identificacion();
        grillas();
        filas();
        deuda();
        comandos();
        sinLugar();
    }

private:
    // Box numbers already given a place; sinLugar places every box of the form missing from it.
    std::set<int> colocadas_;
    // Number label indices taken, fixed ones included, so numeroLibre never hands one out twice.
    std::set<int> numerosUsados_;
    // Next candidate for numeroLibre; it only grows.
    int siguienteNumero_ = kPrimerNumeroLibre;
    // Next heading index for a Label9 not fixed in kTitulosFijos; the hidden column 14 also draws
    // its heading from it.
    int siguienteTitulo_ = kPrimerTituloLibre;
    // Counter behind the generated lblFila names of captions and headings given no name.
    int siguienteEtiqueta_ = 0;

    // The Lugar names the parent tab control and page; an empty Lugar puts the tab control on the
    // form itself.
    void tab(const char* nombre, Lugar lugar, Rect r, std::vector<QString> paginas) {
        d.tabs.push_back({s(nombre), std::move(lugar), r, std::move(paginas)});
    }
    // Frames default to a titled border and shown; the last two arguments cover line, borderless
    // and hidden frames.
    void marco(const QString& nombre, Lugar lugar, Rect r, const QString& titulo,
               Borde borde = Borde::Titulo, bool visible = true) {
        d.marcos.push_back({nombre, std::move(lugar), r, titulo, borde, visible});
    }
    // An empty name produces lblFila with the next counter value, so every unnamed caption or
    // heading still gets a distinct name.
    void etiqueta(const QString& nombre, Lugar lugar, Rect r, const QString& texto,
                  Alineacion al = Alineacion::Izquierda, bool varias = false) {
        // The counter advances only for unnamed labels.
        d.etiquetas.push_back(
            {nombre.isEmpty() ? indice(QStringLiteral("lblFila"), siguienteEtiqueta_++) : nombre,
             std::move(lugar), r, texto, al, varias});
    }
    // Controls are shown and enabled unless the caller says otherwise; the concept marks and
    // txtSemana are added disabled.
    void control(Tipo tipo, const QString& nombre, Lugar lugar, Rect r, const QString& texto = {},
                 bool visible = true, bool habilitado = true) {
        d.controles.push_back({tipo, nombre, std::move(lugar), r, texto, visible, habilitado});
    }
    // Returns the lowest index from the current counter on that is not yet taken and marks it
    // taken; if 300 were reserved, the first call would return 301 and leave the counter at 302.
    int numeroLibre() {
        // Skips indices reserved in the constructor or claimed by an explicit lblnum.
        while (numerosUsados_.count(siguienteNumero_))
            ++siguienteNumero_;
        numerosUsados_.insert(siguienteNumero_);
        return siguienteNumero_++;
    }
    // A box with its number label just left of it; lblnum 0: the next free index.
    void casilla(int n, const Lugar& lugar, Rect r, int lblnum, bool visible = true,
                 int numero = 0) {
        // A negative lblnum (-1) is passed through unchanged and reserves nothing: the box gets no
        // numbered index.
        if (lblnum == 0)
            lblnum = numeroLibre();
        else if (lblnum > 0)
            numerosUsados_.insert(lblnum);
        // The label text is the box number unless numero gives another one, as the debt boxes do
        // with fuenteDe.
        d.casillas.push_back({n, lugar, r, lblnum, QString::number(numero ? numero : n), visible});
        // Marks the box placed even when hidden, so sinLugar does not add it a second time.
        colocadas_.insert(n);
    }

    // Six main pages; page 2 holds SSTab2 and page 3 holds SSTab2019, both captioned Apéndice IV.
    void tabsYMarcos() {
        tab("sstab1", {}, {60, 60, 9495, 6050},
            {QStringLiteral("Identi&ficación"), QStringLiteral("Apéndice III"),
             QStringLiteral("Apéndice IV"), QStringLiteral("Apéndice IV"),
             QStringLiteral("Juegos de Azar  y Apuestas"),
             QStringLiteral("De&terminación de la deuda ")});
        // Amount rows on SSTab2 page 0 and page 2 use its pages directly, while page 1 holds
        // Frame3.
        tab("SSTab2", {QStringLiteral("sstab1"), 2}, {60, 60, 9300, 5460},
            {QStringLiteral("Apéndice IV al Valor"), QStringLiteral("Apéndice IV Específico"),
             QStringLiteral("Apéndice IV Precio Venta al Pub.")});
        tab("SSTab2019", {QStringLiteral("sstab1"), 3}, {60, 60, 9300, 5460},
            {QStringLiteral("Apéndice IV Literal A"), QStringLiteral("Apéndice IV Literal B"),
             QStringLiteral("Apéndice IV Literal D")});
        // The three Literal tab controls share this size and each sits on one page of SSTab2019.
        const Rect sub{60, 60, 9160, 5090};
        tab("SSTab2019A", {QStringLiteral("SSTab2019"), 0}, sub,
            {QStringLiteral("Vehículos"), QStringLiteral("Bebidas no alcohólicas"),
             QStringLiteral("Alcoholes"), QStringLiteral("Cigarros y Tabacos")});
        tab("SSTab2019B", {QStringLiteral("SSTab2019"), 1}, sub,
            {QStringLiteral("Pisco"), QStringLiteral("Cigarrillos"), QStringLiteral("Cervezas")});
        tab("SSTab2019D", {QStringLiteral("SSTab2019"), 2}, sub,
            {QStringLiteral("Vinos"), QStringLiteral("Otras Bebidas Alcohólicas")});

        const Lugar tab0{QStringLiteral("sstab1"), 0};
        // Holds the RUC, company name, period and presentation controls built in identificacion().
        marco(QStringLiteral("frmBasico"), tab0, {120, 60, 9180, 1400},
              QStringLiteral("Datos Básicos"));
        // Nested in frmBasico; its coordinates are relative to that frame.
        marco(QStringLiteral("fraSemana"), {QStringLiteral("frmBasico")}, {3000, 780, 4600, 560},
              QStringLiteral("Presentación"));
        marco(QStringLiteral("frmRec"), tab0, {120, 1500, 9180, 3450},
              QStringLiteral("Rectificatoria"));
        // Created hidden, with the order number and verification code inside.
        marco(QStringLiteral("fraOrden"), tab0, {120, 5010, 9180, 540},
              QStringLiteral("Número de Orden"), Borde::Titulo, false);
        marco(QStringLiteral("Frame1"), {QStringLiteral("sstab1"), 1}, {120, 60, 9180, 4900},
              QStringLiteral("Detalle registrado"));
        // Line border and no title, holding the specific grid, its headings and rows.
        marco(QStringLiteral("Frame3"), {QStringLiteral("SSTab2"), 1}, {60, 60, 9140, 4900},
              QString(), Borde::Linea);
        const Lugar tab4{QStringLiteral("sstab1"), 4};
        marco(QStringLiteral("fraLoterias"), tab4, {120, 60, 9180, 1920},
              QStringLiteral("Loterías, Bingos, Rifas y Sorteos"));
        marco(QStringLiteral("fraHipicos"), tab4, {120, 2100, 9180, 1920},
              QStringLiteral("Eventos Hípicos"));
        // The debt page frame: row titles on the left, the scrolled columns in fraDeudas on the
        // right.
        marco(QStringLiteral("Frame6"), {QStringLiteral("sstab1"), 5}, {60, 60, 9300, 3480},
              QString(), Borde::Linea);
        // The columns are as wide as the step between their places, so that side by side
        // they touch without overlapping; the section holds the third whole and ends above
        // the scroll bar.
        marco(QStringLiteral("fraDeudas"), {QStringLiteral("Frame6")}, {3000, 120, 6140, 3000},
              QString(), Borde::Ninguno);
    }

    // Identification, rectification and order-number controls on the first page.
    void identificacion() {
        const Lugar basico{QStringLiteral("frmBasico")};
        etiqueta(QStringLiteral("lblRuc"), basico, {120, 360, 1150, kAlto},
                 QStringLiteral("R.U.C.:"));
        // Text box and combo of the RUC share nearly the same place.
        control(Tipo::Texto, QStringLiteral("txtNumRuc"), basico, {1320, 360, 1500, kAlto});
        control(Tipo::Combo, QStringLiteral("cmbRuc"), basico, {1330, 390, 2700, 240});
        etiqueta(QStringLiteral("lblRazon"), basico, {4150, 360, 1200, kAlto},
                 QStringLiteral("R&azón Social"));
        control(Tipo::Texto, QStringLiteral("txtRazon"), basico, {5400, 360, 3660, kAlto});
        etiqueta(QStringLiteral("lblPeriodo"), basico, {120, 1005, 1150, kAlto},
                 QStringLiteral("&Período:"));
        control(Tipo::Mascara, QStringLiteral("mkeperiodo"), basico, {1320, 1005, 900, kAlto});
        const Lugar semana{QStringLiteral("fraSemana")};
        control(Tipo::Opcion, QStringLiteral("optSemana_0"), semana, {150, 250, 1200, kAlto},
                QStringLiteral("Mensual"));
        control(Tipo::Opcion, QStringLiteral("optSemana_1"), semana, {1500, 250, 1200, kAlto},
                QStringLiteral("Semanal"));
        // Created shown but disabled.
        control(Tipo::Texto, QStringLiteral("txtSemana"), semana, {2800, 250, 400, kAlto}, {}, true,
                false);

        const Lugar rec{QStringLiteral("frmRec")};
        etiqueta(QStringLiteral("lblRectifica"), rec, {120, 400, 4500, kAlto},
                 QStringLiteral("¿La presente declaración rectifica o sustituye a otra?"));
        control(Tipo::Opcion, QStringLiteral("optRectifica_0"), rec, {4800, 400, 800, kAlto},
                QStringLiteral("&No"));
        control(Tipo::Opcion, QStringLiteral("optRectifica_1"), rec, {5700, 400, 800, kAlto},
                QStringLiteral("S&i"));
        // One disabled check mark per concept, named chkConcepto with the concept's own index, so
        // the names follow the table's indices and skip 13 and 14.
        for (const MarcaConcepto& m : kMarcas)
            control(Tipo::Marca, indice(QStringLiteral("chkConcepto"), m.indice), rec,
                    {m.left, m.top, 0, kAlto}, s(m.titulo), m.visible, false);

        const Lugar orden{QStringLiteral("fraOrden")};
        etiqueta(QStringLiteral("lblOrden"), orden, {150, 250, 1600, kAlto},
                 QStringLiteral("Número de Orden:"));
        control(Tipo::Texto, QStringLiteral("txtOrden"), orden, {1800, 250, 1200, kAlto});
        etiqueta(QStringLiteral("lblVerifica"), orden, {3300, 250, 2200, kAlto},
                 QStringLiteral("Código de Verificación:"));
        control(Tipo::Texto, QStringLiteral("txtverifica"), orden, {5550, 250, 500, kAlto});
    }

    // Each block adds its grid, three buttons and a row-count label, all on the same parent and
    // page.
    void grillas() {
        for (const BloqueGrilla& g : kGrillas) {
            const Lugar lugar{s(g.padre), g.pagina};
            control(Tipo::Grilla, s(g.grilla), lugar, g.r);
            static const char* const kConTeclas[3] = {"&Nuevo", "&Modificar", "&Eliminar"};
            static const char* const kSinTeclas[3] = {"Nuevo", "Modificar", "Eliminar"};
            for (int i = 0; i < 3; ++i) {
                // Only the grid flagged sinTeclas gets captions without access keys.
                QString texto = s(g.sinTeclas ? kSinTeclas[i] : kConTeclas[i]);
                // The first button of the cmdApendice4e block alone gets a trailing space in its
                // caption.
                if (i == 0 && s(g.botones) == QStringLiteral("cmdApendice4e"))
                    texto += QLatin1Char(' ');
                // The button's index is primerBoton + i, so the shared name cmdApendice4LitA gets
                // indices 0 to 26 across the nine blocks.
                control(Tipo::Boton, indice(s(g.botones), g.primerBoton + i), lugar,
                        {kBotonesX[i], g.topBotones, kAnchoBoton, kAltoBoton}, texto);
            }
            // Starts at zero rows and is right-aligned at the end of the button line.
            etiqueta(s(g.etiqueta), lugar, g.rEtiqueta, QStringLiteral("0 Registros"),
                     Alineacion::Derecha);
        }
    }

    // Headings first, then the rows, then the hidden pisco boxes, which copy the rects of boxes
    // the rows have just placed.
    void filas() {
        for (const Cabecera& c : kCabeceras) {
            const Lugar lugar{s(c.padre), c.pagina};
            // Example: an SSTab2 heading at x0 120 with kPlanMitad is centered over 1480 to 2780,
            // exactly above the base boxes.
            etiqueta({}, lugar, {c.x0 + c.plan->xBase, c.top, c.plan->anchoCasilla, kAlto},
                     s(c.base), Alineacion::Centro);
            etiqueta({}, lugar, {c.x0 + c.plan->xTributo, c.top, c.plan->anchoCasilla, kAlto},
                     s(c.tributo), Alineacion::Centro);
        }
        // Each row adds a right-aligned caption, then up to two boxes, then any plain text boxes
        // that replace a missing box.
        for (const Fila& f : kFilas) {
            const Lugar lugar{s(f.padre), f.pagina};
            const Plan& p = *f.plan;
            // The caption runs from x0 + xEtiqueta for anchoEtiqueta, ending where the base column
            // begins.
            etiqueta(s(f.etiqueta), lugar, {f.x0 + p.xEtiqueta, f.top, p.anchoEtiqueta, kAlto},
                     s(f.texto), Alineacion::Derecha);
            const Rect base{f.x0 + p.xBase, f.top, p.anchoCasilla, kAlto};
            const Rect tributo{f.x0 + p.xTributo, f.top, p.anchoCasilla, kAlto};
            // Box 0 means that column of the row holds no box.
            if (f.base)
                casilla(f.base, lugar, base, f.lblBase);
            if (f.tributo)
                casilla(f.tributo, lugar, tributo, f.lblTributo);
            // Only the Total row of SSTab2 page 0 has editBase and editTributo; its box numbers
            // are 0, so text controls fill both places.
            if (f.editBase)
                control(Tipo::Texto, s(f.editBase), lugar, base);
            if (f.editTributo)
                control(Tipo::Texto, s(f.editTributo), lugar, tributo);
        }
        // Boxes 359 and 350 take the place of 209 and 220 in the periods that show pisco.
        for (auto [pisco, cigarro] : {std::pair{359, 209}, std::pair{350, 220}})
            for (const CasillaDef& c : std::vector<CasillaDef>(d.casillas))
                if (c.casilla == cigarro)
                    casilla(pisco, c.lugar, c.r, -1, false);
    }

    // Row titles, scroll bar, payment control, then one frame per debt column holding its headings
    // and boxes, and finally the hidden column 14.
    void deuda() {
        using namespace geometria_deuda;
        const Lugar frame6{QStringLiteral("Frame6")};
        // Every row title sits at the same left edge; its top comes from the row number.
        for (const TituloFila& t : titulosFilas())
            etiqueta(indice(QStringLiteral("lblRubro"), t.lblRubro), frame6,
                     {kTitulosLeft, topTitulo(static_cast<int>(t.fila)), kTitulosWidth - 75, kAlto},
                     s(t.titulo));
        // fraDeudas spans 3000 to 9140 and ends at 120 + 3000 = 3120, so the bar starts right
        // under it.
        control(Tipo::BarraHoriz, QStringLiteral("hsDeuda"), frame6, {3000, 3120, 6135, 255});
        // Below Frame6, which ends at 60 + 3480 = 3540.
        control(Tipo::FormaPago, QStringLiteral("FormaDePagoKVR1"), {QStringLiteral("sstab1"), 5},
                {60, 3640, 5400, 1650});

        // Only entries with juego 0 create a column frame and headings; entries of other sets
        // place their boxes into the frame named for the same column.
        for (const ColumnaDeuda& col : columnasDeuda()) {
            const QString nombre = indice(QStringLiteral("fraDeuda"), col.columna);
            if (col.juego == 0) {
                const int lugar = col.columna - 1;
                // Only the first three column places start shown, at the x given by kLugaresDeuda;
                // the rest start at 0 and hidden.
                const bool visible = lugar < 3;
                marco(nombre, {QStringLiteral("fraDeudas")},
                      {visible ? kLugaresDeuda[lugar] : 0, 0, kAnchoColumna, 3000}, QString(),
                      Borde::Ninguno, visible);
                titulos(col.columna, {nombre}, col.titulos);
            }
            for (int fila = 1; fila <= kFilasDeuda; ++fila) {
                // The column's box for this row; 0 leaves that row of the column empty.
                const int n = col.casillas[fila - 1];
                if (n == 0)
                    continue;
                // When fuenteDe gives a number, the label shows it in place of the box's own.
                const int fuente = fuenteDe(n);
                // Boxes of the first set get a numbered label and are shown; boxes of other sets
                // get none and start hidden.
                casilla(n, {nombre}, {kCasillaLeft, topCasilla(fila), kCasillaWidth, kAlto},
                        col.juego == 0 ? numeroDeuda(col.columna, fila, n) : -1, col.juego == 0,
                        fuente ? fuente : n);
            }
        }
        // Column 14 only holds the numbers of the cigarette set; it is never shown.
        const QString f14 = QStringLiteral("fraDeuda_14");
        // Created hidden at a fixed x, outside the fraDeudas column places.
        marco(f14, frame6, {840, 120, kAnchoColumna, 3000}, QString(), Borde::Ninguno, false);
        // Its heading takes the next free heading index, not a fixed one.
        etiqueta(indice(QStringLiteral("Label9"), siguienteTitulo_++), {f14}, {30, 15, 1995, 450},
                 QStringLiteral("            Apéndice IV             Lit B Cigarros"),
                 Alineacion::Centro, true);
        // The labels follow the rows of set 1 of column 8 and skip its empty rows.
        for (int fila = 1; fila <= kFilasDeuda; ++fila) {
            const int n = columnaDeuda(8, 1)->casillas[fila - 1];
            // Each label takes a fresh index from the counter and shows the source number when
            // fuenteDe gives one, else the box number.
            if (n)
                etiqueta(indice(QStringLiteral("lblnum"), numeroLibre()), {f14},
                         rectNumero({kCasillaLeft, topCasilla(fila), kCasillaWidth, kAlto}),
                         QString::number(fuenteDe(n) ? fuenteDe(n) : n), Alineacion::Derecha);
        }
    }

    // Picks a fixed label index in order: row 1 by column, column 8 rows 3 onward by row, then by
    // box number; 0 lets casilla() draw the next free one. Example: column 8 row 5 gives
    // kNumerosColumna8[2], 88.
    int numeroDeuda(int columna, int fila, int n) {
        // Row 1 matches by column, whatever the box; column 8 row 1 gets 16 here, before the
        // column-8 table is consulted.
        if (fila == 1)
            for (auto [c, i] : kNumerosFila1)
                if (c == columna)
                    return i;
        // Row 3 maps to entry 0 and row 10 to the last of the eight entries.
        if (columna == 8 && fila >= 3)
            return kNumerosColumna8[fila - 3];
        // Reached for the remaining rows, such as the weekly row's boxes 217 and 300 to 302.
        for (const NumeroFijo& f : kNumerosFijos)
            if (f.casilla == n)
                return f.lblnum;
        return 0;
    }

    // Adds one tall wrapping heading, or two one-line headings stacked, at the top of a debt
    // column frame.
    void titulos(int columna, const Lugar& lugar, const std::array<const char16_t*, 2>& textos) {
        int primero = -1;
        int segundo = -1;
        // Without a match both indices stay -1 and are drawn from the counter below.
        for (const TitulosColumna& t : kTitulosFijos)
            if (t.columna == columna) {
                primero = t.primero;
                segundo = t.segundo;
            }
        // Column 2 keeps Label9 indices 5 and 6, while an unlisted column with two texts takes two
        // counter values, such as 40 and 41.
        if (primero < 0)
            primero = siguienteTitulo_++;
        // A second text counts only when it is both present and non-empty.
        const bool dos = textos[1] && *textos[1];
        if (!dos) {
            // A single heading is 450 high and wraps, filling the space that two headings would
            // share.
            etiqueta(indice(QStringLiteral("Label9"), primero), lugar, {30, 15, 1995, 450},
                     s(textos[0]), Alineacion::Centro, true);
            return;
        }
        // The counter is used for the second heading only when the column really has one.
        if (segundo < 0)
            segundo = siguienteTitulo_++;
        // Two headings: one line at 15 and one at 240, each kAlto high.
        etiqueta(indice(QStringLiteral("Label9"), primero), lugar, {30, 15, 1995, kAlto},
                 s(textos[0]), Alineacion::Centro);
        etiqueta(indice(QStringLiteral("Label9"), segundo), lugar, {30, 240, 1995, kAlto},
                 s(textos[1]), Alineacion::Centro);
    }

    // Three buttons on the form itself, below sstab1, which ends at 60 + 6050 = 6110.
    void comandos() {
        static const char* const kTextos[3] = {"&Validar", "&Grabar", "&Salir"};
        // Left edges are 5700, 7020 and 8340: a 1320 step, the same as in the grids.
        for (int i = 0; i < 3; ++i)
            control(Tipo::Boton, indice(QStringLiteral("cmdGeneral"), i), {},
                    {5700 + 1320 * i, 6180, kAnchoBoton, kAltoBoton}, s(kTextos[i]));
    }

    // Boxes with no place of their own on the screen (row counts and group boxes that only
    // the saves and the totals use) exist hidden, on the form itself.
    void sinLugar() {
        // Placed with no parent, zero width, no numbered label and hidden.
        for (int n : casillasDelFormulario())
            if (!colocadas_.count(n))
                casilla(n, {}, {0, 0, 0, kAlto}, -1, false);
    }

public:
    // Entries of 0 or less are skipped: 0 asks for a generated index and -1 for none.
    Constructor() {
        // Reserve every fixed index first, so that no generated label takes one.
        for (const Fila& f : kFilas)
            for (int i : {f.lblBase, f.lblTributo})
                if (i > 0)
                    numerosUsados_.insert(i);
        // These reserve indices that numeroDeuda hands out by box number.
        for (const NumeroFijo& f : kNumerosFijos)
            numerosUsados_.insert(f.lblnum);
        // Reserves the row-1 indices of every debt column.
        for (auto [c, i] : kNumerosFila1)
            numerosUsados_.insert(i);
        // Reserves the indices of rows 3 to 10 of column 8.
        for (int i : kNumerosColumna8)
            numerosUsados_.insert(i);
    }
};

} // namespace

// Builds the design on the first call; the language makes that one-time initialization run once
// even when called from several threads, and every call returns the same object.
const Disenio& disenio() {
    static const Disenio d = [] {
        Constructor c;
        c.construye();
        // Moves the finished design out of the temporary Constructor instead of copying it.
        return std::move(c.d);
    }();
    return d;
}

// A copy of kMarcas built on first use, so callers can iterate the marks as a vector.
const std::vector<MarcaConcepto>& marcasConcepto() {
    static const std::vector<MarcaConcepto> v(std::begin(kMarcas), std::end(kMarcas));
    return v;
}

} // namespace qx937::disenio
