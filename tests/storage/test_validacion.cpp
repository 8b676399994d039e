/*
 * Checks declaration validation against a temporary installation's database in its two modes. The
 * listing run (ModoValidacion::Lista) must write every inconsistency, in order, to Mens.txt as
 * Windows-1252 lines ending in CRLF. The silent run (Silencio), fed the same declaration without
 * its identification messages, must report only the first remaining one. Each case starts from a
 * declaration that breaks no rule and changes boxes, ticks, payment, or appendix and heading rows
 * before both runs. Further tests cover a failing query, the balance texts of SaldoaPagar and
 * avisosDeSaldo, and the row counts of filasGrilla, all on the global state G() that the fixture
 * resets around each test.
 */
#include "appendixtables.h"
#include "declarationmodel.h"
#include "fixture.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "qtprint.h"
#include "textcodec.h"
#include "validacion.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace qx937;

namespace {

using R = ResultadoValidacion;

// A working table of appendix lines and tariff rows on a fresh installation.
class ValidacionTest : public ::testing::Test {
protected:
    // The state is reset before G().gBase is set. The handle is asserted before exec is called on
    // it. tmpapendices is created empty, so each case inserts the appendix lines it needs.
    void SetUp() override {
        resetProgramState();
        G().gBase = inst.open();
        ASSERT_TRUE(G().gBase);
        ASSERT_TRUE(G().gBase->exec(qxupd::kCreaTmpApendices));
        // The listing test expects Mens.txt in the installation root, which is the folder this
        // path names with a trailing slash.
        G().gSysPath = inst.sysPath();
    }
    // Resetting here keeps the database handle and paths of one test out of the next.
    void TearDown() override { resetProgramState(); }

    // Inserts one appendix line: tip_apendice is the appendix kind (1 to 4 and 7 in these tests),
    // cod_partida is a 12-digit heading, fec_vigencia is yyyymmdd and tip_por is the two-digit
    // sub-kind. An ASSERT inside a void helper only leaves the helper, so the calling test carries
    // on after a failed insert.
    static void linea(int tipo, const char* partida, const char* fecha, const char* tipPor) {
        ASSERT_TRUE(G().gBase->exec(
            QStringLiteral("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, "
                           "tip_por) VALUES (?, ?, ?, ?)"),
            {tipo, QString::fromLatin1(partida), QString::fromLatin1(fecha),
             QString::fromLatin1(tipPor)}));
    }
    // A heading row of code 894 that ends on `fin` (yyyymmdd; blank: open).
    static void partida(const char* codigo, const char* fin) {
        // The parameter's Funcion text is built field by field; the row's Argumento is the heading
        // followed by its start date, as in "271011134095" + "20080401".
        QString funcion;
        qxparam::tariff::Description.put(funcion, QStringLiteral("PARTIDA"));
        qxparam::tariff::EndDate.put(funcion, QString::fromLatin1(fin));
        ASSERT_TRUE(G().gBase->exec(
            QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                           "VALUES ('894', ?, ?, '001')"),
            {QString::fromLatin1(codigo), funcion}));
    }

    // A declaration that breaks no rule: monthly, not amending, a lottery amount, paid cash.
    static EstadoValidacion consistente(const char* periodo) {
        // Box 641 set to "100" is what satisfies the at-least-one-value rules, so cases erase it
        // or blank it to provoke them.
        EstadoValidacion e;
        e.periodo = QString::fromLatin1(periodo);
        const DeclarationModel nombres([] { return false; });
        e.aConcepto = nombres.formulario().aConcepto;
        e.aConcepto2019 = nombres.formulario().aConcepto2019;
        e.casillas = {{641, QStringLiteral("100")}};
        // The fields are payment form, bank, cheque number and amount. "XX" is the form or bank
        // the cases treat as not chosen: F1 fires for form "XX" and "Ingrese el banco" fires for
        // bank "XX".
        e.pago = {QStringLiteral("E"), QStringLiteral("XX"), QString(), QStringLiteral("100")};
        return e;
    }

