/*
 * Tests the free functions that turn working appendix lines into declaration boxes: per-code sums
 * before and from 201910, whole-kind totals, deletes with their re-totals, per-concept re-totals,
 * line counts, the count code lists, and the grid filter. The fixture stores lines through the
 * repository and sets period and kind pair with edita, as the grid buttons do. Each function is
 * then called on a model wired by instalaRecalculo. AvisosTotales callbacks record every kind
 * counted and every pisco-block notice, so tests can check what the totals did besides filling
 * boxes. Period 201910 separates the two box layouts throughout.
 */
#include "appendixfixture.h"
#include "declarationmodel.h"
#include "dispatch.h"
#include "listascodigo.h"
#include "retotales.h"
#include "totales.h"

#include <string>

using namespace apentest;

namespace {

// Each slot in marcas sets one bit of marcados, the concepts counted as ticked when rectifica is
// true.
ConceptosGrabados conceptos(bool rectifica, bool semana, std::initializer_list<int> marcas) {
    ConceptosGrabados c{rectifica, semana, {}};
    for (int slot : marcas)
        c.marcados.set(static_cast<std::size_t>(slot));
    return c;
}

// Working lines and a declaration model with the box rules installed; what the totals show
// besides boxes is recorded.
class TotalesTest : public ApendicesTest {
protected:
    void SetUp() override {
        ApendicesTest::SetUp();
        // The first pair lets the recalculation read and write importe; the second callback
        // discards what it is given.
        instalaRecalculo(m,
                         {{[this] { return importe; }, [this](const QString& v) { importe = v; }},
                          [](const QString&) {}});
        avisos.conteo = [this](int tipo) { conteos.append(tipo); };
        avisos.bloquePisco = [this](bool pisco) { piscos.append(pisco); };
    }

    // A working line; its heading ends in the code, so lines of different codes differ.
    static LineaApendice linea(int tipo, const char* codigo, const char* cantidad,
                               const char* tributo, const char* preVen = nullptr,
                               const char* serie = "00") {
        LineaApendice l;
        l.tip_apendice = tipo;
        // The heading is eight zeros, the series and the code, e.g. serie "01" and codigo "02"
        // give "000000000102". The code doubles as tip_por, and a null cantidad or preVen is
        // stored as an empty string.
        l.cod_partida = s("00000000") + s(serie) + s(codigo);
        l.fec_vigencia = s("20050101");
        l.mto_ctd_afecta = cantidad ? s(cantidad) : QString();
        l.mto_tributo = s(tributo);
        l.tip_por = s(codigo);
        l.pre_ven = preVen ? s(preVen) : QString();
        return l;
    }
    // The ASSERT returns only from agrega, so a failed insert reports the database error and the
    // caller goes on.
    static void agrega(const QList<LineaApendice>& lineas) {
        RepositorioApendices r = repo();
        ASSERT_TRUE(r.agregaTrabajo(lineas)) << db().lastError().text.toStdString();
    }
    // Lines persist in the table between loop cases, so each case that reuses it empties it first.
    static void vacia() { exec(s("DELETE FROM tmpapendices")); }
    // The kind pair the grid buttons set, and the period.
    static void edita(const char* periodo, int tipo0, int tipo1 = 0) {
        G().gPeriodo = s(periodo);
        G().gTipoApendice = QStringList{QString::number(tipo0), QString::number(tipo1)};
    }
    std::string t(int casilla) const { return m.text(casilla).toStdString(); }

