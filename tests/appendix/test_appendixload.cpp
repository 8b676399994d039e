/*
 * Checks the loaders that fill the working table tmpapendices from a declaration's stored appendix
 * rows, and the rate-code lookup used from October 2019. Each test seeds heading rows with
 * partida() and stored lines with almacena(), builds a repository, runs one loader against a
 * declaration key, and compares trabajo(), the working rows as pipe-joined text, with the expected
 * lines. The loaders return false when they fail. The last load test also passes a flag, which it
 * expects to be set once the error has been shown.
 */
#include "appendixfixture.h"
#include "appendixload.h"

using namespace apentest;

namespace {

using LoadTest = ApendicesTest;

// Kinds 1 to 3 come from APENDICES and kind 4 only from F937APENPV, so the kind-4 row stored in
// APENDICES never shows up, and neither does the other taxpayer's row. Each line takes its
// description and rate code from the heading row of its partida and date. A line with no heading
// row, such as 870321000000, comes back with the fields 1 and 07. Expected lines run by kind, then
// partida, which puts 220840000000 before 240220000000.
TEST_F(LoadTest, BeforeOctober2019TheLinesComeBackCompletedFromTheirHeadings) {
    partida("894", "271012191000", "20051201", "01", "1.20", "GASOLINA 84");
    // The two extra arguments come back as the last fields of this kind-3 heading's line (644 and
    // 647), where other kinds show ~.
    partida("894", "240220000000", "20051201", "09", "0.90", "CIGARRILLOS", "644", "647");
    partida("894", "220300000000", "20051201", "11", "0.17", "VINOS");
    almacena("APENDICES", "200601",
             {{1, "271012191000", "1500.00", "1.200", "1800"},
              {2, "870321000000", "50000", "10.000", "5000"}, // heading without a row
              {3, "240220000000", "1000", "0.900", "900"},
              {3, "220840000000", "10", "2.000", "20"},
              {4, "999999999999", "1", "1", "1"}}); // kind 4 lives in F937APENPV
    // These kind-4 rows carry two more values, which come back as the last two fields of each line
    // (0.847 and 142.27 for 220300000000).
    almacena("F937APENPV", "200601",
             {{4, "220300000000", "120.50", "17.000", "20", "0.847", "142.27"},
              {4, "220410000000", "80.00", "17.000", "14", "0.847", "94.45"}});
    almacena("APENDICES", "200601", {{1, "271012191000", "9", "9", "9"}}, nullptr,
             s("20999999999")); // another taxpayer

    RepositorioApendices r = repo();
    ASSERT_TRUE(CargaTemporal(r, clave("200601")));
    EXPECT_EQ(trabajo(),
              QStringList({s("1|271012191000|20051201|1500.00|1.200|1800|") + desc("GASOLINA 84") +
                               s("|01|~|~|~|~"),
                           s("2|870321000000|20051201|50000|10.000|5000|1|07|~|~|~|~"),
                           s("3|220840000000|20051201|10|2.000|20|1|07|||~|~"),
                           s("3|240220000000|20051201|1000|0.900|900|") + desc("CIGARRILLOS") +
                               s("|09|644|647|~|~"),
                           s("4|220300000000|20051201|120.50|17.000|20|") + desc("VINOS") +
                               s("|11|~|~|0.847|142.27"),
                           s("4|220410000000|20051201|80.00|17.000|14|||~|~|0.847|94.45")}));
}

// From October 2019 the rate code is not copied from the heading. ObtienePor_2019 chooses it from
// the heading's literal and rate: AUTOS, literal 02 at 0.075, gets 03; CAMIONETAS, 02 at 0.15,
// gets 08; REFRESCOS, 03 at 0.13, matches no rate and gets an empty code.
TEST_F(LoadTest, FromOctober2019EveryLineGetsItsRateCode) {
    partida("400", "271012191000", "20051201", "01", "1.20", "GASOLINA 84");
    partida("400", "870321000000", "20051201", "02", "0.075", "AUTOS");
    partida("400", "870322000000", "20051201", "02", "0.15", "CAMIONETAS");
    partida("400", "220290000000", "20051201", "03", "0.13", "REFRESCOS");
    partida("400", "220710000000", "20051201", "04", "0.20", "ALCOHOL ETILICO");
    partida("400", "220421000000", "20051201", "09", "1.50", "VINO POR LITRO");
    partida("400", "220429000000", "20051201", "10", "0.20", "VINO AL PRECIO");
    partida("400", "220890000000", "20051201", "12", "0.25", "LICOR AL PRECIO");
    // Here kind 4 is read from APENDICES and the F937APENPV row is ignored. Sub-kind 10 is stored
    // as 0 and comes back as kind 10. The 220429000000 line (literal 10) and the sub-kind 10 line
    // come back with their amount and rate fields empty. Their stored 500.00 or 400.00 moves to
    // the last field and the rate to the one before it. The 220421000000 line, also kind 9 but
    // with literal 09, keeps the usual form.
    almacena("APENDICES", "201911",
             {{1, "271012191000", "1500.00", "1.200", "1800"},
              {2, "870321000000", "50000", "7.500", "3750"},
              {2, "870322000000", "20000", "15.000", "3000"},
              {3, "220290000000", "100", "13.000", "13"},
              {4, "220710000000", "300", "20.000", "60"}, // alcohols, not a retail line
              {5, "999999999999", "10", "50.000", "5"},   // heading without a row
              {9, "220421000000", "12", "1.500", "18"},
              {9, "220429000000", "500.00", "20.000", "100"},
              {0, "220890000000", "400.00", "25.000", "100"}}); // sub-kind 10
    almacena("F937APENPV", "201911", {{4, "220300000000", "1", "1", "1", "1", "1"}});

    RepositorioApendices r = repo();
    ASSERT_TRUE(CargaTemporal_2019(r, clave("201911")));
    EXPECT_EQ(
        trabajo(),
        QStringList(
            {s("1|271012191000|20051201|1500.00|1.200|1800|") + desc("GASOLINA 84") +
                 s("|01|~|~|~|~"),
             s("2|870321000000|20051201|50000|7.500|3750|") + desc("AUTOS") + s("|03|~|~|~|~"),
             s("2|870322000000|20051201|20000|15.000|3000|") + desc("CAMIONETAS") +
                 s("|08|~|~|~|~"),
             s("3|220290000000|20051201|100|13.000|13|") + desc("REFRESCOS") + s("||~|~|~|~"),
             s("4|220710000000|20051201|300|20.000|60|") + desc("ALCOHOL ETILICO") +
                 s("|12|~|~|~|~"),
             s("5|999999999999|20051201|10|50.000|5|1|07|~|~|~|~"),
             s("9|220421000000|20051201|12|1.500|18|") + desc("VINO POR LITRO") + s("|17|~|~|~|~"),
             s("9|220429000000|20051201|||100|") + desc("VINO AL PRECIO") +
                 s("|18|~|~|20.000|500.00"),
             s("10|220890000000|20051201|||100|") + desc("LICOR AL PRECIO") +
                 s("|20|~|~|25.000|400.00")}));
}

// With the declaration marked sent, the loader reads hApendices and HF937APENPV and keeps only the
// rows of the correlative in gCorrel. Copy 001 and the APENDICES row are left out.
TEST_F(LoadTest, ASentDeclarationLoadsOnlyItsCopy) {
    almacena("hApendices", "200601", {{1, "271012191000", "1", "1", "1"}}, "001");
    almacena("hApendices", "200601", {{1, "271012192000", "2", "2", "2"}}, "002");
    almacena("HF937APENPV", "200601", {{4, "220300000000", "3", "3", "3", "1", "3"}}, "002");
    almacena("APENDICES", "200601", {{1, "271012193000", "4", "4", "4"}});
    G().gEnviada = true;
    G().gCorrel = s("002");

    RepositorioApendices r = repo();
    ASSERT_TRUE(CargaTemporal(r, clave("200601")));
    EXPECT_EQ(trabajo(), QStringList({s("1|271012192000|20051201|2|2|2|1|07|~|~|~|~"),
                                      s("4|220300000000|20051201|3|3|3|||~|~|1|3")}));
}

// The load is all-or-nothing. When the second copy of 220890000000 hits a duplicate key, no stored
// line is added, not even the kind-2 one.
TEST_F(LoadTest, ALoadThatFailsAddsNoLine) {
    // Sub-kind 10 stored both as 0 and as 10: the second copy breaks the working key.
    almacena("APENDICES", "201911",
             {{2, "870321000000", "1", "1", "1"},
              {0, "220890000000", "1", "1", "1"},
              {10, "220890000000", "2", "2", "2"}});
    // A working row already present before the load, which the failed load must leave in place.
    exec(s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, mto_tributo) "
           "VALUES (1, '271012191000', '20051201', '5')"));
    const QStringList antes = trabajo();

    RepositorioApendices r = repo();
    EXPECT_FALSE(CargaTemporal_2019(r, clave("201911")));
    // The engine's duplicate-key error is left on the connection for the caller to read.
    EXPECT_EQ(db().lastError().number, qx::dberr::DuplicateKey);
    EXPECT_EQ(trabajo(), antes);
}