    // "Mens.txt" as the listing run leaves it.
    QByteArray archivo(const EstadoValidacion& e) {
        // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that
        // returns a value. Mens.txt is written even when the list is empty.
        const Validacion v = validaDeclaracion(e, ModoValidacion::Lista);
        EXPECT_NE(v.resultado, R::NoValidada) << qPrintable(v.error.text);
        const QString ruta = rutaMens();
        EXPECT_TRUE(escribeMens(ruta, v.inconsistencias));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    qxtest::TempInstallation inst{false};
};

// Builds the exact bytes expected in Mens.txt; an empty list gives an empty array, which matches
// the empty file a consistent declaration leaves.
QByteArray lineasCp1252(const QStringList& lineas) {
    QByteArray b;
    for (const QString& l : lineas)
        b += qx::toCp1252(l) + "\r\n";
    return b;
}

// The weekly C1 message is this text alone, trailing space included; the monthly one appends a
// second piece that begins with its own space.
const QString kC1 = QStringLiteral("Debe ingresar por lo menos un valor en el apéndice III o en el "
                                   "apéndice IV especifico o en el apéndice IV al valor ");

// A case's prepara may be empty, and lineas lists the expected Mens.txt lines in the order the
// listing run writes them.
struct Caso {
    const char* nombre;
    const char* periodo;
    std::function<void(EstadoValidacion&)> prepara;
    QStringList lineas; // of "Mens.txt"; the silent run stops at the first
};

TEST_F(ValidacionTest, EachSnapshotWritesItsListAndTheSilentRunStopsAtItsFirstLine) {
    using S = QStringList;
    // Each pair overwrites its box, so {641, QString()} keeps box 641 present but blank, unlike
    // erase(641), which removes it.
    auto casillas = [](std::initializer_list<std::pair<const int, QString>> lista) {
        return [c = std::map<int, QString>(lista)](EstadoValidacion& e) {
            for (const auto& [n, t] : c)
                e.casillas[n] = t;
        };
    };
    // Sets amending and ticks the given concept indexes; only the ticked concepts are then asked
    // for values and counted in the grids.
    auto marca = [](EstadoValidacion& e, std::initializer_list<int> marcas) {
        e.rectifica = true;
        for (int s : marcas)
            e.marcados[s] = true;
    };
    const Caso casos[] = {
        {"nothing before 201910", "200812", {}, {}},
        {"nothing from 201910", "202001", {}, {}},
        {"identification first, then the overpayments in pair order", "200812",
         [&](EstadoValidacion& e) {
             // Starts with '¡', so the silent run, which gets no identification, skips it. The
             // pairs read as owed/paid: beer 10/20 and cigars (1,000)/5 pay too much, while (50)/0
             // does not, as in the SaldoaPagar cases.
             e.identificacion = {QStringLiteral("¡Debe seleccionar un Contribuyente!")};
             casillas({{526, QStringLiteral("10")},
                       {343, QStringLiteral("20")},
                       {523, QStringLiteral("(1,000)")},
                       {342, QStringLiteral("5")},
                       {502, QStringLiteral("(50)")},
                       {234, QStringLiteral("0")}})(e);
         },
         S{QStringLiteral("¡Debe seleccionar un Contribuyente!"),
           QStringLiteral("El importe a pagar por el Apéndice IV - Cervezas tiene un exceso"),
           QStringLiteral("El importe a pagar por el Apéndice IV - Cigarros tiene un exceso")}},
        {"group B", "200812", casillas({{242, QStringLiteral("1")}, {257, QStringLiteral("2")}}),
         S{QStringLiteral("La casilla 240 no puede estar vacia porque la casilla 242 y/o la "
                          "casilla 243 tienen un valor"),
           QStringLiteral("La casilla 254 no puede estar vacia porque la casilla 256 y/o la "
                          "casilla 257 tienen un valor")}},
        {"C1 monthly: both pieces", "200812", casillas({{641, QStringLiteral("  ")}}),
         S{kC1 + QStringLiteral(" o en el apéndice IV precio de venta al publico o en juegos de "
                                "azar o apuestas")}},
        {"C1 weekly: a line the weekly grid does not show", "200812",
         [&](EstadoValidacion& e) {
             // Without 641, C1 rests on the appendix lines that the week-3 grid shows; sub-kind 04
             // is not shown, so the short weekly message appears.
             e.casillas.erase(641);
             e.semana = QStringLiteral("3");
             linea(2, "220300000000", "20050101", "04");
         },
         S{kC1}},
        {"C1 weekly: a line the weekly grid shows",
         "200812",
         [&](EstadoValidacion& e) {
             e.casillas.erase(641);
             e.semana = QStringLiteral("3");
             // Sub-kind 10 is shown in the week-3 grid, so the line satisfies C1 and nothing is
             // listed.
             linea(2, "220300000000", "20050101", "10");
         },
         {}},
        {"C2 amending, and group D on every pair", "200812",
         [&](EstadoValidacion& e) {
             // Ticks 3 and 7 find no line and each gives a message. Tick 6 is met by the code 13
             // line, and tick 0 by the Appendix III line of code 01.
             marca(e, {3, 6, 7, 0});
             linea(2, "220300000000", "20050101", "13"); // counts for code 07
             linea(1, "270900000000", "20050101", "01");
             // 502 holds 100 with 234 absent, which gives the group D message for 234 after the C2
             // ones.
             casillas({{220, QString()},
                       {502, QStringLiteral("100")},
                       {505, QStringLiteral("100")},
                       {336, QStringLiteral("200")}})(e);
         },
         S{QStringLiteral("Debe ingresar por lo menos un valor del Apéndice IV - Tasa 20%"),
           QStringLiteral("Debe ingresar por lo menos un valor del Apéndice IV especifico "
                          "cervezas"),
           QStringLiteral("Ingrese el importe a pagar de la Casilla 234")}},
        {"C2 amending Appendix III without a line of a ticked code", "200812",
         [&](EstadoValidacion& e) {
             marca(e, {0});
             // A line of code 07 does not meet tick 0, unlike the code 01 line of the previous
             // case.
             linea(1, "270900000000", "20050101", "07");
         },
         S{QStringLiteral("Debe ingresar por lo menos un valor del Apéndice III")}},
        {"D before 201001: the cigar pair before the beer pair", "200812",
         casillas({{526, QStringLiteral("5")}, {523, QStringLiteral("5")}}),
         S{QStringLiteral("Ingrese el importe a pagar de la Casilla 342"),
           QStringLiteral("Ingrese el importe a pagar de la Casilla 343")}},
        {"A and D from 201001: the cigarette pair 369/370", "201005",
         [&](EstadoValidacion& e) {
             // From 201001 concept 8's name goes into the excess message: 369/370 is 5 owed and 6
             // paid. 526 without 343 is reported, but 523 without 342 is not, unlike in 200812.
             e.aConcepto[8] = QStringLiteral("Apéndice IV - Lit B Cigarros");
             casillas({{369, QStringLiteral("5")},
                       {370, QStringLiteral("6")},
                       {526, QStringLiteral("7")},
                       {523, QStringLiteral("9")}})(e);
         },
         S{QStringLiteral("El importe a pagar por el Apéndice IV - Lit B Cigarros tiene un "
                          "exceso"),
           QStringLiteral("Ingrese el importe a pagar de la Casilla 343")}},
        {"C3 from 201910", "202001", casillas({{641, QString()}}),
         S{QStringLiteral("Debe ingresar por lo menos un valor en el apéndice III o en el "
                          "apéndice IV o en juegos de azar o apuestas")}},
        {"C4 and D from 201910, amending", "202001",
         [&](EstadoValidacion& e) {
             // Two of the three ticks have no line and each gives a message. Of the pairs set,
             // only 407 without 408 is reported in 202001.
             marca(e, {15, 8, 7});
             linea(7, "240220000000", "20190101", "15");
             casillas({{407, QStringLiteral("50")},
                       {502, QStringLiteral("10")},
                       {437, QStringLiteral("80")},
                       {438, QStringLiteral("90")}})(e);
         },
         S{QStringLiteral("Debe ingresar por lo menos un valor del Apéndice IV - Literal B "
                          "Cervezas"),
           QStringLiteral("Debe ingresar por lo menos un valor del Apéndice IV - Literal A "
                          "Alcoholes"),
           QStringLiteral("Ingrese el importe a pagar de la Casilla 408")}},
        {"E from 201001: a heading that ended before the period", "201001",
         [&](EstadoValidacion& e) {
             // Period 201001 starts on 20100101, so the end date 20091231 falls before it and the
             // heading is reported. The end 20100131 falls inside the period and the open one has
             // no end, so neither is reported.
             linea(1, "271011134095", "20080401", "01");
             partida("27101113409520080401", "20091231");
             linea(1, "271011135097", "20080401", "01");
             partida("27101113509720080401", "20100131"); // ends within the period: valid
             linea(1, "271011190095", "20080401", "01");
             partida("27101119009520080401", ""); // open
             // Without 641, no C1 message appears, so the three Appendix III lines are enough for
             // that rule.
             e.casillas.erase(641);
         },
         S{QStringLiteral("La partida 271011134095 no es válida para este período")}},
        {"E before 201001 looks only at the coal headings", "200912",
         [&](EstadoValidacion&) {
             // This heading also ended before 200912 yet is not reported, since before 201001 only
             // the coal heading below is checked.
             linea(1, "271011134095", "20080401", "01");
             partida("27101113409520080401", "20080531");
             linea(1, "270111000000", "20011101", "01");
             partida("27011100000020011101", "20080531");
         },
         S{QStringLiteral("La partida 270111000000 no es válida para este período")}},
        {"E: none for a sent declaration",
         "200912",
         [&](EstadoValidacion& e) {
             // The same expired coal heading as in the previous case, but a sent declaration skips
             // check E.
             e.enviada = true;
             linea(1, "270111000000", "20011101", "01");
             partida("27011100000020011101", "20080531");
         },
         {}},
        {"E: none when amending without Appendix III",
         "202001",
         [&](EstadoValidacion& e) {
             // Amending with only tick 9 leaves Appendix III out of the check, so the expired
             // heading raises nothing.
             marca(e, {9});
             linea(1, "270111000000", "20011101", "01");
             partida("27011100000020011101", "20080531");
         },
         {}},
        {"F2 to F5 each on its own", "202001",
         [](EstadoValidacion& e) {
             // Cheque with no bank, no number and amount "0": the listing run writes the three
             // messages, the silent run only "Ingrese el banco".
             e.pago = {QStringLiteral("C"), QStringLiteral("XX"), QString(), QStringLiteral("0")};
         },
         S{QStringLiteral("Ingrese el banco"), QStringLiteral("Ingrese el Número del cheque"),
           QStringLiteral("No puede girar un cheque con monto cero")}},
        {"F5", "200812",
         [](EstadoValidacion& e) {
             // A number made only of zeros is refused, while an amount with a thousands comma is
             // accepted.
             e.pago = {QStringLiteral("C"), QStringLiteral("01"), QStringLiteral("000000"),
                       QStringLiteral("1,500")};
         },
         S{QStringLiteral("El número de cheque no puede ser cero")}},
        {"F1 alone", "200812",
         [](EstadoValidacion& e) {
             // With no payment form chosen, only F1 is reported and the bank, number and amount go
             // unchecked.
             e.pago = {QStringLiteral("XX"), QStringLiteral("XX"), QString(), QString()};
         },
         S{QStringLiteral("Ingrese la Forma de pago")}},
    };
    // Rows inserted by one case stay in the shared database, so both tables are cleared before
    // each case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM tmpapendices")));
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM PARAM WHERE Numero = '894'")));
        EstadoValidacion e = consistente(c.periodo);
        if (c.prepara)
            c.prepara(e);
        const QByteArray bytes = archivo(e);
        // On a mismatch, the file is shown decoded so the differing text can be read.
        EXPECT_EQ(bytes, lineasCp1252(c.lineas)) << qPrintable(qx::fromCp1252(bytes));

        // Example: in the third case the silent run gets no identification, so its expected single
        // line is the beer excess.
        e.identificacion.clear(); // the save does not check the identification
        const Validacion v = validaDeclaracion(e, ModoValidacion::Silencio);
        QStringList primera = c.lineas;
        if (!primera.isEmpty() && primera.first().startsWith(u'¡'))
            primera.removeFirst();
        // The silent result holds at most one line, the first of the expected list left after that
        // removal.
        EXPECT_EQ(v.resultado, primera.isEmpty() ? R::Consistente : R::Inconsistente);
        EXPECT_EQ(v.inconsistencias, primera.mid(0, 1));
    }
}

