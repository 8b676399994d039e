/*
 * Checks the program's static tables of boxes and concepts for both regimes. These are the
 * stored-box list aCasillas, the copy pairs, the box classes, each regime's concept definitions
 * with their slots, positions, columns, rate codes and pages, the debt columns with their rows,
 * and the period rules that pick a regime and a Cigarros box set. The lookup functions are tested
 * both for agreement with the tables they read and for answering null or zero on unknown keys.
 */
#include "boxcatalog.h"
#include "concepts.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using namespace qx937;

// These tests hold the tables of concepts and boxes against each other and against the few
// facts that other parts of the program state about them independently, so that a slip in
// one entry shows up as a disagreement.

namespace {

// Expands each inclusive pair into its numbers, e.g. {203, 206} gives 203 to 206; a pair with a
// greater than b adds nothing.
std::set<int> rangos(std::initializer_list<std::pair<int, int>> r) {
    std::set<int> s;
    for (auto [a, b] : r)
        for (int n = a; n <= b; ++n)
            s.insert(n);
    return s;
}

// Linear search over aCasillas; a repeated box is found like any other.
bool stored(int n) {
    return std::find(aCasillas.begin(), aCasillas.end(), n) != aCasillas.end();
}

// Every concept of both regimes, Cigarros in both of its box sets.
std::vector<const ConceptoDef*> everyConcept() {
    std::vector<const ConceptoDef*> all;
    for (Regimen r : {Regimen::Antes201910, Regimen::Desde201910})
        for (const ConceptoDef& c : conceptos(r))
            all.push_back(&c);
    all.push_back(conceptoPorSlot(Regimen::Antes201910, 8, u"201001"));
    return all;
}

} // namespace

// A box that appears twice in aCasillas is counted in `twice`; only 219 is also checked for
// exactly two occurrences.
TEST(BoxCatalog, StoredListHasItsRepeatsAndTheStoredBoxes) {
    std::map<int, int> count;
    for (int n : aCasillas)
        ++count[n];
    std::set<int> twice;
    for (auto [n, k] : count)
        if (k > 1)
            twice.insert(n);
    EXPECT_EQ(twice, (std::set<int>{219, 694, 695, 696, 697}));
    // The number of distinct stored boxes, duplicates counted once.
    EXPECT_EQ(count.size(), 234u);
    EXPECT_EQ(count[219], 2);

    // the stored boxes as the storage describes them, by ranges
    const std::set<int> expected =
        rangos({{200, 201}, {203, 206}, {209, 209}, {211, 211}, {213, 214}, {217, 222}, {225, 225},
                {234, 234}, {236, 237}, {239, 240}, {242, 243}, {254, 254}, {256, 257}, {261, 263},
                {273, 273}, {280, 280}, {282, 283}, {296, 346}, {350, 370}, {400, 408}, {410, 418},
                {420, 428}, {430, 438}, {500, 532}, {540, 550}, {620, 635}, {640, 643}, {666, 668},
                {670, 672}, {676, 676}, {678, 678}, {682, 682}, {684, 684}, {688, 705}});
    std::set<int> distinct;
    for (auto [n, k] : count)
        distinct.insert(n);
    EXPECT_EQ(distinct, expected);
}

