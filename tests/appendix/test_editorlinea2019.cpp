/*
 * Tests the 2019 appendix editor EditorLinea2019 and elementoPartida2019, which build list items
 * from parameter 400 rows split into argumento and funcion. Items are checked column by column at
 * a fixed 147 characters for each layout. INI_2019 is checked for listing headings by sub-kind,
 * period, versions and end dates. The editor is checked for rate codes, tax and display rounding,
 * and for the switch between the quantity pair and the price pair. It is also checked for
 * validation messages with their focus target and single warning, and for storing, refusing
 * duplicates and rewriting a loaded row.
 */
#include "qtprint.h"

#include "appendixfixture.h"
#include "declarationmodel.h"
#include "editorlinea2019.h"

using namespace apentest;

namespace {

// A heading row of code 400: Argumento and Funcion.
using Fila = FilaPartida;
// Every row built here has base box 620, tax box 627 and weekly "1"; arma() produces the argumento
// and funcion strings.
Fila fila400(const char* heading, const char* inicio, const char* codigo, const char* tasa,
             const char* maximo = "", const char* descripcion = "DESCRIPCION",
             const char* fin = "") {
    return Fila{.heading = heading,
                .inicio = inicio,
                .descripcion = descripcion,
                .codigo = codigo,
                .tasa = tasa,
                .maximo = maximo,
                .fin = fin,
                .casBas = "620",
                .casTri = "627",
                .semanal = "1"}
        .arma();
}

// The default heading and start date make items of one heading that differ only in code, rate and
// maximum.
PartidaLista item(int subtipo, const char* codigo, const char* tasa, const char* maximo = "",
                  const char* heading = "870321000000", const char* inicio = "20191001") {
    const Fila f = fila400(heading, inicio, codigo, tasa, maximo);
    return *elementoPartida2019(subtipo, f.argumento, f.funcion);
}

// Pads on the right to n characters and leaves longer text unchanged.
QString pad(const char* t, int n) {
    return s(t).leftJustified(n);
}

TEST(ElementoPartida2019, ItemsOfEveryLayoutAre147CharactersWithTheirColumns) {
    // The block of columns 115-138: code, rate or amount, maximum, base and tax boxes.
    auto bloque = [](const char* codigo, const char* tasa, const char* maximo = "") {
        return s(codigo) + s(" ") + pad(tasa, 7) + pad(maximo, 7) + s("620 627");
    };
    // medio is expected to be 102 characters: 12 of heading plus 102 plus 24 of bloque plus " "
    // and an 8-digit date gives 147.
    struct Caso {
        const char* nombre;
        int subtipo;
        const char* codigo;
        const char* tasa;
        const char* maximo;
        QString medio; // columns 13-114
    } casos[] = {
        {"LitA 20%", 3, "03", "0.2", "", s("   20.0%   ") + pad("DESCRIPCION", 89) + s("  ")},
        {"LitA 5%", 2, "02", "0.05", "", s("   5.0%    ") + pad("DESCRIPCION", 89) + s("  ")},
        {"LitA 100%", 5, "05", "1", "", s("   100.0%  ") + pad("DESCRIPCION", 89) + s("  ")},
        {"LitA no rate", 4, "04", "", "", s("         ") + pad("DESCRIPCION", 91) + s("  ")},
        {"LitA 9.96% rounds to 10.0", 2, "02", "0.0996", "",
         s("   10.0%   ") + pad("DESCRIPCION", 89) + s("  ")},
        {"LitD code 10 at 20%", 9, "10", "0.2", "",
         s("   20.0% ") + pad("DESCRIPCION", 89) + s("    ")},
        {"LitD code 12 at 5%", 10, "12", "0.05", "",
         s("   5.0%    ") + pad("DESCRIPCION", 89) + s("  ")},
        {"LitD code 12 at 9.96%", 10, "12", "0.0996", "",
         s("   10.0% ") + pad("DESCRIPCION", 89) + s("    ")},
        {"LitD fixed amount", 9, "09", "2.5", "",
         s(" 2.5     ") + pad("DESCRIPCION", 91) + s("  ")},
        {"LitB amount", 6, "06", "1.5", "", s(" 1.5     ") + pad("DESCRIPCION", 91) + s("  ")},
        {"LitB range", 7, "07", "0.5", "2",
         s(" 0.5    2        ") + pad("DESCRIPCION", 84) + s(" ")},
    };
    // Rates are shown as percentages with one decimal; 0.0996 becomes "10.0%", and for codes 10
    // and 12 the blank is moved after the description.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto e = elementoPartida2019(
            c.subtipo, fila400("870321000000", "20191015", c.codigo, c.tasa, c.maximo).argumento,
            fila400("870321000000", "20191015", c.codigo, c.tasa, c.maximo).funcion);
        ASSERT_TRUE(e);
        // Compares the whole text, so any column shift fails; a range row puts its maximum beside
        // the amount and shortens the description to 84.
        EXPECT_EQ(e->texto, s("870321000000") + c.medio + bloque(c.codigo, c.tasa, c.maximo) +
                                s(" 20191015"));
        EXPECT_EQ(e->texto.size(), 147);
        EXPECT_EQ(e->codigo, s(c.codigo));
        EXPECT_EQ(e->fecha, s("20191015"));
    }
}