    DeclarationModel m{[] { return false; }};
    QString importe;
    AvisosTotales avisos;
    QList<int> conteos;
    QList<bool> piscos;
};

TEST_F(TotalesTest, EachCodeBefore201910FeedsItsBaseTaxAndDebtBoxesFromItsKindOnly) {
    struct Caso {
        const char* codigo;
        int tipo;
        int base, tributo, deuda;
    };
    const Caso casos[] = {
        {"02", 2, 203, 204, 2040}, {"03", 2, 205, 206, 2060}, {"04", 2, 280, 236, 2360},
        {"05", 2, 237, 239, 2390}, {"06", 2, 282, 214, 2140}, {"07", 2, 283, 211, 2110},
        {"09", 3, 209, 220, 2200}, {"11", 4, 540, 541, 5410}, {"12", 3, 359, 350, 3500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        vacia();
        // Two lines of the code, one of another code, one of the code in another kind.
        agrega({linea(c.tipo, c.codigo, "1000.4", "100"),
                linea(c.tipo, c.codigo, "2000.2", "250", nullptr, "01"),
                linea(c.tipo, "01", "5", "5"), linea(1, c.codigo, "7", "7")});
        edita("200905", c.tipo);
        ASSERT_TRUE(SumaMontos(m, s(c.codigo), avisos));
        // 1000.4 + 2000.2 = 3000.6 rounds to "3,001" and 100 + 250 gives "350"; the code-01 line
        // and the kind-1 line are excluded from both.
        EXPECT_EQ(t(c.base), "3,001");
        EXPECT_EQ(t(c.tributo), "350");
        EXPECT_EQ(t(c.deuda), "350");
    }
    // The kind's count, its label and every line of the table.
    EXPECT_EQ(t(597), "3");
    // After the last case (code 12, kind 3) the kind holds three lines, the two code-12 lines and
    // the code-01 line, and the table holds four.
    EXPECT_EQ(conteos.last(), 3);
    EXPECT_EQ(t(662), "4");
}

TEST_F(TotalesTest, ATaxOfCode02RunsTheTasa10DebtChain) {
    agrega({linea(2, "02", "5000", "500")});
    edita("200905", 2);
    ASSERT_TRUE(SumaMontos(m, s("2"), avisos)); // one digit, as a heading gives it
    for (int casilla : {204, 2040, 311, 505})
        EXPECT_EQ(t(casilla), "500") << casilla;
    EXPECT_EQ(t(596), "1");

    // Deleting the last line of the code empties its boxes and the chain follows.
    ASSERT_TRUE(Eliminar(m, linea(2, "02", "", "").clave(), avisos));
    // The key is built from a line with the same heading, so empty amounts still locate the stored
    // line.
    for (int casilla : {203, 204, 2040, 311, 505})
        EXPECT_EQ(t(casilla), "") << casilla;
    EXPECT_EQ(t(596), "0");
    EXPECT_EQ(t(662), "0");
    EXPECT_TRUE(repo().lineasTrabajo()->isEmpty());
}

TEST_F(TotalesTest, OtherRatesAndTheirSecondCodeShareTheirBoxes) {
    agrega({linea(2, "07", "100", "10"), linea(2, "13", "200", "20")});
    edita("200905", 2);
    // Totalling by code 13 sums both lines into the shared boxes: 100 + 200 = 300 base and 10 + 20
    // = 30 tax.
    ASSERT_TRUE(SumaMontos(m, s("13"), avisos));
    EXPECT_EQ(t(283), "300");
    EXPECT_EQ(t(211), "30");
    EXPECT_EQ(t(2110), "30");
}

TEST_F(TotalesTest, Code07OfAnotherKindLeavesTheOtherRatesBoxesAlone) {
    // A heading without a parameter row is loaded with code 07, whatever its kind.
    for (int tipo : {1, 3}) {
        SCOPED_TRACE(tipo);
        vacia();
        agrega({linea(2, "07", "1000", "100"), linea(tipo, "07", "50", "5")});
        edita("200905", 2);
        // Only the kind-2 code-07 line is counted (1000/100); the kind-1 or kind-3 line of the
        // same code does not add to 283.
        ASSERT_TRUE(TotalizaApendice(m, s("07"), avisos));
        ASSERT_EQ(t(283), "1,000");
        ASSERT_EQ(t(211), "100");
        ASSERT_EQ(t(520), "100");

        edita("200905", tipo);
        // Deleting the other kind's code-07 line must not re-total the kind-2 boxes, so 283, 211,
        // totbase and tottri keep their values.
        ASSERT_TRUE(Eliminar(m, linea(tipo, "07", "", "").clave(), avisos));
        EXPECT_EQ(t(283), "1,000");
        EXPECT_EQ(t(211), "100");
        EXPECT_EQ(t(2110), "100");
        EXPECT_EQ(m.totbase().toStdString(), "1,000");
        EXPECT_EQ(m.tottri().toStdString(), "100");
        EXPECT_EQ(t(316), "100"); // the column's debt follows its tax
        EXPECT_EQ(t(520), "100");
        EXPECT_EQ(repo().lineasTrabajo()->size(), 1);
    }
}

TEST_F(TotalesTest, BeerTotalsArePlainDigitsAndEmptyWithoutBeerLines) {
    agrega({linea(2, "10", "1234", "5678")});
    edita("200905", 2);
    ASSERT_TRUE(SumaMontos(m, s("10"), avisos));
    EXPECT_EQ(t(296), "1,234");
    EXPECT_EQ(t(297), "5,678");
    // The same sums appear twice: grouped ("1,234") in 296/297 and as plain digits in 213/219.
    EXPECT_EQ(t(213), "1234");
    EXPECT_EQ(t(219), "5678");

    ASSERT_TRUE(Eliminar(m, linea(2, "10", "", "").clave(), avisos));
    EXPECT_EQ(t(213), "");
    EXPECT_EQ(t(219), "");
}

TEST_F(TotalesTest, ThePiscoBlockGivesWayToCigarsBefore201001Only) {
    for (const char* periodo : {"200905", "201005"}) {
        SCOPED_TRACE(periodo);
        piscos.clear();
        vacia();
        agrega({linea(3, "12", "40", "4")});
        edita(periodo, 3);
        // Box 360 is preset so the test shows that totalling leaves it while deleting the last
        // code-12 line empties it.
        m.setText(360, s("9"));
        ASSERT_TRUE(SumaMontos(m, s("12"), avisos));
        EXPECT_EQ(t(359), "40");
        EXPECT_EQ(t(360), "9");
        ASSERT_TRUE(Eliminar(m, linea(3, "12", "", "").clave(), avisos));
        EXPECT_EQ(t(359), "");
        EXPECT_EQ(t(350), "");
        EXPECT_EQ(t(360), "");
        // Periods are fixed-width YYYYMM strings, so a string comparison orders them correctly.
        // After the first notice, which is always true, the delete sends false for 200905 and true
        // for 201005.
        const bool desde201001 = s(periodo) >= s("201001");
        EXPECT_EQ(piscos, (QList<bool>{true, desde201001}));
    }
}

TEST_F(TotalesTest, CigarLinesFillTheCigarColumnFrom201001) {
    agrega({linea(3, "09", "300", "30")});
    m.setText(361, s("7"));
    edita("200912", 3);
    ASSERT_TRUE(SumaMontos(m, s("09"), avisos));
    EXPECT_EQ(t(220), "30");
    EXPECT_EQ(t(361), "7");
    // Before 201001 the cigar column 361 keeps its preset "7", while the tax still reaches 220;
    // from 201001 the same line fills 361, 362 and 3620.
    edita("201001", 3);
    ASSERT_TRUE(SumaMontos(m, s("09"), avisos));
    EXPECT_EQ(t(361), "300");
    EXPECT_EQ(t(362), "30");
    EXPECT_EQ(t(3620), "30");
}

TEST_F(TotalesTest, EachCodeFrom201910FeedsTheBoxesOfItsSubKind) {
    struct Caso {
        const char* codigo;
        int subtipo;
        int base, tributo, deuda;
    };
    const Caso casos[] = {
        {"02", 2, 620, 627, 2040}, {"05", 2, 623, 630, 2040}, {"08", 2, 626, 633, 2040},
        {"09", 3, 666, 670, 2060}, {"11", 3, 668, 672, 2060}, {"12", 4, 676, 678, 400},
        {"13", 5, 682, 684, 410},  {"14", 6, 688, 689, 0},    {"15", 7, 690, 691, 0},
        {"16", 8, 692, 693, 0},    {"17", 9, 695, 697, 420},  {"18", 9, 694, 696, 420},
        {"19", 10, 701, 703, 430}, {"20", 10, 700, 702, 430},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        vacia();
        // Codes 18 and 20 total the retail-price base, the others the quantity.
        agrega({linea(c.subtipo, c.codigo, "1500", "150", "9000.5"),
                linea(c.subtipo, c.codigo, "500", "50", "1000", "01")});
        edita("202001", 1, c.subtipo);
        ASSERT_TRUE(SumaMontos_2019(m, s(c.codigo), avisos));
        const bool precio = s(c.codigo) == s("18") || s(c.codigo) == s("20");
        // Codes 18 and 20 total pre_ven, 9000.5 + 1000 = 10000.5 → "10,001"; the others total
        // quantity, 1500 + 500 = "2,000".
        EXPECT_EQ(t(c.base), precio ? "10,001" : "2,000");
        EXPECT_EQ(t(c.tributo), "200");
        // A debt box of 0 marks a sub-kind that has none to check.
        if (c.deuda) {
            EXPECT_EQ(t(c.deuda), "200");
        }
    }
    // The 2019 per-code sums send no count notices.
    EXPECT_TRUE(conteos.isEmpty());
}

TEST_F(TotalesTest, From201910ACodeOfAnotherSubKindLeavesTheVehicleBoxesAlone) {
    // A heading without a parameter row is loaded with code 07, whatever its sub-kind.
    agrega({linea(3, "07", "100", "10")});
    // Boxes 625 and 632 are preset so the test can tell whether the delete emptied them; only the
    // kind-2 code-07 delete does.
    m.setText(625, s("500"));
    m.setText(632, s("50"));
    edita("202001", 1, 3);
    ASSERT_TRUE(Eliminar(m, linea(3, "07", "", "").clave(), avisos));
    EXPECT_EQ(t(625), "500");
    EXPECT_EQ(t(632), "50");
    EXPECT_TRUE(repo().lineasTrabajo()->isEmpty());

    // The vehicles' own code 07 does empty them.
    agrega({linea(2, "07", "100", "10")});
    edita("202001", 1, 2);
    ASSERT_TRUE(Eliminar(m, linea(2, "07", "", "").clave(), avisos));
    EXPECT_EQ(t(625), "");
    EXPECT_EQ(t(632), "");
}

TEST_F(TotalesTest, ApendiceIIIFrom201910TotalsAndCountsSubKind1) {
    agrega({linea(1, "01", "10.5", "3"), linea(1, "01", "20", "4", nullptr, "01"),
            linea(2, "02", "99", "9")});
    edita("202001", 1, 1);
    ASSERT_TRUE(TotalizaApendice(m, s("01"), avisos));
    EXPECT_EQ(t(200), "31"); // 30.5, halves away from zero
    EXPECT_EQ(t(201), "7");
    EXPECT_EQ(t(2010), "7");
    EXPECT_EQ(t(595), "2");
    // Box 662 counts all three working lines, including the kind-2 one.
    EXPECT_EQ(t(662), "3"); // every working line, until the save counts what it stores
    EXPECT_EQ(conteos, QList<int>{1});
}

TEST_F(TotalesTest, ReTotalsOfAConceptReadItsCodesWhateverTheKind) {
    agrega({linea(1, "01", "10", "1"), linea(2, "01", "20", "2"), linea(4, "11", "300", "30"),
            linea(3, "12", "400", "40"), linea(2, "10", "500", "50"), linea(3, "08", "600", "60"),
            linea(2, "07", "70", "7"), linea(2, "13", "80", "8"), linea(3, "07", "90", "9")});
    edita("200905", 4);
    struct Caso {
        const char* concepto;
        std::initializer_list<std::pair<int, const char*>> casillas;
    };
    // Concepts 11 and 12 re-total the same code-11 boxes. Concept 13 fills the code-12 boxes, and
    // concept 07 sums codes 07 and 13 of kind 2 (70 + 80 = 150), leaving out the kind-3 code-07
    // line. Concept 08 puts code 10 in 296/297, code 08 in 298/299, and their joint sums in
    // 219/213.
    const Caso casos[] = {
        {"01", {{200, "30"}, {201, "3"}, {2010, "3"}}},
        {"11", {{540, "300"}, {541, "30"}, {5410, "30"}}},
        {"12", {{540, "300"}, {541, "30"}, {5410, "30"}}},
        {"13", {{359, "400"}, {350, "40"}, {3500, "40"}}},
        {"07", {{283, "150"}, {211, "15"}, {2110, "15"}}},
        {"08", {{296, "500"}, {297, "50"}, {298, "600"}, {299, "60"}, {219, "110"}, {213, "1100"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.concepto);
        for (const auto& [casilla, texto] : c.casillas)
            m.setText(casilla, s("1"));
        ASSERT_TRUE(ActualizaMontos(m, s(c.concepto)));
        for (const auto& [casilla, texto] : c.casillas)
            EXPECT_EQ(t(casilla), texto) << casilla;
    }
    // Gaming has no lines; from 201910 nothing is re-totalled.
    m.setText(200, s("5"));
    // Concept 10 has no lines and leaves box 200 alone; from 201910 even concept 01 changes
    // nothing, so 200 keeps its "5".
    ASSERT_TRUE(ActualizaMontos(m, s("10")));
    G().gPeriodo = s("201910");
    ASSERT_TRUE(ActualizaMontos(m, s("01")));
    EXPECT_EQ(t(200), "5");
}

TEST_F(TotalesTest, CountListsFollowTheAmendingOptionTheWeekAndTheTicks) {
    ProgramState& g = G();
    // Each kind reads the list at its own index; the padding spaces in kind 2's list are trimmed
    // in the result.
    g.gTipPorPorApendice =
        QStringList{{}, s("01"), s(" 02 03 04 05 06 07 10 13 "), s("08 09"), s("11")};
    struct Caso {
        ConceptosGrabados conceptos;
        const char* tipo2;
        const char* tipo3;
        const char* tipo4;
    };
    const Caso casos[] = {
        {conceptos(false, false, {}), "02 03 04 05 06 07 10 13", "08 0912", "11"},
        {conceptos(false, true, {}), "02 03 10", "0812", "11"},
        {conceptos(true, false, {}), "", "", ""},
        {conceptos(true, false, {1, 4, 6, 7, 8, 11, 12}), "02 05 07 10 13", "08 09 12", "11"},
        {conceptos(true, true, {1, 2, 4, 7}), "02 03 10", "08", ""},
        {conceptos(true, true, {12}), "", "12", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(listaDeConteo(c.conceptos, 2), s(c.tipo2));
        EXPECT_EQ(listaDeConteo(c.conceptos, 3), s(c.tipo3));
        EXPECT_EQ(listaDeConteo(c.conceptos, 4), s(c.tipo4));
    }
}

TEST_F(TotalesTest, ActualizaRegCountsTheLinesInForce) {
    G().gTipPorPorApendice = QStringList{{}, s("01"), s("02 03 10"), s("08 09"), s("11")};
    agrega({linea(1, "01", "1", "1"), linea(2, "02", "1", "1"), linea(2, "04", "1", "1"),
            linea(2, "10", "1", "1"), linea(3, "08", "1", "1"), linea(3, "12", "1", "1"),
            linea(3, "09", "1", "1"), linea(4, "11", "1", "1"),
            linea(4, "", "1", "1", nullptr, "01")});
    edita("200812", 1);
    // Weekly and not amending in 200812: the configured lists admit 02 and 10 but not 04, and 08
    // and 12 but not 09, giving the counts below.
    ASSERT_TRUE(ActualizaReg(m, conceptos(false, true, {}), avisos));
    EXPECT_EQ(t(595), "1");
    EXPECT_EQ(t(596), "2"); // 02 and 10
    EXPECT_EQ(t(597), "2"); // 08 and 12
    EXPECT_EQ(t(594), "2"); // 11 and the line without a code
    EXPECT_EQ(t(662), "5"); // the retail-price lines apart
    EXPECT_EQ(conteos, (QList<int>{1, 2, 3, 4}));

    // Amending without an Appendix IV concept: an empty list counts no line.
    ASSERT_TRUE(ActualizaReg(m, conceptos(true, false, {0}), avisos));
    EXPECT_EQ(t(595), "1");
    for (int casilla : {596, 597, 594})
        EXPECT_EQ(t(casilla), "0") << casilla;
    EXPECT_EQ(t(662), "1");

    G().gPeriodo = s("201910");
    // From 201910 the kind-2 count is "0" even though the kind-2 lines are still in the table.
    ASSERT_TRUE(ActualizaReg(m, conceptos(false, false, {}), avisos));
    EXPECT_EQ(t(596), "0");
}

TEST(GridFilter, AmendingAndWeeklyDeclarationsShowTheirCodesBefore201910Only) {
    struct Caso {
        const char* periodo;
        ConceptosGrabados conceptos;
        int tipo;
        std::optional<const char*> codigos;
    };
    // codigos is nullopt for a monthly, non-amending declaration before 201910, for weekly kind 4,
    // and for 201910. Amending with nothing ticked gives an empty list instead, also when the
    // period is empty.
    const Caso casos[] = {
        {"200805", conceptos(false, false, {}), 2, std::nullopt},
        {"200805", conceptos(false, true, {}), 1, "01"},
        {"200805", conceptos(false, true, {}), 2, "02 03 10"},
        {"200805", conceptos(false, true, {}), 3, "08"},
        {"200805", conceptos(false, true, {}), 4, std::nullopt},
        {"200805", conceptos(true, false, {}), 4, ""},
        {"200805", conceptos(true, true, {0, 6, 7, 11, 12}), 2, "01 07 08 10 11 12 13"},
        {"201910", conceptos(true, false, {15}), 2, std::nullopt},
        {"", conceptos(true, false, {}), 1, ""},
    };
    for (const Caso& c : casos) {
        // The kind is returned unchanged; only the code list depends on period, concepts and kind.
        const ConsultaGrilla q = consultaGrilla(s(c.periodo), c.conceptos, c.tipo);
        EXPECT_EQ(q.tipo, c.tipo);
        EXPECT_EQ(q.codigos.has_value(), c.codigos.has_value()) << c.periodo << c.tipo;
        if (q.codigos && c.codigos) {
            EXPECT_EQ(*q.codigos, s(*c.codigos));
        }
    }
}

} // namespace