// Each copy box is its source times ten, e.g. 350 and 3500. Sources are stored and copies are not,
// but copies are form boxes, and copiaDe and fuenteDe map each one to the other.
TEST(BoxCatalog, CopiesAndBoxClassesFitTheForm) {
    for (const CopiaCasilla& c : kCopias) {
        EXPECT_EQ(c.copia, c.fuente * 10);
        EXPECT_TRUE(stored(c.fuente)) << c.fuente;
        EXPECT_FALSE(stored(c.copia)) << c.copia;
        EXPECT_TRUE(esCasillaDelFormulario(c.copia)) << c.copia;
        EXPECT_EQ(copiaDe(c.fuente), c.copia);
        EXPECT_EQ(fuenteDe(c.copia), c.fuente);
    }
    for (int n : CasillasDeduccion)
        EXPECT_TRUE(stored(n)) << n;
    for (int n : CasillasPago)
        EXPECT_TRUE(stored(n)) << n;
    for (const auto& lista : {kBasesAlValor, kTributosAlValor})
        for (int n : lista)
            EXPECT_TRUE(stored(n)) << n;
    // No box number in 105–199, 600–619 or 636–639 belongs to the form.
    for (int n : casillasDelFormulario()) {
        EXPECT_FALSE(n >= 105 && n <= 199) << n;
        EXPECT_FALSE(n >= 600 && n <= 619) << n;
        EXPECT_FALSE(n >= 636 && n <= 639) << n;
    }
    // the appendix group boxes that the save stores one by one are all on the form
    for (int n = 644; n <= 705; ++n)
        EXPECT_TRUE(esCasillaDelFormulario(n)) << n;
}

// Before 201910 the concepts come in slot order 0 to 12 at position slot + 1, with columns 1 to 13
// each used once. From 201910 positions run 1 to 12 in list order over the slots listed below, and
// posicionDeSlot gives back each position.
TEST(Concepts, SlotsPositionsAndColumnsOfEachRegime) {
    std::set<int> slotSet, columns;
    int j = 0;
    for (const ConceptoDef& c : conceptos(Regimen::Antes201910)) {
        EXPECT_EQ(c.slot, j) << c.slot;
        EXPECT_EQ(c.j, c.slot + 1);
        slotSet.insert(c.slot);
        columns.insert(c.columna);
        ++j;
    }
    EXPECT_EQ(slotSet.size(), 13u);
    EXPECT_EQ(columns, rangos({{1, 13}}));

    slotSet.clear();
    columns.clear();
    j = 1;
    for (const ConceptoDef& c : conceptos(Regimen::Desde201910)) {
        EXPECT_EQ(c.j, j++);
        slotSet.insert(c.slot);
        columns.insert(c.columna);
        EXPECT_EQ(posicionDeSlot(Regimen::Desde201910, c.slot), c.j);
    }
    EXPECT_EQ(slotSet, (std::set<int>{0, 1, 2, 7, 8, 9, 10, 12, 15, 16, 17, 18}));
    // columns 4 to 7 and 9 are not shown from 201910, 15 to 18 only then
    EXPECT_EQ(columns, (std::set<int>{1, 2, 3, 8, 10, 11, 12, 13, 15, 16, 17, 18}));

    // Slots 13 and 14 have no concept in either regime, and posicionDeSlot answers 0 for a slot
    // without one.
    for (Regimen r : {Regimen::Antes201910, Regimen::Desde201910}) {
        EXPECT_EQ(conceptoPorSlot(r, 13), nullptr);
        EXPECT_EQ(conceptoPorSlot(r, 14), nullptr);
        EXPECT_EQ(posicionDeSlot(r, 14), 0);
    }
    EXPECT_EQ(conceptoPorPosicion(Regimen::Antes201910, 14), nullptr);
    EXPECT_EQ(conceptoPorPosicion(Regimen::Desde201910, 0), nullptr);
    EXPECT_EQ(conceptoPorPosicion(Regimen::Desde201910, 13), nullptr);

    // a concept of both regimes is the same concept in both but for its name and position
    for (const ConceptoDef& b : conceptos(Regimen::Desde201910)) {
        const ConceptoDef* a = conceptoDe(Regimen::Antes201910, b.concepto);
        if (!a)
            continue;
        EXPECT_EQ(a->slot, b.slot);
        EXPECT_EQ(a->casillaBase, b.casillaBase);
        EXPECT_EQ(a->casillaTributo, b.casillaTributo);
        EXPECT_EQ(a->casillaFila1, b.casillaFila1);
        EXPECT_EQ(a->columna, b.columna);
    }
}

