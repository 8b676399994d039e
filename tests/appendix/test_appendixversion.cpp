/*
 * Checks three helpers that read or write single values of a declaration. Activo550 decides a flag
 * from the first kind-4 working line. GrabaVersion stores the module release date in the box that
 * its version row names. GrabarCasilla writes one box into DET in stored form, and its result
 * tells "written", "nothing to write" and "failure" apart. Each test seeds PARAM and the working
 * or DET table through the fixture and compares the rows read back with filas().
 */
#include "appendixfixture.h"
#include "appendixversion.h"
#include "checkcodes.h"
#include "grabarcasilla.h"
#include "literalrows.h"

using namespace apentest;

namespace {

using VersionTest = ApendicesTest;

// Only kind-4 working lines count, and only the first by partida decides. Its heading row for that
// partida and date must end in the flag 1, with trailing blanks ignored. No kind-4 line, or no
// heading row, gives false rather than no value.
TEST_F(VersionTest, Box550FollowsTheFirstRetailPriceLineInKeyOrder) {
    auto heading = [](const char* partida, const char* funcion) {
        param(s("894"), s(partida) + s("20051201"), s(funcion));
    };
    auto linea = [](const char* partida) {
        exec(s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, mto_tributo) "
               "VALUES (4, ?, '20051201', '1')"),
             {s(partida)});
    };
    heading("220300000001", "VINOS   1   ");
    heading("220300000002", "VINOS   0");
    heading("220300000003", "VINOS   1");
    struct Caso {
        std::initializer_list<const char*> lineas;
        bool activo;
    };
    const Caso casos[] = {
        {{}, false},
        {{"220300000001"}, true},                  // flag "1", blanks after it ignored
        {{"220300000003", "220300000002"}, false}, // the first in key order is not flagged
        {{"220300000003", "220300000001"}, true},
        {{"220399999999"}, false}, // no heading row for the line's heading and date
    };
    for (const Caso& c : casos) {
        exec(s("DELETE FROM tmpapendices"));
        for (const char* p : c.lineas)
            linea(p);
        EXPECT_EQ(Activo550(db()), std::optional(c.activo)) << c.lineas.size();
    }
    // A line of another kind does not count.
    exec(s("DELETE FROM tmpapendices"));
    exec(s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, mto_tributo) "
           "VALUES (2, '220300000001', '20051201', '1')"));
    EXPECT_EQ(Activo550(db()), std::optional(false));
    EXPECT_EQ(VerificoSemana(db(), s("22030000000120051201")), std::optional(true));
}

// A version row that names no box, names box 123 or has 2x0 as its box leaves DET empty, yet
// GrabaVersion still returns true for it.
TEST_F(VersionTest, TheReleaseDateIsStoredInTheBoxTheVersionRowNames) {
    for (const qxupd::FilaParam& f : qxupd::FilasLiterales())
        if (f.numero == qxparam::kModuleVersion)
            param(f.numero, f.argumento, f.funcion);
    const ClaveDeclaracion k = clave("200601");
    ASSERT_TRUE(GrabaVersion(db(), k));
    EXPECT_EQ(filas(s("SELECT casilla, i_valor, idcasilla, estado FROM DET")),
              QStringList{s("790|01/02/2025|01|0")});

    // A row that names no box, or a box the declaration does not store: nothing written.
    for (const char* funcion :
         {"5.7 02/03/2026        ", "5.7 02/03/2026     123", "5.7 02/03/2026     2x0"}) {
        exec(s("DELETE FROM DET"));
        exec(s("UPDATE PARAM SET Funcion = ? WHERE Numero = '856'"), {s(funcion)});
        EXPECT_TRUE(GrabaVersion(db(), k)) << funcion;
        EXPECT_TRUE(filas(s("SELECT casilla FROM DET")).isEmpty()) << funcion;
    }
}

// Numeric boxes drop thousands commas, read a parenthesised amount as negative and round 12.5 to
// 13. An empty, blank or underscore-only value writes nothing. Boxes such as 721, 871 and 12 keep
// the text as given, trailing blank included, while 15 loses its leading zero. Boxes 234 and 549
// are stored with idcasilla 05, and 2010 and 870 are never stored.
TEST_F(VersionTest, GrabarCasillaWritesTheValueInItsStoredForm) {
    struct Caso {
        int casilla;
        const char* valor;
        const char* guardado; // nullptr: no row
        const char* idcasilla = "01";
    };
    const Caso casos[] = {
        {201, "1,250", "1250"},
        {201, "(1,250)", "-1250"},
        {220, "0", "0"},
        {221, "  12.5 ", "13"},
        {222, "", nullptr},
        {223, "   ", nullptr},
        {225, "________", nullptr},
        {721, "5.7", "5.7"},
        {871, "00100000000001", "00100000000001"},
        {12, "000123 ", "000123 "},
        {15, "05", "5"},
        {2, "20100066603", "20100066603"},
        {599, "XX", "XX"},
        {234, "1,200", "1200", "05"},
        {549, "7", "7", "05"},
        {2010, "1500", nullptr}, // an on-screen copy is never stored
        {870, "1", nullptr},
    };
    // The period is given with blanks and is read back trimmed as 200601. The box number is
    // matched padded to three digits, so box 2 is found as 002.
    const ClaveDeclaracion k = clave(" 200601 ");
    for (const Caso& c : casos) {
        const ResultadoCasilla r = GrabarCasilla(db(), k, c.casilla, s(c.valor));
        EXPECT_EQ(r, c.guardado ? ResultadoCasilla::Escrita : ResultadoCasilla::NoEscrita)
            << c.casilla;
        const QString numero = QStringLiteral("%1").arg(c.casilla, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(filas(s("SELECT i_valor || '|' || idcasilla FROM DET WHERE casilla = ? AND "
                          "periodo = '200601' AND doc_id_d = ?"),
                        {numero, kRuc}),
                  c.guardado ? QStringList{s(c.guardado) + s("|") + s(c.idcasilla)} : QStringList())
            << c.casilla;
    }

    // A second write of a box replaces its row; an empty one leaves it.
    EXPECT_EQ(GrabarCasilla(db(), k, 201, s("9")), ResultadoCasilla::Escrita);
    EXPECT_EQ(GrabarCasilla(db(), k, 201, s("")), ResultadoCasilla::NoEscrita);
    EXPECT_EQ(filas(s("SELECT i_valor FROM DET WHERE casilla = '201'")), QStringList{s("9")});

    // Every row's check value covers it as stored.
    QSqlQuery q = db().select(s("SELECT * FROM DET"));
    int n = 0;
    while (q.next()) {
        QVariantList fila;
        for (int i = 0; i < q.record().count(); ++i)
            fila.append(q.value(i));
        EXPECT_EQ(fila.last().toString(), qxcheck::CalculaCNumero(fila, 6));
        ++n;
    }
    // Eleven boxes were written above, and the rewrite of 201 replaced its row, so the count stays
    // eleven.
    EXPECT_EQ(n, 11);

    // A failure of the engine is told apart from nothing to write.
    exec(s("DROP TABLE DET"));
    // With DET gone the result is Fallo, distinct from NoEscrita, and the connection keeps the
    // error.
    EXPECT_EQ(GrabarCasilla(db(), k, 201, s("1")), ResultadoCasilla::Fallo);
    EXPECT_FALSE(db().ok());
}

} // namespace