// The description keeps its leading blanks: "   RON" starts at index 23, and the code sits at
// index 114 (columns 115-116).
TEST(ElementoPartida2019, FieldsComeFromTheRowWhateverTheDescriptionStartsWith) {
    // A description with leading blanks, and a row that ends after its rate.
    Fila f = fila400("220840000000", "20191001", "04", "0.2", "", "   RON");
    const auto e = elementoPartida2019(4, f.argumento, f.funcion);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->texto.size(), 147);
    EXPECT_EQ(e->texto.mid(23, 6), s("   RON"));
    EXPECT_EQ(e->partida, s("220840000000"));
    EXPECT_EQ(e->codigo, s("04"));
    EXPECT_EQ(e->monto.trimmed(), s("0.2"));
    EXPECT_EQ(e->texto.mid(114, 2), s("04"));

    // After cutting funcion to 111 characters the item is still 147 long and ends with the date,
    // but the tax box comes out empty.
    f.funcion = f.funcion.left(111);
    const auto corto = elementoPartida2019(4, f.argumento, f.funcion);
    ASSERT_TRUE(corto);
    EXPECT_EQ(corto->texto.size(), 147);
    EXPECT_EQ(corto->texto.right(8), s("20191001"));
    EXPECT_EQ(corto->casTri, s(""));
}

class Editor2019Test : public ApendicesTest {
protected:
    void SetUp() override {
        ApendicesTest::SetUp();
        G().gPeriodo = s("201911");
        // gTipoApendice[1] is overwritten by editor() with the sub-kind under test.
        G().gTipoApendice = QStringList{s("1"), s("2")};
    }
    static void fila(const char* heading, const char* inicio, const char* codigo,
                     const char* tasa = "0.2", const char* fin = "") {
        const Fila f = fila400(heading, inicio, codigo, tasa, "", "DESCRIPCION", fin);
        param(s("400"), f.argumento, f.funcion);
    }
    // The list's items as "heading date".
    static QStringList lista(int subtipo) {
        QStringList out;
        const auto l = INI_2019(subtipo);
        EXPECT_TRUE(l.has_value());
        for (const PartidaLista& p : l.value_or(QList<PartidaLista>{})) {
            EXPECT_EQ(p.texto.size(), 147);
            out.append(p.partida + s(" ") + p.fecha);
        }
        return out;
    }
    // The sub-kind is written to gTipoApendice[1] before the editor is built.
    EditorLinea2019 editor(int subtipo, int modo) {
        G().gTipoApendice[1] = QString::number(subtipo);
        return EditorLinea2019(repo(), subtipo, modo, [this](const QString& t, int k) {
            avisos.append({t, k});
        });
    }
    QList<QPair<QString, int>> avisos;
};