// Renaming PARAM leaves the stored lines readable but makes the heading lookup fail. Each loader
// must then return false, set the flag passed to it and add no line, rather than loading the lines
// with blank headings.
TEST_F(LoadTest, AHeadingThatCannotBeReadFailsTheLoadInsteadOfLoadingItBlank) {
    almacena("APENDICES", "200601", {{1, "271012191000", "1500.00", "1.200", "1800"}});
    almacena("APENDICES", "201911", {{1, "271012191000", "1500.00", "1.200", "1800"}});
    almacena("F937APENPV", "200601", {{4, "220300000000", "120.50", "17.000", "20", "0.847", "1"}});
    // the lines can be read, their headings cannot
    exec(s("ALTER TABLE PARAM RENAME TO PARAM_GONE"));
    struct Caso {
        const char* nombre;
        const char* periodo;
        bool (*carga)(RepositorioApendices&, const ClaveDeclaracion&, bool*);
    };
    // InsertoA2 takes the same arguments as the two full loaders and must fail the same way.
    const Caso casos[] = {{"before 201910", "200601", &CargaTemporal},
                          {"retail price", "200601", &InsertoA2},
                          {"from 201910", "201911", &CargaTemporal_2019}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Collects the messages shown during this case only, so the count of one applies case by
        // case.
        qxtest::ScriptedMessages mensajes;
        RepositorioApendices r = repo();
        bool avisado = false;
        EXPECT_FALSE(c.carga(r, clave(c.periodo), &avisado));
        EXPECT_TRUE(avisado);
        EXPECT_EQ(trabajo(), QStringList());
        // told once, by the lookup
        ASSERT_EQ(mensajes.shown().size(), 1);
        EXPECT_EQ(mensajes.last().title, s("Error al Ejecutar Sentencia SQL"));
    }
}