// Positions are counted from one. Before 201910, position 8 is slot 7 and position 9 is slot 8, so
// that part of the table lists position 9 before position 8. From 201910, position 4 is slot 15
// and position 5 is slot 16.
TEST(Concepts, KeyBoxesAgreeWithTheDebtColumnStateOrder) {
    // base box / position / slot, in the order the debt columns are set
    const int antes[][3] = {{200, 1, 0},   {203, 2, 1},   {205, 3, 2},  {280, 4, 3}, {237, 5, 4},
                            {282, 6, 5},   {283, 7, 6},   {209, 9, 8},  {213, 8, 7}, {640, 10, 9},
                            {642, 11, 10}, {540, 12, 11}, {359, 13, 12}};
    const int desde[][3] = {{200, 1, 0},  {634, 2, 1},   {674, 3, 2},  {680, 4, 15},
                            {686, 5, 16}, {688, 6, 12},  {690, 7, 8},  {692, 8, 7},
                            {698, 9, 17}, {704, 10, 18}, {640, 11, 9}, {642, 12, 10}};
    for (const auto& e : antes) {
        const ConceptoDef* c = conceptoPorPosicion(Regimen::Antes201910, e[1]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->casillaBase, e[0]);
        EXPECT_EQ(c->slot, e[2]);
    }
    for (const auto& e : desde) {
        const ConceptoDef* c = conceptoPorPosicion(Regimen::Desde201910, e[1]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->casillaBase, e[0]);
        EXPECT_EQ(c->slot, e[2]);
    }
}

// columnaDeuda takes the concept's column and its box set (juego), so each Cigarros set from
// everyConcept has its own column. columnaDe must return that same object.
TEST(Concepts, EveryConceptFindsItsBoxesInItsColumn) {
    for (const ConceptoDef* c : everyConcept()) {
        const std::string id = std::to_string(static_cast<int>(c->concepto));
        const ColumnaDeuda* col = columnaDeuda(c->columna, c->juego);
        ASSERT_NE(col, nullptr) << id;
        EXPECT_EQ(&columnaDe(*c), col) << id;
        EXPECT_EQ(col->casilla(FilaDeuda::ImpuestoResultante), c->casillaFila1) << id;
        // row 1 shows the tax box, the box the tax goes to, or the copy of either
        const int t = c->casillaTributo, to = c->tributoCopiadoA;
        EXPECT_TRUE(c->casillaFila1 == t || c->casillaFila1 == copiaDe(t) ||
                    (to && (c->casillaFila1 == to || c->casillaFila1 == copiaDe(to))))
            << id;
        // the group boxes from 201910 are stored one by one, outside the stored list
        for (int n : {c->casillaBase, c->casillaTributo, c->baseCopiadaA, c->tributoCopiadoA}) {
            if (n) {
                EXPECT_TRUE(esCasillaDelFormulario(n) && !fuenteDe(n)) << id << " " << n;
            }
        }
    }
}

