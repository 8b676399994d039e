/*
 * Tests the appendix line editor EditorLinea and its helpers against the appendix fixture's
 * repository and parameter tables. elementoPartida turns a description-lookup row text and a
 * heading-plus-date key into a 147-character list item, and listaCodigos filters a kind's rate
 * codes by amendment marks, weekly flag and period. The editor tests pick an item with Elige, fill
 * its text members, and call CalTributo, CalTributoPreVen, ValidaApendice or Acepta. They check
 * computed amounts, validation messages, the stored working rows, the declaration model's boxes,
 * and the rewriting of an existing row loaded with cargaLinea. INI and inipar937 are checked for
 * heading and factor lookup by date.
 */
#include "appendixfixture.h"
#include "declarationmodel.h"
#include "editorlinea.h"

#include <string>

using namespace apentest;

namespace {

// A heading row text as the description lookups give it: heading, blank, Funcion.
QString fila(const char* heading, const char* codigo, const char* tasa, const char* maximo = "",
             const char* descripcion = "DESCRIPCION") {
    using namespace qxparam::tariff;
    // Each put writes one named field into funcion; the boxes and the weekly flag are fixed for
    // every row built here.
    QString funcion;
    Description.put(funcion, s(descripcion));
    RateCode.put(funcion, s(codigo));
    Rate.put(funcion, s(tasa));
    Maximum.put(funcion, s(maximo));
    BaseBox.put(funcion, s("644"));
    TaxBox.put(funcion, s("647"));
    Weekly.put(funcion, s("1"));
    return s(heading) + QLatin1Char(' ') + funcion.trimmed();
}

// tipo picks the column layout and desde is a 1-based column, hence the desde - 1 in mid; kind 2
// with rate 0.1 shows "10.0%" from column 16.
TEST(ElementoPartida, ColumnsByVariant) {
    struct Caso {
        int tipo;
        const char* tasa;
        const char* maximo;
        int desde;
        const char* esperado;
    } casos[] = {
        {2, "0.1", "", 16, "10.0%   DESCRIPCION"},
        {2, "1", "", 16, "100.0%  DESCRIPCION"},
        {4, "0.05", "", 16, "5.0%    DESCRIPCION"},
        {2, "", "", 13, "         DESCRIPCION"},
        {3, "1.25", "", 13, " 1.25    DESCRIPCION"},
        {1, "1", "5", 13, " 1      5        DESCRIPCION"},
    };
    for (const Caso& c : casos) {
        // The second argument is the heading followed by the date; the item's fecha, 20050701,
        // comes from after the heading.
        const auto e = elementoPartida(c.tipo, fila("220300000000", "03", c.tasa, c.maximo),
                                       s("22030000000020050701"));
        ASSERT_TRUE(e);
        SCOPED_TRACE(c.tasa);
        EXPECT_EQ(e->texto.size(), 147);
        EXPECT_EQ(e->texto.mid(c.desde - 1, int(strlen(c.esperado))), s(c.esperado));
        EXPECT_EQ(e->partida, s("220300000000"));
        EXPECT_EQ(e->codigo, s("03"));
        EXPECT_EQ(e->casBas, s("644"));
        EXPECT_EQ(e->casTri, s("647"));
        EXPECT_EQ(e->fecha, s("20050701"));
    }
    // A short row text gives a shorter item; the date still ends it.
    const auto corto = elementoPartida(2, s("220300000000 ABC"), s("22030000000020050701"));
    ASSERT_TRUE(corto);
    EXPECT_EQ(corto->texto.right(8), s("20050701"));
    EXPECT_LT(corto->texto.size(), 147);
}

TEST(ListaCodigos, ByKindAmendmentAndWeek) {
    // Builds the saved-concepts state: amendment flag, weekly flag and the set of marked code
    // numbers.
    auto c = [](bool rect, bool semana, std::initializer_list<int> marcas) {
        ConceptosGrabados g{rect, semana, {}};
        for (int m : marcas)
            g.marcados.set(std::size_t(m));
        return g;
    };
    const QString k2 = s("02 03 04 05 06 07 10 13"), k3 = s("08 09 12");
    EXPECT_EQ(listaCodigos(2, k2, c(false, false, {}), u"200501"), k2);
    EXPECT_EQ(listaCodigos(1, s("01"), c(false, true, {}), u"200501"), s("01"));
    // A weekly return keeps only part of kind 2's list: "02 03 10".
    EXPECT_EQ(listaCodigos(2, k2, c(false, true, {}), u"200501"), s("02 03 10"));
    EXPECT_EQ(listaCodigos(3, k3, c(false, true, {}), u"200501"), s("08 "));
    EXPECT_EQ(listaCodigos(4, s("11"), c(false, true, {}), u"200501"), s("11"));
    // In an amendment the marks decide the list; with nothing marked, in the last case, the list
    // is empty.
    EXPECT_EQ(listaCodigos(2, k2, c(true, false, {2, 7}), u"200501"), s("03 10"));
    EXPECT_EQ(listaCodigos(3, k3, c(true, false, {8, 12}), u"201001"), s("09 12"));
    EXPECT_EQ(listaCodigos(3, k3, c(true, false, {12}), u"201001"), s("12"));
    // The same marks give "09 12" for period 201001 but "0912" for 200912; both are the expected
    // results.
    EXPECT_EQ(listaCodigos(3, k3, c(true, false, {8, 12}), u"200912"), s("0912"));
    EXPECT_EQ(listaCodigos(2, k2, c(true, false, {}), u"200501"), s(""));
}

class EditorTest : public ApendicesTest {
protected:
    void SetUp() override {
        ApendicesTest::SetUp();
        G().gPeriodo = s("200507");
        // Code lists indexed by kind, with index 0 empty, so kind 2 reads "02 03 04 05 06 07 10
        // 13".
        G().gTipPorPorApendice =
            QStringList{s(""), s("01"), s("02 03 04 05 06 07 10 13"), s("08 09 12"), s("11")};
    }
    EditorLinea editor(int tipo, int modo) {
        // Warnings go to avisos as text and kind, so tests can inspect what the editor reported.
        return EditorLinea(repo(), tipo, modo, s("200507"), [this](const QString& t, int k) {
            avisos.append({t, k});
        });
    }
    static PartidaLista item(int tipo, const char* heading, const char* codigo, const char* tasa,
                             const char* maximo = "", const char* fecha = "20050701") {
        // Dereferences without checking, so rows built here must always give an item.
        return *elementoPartida(tipo, fila(heading, codigo, tasa, maximo), s(heading) + s(fecha));
    }
    QList<QPair<QString, int>> avisos;
};

TEST_F(EditorTest, TaxOfTheLine) {
    auto e = editor(1, 1);
    e.Elige(item(1, "220300000000", "01", "0.25"));
    e.afecta = s("1,501");
    // Quantity times rate: 1501 × 0.25 = 375.25.
    e.CalTributo();
    EXPECT_EQ(e.tributo, s("375.25"));

    auto v = editor(2, 1);
    v.Elige(item(2, "220300000000", "03", "0.17"));
    EXPECT_TRUE(v.bPorcentaje);
    EXPECT_EQ(v.apoUni, s("17.0"));
    v.afecta = s("1,000.40");
    // A percentage item shows its rate ×100 ("17.0"); 1000.40 × 0.17 = 170.068, rounded to 170.07.
    v.CalTributo();
    EXPECT_EQ(v.tributo, s("170.07"));
    v.afecta.clear();
    v.CalTributo();
    EXPECT_EQ(v.tributo, s(""));

    auto p = editor(4, 1);
    p.Elige(item(4, "220300000000", "11", "0.17"));
    p.factor = s("0.847");
    p.preVen = s("1,234.50");
    // The quantity is derived as price times factor, 1234.50 × 0.847 = 1045.62, and the tax is 17
    // % of that, 177.76; an empty price empties both.
    p.CalTributoPreVen();
    EXPECT_EQ(p.afecta, s("1,045.62"));
    EXPECT_EQ(p.tributo, s("177.76"));
    p.preVen.clear();
    p.CalTributoPreVen();
    EXPECT_EQ(p.afecta, s(""));
    EXPECT_EQ(p.tributo, s(""));
}

TEST_F(EditorTest, ValidationOfBothModes) {
    struct Caso {
        const char* nombre;
        int tipo;
        const char* modo;
        std::function<void(EditorLinea&)> prepara;
        const char* mensaje; // "" passes
    };
    // Picking code 07 with no rate sets bPartidaManual; the returned lambda then fills in the
    // typed heading, rate and quantity.
    auto manual = [](const char* partida, const char* tasa) {
        return [=](EditorLinea& e) {
            e.Elige(item(2, "000000000000", "07", ""));
            ASSERT_TRUE(e.bPartidaManual);
            e.partidaManual = s(partida);
            e.apoUni = s(tasa);
            e.afecta = s("100");
        };
    };
    // The item has rate "1" and maximum "5", so the typed amount must lie in 1..5 inclusive.
    auto rango = [](const char* monto) {
        return [=](EditorLinea& e) {
            e.Elige(item(1, "220300000000", "01", "1", "5"));
            e.apoUni = s(monto);
            e.afecta = s("10");
        };
    };
    const Caso casos[] = {
        {"manual9", 2, "1", manual("123456789", "18"), "Ingrese correctamente la partida"},
        {"manual10", 2, "1", manual("1234567890", "18"), ""},
        {"tasa17", 2, "1", manual("1234567890", "17"), "La tasa no puede tener ese valor"},
        {"tasa0", 2, "1", manual("1234567890", "0"), "La tasa debe ser mayor a 0 y menor a 100"},
        {"tasa100", 2, "1", manual("1234567890", "100"),
         "La tasa debe ser mayor a 0 y menor a 100"},
        {"tasa150m", 2, "2", manual("1234567890", "150"),
         "La tasa debe ser mayor a 0 y menor a 100"},
        {"sinPartida", 1, "1", [](EditorLinea& e) { e.afecta = s("1"); },
         "Debe ingresar información en todos los campos"},
        {"rango6", 1, "1", rango("6"), "El monto debe ser mayor o igual a 1 y menor o igual a 5"},
        {"rango6m", 1, "2", rango("6"), "El monto debe ser mayor o igual a 1 y menor o igual a 5"},
        {"rango1", 1, "1", rango("1"), ""},
        {"rango5", 1, "1", rango("5"), ""},
        {"rangoVacio", 1, "2", rango(""), "Debe ingresar información en todos los campos"},
        {"sinCantidad", 1, "1",
         [](EditorLinea& e) { e.Elige(item(1, "220300000000", "01", "0.25")); },
         "Debe ingresar información en todos los campos"},
        {"pvCero", 4, "1",
         [](EditorLinea& e) {
             e.Elige(item(4, "220300000000", "11", "0.17"));
             e.afecta = s("1");
             e.preVen = s("0");
         },
         "El precio de venta por la cantidad debe ser mayor a 0"},
        {"pvVacioM", 4, "2",
         [](EditorLinea& e) {
             e.Elige(item(4, "220300000000", "11", "0.17"));
             e.afecta = s("1");
         },
         "Debe ingresar el precio de venta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto e = editor(c.tipo, s(c.modo).toInt());
        c.prepara(e);
        // ok is expected true exactly when the message is empty.
        const Verificacion v = e.ValidaApendice(s(c.modo));
        EXPECT_EQ(v.mensaje, s(c.mensaje));
        EXPECT_EQ(v.ok, !*c.mensaje);
    }
}

TEST_F(EditorTest, NewLinesAreStoredOnceAndAChangeRewritesTheSameRow) {
    // The model is built with a callback that always returns false.
    DeclarationModel m{[] { return false; }};
    auto e = editor(3, 1);
    const PartidaLista p = item(3, "220300000000", "08", "1.5");
    e.Elige(p);
    e.afecta = s("1,000");
    e.CalTributo();
    // A successful Acepta clears the quantity and the pick, so the editor is ready for the next
    // line.
    ASSERT_TRUE(e.Acepta(m));
    EXPECT_EQ(e.afecta, s(""));
    EXPECT_FALSE(e.elegida());
    // Tax 1000 × 1.5 = 1500; amounts are stored ungrouped ("1000") and the rate with three
    // decimals.
    EXPECT_EQ(trabajo().join(s(";")).toStdString(),
              std::string("3|220300000000|20050701|1000|1.500|1500|DESCRIPCION|08|"
                          "644|647|~|~"));
    // Box 644 comes from the item's base box and shows the grouped amount.
    EXPECT_EQ(m.text(644), s("1,000"));

    // The same heading again is refused; in another kind it is not a duplicate.
    e.Elige(p);
    e.afecta = s("2");
    EXPECT_EQ(e.ValidaApendice(s("1")).mensaje, s("Esta partida ya ha sido ingresada"));

    // A typed heading is checked under the date it is stored with.
    auto t = editor(2, 1);
    t.Elige(item(2, "000000000000", "07", ""));
    t.partidaManual = s("1234567890");
    t.apoUni = s("18");
    t.afecta = s("100");
    t.CalTributo();
    ASSERT_TRUE(t.Acepta(m));
    t.Elige(item(2, "000000000000", "07", ""));
    t.partidaManual = s("1234567890");
    t.apoUni = s("18");
    t.afecta = s("100");
    EXPECT_EQ(t.ValidaApendice(s("1")).mensaje, s("Esta partida ya ha sido ingresada"));

    // Changing keeps the row: same key, count unchanged, also when no longer listed.
    const LineaApendice guardada = repo().lineasTrabajo(3)->front();
    auto mod = editor(3, 2);
    mod.cargaLinea(guardada, {p});
    mod.afecta = s("2,000");
    mod.CalTributo();
    ASSERT_TRUE(mod.Acepta(m));
    EXPECT_EQ(repo().lineasTrabajo(3)->size(), 1);
    EXPECT_EQ(repo().lineasTrabajo(3)->front().mto_ctd_afecta, s("2000"));

    // The loaded heading is not in the given list, so the line is marked vencida and validation
    // refuses it.
    auto fuera = editor(3, 2);
    fuera.cargaLinea(repo().lineasTrabajo(3)->front(), {item(3, "999900000000", "08", "1")});
    EXPECT_TRUE(fuera.vencida);
    EXPECT_FALSE(fuera.ValidaApendice(s("2")).ok);

    // The typed-heading row keeps the stored date 19990701 and code 07 after it is modified.
    const LineaApendice manualGuardada = repo().lineasTrabajo(2)->front();
    EXPECT_EQ(manualGuardada.fec_vigencia, s("19990701"));
    EXPECT_EQ(manualGuardada.tip_por, s("07"));
    auto mm = editor(2, 2);
    mm.cargaLinea(manualGuardada, {});
    mm.apoUni = s("19");
    mm.CalTributo();
    ASSERT_TRUE(mm.Acepta(m));
    EXPECT_EQ(repo().lineasTrabajo(2)->size(), 1);
    EXPECT_EQ(repo().lineasTrabajo(2)->front().mto_tributo, s("19"));
    EXPECT_EQ(repo().lineasTrabajo(2)->front().fec_vigencia, s("19990701"));
}

TEST_F(EditorTest, HeadingListByDatesAndWeeklyFlag) {
    // Inserts one heading row into parameter 894, with start date, optional end date and weekly
    // flag.
    auto fila894 = [](const char* heading, const char* inicio, const char* fin, const char* sem) {
        const QByteArray descripcion = "PARTIDA " + QByteArray(heading);
        ASSERT_TRUE(insertaFila(db(), "894",
                                {.heading = heading,
                                 .inicio = inicio,
                                 .descripcion = descripcion.constData(),
                                 .codigo = "01",
                                 .tasa = "0.25",
                                 .fin = fin,
                                 .semanal = sem}));
    };
    fila894("110000000000", "20050701", "", "1");         // starts in the period
    fila894("120000000000", "20050801", "", "1");         // starts the month after
    fila894("130000000000", "20040101", "20050715", "1"); // ends in the period
    fila894("140000000000", "20040101", "20050615", "1"); // ended the month before
    fila894("150000000000", "20040101", "", "0");         // not weekly
    auto partidas = [](const QList<PartidaLista>& l) {
        QStringList out;
        for (const PartidaLista& p : l)
            out.append(p.partida);
        return out;
    };
    // A default ConceptosGrabados is monthly: it lists rows in force during 200507 whatever their
    // weekly flag, so 12… (starts later) and 14… (ended earlier) are left out.
    ConceptosGrabados mensual;
    EXPECT_EQ(partidas(INI(1, mensual)),
              (QStringList{s("110000000000"), s("130000000000"), s("150000000000")}));
    // A weekly return also drops the row whose weekly flag is "0".
    ConceptosGrabados semanal{false, true, {}};
    EXPECT_EQ(partidas(INI(1, semanal)), (QStringList{s("110000000000"), s("130000000000")}));
    bool ok = false;
    const auto lista = INI(1, mensual, false, &ok);
    EXPECT_TRUE(ok);
    // Finds a list index by heading and start date; the same heading with a different date gives
    // no index.
    EXPECT_EQ(BuscaComboA(lista, s("130000000000"), s("20040101")), 1);
    EXPECT_EQ(BuscaComboA(lista, s("130000000000"), s("20050101")), std::nullopt);

    // A list that cannot be read is told once and is not taken as whole.
    qxtest::ScriptedMessages mensajes;
    // Renaming the table makes the query fail: the result is empty, ok is false, and exactly one
    // SQL error message is shown.
    exec(s("ALTER TABLE PARAM RENAME TO PARAM_GONE"));
    EXPECT_TRUE(INI(1, mensual, false, &ok).isEmpty());
    EXPECT_FALSE(ok);
    ASSERT_EQ(mensajes.shown().size(), 1);
    EXPECT_EQ(mensajes.last().title, s("Error al Ejecutar Sentencia SQL"));
}

TEST_F(EditorTest, FactorInForceForThePeriod) {
    using namespace qxparam::factors;
    // Three factor versions of one heading; period 200507 must select the one starting 20050101,
    // not the earlier or the later one.
    for (auto [inicio, valor] : {std::pair{"20050101", "0.847"}, std::pair{"20040101", "0.840"},
                                 std::pair{"20060101", "0.900"}}) {
        QString argumento;
        Heading.put(argumento, s("220300000000"));
        StartDate.put(argumento, s(inicio));
        param(s("815"), argumento, s(valor));
    }
    // An unknown heading gives an empty factor.
    EXPECT_EQ(inipar937(db(), s("220300000000"), s("200507")), s("0.847"));
    EXPECT_EQ(inipar937(db(), s("990000000000"), s("200507")), s(""));
}

} // namespace