TEST_F(ValidacionTest, TheListIsWindows1252WithCrLf) {
    EstadoValidacion e = consistente("200812");
    e.identificacion = {QStringLiteral("¡Ingrese la Razón Social!")};
    // 0xA1 and 0xF3 are the Windows-1252 bytes of '¡' and 'ó', and the line ends in CRLF.
    EXPECT_EQ(archivo(e), QByteArray("\xA1Ingrese la Raz\xF3n Social!\r\n"));
    EXPECT_EQ(archivo(consistente("200812")), QByteArray());
    // A consistent declaration still leaves a Mens.txt, empty, in the installation root.
    EXPECT_TRUE(QFile::exists(QDir(inst.root()).filePath(QStringLiteral("Mens.txt"))));
}

TEST_F(ValidacionTest, AFailingQueryCannotValidate) {
    EstadoValidacion e = consistente("200812");
    // With 641 gone, no box settles the at-least-one-value rule, so validation has to read the
    // appendix lines from the table that is dropped next.
    e.casillas.erase(641);
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("DROP TABLE tmpapendices")));
    // In both modes a failed query gives no verdict and no list, only the error.
    for (ModoValidacion modo : {ModoValidacion::Lista, ModoValidacion::Silencio}) {
        const Validacion v = validaDeclaracion(e, modo);
        EXPECT_EQ(v.resultado, R::NoValidada);
        EXPECT_TRUE(v.error);
        EXPECT_TRUE(v.inconsistencias.isEmpty());
    }
    // An inconsistency found before the failure does not make it a verdict.
    e.pago.formapago = QStringLiteral("XX");
    // These add an F1 and a group B inconsistency. The listing run still goes on to the failing
    // query, so it ends as NoValidada.
    e.casillas[242] = QStringLiteral("1");
    EXPECT_EQ(validaDeclaracion(e, ModoValidacion::Lista).resultado, R::NoValidada);
    // The silent run ends at the first inconsistency, before any query.
    EXPECT_EQ(validaDeclaracion(e, ModoValidacion::Silencio).resultado, R::Inconsistente);
}