// Every row of every debt column is visited. Boxes are counted across all columns to prove that
// none appears twice, and are sorted into payment and deduction sets that must equal CasillasPago
// and CasillasDeduccion.
TEST(Concepts, DebtColumnsAgreeWithTheBoxClasses) {
    std::map<int, int> seen;
    std::set<int> payment, deduction{242, 243, 256, 257}; // the gaming bases' deductions
    std::set<int> weekly;
    for (const ColumnaDeuda& col : columnasDeuda()) {
        for (int row = 1; row <= kFilasDeuda; ++row) {
            const FilaDeuda f = static_cast<FilaDeuda>(row);
            const int n = col.casilla(f);
            // Input rows need a box, except weekly payments, which only some columns have.
            if (esFilaEntrada(col.columna, f) && f != FilaDeuda::PagosSemanales) {
                EXPECT_NE(n, 0) << col.columna << " row " << row;
            }
            if (!n)
                continue;
            ++seen[n];
            EXPECT_TRUE(esCasillaDelFormulario(n)) << n;
            // Row 1 may show a copy box, which is not in aCasillas; every other row shows a stored
            // box.
            if (row == 1) {
                EXPECT_TRUE(stored(n) || fuenteDe(n)) << n;
            } else {
                EXPECT_TRUE(stored(n)) << n;
            }
            if (f == FilaDeuda::ImportePagar)
                payment.insert(n);
            // A weekly-payments box counts as a deduction, and its column is recorded, so that the
            // test can prove only columns 1, 2, 3, 9 and 11 have that row.
            if (f == FilaDeuda::PagosSemanales) {
                weekly.insert(col.columna);
                deduction.insert(n);
            }
            if (f == FilaDeuda::Adquisiciones || f == FilaDeuda::SaldoAnterior ||
                f == FilaDeuda::Compensacion || f == FilaDeuda::PagosPrevios)
                deduction.insert(n);
        }
    }
    for (auto [n, k] : seen)
        EXPECT_EQ(k, 1) << "box " << n << " in more than one place";
    EXPECT_EQ(payment, std::set<int>(CasillasPago.begin(), CasillasPago.end()));
    EXPECT_EQ(deduction, std::set<int>(CasillasDeduccion.begin(), CasillasDeduccion.end()));
    EXPECT_EQ(weekly, (std::set<int>{1, 2, 3, 9, 11}));
    // Columns 12 and 13 have no weekly payments, acquisitions or previous balance, and there is no
    // column 14.
    for (int column : {12, 13})
        for (FilaDeuda f :
             {FilaDeuda::PagosSemanales, FilaDeuda::Adquisiciones, FilaDeuda::SaldoAnterior})
            EXPECT_EQ(columnaDeuda(column)->casilla(f), 0) << column;
    EXPECT_EQ(columnaDeuda(14), nullptr);

    std::set<int> labels;
    int row = 1;
    // The row titles come in row order from row 1, with no gap.
    for (const TituloFila& t : titulosFilas()) {
        EXPECT_EQ(static_cast<int>(t.fila), row++);
        labels.insert(t.lblRubro);
    }
    EXPECT_EQ(labels, (std::set<int>{25, 26, 27, 28, 29, 31, 32, 33, 34, 35}));
}

// Within a regime each nonempty rate code belongs to one concept only. An empty code stands for
// its whole kind, and each kind appears that way once at most.
TEST(Concepts, RateCodesBelongToOneConceptAndItsPage) {
    for (Regimen r : {Regimen::Antes201910, Regimen::Desde201910}) {
        std::set<std::string> codes;
        std::set<int> wholeKinds;
        for (const ConceptoDef& c : conceptos(r)) {
            const std::string id = std::to_string(static_cast<int>(c.concepto));
            std::set<int> kinds;
            for (const CodigoTasa& t : c.codigos) {
                kinds.insert(t.tipo);
                if (*t.codigo)
                    EXPECT_TRUE(codes.insert(t.codigo).second) << "code " << t.codigo;
                else
                    EXPECT_TRUE(wholeKinds.insert(t.tipo).second) << id;
                // Kind 1 is on page 1 of sstab1. Before 201910 every other kind is on page 2, with
                // SSTab2's page being the kind minus two, e.g. Cervezas' kinds 2 and 3 on
                // sub-pages 0 and 1.
                if (t.tipo == 1) {
                    EXPECT_EQ(c.pagina.sstab1, 1) << id;
                } else if (r == Regimen::Antes201910) {
                    // SSTab2: 0 ad valorem (kind 2), 1 specific (3), 2 retail price (4)
                    EXPECT_EQ(c.pagina.sstab1, 2) << id;
                    const auto& sub = c.pagina.ssTab2;
                    EXPECT_TRUE(sub[0] == t.tipo - 2 || sub[1] == t.tipo - 2) << id;
                }
            }
            if (c.codigos.empty()) {
                EXPECT_EQ(c.pagina.sstab1, 4) << id; // lotteries and horse racing
                EXPECT_TRUE(c.concepto == Concepto::JuegosAzar || c.concepto == Concepto::Hipicos);
            }
            // From 201910 there are no SSTab2 pages. A concept with codes uses its position as its
            // only kind, e.g. position 9 with "9:17 9:18". Its Literal A grid is position minus
            // two from position 2 on, and its sstab1 page is 3, or 1 for position 1.
            if (r == Regimen::Desde201910) {
                EXPECT_EQ(c.pagina.ssTab2, (std::array<int, 2>{-1, -1})) << id;
                if (!c.codigos.empty()) {
                    // one sub-kind per concept, the concept's position, and its grid
                    EXPECT_EQ(kinds, std::set<int>{c.j}) << id;
                    EXPECT_EQ(gridLitA(c), c.j >= 2 ? c.j - 2 : -1) << id;
                    EXPECT_EQ(c.pagina.sstab1, c.j >= 2 ? 3 : 1) << id;
                }
            } else {
                // Before 201910 no concept has an SSTab2019 page.
                EXPECT_EQ(c.pagina.ssTab2019, -1) << id;
            }
        }
    }
}