// Period 201911 keeps both versions of …002 (replaced on the 15th) but only the 20191101 version
// of …001, plus …003, which ends inside the period.
TEST_F(Editor2019Test, ListBySubKindWithVersionsAndEndDates) {
    fila("220300000002", "20190701", "08");                    // replaced on the 15th of 201911
    fila("220300000002", "20191115", "08");                    //
    fila("220300000001", "20190701", "08");                    // replaced on the 1st of 201911
    fila("220300000001", "20191101", "08");                    //
    fila("220300000003", "20190701", "08", "0.2", "20191120"); // ends in the period
    fila("220300000004", "20190701", "08", "0.2", "20191031"); // ended the month before
    fila("220300000005", "20191201", "08");                    // starts after the period
    fila("220300000006", "20190701", "07");                    // another sub-kind
    // Items come ordered by heading, then by start date.
    EXPECT_EQ(lista(8), (QStringList{s("220300000001 20191101"), s("220300000002 20190701"),
                                     s("220300000002 20191115"), s("220300000003 20190701")}));
    // Each call gives the list afresh.
    EXPECT_EQ(lista(8).size(), 4);
    EXPECT_EQ(lista(7), (QStringList{s("220300000006 20190701")}));
    // In 201912, …003 (ended 20191120) drops out and …005 (starts 20191201) comes in.
    G().gPeriodo = s("201912");
    EXPECT_EQ(lista(8), (QStringList{s("220300000001 20191101"), s("220300000002 20191115"),
                                     s("220300000005 20191201")}));
    // In 201910, …004 (ends 20191031) is still listed, and the later versions are not yet in
    // force.
    G().gPeriodo = s("201910");
    EXPECT_EQ(lista(8), (QStringList{s("220300000001 20190701"), s("220300000002 20190701"),
                                     s("220300000003 20190701"), s("220300000004 20190701")}));

    // Literal D lists both of its codes and every version in force.
    G().gPeriodo = s("201912");
    // Sub-kind 9 is expected to list codes 09 and 10 with each version; code 11 is listed under
    // sub-kind 10, and sub-kind 1 has nothing here.
    fila("220410000000", "20190701", "09", "2.5");
    fila("220410000000", "20191115", "09", "2.7");
    fila("220421000000", "20191001", "10");
    fila("220890000000", "20191001", "11");
    EXPECT_EQ(lista(9), (QStringList{s("220410000000 20190701"), s("220410000000 20191115"),
                                     s("220421000000 20191001")}));
    EXPECT_EQ(lista(10), (QStringList{s("220890000000 20191001")}));
    EXPECT_TRUE(lista(1).isEmpty());
}