// Type 1 returns the excess text when more is paid than owed, and type 2 returns the notice when
// less is paid. Parentheses mark a negative and a comma groups thousands. An empty payment, an
// empty or unreadable debt, or equal amounts give neither text. A payment of "0" gives nothing
// against (1,234), while "0.00" counts as an excess.
TEST(SaldoaPagar, ReadsTheBoxFormatsAndWordsBothMessages) {
    const QString aviso = QStringLiteral("La VELUN le podrá notificar una Orden de Pago por la "
                                         "diferencia de X en su buzón VIRTA.\n");
    const QString exceso = QStringLiteral("El importe a pagar por el X tiene un exceso");
    // Each row lists the owed text, the paid text and both expected results.
    struct {
        const char* deuda;
        const char* pago;
        QString sobrepago; // Tipo 1
        QString nota;      // Tipo 2
    } const casos[] = {
        {"150", "100", {}, aviso},
        {"100", "150", exceso, {}},
        {"1,234", "1,234", {}, {}},
        {"1,234", "", {}, {}},
        {"", "5", {}, {}},
        {"abc", "5", {}, {}},
        {"(1,234)", "0", {}, {}},
        {"(1,234)", "0.00", exceso, {}},
        {"(1,234)", "5", exceso, {}},
        {"2,000", "(1,234)", {}, aviso},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.deuda) + " / " + c.pago);
        const QString d = QString::fromLatin1(c.deuda), p = QString::fromLatin1(c.pago);
        EXPECT_EQ(SaldoaPagar(d, p, QStringLiteral("X"), 1), c.sobrepago);
        EXPECT_EQ(SaldoaPagar(d, p, QStringLiteral("X"), 2), c.nota);
    }
}