// Each concept's name, tax box and rate codes (kind:code, an empty code for the whole kind),
// written out as the concept tables give them.
TEST(Concepts, NamesTaxBoxesAndRateCodesOfEachPosition) {
    const struct {
        Regimen r;
        int j;
        const char16_t* nombre;
        int tributo;
        const char* codigos;
    } rows[] = {
        {Regimen::Antes201910, 1, u"Apéndice III", 201, "1:"},
        {Regimen::Antes201910, 2, u"Apéndice IV - Tasa 10%", 204, "2:02"},
        {Regimen::Antes201910, 3, u"Apéndice IV - Tasa 17%", 206, "2:03"},
        {Regimen::Antes201910, 4, u"Apéndice IV - Tasa 20%", 236, "2:04"},
        {Regimen::Antes201910, 5, u"Apéndice IV - Tasa 30%", 239, "2:05"},
        {Regimen::Antes201910, 6, u"Apéndice IV - Tasa 45%", 214, "2:06"},
        {Regimen::Antes201910, 7, u"Apéndice IV - Otras tasas", 211, "2:07 2:13"},
        {Regimen::Antes201910, 8, u"Apéndice IV - Cervezas", 219, "2:10 3:08"},
        {Regimen::Antes201910, 9, u"Apéndice IV - Cigarros", 220, "3:09"},
        {Regimen::Antes201910, 10, u"Loterias, Bingos,Rifas y Sorteos", 641, ""},
        {Regimen::Antes201910, 11, u"Eventos Hípicos", 643, ""},
        {Regimen::Antes201910, 12, u"Apéndice IV - Precio de venta al público", 541, "4:11"},
        {Regimen::Antes201910, 13, u"Apéndice IV - Pisco", 350, "3:12"},
        {Regimen::Desde201910, 1, u"Apéndice III", 201, "1:"},
        {Regimen::Desde201910, 2, u"Apéndice IV - Literal A Vehiculos", 635,
         "2:02 2:03 2:04 2:05 2:06 2:07 2:08"},
        {Regimen::Desde201910, 3, u"Apéndice IV - Literal A Bebidas no Alcohólicas", 675,
         "3:09 3:10 3:11"},
        {Regimen::Desde201910, 4, u"Apéndice IV - Literal A Alcoholes", 681, "4:12"},
        {Regimen::Desde201910, 5, u"Apéndice IV - Literal A Cigarros y Tabacos", 687, "5:13"},
        {Regimen::Desde201910, 6, u"Apéndice IV - Literal B Pisco", 689, "6:14"},
        {Regimen::Desde201910, 7, u"Apéndice IV - Literal B Cigarrillos", 691, "7:15"},
        {Regimen::Desde201910, 8, u"Apéndice IV - Literal B Cervezas", 693, "8:16"},
        {Regimen::Desde201910, 9, u"Apéndice IV - Literal D Vinos", 699, "9:17 9:18"},
        {Regimen::Desde201910, 10, u"Apéndice IV - Literal D Otras Bebidas Alcohólicas", 705,
         "10:19 10:20"},
        {Regimen::Desde201910, 11, u"Loterias,Bingos,Rifas y Sorteos", 641, ""},
        {Regimen::Desde201910, 12, u"Eventos Hipicos", 643, ""},
    };
    for (const auto& row : rows) {
        const ConceptoDef* c = conceptoPorPosicion(row.r, row.j);
        ASSERT_NE(c, nullptr) << row.j;
        const std::string id = (row.r == Regimen::Antes201910 ? "before j " : "from 201910 j ") +
                               std::to_string(row.j);
        EXPECT_EQ(QString::fromUtf16(c->nombre), QString::fromUtf16(row.nombre)) << id;
        EXPECT_EQ(c->casillaTributo, row.tributo) << id;
        std::string codes;
        for (const CodigoTasa& t : c->codigos)
            codes += (codes.empty() ? "" : " ") + std::to_string(t.tipo) + ":" + t.codigo;
        EXPECT_EQ(codes, row.codigos) << id;
    }
}