// For literals 06, 07, 08 and 11 any rate gives the code, even x or an empty one. For 02 to 05 the
// rate must match a listed value after trimming, and 0.2 matches like 0.20, while 0.5001 matches
// nothing. Literal 13, the empty literal and the one-digit 2 give an empty code.
TEST(ObtienePor2019, GivesTheRateCodeOfTheLiteralAndRate) {
    struct Caso {
        const char* literal;
        const char* tasa;
        const char* codigo;
    };
    const Caso casos[] = {
        {"01", "1.20", "01"}, {"02", "0.05", "02"}, {"02", "0.075", "03"}, {"02", " 0.10 ", "04"},
        {"02", "0.2", "05"},  {"02", "0.30", "06"}, {"02", "0.40", "07"},  {"02", "0.15", "08"},
        {"02", "", ""},       {"03", "0.12", "09"}, {"03", "0.17", "10"},  {"03", "0.25", "11"},
        {"03", "0.13", ""},   {"04", "0.20", "12"}, {"04", "0.25", ""},    {"05", "0.50", "13"},
        {"05", "0.5001", ""}, {"06", "x", "14"},    {"07", "", "15"},      {"08", "9", "16"},
        {"09", "1.50", "17"}, {"10", "0.20", "18"}, {"11", "2", "19"},     {"12", "0.25", "20"},
        {"13", "0.20", ""},   {"", "", ""},         {"2", "0.05", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ObtienePor_2019(s(c.literal), s(c.tasa)), s(c.codigo))
            << c.literal << " " << c.tasa;
}

} // namespace