// In 200812 both differences join into one entry, each ending in a newline. In 202001 each concept
// is its own entry.
TEST_F(ValidacionTest, NoticesComeInOneBoxOrFrom201910InTwo) {
    auto nota = [](const char* concepto) {
        return QStringLiteral("La VELUN le podrá notificar una Orden de Pago por la diferencia "
                              "de ") +
               QString::fromUtf8(concepto) + QStringLiteral(" en su buzón VIRTA.\n");
    };
    EstadoValidacion e = consistente("200812");
    // Pairs owed/paid: 505/336 is 10/5 and 532/346 is 10/5, so each has 5 left to pay.
    e.casillas.insert({{505, QStringLiteral("10")},
                       {336, QStringLiteral("5")},
                       {532, QStringLiteral("10")},
                       {346, QStringLiteral("5")}});
    EXPECT_EQ(avisosDeSaldo(e),
              QStringList{nota("Apéndice IV - Tasa 10%") + nota("Eventos Hípicos")});
    // The silent run returns the same notices as avisosDeSaldo.
    EXPECT_EQ(validaDeclaracion(e, ModoValidacion::Silencio).avisos, avisosDeSaldo(e));
    e.rectifica = true;
    // When amending, ticking only 10 leaves only the Eventos Hípicos notice.
    e.marcados[10] = true;
    EXPECT_EQ(avisosDeSaldo(e), QStringList{nota("Eventos Hípicos")});

    e = consistente("202001");
    e.casillas.insert({{505, QStringLiteral("10")},
                       {336, QStringLiteral("5")},
                       {437, QStringLiteral("10")},
                       {438, QStringLiteral("5")}});
    EXPECT_EQ(avisosDeSaldo(e), (QStringList{nota("Apéndice IV - Literal A Vehiculos"),
                                             nota("Apéndice IV - Literal D Otras Bebidas "
                                                  "Alcohólicas")}));
    // With 336 raised to 10, owed equals paid for 505/336, so that notice drops out.
    e.casillas[336] = QStringLiteral("10");
    EXPECT_EQ(avisosDeSaldo(e),
              QStringList{nota("Apéndice IV - Literal D Otras Bebidas Alcohólicas")});
}