TEST(Concepts, RegimeAndBoxSetByPeriod) {
    // The two rules disagree on an empty period: regimenDeLayout gives the later regime,
    // regimenPorComparacion the earlier one. A period with only some of its digits typed counts as
    // earlier, and one with none typed counts as later.
    EXPECT_EQ(regimenDeLayout(u""), Regimen::Desde201910);
    EXPECT_EQ(regimenPorComparacion(u""), Regimen::Antes201910);
    EXPECT_EQ(regimenDeLayout(u"201909"), Regimen::Antes201910);
    EXPECT_EQ(regimenPorComparacion(u"201910"), Regimen::Desde201910);
    EXPECT_EQ(regimenDeLayout(u"20051_"), Regimen::Antes201910);
    EXPECT_EQ(regimenDeLayout(u"______"), Regimen::Desde201910);

    // Cigarros: the cigar set before 201001, the cigarette set from 201001 up to 201910
    const Regimen antes = Regimen::Antes201910;
    // Period "" and period 200912 give the same set, with tax box 220 and total debt box 523.
    for (const char16_t* p : {u"", u"200912"}) {
        const ConceptoDef* c = conceptoDe(antes, Concepto::Cigarros, p);
        EXPECT_EQ(c->casillaTributo, 220);
        EXPECT_EQ(columnaDe(*c).casilla(FilaDeuda::TotalDeuda), 523);
    }
    for (const char16_t* p : {u"201001", u"201909"}) {
        const ConceptoDef* c = conceptoPorPosicion(antes, 9, p);
        EXPECT_EQ(c->casillaTributo, 362);
        EXPECT_EQ(columnaDe(*c).casilla(FilaDeuda::Adquisiciones), 363);
        EXPECT_EQ(columnaDe(*c).casilla(FilaDeuda::ImportePagar), 370);
    }
    // from 201910 the beer and pisco concepts use the columns of retail price and pisco
    const ColumnaDeuda& cervezas = columnaDe(*conceptoPorPosicion(Regimen::Desde201910, 8));
    EXPECT_EQ(cervezas.casilla(FilaDeuda::Adquisiciones), 542);
    EXPECT_EQ(cervezas.casilla(FilaDeuda::ImportePagar), 549);
    const ColumnaDeuda& pisco = columnaDe(*conceptoPorPosicion(Regimen::Desde201910, 6));
    // Row 1 of the pisco column shows 3500, the copy box of 350.
    EXPECT_EQ(pisco.casilla(FilaDeuda::ImpuestoResultante), 3500);
    EXPECT_EQ(pisco.casilla(FilaDeuda::ImportePagar), 358);
}