// The expected code depends on sub-kind, row code and rate together; a rate with no entry gives
// "", such as sub-kind 3 at 0.3.
TEST_F(Editor2019Test, RateCodeBySubKindAndHeading) {
    struct Caso {
        int subtipo;
        const char* codigo;
        const char* tasa;
        const char* esperado;
    } casos[] = {
        {2, "02", "0.05", "02"},  {2, "02", "0.075", "03"}, {2, "02", "0.1", "04"},
        {2, "02", "0.2", "05"},   {2, "02", "0.3", "06"},   {2, "02", "0.4", "07"},
        {2, "02", "0.15", "08"},  {3, "03", "0.12", "09"},  {3, "03", "0.17", "10"},
        {3, "03", "0.25", "11"},  {3, "03", "0.3", ""},     {4, "04", "0.2", "12"},
        {4, "04", "0.25", ""},    {5, "05", "0.5", "13"},   {5, "05", "0.4", ""},
        {6, "06", "1.5", "14"},   {7, "07", "0.1", "15"},   {8, "08", "0.3", "16"},
        {9, "09", "2.5", "17"},   {9, "10", "0.2", "18"},   {10, "11", "3", "19"},
        {10, "12", "0.25", "20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + c.tasa);
        auto e = editor(c.subtipo, 1);
        e.Elige(item(c.subtipo, c.codigo, c.tasa));
        EXPECT_EQ(e.codigoTasa(), s(c.esperado));
    }
}

// Tax is quantity times amount or rate, shown with two decimals: 1.874 × 4 = 7.496 shows "7.50"
// and 3.747 × 2 = 7.494 shows "7.49"; an empty quantity empties the tax.
TEST_F(Editor2019Test, TaxOfTheLine) {
    struct Caso {
        const char* nombre;
        int subtipo;
        const char* codigo;
        const char* tasa;
        const char* cantidad; // quantity or base typed
        const char* apoUni;   // shown amount or rate after the pick
        const char* tributo;
    } casos[] = {
        {"LitA 500 at 10%", 2, "02", "0.1", "500", "10.0", "50.00"},
        {"LitA grouped base", 3, "03", "0.17", "1,000.40", "17.0", "170.07"},
        {"LitB 7.496 shows 7.50", 6, "06", "1.874", "4", "1.874", "7.50"},
        {"LitB 7.494 shows 7.49", 8, "08", "3.747", "2", "3.747", "7.49"},
        {"LitD fixed", 9, "09", "2.5", "1,000", "2.5", "2,500.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto e = editor(c.subtipo, 1);
        e.Elige(item(c.subtipo, c.codigo, c.tasa));
        EXPECT_EQ(e.apoUni, s(c.apoUni));
        EXPECT_TRUE(e.afectaActiva);
        e.afecta = s(c.cantidad);
        e.CalTributo();
        EXPECT_EQ(e.tributo, s(c.tributo));
        e.afecta = s("");
        e.CalTributo();
        EXPECT_EQ(e.tributo, s(""));
    }

    // Literal D on a rate: the rate moves beside the base, the quantity pair is emptied.
    auto d = editor(10, 1);
    d.Elige(item(10, "11", "3"));
    d.afecta = s("10");
    d.CalTributo();
    EXPECT_EQ(d.tributo, s("30.00"));
    // Code 12 with rate 0.25 moves the rate into factor as "25.0" and switches the active pair
    // from quantity to price.
    d.Elige(item(10, "12", "0.25"));
    EXPECT_EQ(d.factor, s("25.0"));
    EXPECT_EQ(d.apoUni, s(""));
    EXPECT_EQ(d.afecta, s(""));
    EXPECT_EQ(d.tributo, s(""));
    EXPECT_FALSE(d.afectaActiva);
    EXPECT_TRUE(d.preVenActiva);
    // 10000.5 × 0.25 = 2500.125, shown as "2,500.13".
    d.preVen = s("10000.5");
    d.CalTributoPreVen();
    EXPECT_EQ(d.tributo, s("2,500.13"));
    d.preVen = s("");
    d.CalTributoPreVen();
    EXPECT_EQ(d.tributo, s(""));
    // Back to a fixed amount: the base pair is emptied.
    d.preVen = s("100");
    d.CalTributoPreVen();
    d.Elige(item(10, "11", "3"));
    EXPECT_TRUE(d.afectaActiva);
    EXPECT_FALSE(d.preVenActiva);
    EXPECT_EQ(d.preVen, s(""));
    EXPECT_EQ(d.factor, s(""));
    // A heading without a rate keeps no rate from the heading picked before it.
    auto a = editor(2, 1);
    // A tax computed at 10 % must not carry over to the rateless heading picked next.
    a.Elige(item(2, "02", "0.1"));
    a.afecta = s("100");
    a.CalTributo();
    a.Elige(item(2, "02", ""));
    EXPECT_EQ(a.apoUni, s(""));
    EXPECT_EQ(a.tributo, s(""));
}

TEST_F(Editor2019Test, ChecksOfBothModes) {
    const QString todos = s("Debe ingresar información en todos los campos");
    struct Caso {
        const char* nombre;
        int subtipo;
        const char* modo;
        std::function<void(EditorLinea2019&)> prepara;
        QString mensaje; // empty: passes
        Foco foco = Foco::Ninguno;
    };
    // Picks the item, optionally overrides the amount, sets the quantity and recalculates, then
    // fills the price if one is given; each check starts from a state the editor computed itself.
    auto con = [](int subtipo, const char* codigo, const char* tasa, const char* maximo,
                  const char* apoUni, const char* afecta, const char* preVen = "") {
        return [=](EditorLinea2019& e) {
            e.Elige(item(subtipo, codigo, tasa, maximo));
            if (*apoUni)
                e.apoUni = s(apoUni);
            e.afecta = s(afecta);
            e.CalTributo();
            if (*preVen) {
                e.preVen = s(preVen);
                e.CalTributoPreVen();
            }
        };
    };
    // The range message quotes the row's rate and maximum as the limits.
    const QString rango = s("El monto debe ser mayor o igual a 0.5 y menor o igual a 2");
    const Caso casos[] = {
        {"no heading", 2, "1",
         [](EditorLinea2019& e) {
             e.afecta = s("1");
             e.CalTributo();
         },
         todos, Foco::Lista},
        {"LitA complete", 2, "1", con(2, "02", "0.1", "", "", "500"), ""},
        {"LitA no base", 2, "1", con(2, "02", "0.1", "", "", ""), todos, Foco::Afecta},
        {"LitA base not a number", 2, "1", con(2, "02", "0.1", "", "", "1-2"), todos, Foco::Afecta},
        {"LitA heading without rate", 2, "1", con(2, "02", "", "", "", "500"), todos},
        {"soft drinks at 30%: no code", 3, "1", con(3, "03", "0.3", "", "", "500"),
         s("La tasa de esta partida no corresponde a ninguna casilla del formulario, la línea no "
           "se puede grabar. Verifique.")},
        {"range low limit", 7, "1", con(7, "07", "0.5", "2", "0.5", "10"), ""},
        {"range high limit", 7, "1", con(7, "07", "0.5", "2", "2", "10"), ""},
        {"range above", 7, "1", con(7, "07", "0.5", "2", "2.01", "10"), rango},
        {"range above, modify", 7, "2", con(7, "07", "0.5", "2", "2.01", "10"), rango},
        {"range empty, modify", 7, "2",
         [](EditorLinea2019& e) {
             e.Elige(item(7, "07", "0.5", "2"));
             e.apoUni = s("");
             e.CalTributo();
             e.afecta = s("10");
             e.CalTributo();
         },
         s("La tasa no puede tener ese valor")},
        {"modify without quantity", 6, "2", con(6, "06", "1.5", "", "", ""), todos, Foco::Afecta},
        {"LitD fixed complete", 9, "1", con(9, "09", "2.5", "", "", "10"), ""},
        {"LitD rate complete", 9, "1", con(9, "10", "0.2", "", "", "", "1000"), ""},
        {"LitD rate without base", 9, "1", con(9, "10", "0.2", "", "", "", ""), todos,
         Foco::PreVen},
        {"LitD rate without rate nor base", 9, "1", con(9, "10", "", "", "", "", ""),
         s("Debe ingresar el precio de venta por la cantidad"), Foco::PreVen},
        {"LitD rate without base, modify", 10, "2", con(10, "12", "0.2", "", "", "", ""), todos,
         Foco::PreVen},
        {"LitD rate heading without rate", 9, "1", con(9, "10", "", "", "", "", "1000"), todos},
        {"other action", 2, "3", [](EditorLinea2019&) {}, ""},
    };
    // Each failing check must name its focus target and send exactly one warning; a passing check
    // sends none, and mode "3" passes with nothing set.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto e = editor(c.subtipo, s(c.modo).toInt());
        c.prepara(e);
        // Warnings from picking and calculating are cleared, so only those from validation are
        // counted.
        avisos.clear();
        const Verificacion v = e.ValidaApendice(s(c.modo));
        EXPECT_EQ(v.mensaje, c.mensaje);
        EXPECT_EQ(v.ok, c.mensaje.isEmpty());
        EXPECT_EQ(v.foco, c.foco);
        EXPECT_EQ(avisos.size(), c.mensaje.isEmpty() ? 0 : 1);
    }
}

TEST_F(Editor2019Test, LinesAreWrittenInTheirFormsAndAChangeRewritesTheSameRow) {
    DeclarationModel m{[] { return false; }};
    // Literal A: base 500 at 10 %.
    auto a = editor(2, 1);
    const PartidaLista diez = item(2, "02", "0.1", "", "870321000000", "20191001");
    a.Elige(diez);
    a.afecta = s("500");
    a.CalTributo();
    // A stored line is reported with warning kind 4, then the quantity and the pick are cleared.
    ASSERT_TRUE(a.Acepta(m));
    EXPECT_EQ(avisos.last(), (QPair<QString, int>{s("La información fue grabada "
                                                    "satisfactoriamente. "),
                                                  4}));
    EXPECT_EQ(a.afecta, s(""));
    EXPECT_FALSE(a.elegida());
    EXPECT_EQ(m.text(622), s("500"));
    EXPECT_EQ(m.text(629), s("50"));

    // The same heading and date again is refused; another date of it is accepted.
    a.Elige(diez);
    // A duplicate is a heading with the same date; the version starting 20191115 is accepted.
    a.afecta = s("1");
    a.CalTributo();
    EXPECT_EQ(a.ValidaApendice(s("1")).mensaje, s("Esta partida ya ha sido ingresada"));
    a.Elige(item(2, "02", "0.1", "", "870321000000", "20191115"));
    a.afecta = s("1");
    a.CalTributo();
    EXPECT_TRUE(a.ValidaApendice(s("1")).ok);

    // Literal B: 7.496 is shown 7.50 and stored 8.
    auto b = editor(6, 1);
    // The shown tax is 7.50, but the stored row holds 8, as the row list below expects.
    b.Elige(item(6, "06", "1.874", "", "220890000000"));
    b.afecta = s("4");
    b.CalTributo();
    ASSERT_TRUE(b.Acepta(m));
    // Literal D: one line of each form.
    auto d = editor(9, 1);
    d.Elige(item(9, "09", "2.5", "", "220410000000"));
    d.afecta = s("1,000");
    d.CalTributo();
    ASSERT_TRUE(d.Acepta(m));
    // A code 10 heading uses the price pair: 10000.5 × 0.2 = 2000.1, stored as 2000 with the
    // factor "20.000" and the price "10000.50".
    d.Elige(item(9, "10", "0.2", "", "220421000000"));
    d.preVen = s("10000.5");
    d.CalTributoPreVen();
    ASSERT_TRUE(d.Acepta(m));
    // Box 695 takes the fixed-amount quantity, and box 694 takes the price rounded to 10,001.
    EXPECT_EQ(m.text(695), s("1,000"));
    EXPECT_EQ(m.text(694), s("10,001"));

    const QString desc = s("DESCRIPCION");
    // The working rows are expected in sub-kind order, with rate codes 04, 14, 17 and 18 taken
    // from the rate-code mapping.
    EXPECT_EQ(
        trabajo(),
        (QStringList{s("2|870321000000|20191001|500|10.000|50|") + desc + s("|04|~|~|~|~"),
                     s("6|220890000000|20191001|4|1.874|8|") + desc + s("|14|~|~|~|~"),
                     s("9|220410000000|20191001|1000|2.500|2500|") + desc + s("|17|~|~|~|~"),
                     s("9|220421000000|20191001|~||2000|") + desc + s("|18|~|~|20.000|10000.50")}));

    // A change keeps the row's key and rewrites exactly that row.
    const QList<PartidaLista> lista{item(9, "09", "2.5", "", "220410000000"),
                                    item(9, "10", "0.2", "", "220421000000")};
    auto md = editor(9, 2);
    // Loading the second sub-kind 9 row fills the price pair and recomputes the tax as 2,000.10
    // from 10000.50 × 0.2.
    md.cargaLinea(repo().lineasTrabajo(9)->at(1), lista);
    EXPECT_EQ(md.preVen, s("10000.50"));
    EXPECT_EQ(md.factor, s("20.0"));
    EXPECT_EQ(md.afecta, s(""));
    EXPECT_EQ(md.tributo, s("2,000.10"));
    md.preVen = s("20000");
    md.CalTributoPreVen();
    ASSERT_TRUE(md.Acepta(m));
    EXPECT_EQ(md.preVen, s("20000")); // a change keeps its values
    // The changed line rewrites the same row, so sub-kind 9 still has two rows and the second
    // holds tax 4000 for price 20000.
    EXPECT_EQ(repo().lineasTrabajo(9)->size(), 2);
    EXPECT_EQ(texto(repo().lineasTrabajo(9)->at(1)),
              s("9|220421000000|20191001|~||4000|") + desc + s("|18|~|~|20.000|20000.00"));
    EXPECT_EQ(m.text(694), s("20,000"));
    EXPECT_EQ(m.text(696), s("4,000"));

    // Loading the Literal A row shows its stored rate 10.000 as "10.0"; a quantity of 600 then
    // rewrites it with tax 60.
    auto ma = editor(2, 2);
    ma.cargaLinea(repo().lineasTrabajo(2)->front(), {diez});
    EXPECT_EQ(ma.apoUni, s("10.0"));
    ma.afecta = s("600");
    ma.CalTributo();
    ASSERT_TRUE(ma.Acepta(m));
    EXPECT_EQ(texto(repo().lineasTrabajo(2)->front()),
              s("2|870321000000|20191001|600|10.000|60|") + desc + s("|04|~|~|~|~"));
    EXPECT_EQ(repo().lineasTrabajo(2)->size(), 1);

    // A heading no longer listed: shown, refused.
    auto fuera = editor(6, 2);
    avisos.clear();
    // With an empty list the loaded line is still shown with its values but is marked vencida, so
    // validation fails and the stored row is left as it was.
    fuera.cargaLinea(repo().lineasTrabajo(6)->front(), {});
    EXPECT_TRUE(fuera.vencida);
    EXPECT_EQ(fuera.afecta, s("4"));
    EXPECT_EQ(fuera.descripcion, desc);
    EXPECT_FALSE(fuera.ValidaApendice(s("2")).ok);
    EXPECT_EQ(texto(repo().lineasTrabajo(6)->front()),
              s("6|220890000000|20191001|4|1.874|8|") + desc + s("|14|~|~|~|~"));
}

} // namespace