// filasGrilla counts the lines each appendix kind's grid shows; value_or(-1) makes a failed count
// stand out from a zero.
TEST_F(ValidacionTest, GridsShowTheLinesOfTheirWeekAndAmendedConcepts) {
    linea(1, "270900000000", "20050101", "01");
    linea(2, "220300000000", "20050101", "02");
    linea(2, "220400000000", "20050101", "10");
    linea(2, "220500000000", "20050101", "13");
    linea(3, "220600000000", "20050101", "08");
    linea(3, "220700000000", "20050101", "09");
    linea(4, "240200000000", "20050101", "11");
    auto filas = [](const AlcanceDeclaracion& a) {
        QList<int> n;
        for (int tipo = 1; tipo <= 4; ++tipo)
            n.append(filasGrilla(tipo, a).value_or(-1));
        return n;
    };
    // The fields are period, week (empty: monthly), amending and ticks. The monthly grid shows
    // every line: 1, 3, 2 and 1.
    AlcanceDeclaracion a{QStringLiteral("200812"), QString(), false, {}};
    EXPECT_EQ(filas(a), (QList<int>{1, 3, 2, 1}));
    a.semana = QStringLiteral("2");
    // Week 2 hides one line of kind 2 and one of kind 3.
    EXPECT_EQ(filas(a), (QList<int>{1, 2, 1, 1}));
    a.rectifica = true; // none ticked: no line
    EXPECT_EQ(filas(a), (QList<int>{0, 0, 0, 0}));
    a.marcados[7] = true; // beer: 08 and 10
    a.marcados[6] = true; // other rates: 07 and 13
    EXPECT_EQ(filas(a), (QList<int>{0, 2, 1, 0}));
    a.periodo = QStringLiteral("201910"); // every line of the sub-kind
    // The week stays "2" and the ticks stay set, yet from 201910 the full counts return.
    EXPECT_EQ(filas(a), (QList<int>{1, 3, 2, 1}));
}

} // namespace
