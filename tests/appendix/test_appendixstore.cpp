/*
 * Checks the path from the working table tmpapendices back to the stored tables. codigosAGrabar
 * turns the regime and the marked concepts into the list of rate codes to write. GrabarGrilla and
 * GrabarGrilla_2019 replace the declaration's stored lines with the matching working lines and
 * return the box values they computed, while GraboPV writes the kind-4 lines on their own.
 * StoreTest fills the working table through agregaTrabajo and reads back what was stored under a
 * taxpayer. The tests also cover a sent declaration, rollback after a failed insert, and a round
 * trip through CargaTemporal_2019.
 */
#include "appendixfixture.h"
#include "appendixload.h"
#include "appendixstore.h"
#include "checkcodes.h"

#include <map>

using namespace apentest;

namespace {

// Builds the concepts of a case from the amending and weekly flags, setting each listed slot in
// the bitset marcados.
ConceptosGrabados conceptos(bool rectifica, bool semana, std::initializer_list<int> marcas) {
    ConceptosGrabados c{rectifica, semana, {}};
    for (int slot : marcas)
        c.marcados.set(slot);
    return c;
}

// Codes are joined by single spaces, and a slot without a code leaves an extra blank, as in 09
// 11. The weekly, non-amending list drops 04 to 07 and 09. Slot 7 brings two codes, 08 and 10, and
// slots 9 and 10 together bring none. From October 2019 an amendment list starts with a blank.
TEST(CodeList, NamesTheCodesOfTheConceptsDeclared) {
    struct Caso {
        Regimen regimen;
        ConceptosGrabados conceptos;
        const char* lista;
    };
    const Regimen antes = Regimen::Antes201910;
    const Regimen desde = Regimen::Desde201910;
    const Caso casos[] = {
        {antes, conceptos(false, false, {}), "01 02 03 04 05 06 07 08 09  11 12 13 10"},
        {antes, conceptos(false, true, {}), "01 02 03 08  11 12 13 10"},
        {antes, conceptos(true, false, {7}), "08 10"},
        {antes, conceptos(true, false, {0, 3, 11}), "01 04  11"},
        {antes, conceptos(true, true, {3, 4, 5, 8, 12}), "12"},
        {antes, conceptos(true, true, {6}), "13 07"},
        {antes, conceptos(true, false, {9, 10}), ""},
        {desde, conceptos(false, true, {}),
         "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18"},
        {desde, conceptos(true, false, {17}), " 09"},
        {desde, conceptos(true, false, {0, 1, 2, 15, 16, 12, 8, 7, 18, 9, 10, 3}),
         " 01 02 03 04 05 06 07 08 10"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigosAGrabar(c.regimen, c.conceptos), s(c.lista)) << c.lista;

    // codigoEnLista does not accept every substring: 81 inside 0812 and 1  inside 01 02 are
    // rejected, while 12 and 10 are found. An empty code is found in 07 but not in an empty list.
    EXPECT_TRUE(codigoEnLista(u"10", u"08 10"));
    EXPECT_TRUE(codigoEnLista(u"12", u"0812"));
    EXPECT_FALSE(codigoEnLista(u"81", u"0812"));
    EXPECT_FALSE(codigoEnLista(u"1 ", u"01 02"));
    EXPECT_TRUE(codigoEnLista(u"", u"07"));
    EXPECT_FALSE(codigoEnLista(u"", u""));
    EXPECT_FALSE(codigoEnLista(u"07", u"  "));
}

class StoreTest : public ApendicesTest {
protected:
    // A working line of rate code `codigo` whose heading ends in that code.
    static LineaApendice linea(int tipo, const char* codigo, const char* cantidad = "10",
                               const char* tributo = "1", const char* casBas = nullptr) {
        // Ten zeros followed by the two-digit code make a twelve-digit partida, so the line's code
        // sits both in tip_por and at the end of its partida, where h() can name it.
        LineaApendice l;
        l.tip_apendice = tipo;
        l.cod_partida = s("0000000000") + s(codigo);
        l.fec_vigencia = s("20051201");
        l.mto_ctd_afecta = s(cantidad);
        l.por_mto_aporte = s("10.000");
        l.mto_tributo = s(tributo);
        l.des_par = s("X");
        l.tip_por = s(codigo);
        l.cas_bas = s(casBas);
        // Only kind-4 lines get factor and pre_ven, the two extra values the F937APENPV rows hold.
        if (tipo == 4) {
            l.factor = s("0.847");
            l.pre_ven = s("11.80");
        }
        return l;
    }
    static void pon(const QList<LineaApendice>& lineas) {
        // Reports the engine's message if agregaTrabajo cannot add the lines.
        ASSERT_TRUE(repo().agregaTrabajo(lineas)) << db().lastError().text.toStdString();
    }
    // The headings stored under the declaration's key (of another taxpayer: `ruc`).
    static QStringList guardadas(const char* tabla, const QString& ruc = kRuc) {
        // Filters on doc_id_d alone and lists rows in insertion order, so the result also shows
        // the order the store wrote them in.
        return filas(s("SELECT tip_apendice || ':' || cod_partida FROM ") + s(tabla) +
                         s(" WHERE doc_id_d = ? ORDER BY rowid"),
                     {ruc});
    }
    static QStringList cabezas() {
        return filas(s("SELECT tip_apendice || ':' || cod_partida FROM tmpapendices ORDER BY "
                       "tip_apendice, cod_partida"));
    }
    // Builds an expected box map, with box number as key and text as value.
    static std::map<int, QString> cajas(std::initializer_list<std::pair<int, const char*>> v) {
        std::map<int, QString> m;
        for (auto [casilla, texto] : v)
            m[casilla] = s(texto);
        return m;
    }
    static QString h(int tipo, const char* codigo) {
        return QString::number(tipo) + s(":0000000000") + s(codigo);
    }
};

// Each case wipes the three tables and refills the working table with the same ten lines and the
// key's older stored rows. It then stores with that case's code list. Only lines whose code is in
// the list are written, the key's older rows go, and the other taxpayer's row stays.
TEST_F(StoreTest, BeforeOctober2019TheDeclaredLinesReplaceTheStoredOnes) {
    const QList<LineaApendice> lineas = {
        linea(1, "01"), linea(2, "02"), linea(2, "05"),
        linea(2, "07"), linea(2, "13"), linea(2, "10"),
        linea(3, "08"), linea(3, "12"), linea(3, "09", "1500.50", "900", "644"),
        linea(4, "11")};
    const QString ninguna;
    struct Caso {
        const char* nombre;
        ConceptosGrabados conceptos;
        QStringList apendices;
        QStringList precioVenta;
        std::map<int, QString> casillas;
    };
    const std::map<int, QString> sinCigarros =
        cajas({{644, ""}, {645, ""}, {646, ""}, {647, ""}, {648, ""}, {649, ""}});
    // map::insert keeps keys already present, so a case's own 644 and 647 win over the blank
    // cigarette boxes added here.
    auto con = [&](std::map<int, QString> m) {
        m.insert(sinCigarros.begin(), sinCigarros.end());
        return m;
    };
    // In the monthly case box 595 is 1, 596 is 5, 597 is 3 and 662 is 9, which are the stored kind
    // 1, 2 and 3 lines and their sum. Boxes 594 and 663 are 1 for the single kind-4 line. The line
    // with cas_bas 644 puts its quantity 1500.50 into 644 as 1500.5 and its tribute 900 into 647.
    const Caso casos[] = {
        {"monthly",
         conceptos(false, false, {}),
         {h(1, "01"), h(2, "02"), h(2, "05"), h(2, "07"), h(2, "10"), h(2, "13"), h(3, "08"),
          h(3, "09"), h(3, "12")},
         {h(4, "11")},
         con(cajas({{595, "1"},
                    {596, "5"},
                    {597, "3"},
                    {662, "9"},
                    {594, "1"},
                    {663, "1"},
                    {644, "1500.5"},
                    {647, "900"}}))},
        {"weekly",
         conceptos(false, true, {}),
         {h(1, "01"), h(2, "02"), h(2, "10"), h(2, "13"), h(3, "08"), h(3, "12")},
         {h(4, "11")},
         con(cajas({{595, "1"}, {596, "3"}, {597, "2"}, {662, "6"}, {594, "1"}, {663, "1"}}))},
        {"amending beer",
         conceptos(true, false, {7}),
         {h(2, "10"), h(3, "08")},
         {},
         con(cajas({{595, "0"}, {596, "1"}, {597, "1"}, {662, "2"}, {594, "0"}, {663, "0"}}))},
        {"amending other rates, weekly",
         conceptos(true, true, {6, 8}),
         {h(2, "07"), h(2, "13")},
         {},
         con(cajas({{595, "0"}, {596, "2"}, {597, "0"}, {662, "2"}, {594, "0"}, {663, "0"}}))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(s("DELETE FROM tmpapendices"));
        exec(s("DELETE FROM APENDICES"));
        exec(s("DELETE FROM F937APENPV"));
        pon(lineas);
        // What the key held before, and another taxpayer's lines, which stay.
        almacena("APENDICES", "200601", {{1, "271012199999", "1", "1", "1"}});
        almacena("F937APENPV", "200601", {{4, "220399999999", "1", "1", "1", "1", "1"}});
        almacena("APENDICES", "200601", {{1, "271012199999", "1", "1", "1"}}, nullptr,
                 s("20999999999"));

        RepositorioApendices r = repo();
        const auto hecho =
            GrabarGrilla(r, clave("200601"), codigosAGrabar(Regimen::Antes201910, c.conceptos));
        ASSERT_TRUE(hecho) << db().lastError().text.toStdString();
        EXPECT_EQ(guardadas("APENDICES"), c.apendices);
        EXPECT_EQ(guardadas("F937APENPV"), c.precioVenta);
        // After storing, the working table holds exactly the stored lines, so lines outside the
        // code list leave it too. The stored order matches kind, then partida.
        EXPECT_EQ(cabezas(), c.apendices + c.precioVenta);
        EXPECT_EQ(hecho->casillas, c.casillas);
        EXPECT_EQ(guardadas("APENDICES", s("20999999999")), QStringList{s("1:271012199999")});
    }
}

// After the key and the line's fields, the row ends in a check value that qxcheck::CalculaCNumero
// must reproduce from the whole row.
TEST_F(StoreTest, StoredRowsCarryTheKeyTheTextsAndTheirCheckValue) {
    pon({linea(4, "11")});
    RepositorioApendices r = repo();
    ASSERT_TRUE(GraboPV(r, clave("200601")));
    QSqlQuery q = db().select(s("SELECT * FROM F937APENPV"));
    ASSERT_TRUE(q.next());
    QVariantList fila;
    QStringList textos;
    for (int i = 0; i < q.record().count(); ++i) {
        fila.append(q.value(i));
        textos.append(q.value(i).toString());
    }
    // The taxpayer and period of the key sit among the leading values, followed by kind, partida,
    // date, quantity, rate, tribute, factor and pre_ven exactly as linea(4, "11") set them.
    EXPECT_EQ(textos.mid(0, 13),
              QStringList({s("6"), kRuc, s("200601"), s("0937"), s("0"), s("4"), s("000000000011"),
                           s("20051201"), s("10"), s("10.000"), s("1"), s("0.847"), s("11.80")}));
    EXPECT_EQ(textos.last(), qxcheck::CalculaCNumero(fila, 8));
}

TEST_F(StoreTest, CigarLinesWriteTheirBoxesTheLastInKeyOrderWinning) {
    QList<LineaApendice> lineas = {linea(3, "09", "7", "70", "644"),
                                   linea(3, "09", "5", "50", "644"),
                                   linea(3, "09", "3", "30", "646")};
    // Two lines on box 644: the one of the higher heading comes last in key order.
    lineas[0].cod_partida = s("240220000002");
    lineas[1].cod_partida = s("240220000001");
    lineas[2].cod_partida = s("240220000003");
    pon(lineas);
    RepositorioApendices r = repo();
    const auto hecho = GrabarGrilla(r, clave("200601"), s("09"));
    ASSERT_TRUE(hecho);
    EXPECT_EQ(hecho->casillas.at(644), s("7"));
    EXPECT_EQ(hecho->casillas.at(647), s("70"));
    EXPECT_EQ(hecho->casillas.at(645), QString());
    EXPECT_EQ(hecho->casillas.at(646), s("3"));
    EXPECT_EQ(hecho->casillas.at(649), s("30"));
}

// From October 2019 a sub-kind 10 line is stored with kind 0. The lines whose headings have
// literals 10 and 12 are stored with pre_ven in mto_ctd_afecta and factor in por_mto_aporte, which
// CargaTemporal_2019 moves back.
TEST_F(StoreTest, FromOctober2019SubKindsAreStoredAndComeBackTheSame) {
    partida("400", "220429000000", "20051201", "10", "0.20", "VINO AL PRECIO");
    partida("400", "220890000000", "20051201", "12", "0.25", "LICOR AL PRECIO");
    LineaApendice vino = linea(9, "18");
    vino.cod_partida = s("220429000000");
    vino.mto_ctd_afecta = s("");
    vino.por_mto_aporte = QString();
    vino.factor = s("20.000");
    vino.pre_ven = s("500.00");
    LineaApendice licor = vino;
    licor.tip_apendice = 10;
    licor.cod_partida = s("220890000000");
    const QList<LineaApendice> lineas = {linea(1, "01"), linea(2, "03"), linea(3, "09"),
                                         linea(5, "13"), vino,           licor};
    pon(lineas);

    RepositorioApendices r = repo();
    auto hecho = GrabarGrilla_2019(
        r, clave("201911"), codigosAGrabar(Regimen::Desde201910, conceptos(false, false, {})));
    ASSERT_TRUE(hecho);
    // Box 662 is 3, one each for kinds 1, 2 and 3. The kind 5, 9 and 10 lines are not counted.
    EXPECT_EQ(hecho->casillas, cajas({{595, "1"}, {596, "1"}, {597, "1"}, {662, "3"}}));
    EXPECT_EQ(filas(s("SELECT tip_apendice, cod_partida, mto_ctd_afecta, por_mto_aporte FROM "
                      "APENDICES WHERE tip_apendice IN (0, 9) ORDER BY rowid")),
              QStringList({s("9|220429000000|500.00|20.000"), s("0|220890000000|500.00|20.000")}));

    // Loaded again, the retail-price lines are what they were.
    exec(s("DELETE FROM tmpapendices"));
    ASSERT_TRUE(CargaTemporal_2019(r, clave("201911")));
    const QStringList cargadas = trabajo();
    ASSERT_EQ(cargadas.size(), 6);
    // The quantity and rate come back empty and the tribute is the 1 from linea(). The codes 18
    // and 20 are what ObtienePor_2019 gives literals 10 and 12 at these rates.
    EXPECT_EQ(cargadas[4], s("9|220429000000|20051201|||1|") + desc("VINO AL PRECIO") +
                               s("|18|~|~|20.000|500.00"));
    EXPECT_EQ(cargadas[5], s("10|220890000000|20051201|||1|") + desc("LICOR AL PRECIO") +
                               s("|20|~|~|20.000|500.00"));

    // Amending only the wines: the other lines leave, nothing else is counted.
    hecho = GrabarGrilla_2019(r, clave("201911"),
                              codigosAGrabar(Regimen::Desde201910, conceptos(true, false, {17})));
    ASSERT_TRUE(hecho);
    EXPECT_EQ(hecho->casillas, cajas({{595, "0"}, {596, "0"}, {597, "0"}, {662, "0"}}));
    EXPECT_EQ(guardadas("APENDICES"), QStringList{s("9:220429000000")});
    EXPECT_EQ(cabezas(), QStringList{s("9:220429000000")});
}

// With the declaration marked sent, both stores return a result with no boxes and leave the
// working and stored tables untouched.
TEST_F(StoreTest, ASentDeclarationChangesNoTable) {
    pon({linea(1, "01"), linea(2, "05"), linea(4, "11")});
    almacena("APENDICES", "200601", {{1, "271012199999", "1", "1", "1"}});
    G().gEnviada = true;
    G().gCorrel = s("001");
    const QStringList antes = cabezas() + guardadas("APENDICES") + guardadas("F937APENPV");
    RepositorioApendices r = repo();
    const auto antes2019 = GrabarGrilla(r, clave("200601"), s("01"));
    const auto desde2019 = GrabarGrilla_2019(r, clave("201911"), s("01"));
    ASSERT_TRUE(antes2019 && desde2019);
    EXPECT_TRUE(antes2019->casillas.empty());
    EXPECT_TRUE(desde2019->casillas.empty());
    EXPECT_EQ(cabezas() + guardadas("APENDICES") + guardadas("F937APENPV"), antes);
}

TEST_F(StoreTest, AFailedInsertLeavesTheStoredLinesAsTheyWere) {
    pon({linea(1, "01"), linea(2, "05"), linea(4, "11")});
    almacena("APENDICES", "200601", {{1, "271012199999", "1", "1", "1"}});
    almacena("F937APENPV", "200601", {{4, "220399999999", "1", "1", "1", "1", "1"}});
    // The trigger rejects only the kind-4 line. Even so, the failed store must leave the working
    // table and both stored tables matching the snapshot.
    exec(s("CREATE TRIGGER rehusa BEFORE INSERT ON F937APENPV WHEN NEW.cod_partida = "
           "'000000000011' BEGIN SELECT RAISE(ABORT, 'rehusada'); END"));
    const QStringList antes = cabezas() + guardadas("APENDICES") + guardadas("F937APENPV");
    const QString todos = codigosAGrabar(Regimen::Antes201910, conceptos(false, false, {}));
    RepositorioApendices r = repo();

    // On its own.
    EXPECT_FALSE(GrabarGrilla(r, clave("200601"), todos));
    EXPECT_TRUE(db().lastError().text.contains(s("rehusada")));
    EXPECT_EQ(cabezas() + guardadas("APENDICES") + guardadas("F937APENPV"), antes);

    // Inside the save's transaction, which stays the caller's to end.
    {
        // Inside a transaction the caller opened, the failed store still restores the tables but
        // does not end the transaction. The PARAM row written before it survives the caller's
        // commit.
        qx::Transaction grabacion(db());
        ASSERT_TRUE(grabacion.started());
        param(s("856"), s("0937"), s("5.7 01/02/2025     790"));
        EXPECT_FALSE(GrabarGrilla(r, clave("200601"), todos));
        EXPECT_EQ(cabezas() + guardadas("APENDICES") + guardadas("F937APENPV"), antes);
        EXPECT_TRUE(grabacion.commit());
    }
    EXPECT_EQ(cabezas() + guardadas("APENDICES") + guardadas("F937APENPV"), antes);
    EXPECT_EQ(filas(s("SELECT Funcion FROM PARAM WHERE Numero = '856'")),
              QStringList{s("5.7 01/02/2025     790")});

    // Without the fault the same store goes through.
    exec(s("DROP TRIGGER rehusa"));
    // With the trigger gone the same lines store, so the earlier failure came from the rejected
    // insert alone.
    EXPECT_TRUE(GrabarGrilla(r, clave("200601"), todos));
    EXPECT_EQ(guardadas("F937APENPV"), QStringList{h(4, "11")});
}

} // namespace
