/*
 * Tests the lookups over the PARAM table in a temporary database that holds only the updater's
 * literal rows. The lookups covered are keyed reads of a slice of Funcion, the gaming rate in
 * force, the choice of a tariff heading row by period, start, rate-code list or full key, the
 * fixed layout of the heading text they return, and how failed reads are reported. The lookups
 * take the current period and appendix kind from the shared program state, so each case sets G()
 * fields before calling, and the fixture resets that state around every test. A last test checks
 * numeroInicial, the leading-number reader.
 */
#include "fixture.h"
#include "literalrows.h"
#include "lookups.h"
#include "paramcatalog.h"
#include "programstate.h"

#include <QPair>
#include <functional>
#include <gtest/gtest.h>

using namespace qx937;
using namespace qxparam;

namespace {

// A database with the updater's literal parameter rows and nothing else.
class LookupTest : public ::testing::Test {
protected:
    // The state is reset before the database is opened, so no period, rate or connection from an
    // earlier test is seen. ASSERT_TRUE ends SetUp when the open or any literal row fails, and the
    // test body is then skipped.
    void SetUp() override {
        resetProgramState();
        G().gBase = inst.open();
        ASSERT_TRUE(G().gBase);
        for (const qxupd::FilaParam& f : qxupd::FilasLiterales())
            ASSERT_TRUE(param(f.numero, f.argumento, f.funcion));
    }
    void TearDown() override { resetProgramState(); }

    // Every row gets Correl_Param '001'. The exec result is returned so that callers can ASSERT on
    // it.
    static bool param(const QString& numero, const QString& argumento, const QString& funcion) {
        return G().gBase->exec(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, "
                                              "Correl_Param) VALUES (?, ?, ?, '001')"),
                               {numero, argumento, funcion});
    }

    // A tariff-heading row whose description names it.
    static bool partida(const QString& numero, const QString& heading, const char* fecha,
                        const char* tipPor, const QString& descripcion) {
        // Each put writes one catalog field into its place in the string. Rate 0.10 and boxes 203
        // and 204 are the same in every row, so cases differ only in heading, start date, rate
        // code and description.
        QString argumento, funcion;
        tariff::Heading.put(argumento, heading);
        tariff::StartDate.put(argumento, QString::fromLatin1(fecha));
        tariff::Description.put(funcion, descripcion);
        tariff::RateCode.put(funcion, QString::fromLatin1(tipPor));
        tariff::Rate.put(funcion, QStringLiteral("0.10"));
        tariff::BaseBox.put(funcion, QStringLiteral("203"));
        tariff::TaxBox.put(funcion, QStringLiteral("204"));
        return param(numero, argumento, funcion);
    }

    // The description that a heading text carries ("" for none).
    static QString descripcion(const QString& texto) {
        // The first 13 characters are the 12-digit heading and a space (see HeadingTextLayout).
        // The Description field is cut from the rest and its padding trimmed.
        return tariff::Description.cut(texto.mid(13)).trimmed();
    }

    // There is one installation per test; SetUp opens its database into G().gBase.
    qxtest::TempInstallation inst{false};
};

} // namespace

// The two numbers choose which part of the keyed row's Funcion is returned. A missing key yields
// an empty string, not a failure.
TEST_F(LookupTest, BuscaParamCutsFuncionOfTheKeyedRow) {
    EXPECT_EQ(BuscaParam(QStringLiteral("973"), QStringLiteral("2002"), 1, 23),
              QStringLiteral("5"));
    // No literal row has this key, so nothing is found.
    EXPECT_EQ(BuscaParam(QStringLiteral("973"), QStringLiteral("1998"), 1, 23), QString());
    // Under 893 only key "2" exists among the literal rows until the row below is added.
    EXPECT_EQ(BuscaParam(QStringLiteral("893"), QStringLiteral("1"), 100, 40), QString());
    EXPECT_EQ(BuscaParam(QStringLiteral("893"), QStringLiteral("2"), 100, 40),
              QStringLiteral("02 03 04 05 06 07 10 13"));

    // A kinds row is built with a title and a rate-code list, stored as 893/"1".
    QString funcion;
    kinds::Title.put(funcion, QStringLiteral("APENDICE III"));
    kinds::RateCodes.put(funcion, QStringLiteral("01"));
    ASSERT_TRUE(param(kAppendixKinds, QStringLiteral("1"), funcion));
    // The same call now returns "01", so this slice of Funcion is the RateCodes field.
    EXPECT_EQ(BuscaParam(QStringLiteral("893"), QStringLiteral("1"), 100, 40),
              QStringLiteral("01"));
    // The key is compared whole.
    EXPECT_EQ(BuscaParam(QStringLiteral("893"), QStringLiteral("1 "), 100, 40), QString());
}

TEST_F(LookupTest, GamingRateInForceAtThePeriod) {
    // The updater's rows start in 199907 (0.10 and 0.02); a newer lottery rate from 201001,
    // and two rows of one start period from 202001, read in the order they were written.
    auto tasa = [](const char* argumento, const char* funcion) {
        return param(kGamingRates, QString::fromLatin1(argumento), QString::fromLatin1(funcion));
    };
    // The keys share a prefix and differ in their start period; the suffixes A and B give two rows
    // of the same start.
    ASSERT_TRUE(tasa("020702020100101", "0 0.125 ZEQLOT"));
    ASSERT_TRUE(tasa("020702020200101A", "0 0.3   ZEQLOT"));
    // Of the two rows starting 202001, this later one wins (0.25 in the cases). ".25" is read as a
    // leading number, so it comes back as "0.25".
    ASSERT_TRUE(tasa("020702020200101B", "0 .25   ZEQLOT"));
    // An empty period and one before the first updater row (199906) both give empty rates.
    struct Case {
        const char* periodo;
        const char* loterias;
        const char* hipicos;
    } cases[] = {
        {"", "", ""},
        {"199906", "", ""},
        {"199907", "0.1", "0.02"},
        {"200912", "0.1", "0.02"},
        {"201001", "0.125", "0.02"},
        {"201912", "0.125", "0.02"},
        {"202001", "0.25", "0.02"},
    };
    // TasaVigente reads the lottery rate for gPeriodo directly, while CargaTasas stores both rates
    // into the program state. Rates come back rewritten as numbers, e.g. "0.10" as "0.1".
    for (const Case& c : cases) {
        G().gPeriodo = QString::fromLatin1(c.periodo);
        EXPECT_EQ(TasaVigente(gaming::kLotteries), QString::fromLatin1(c.loterias)) << c.periodo;
        CargaTasas();
        EXPECT_EQ(G().gTasaLoterias, QString::fromLatin1(c.loterias)) << c.periodo;
        EXPECT_EQ(G().gTasaHipicos, QString::fromLatin1(c.hipicos)) << c.periodo;
    }
}

TEST_F(LookupTest, HeadingChosenByPeriodAndStart) {
    // A: rows of 1 January 2010 and 15 May 2013; B: the same with a third of 1 January 2005;
    // C: the newer row valid from 1 May 2013 instead.
    const QString a = QStringLiteral("220840100000"), b = QStringLiteral("220840200000"),
                  c = QStringLiteral("220840300000");
    // Each of a, b and c first gets a 2010 row with rate code 02.
    for (const QString& h : {a, b, c})
        ASSERT_TRUE(partida(kTariffBefore201910, h, "20100101", "02", QStringLiteral("ROW 2010")));
    ASSERT_TRUE(partida(kTariffBefore201910, a, "20130515", "02", QStringLiteral("ROW 2013")));
    ASSERT_TRUE(partida(kTariffBefore201910, b, "20130515", "02", QStringLiteral("ROW 2013")));
    ASSERT_TRUE(partida(kTariffBefore201910, b, "20050101", "02", QStringLiteral("ROW 2005")));
    ASSERT_TRUE(partida(kTariffBefore201910, c, "20130501", "02", QStringLiteral("ROW 2013")));

    // These are bit flags that choose which lookup a case checks; Both = Periodo | Tipos.
    enum Member { Periodo = 1, Tipos = 2, Both = 3 };
    struct Case {
        // The reference binds to a, b or c, which outlive the cases array.
        const QString& heading;
        const char* periodo;
        const char* inicio;
        int members;
        const char* row; // "" for none
    } cases[] = {
        {a, "", "201001", Both, ""},
        {a, "200912", "201001", Both, ""},
        {a, "201212", "201305", Both, "ROW 2010"}, // a single row, whatever start is asked
        {a, "201305", "201305", Both, "ROW 2013"},
        {a, "201306", "201305", Both, "ROW 2013"},
        {a, "201305", "201001", Both, "ROW 2010"}, // both offered in the month of the change
        {a, "201306", "201001", Both, ""},
        {c, "201305", "201305", Both, "ROW 2013"},
        {c, "201305", "201001", Both, ""}, // the change took effect on the first day
        {b, "200601", "201001", Both, "ROW 2005"},
        {b, "201212", "201001", Both, "ROW 2010"},
        {b, "201212", "200501", Both, ""},
        {b, "201305", "201305", Both, "ROW 2013"},
        {b, "201305", "201001", Tipos, "ROW 2010"},
        {b, "201305", "201001", Periodo, ""}, // an older row starts elsewhere
        {b, "201305", "200501", Both, ""},
        {b, "201306", "201001", Both, ""},
    };
    // Example: for a at 201305 the 2013 row starts on 15 May, mid-month, so asking start 201305
    // gives ROW 2013 and asking 201001 still gives ROW 2010. At 201306 only the 2013 row is
    // offered.
    for (const Case& k : cases) {
        G().gPeriodo = QString::fromLatin1(k.periodo);
        const QString inicio = QString::fromLatin1(k.inicio);
        const QString where =
            k.heading + QLatin1Char(' ') + G().gPeriodo + QLatin1Char(' ') + inicio;
        const QString row = QString::fromLatin1(k.row);
        // DescPartidaPeriodo takes a single rate code; "02" matches every row here.
        if (k.members & Periodo) {
            EXPECT_EQ(descripcion(DescPartidaPeriodo(QStringLiteral("02"), k.heading, inicio)), row)
                << "Periodo " << where.toStdString();
        }
        // DescPartidaTipos takes a space-separated code list. false means not amending, so the
        // list is used as given.
        if (k.members & Tipos) {
            const QString texto =
                DescPartidaTipos(QStringLiteral("02 03"), k.heading, inicio, false);
            EXPECT_EQ(descripcion(texto), row) << "Tipos " << where.toStdString();
        }
    }
}

// The text returned is the heading, a space, then Funcion laid out field by field. A 91-character
// description shows the fixed offsets.
TEST_F(LookupTest, HeadingTextLayout) {
    const QString h = QStringLiteral("220300000000");
    ASSERT_TRUE(partida(kTariffBefore201910, h, "20100101", "02", QString(91, QLatin1Char('D'))));
    G().gPeriodo = QStringLiteral("201001");
    const QString texto = DescPartidaPeriodo(QStringLiteral("02"), h, QStringLiteral("201001"));
    ASSERT_EQ(texto.size(), 138); // Funcion ends with its tax box
    EXPECT_EQ(texto.left(13), h + QLatin1Char(' '));
    // The description fills columns 13 to 103 exactly.
    EXPECT_EQ(texto.mid(13, 91), QString(91, QLatin1Char('D')));
    EXPECT_EQ(texto.mid(105, 8), QString(8, QLatin1Char(' '))); // open end date
    EXPECT_EQ(texto.mid(114, 2), QStringLiteral("02"));
    EXPECT_EQ(texto.mid(117, 7), QStringLiteral("0.10   "));
    EXPECT_EQ(texto.mid(131, 3), QStringLiteral("203"));
    EXPECT_EQ(texto.mid(135, 3), QStringLiteral("204"));
    // QString::mid at a position past the end returns a null string. The weekly flag lies beyond
    // Funcion's 138 characters.
    EXPECT_EQ(texto.mid(139, 1), QString()); // weekly flag past the end
}

TEST_F(LookupTest, CodeListsAndTheAmendingSwitch) {
    // The row of corta is given a Funcion of 100 characters, too short to reach the rate-code
    // field.
    const QString h = QStringLiteral("220850000000"), corta = QStringLiteral("220860000000");
    ASSERT_TRUE(partida(kTariffBefore201910, h, "20100101", "11", QStringLiteral("PV 894")));
    ASSERT_TRUE(partida(kTariffFrom201910, h, "20191001", "11", QStringLiteral("PV 400")));
    // A row that ends before its rate code matches no list.
    ASSERT_TRUE(param(kTariffBefore201910, corta + QStringLiteral("20100101"),
                      QStringLiteral("SHORT").leftJustified(100)));
    ProgramState& g = G();
    g.gPeriodo = QStringLiteral("201912");
    // Per-appendix-kind code lists: kind 2 has "02 03" and kind 4 has "11". They matter only when
    // amending.
    g.gTipPorPorApendice[2] = QStringLiteral("02 03");
    g.gTipPorPorApendice[4] = QStringLiteral("11");
    const QString p = QStringLiteral("201001");

    // Rate code 11 is in the list "11"; "02" matches no row of h.
    EXPECT_EQ(descripcion(DescPartidaTipos(QStringLiteral("11"), h, p, false)), "PV 894");
    EXPECT_EQ(descripcion(DescPartidaTipos(QStringLiteral("02"), h, p, false)), "");
    // The start period asked picks the table.
    EXPECT_EQ(descripcion(DescPartidaTipos(QStringLiteral("11"), h, "201910", false)), "PV 400");
    // Amending: the ad-valorem codes, or the retail-price codes for kind 4.
    g.gTipoApendice[0] = QStringLiteral("2");
    EXPECT_EQ(descripcion(DescPartidaTipos(QStringLiteral("11"), h, p, true)), "");
    g.gTipoApendice[0] = QStringLiteral("4");
    // With kind 4 the list becomes "11", so passing "02" still finds the code-11 row.
    EXPECT_EQ(descripcion(DescPartidaTipos(QStringLiteral("02"), h, p, true)), "PV 894");
    // An empty key together with amending also finds the single row.
    EXPECT_EQ(descripcion(DescPartidaPV(QStringLiteral("02"), h, p, QString(), true)), "PV 894");

    // A full list, a blank list and a one-digit code all miss the short row, and none of them
    // causes a failure.
    for (const char* list : {"02 03 04 05 06 07 10 13", "  ", "1"}) {
        const QString l = QString::fromLatin1(list);
        EXPECT_EQ(DescPartidaTipos(l, corta, p, false), QString()) << list;
        EXPECT_EQ(DescPartidaPV(l, corta, p, QString(), false), QString()) << list;
    }
}

TEST_F(LookupTest, RetailPriceHeadingChosenByKey) {
    // A key is the 12-digit heading followed by the row's 8-digit start date.
    const QString h = QStringLiteral("220870000000");
    const QString key2010 = h + QStringLiteral("20100101"),
                  key2013 = h + QStringLiteral("20130515");
    // Both tariff tables get the same two rows; each description is prefixed with its table's
    // number.
    for (const QString& numero : {kTariffBefore201910, kTariffFrom201910}) {
        ASSERT_TRUE(partida(numero, h, "20100101", "11", numero + QStringLiteral(" 2010")));
        ASSERT_TRUE(partida(numero, h, "20130515", "11", numero + QStringLiteral(" 2013")));
    }
    const QString p = QStringLiteral("201001");
    // At 201212 only the 2010 row is in force, so even the key "x" returns it.
    G().gPeriodo = QStringLiteral("201212"); // one row: any key
    EXPECT_EQ(descripcion(DescPartidaPV(QStringLiteral("11"), h, p, QStringLiteral("x"), false)),
              "894 2010");
    EXPECT_EQ(descripcion(DescPartidaPV2019(QStringLiteral("11"), h, p, QStringLiteral("x"))),
              "400 2010");
    // At 201401 both rows are in force, and the key alone chooses between them.
    G().gPeriodo = QStringLiteral("201401");
    EXPECT_EQ(descripcion(DescPartidaPV(QStringLiteral("11"), h, p, key2010, false)), "894 2010");
    EXPECT_EQ(descripcion(DescPartidaPV(QStringLiteral("11"), h, p, key2013, false)), "894 2013");
    // A trailing space makes the key match neither row.
    EXPECT_EQ(descripcion(DescPartidaPV(QStringLiteral("11"), h, p, key2013 + " ", false)), "");
    EXPECT_EQ(descripcion(DescPartidaPV2019(QStringLiteral("11"), h, p, key2013)), "400 2013");
    // Rate code 02 is not among the rows' code 11, so nothing is found even with a matching key.
    EXPECT_EQ(descripcion(DescPartidaPV2019(QStringLiteral("02"), h, p, key2013)), "");
}

TEST_F(LookupTest, HeadingOfAValidityDate) {
    const QString h = QStringLiteral("220890000000");
    // The 2013 row has rate code 09, yet it is found below with an empty code list, so the date
    // alone picks the row.
    ASSERT_TRUE(partida(kTariffBefore201910, h, "20100101", "02", QStringLiteral("894 2010")));
    ASSERT_TRUE(partida(kTariffBefore201910, h, "20130515", "09", QStringLiteral("894 2013")));
    ASSERT_TRUE(partida(kTariffFrom201910, h, "20191001", "02", QStringLiteral("400 2019")));
    G().gPeriodo = QStringLiteral("201910");
    const QString fecha = DescPartidaFecha(QString(), h, QStringLiteral("20130515"));
    EXPECT_EQ(fecha.left(13), h + QLatin1Char(' '));
    EXPECT_EQ(descripcion(fecha), "894 2013");
    EXPECT_EQ(descripcion(DescPartidaFecha(QString(), h, QStringLiteral("20100101"))), "894 2010");
    // The 20191001 row is only in the from-201910 table, which only DescPartidaFecha2019 reads.
    EXPECT_EQ(DescPartidaFecha(QString(), h, QStringLiteral("20191001")), QString());
    EXPECT_EQ(descripcion(DescPartidaFecha2019(QString(), h, QStringLiteral("20191001"))),
              "400 2019");
    // The row starts on 20130515, after period 201304, so it is not offered.
    G().gPeriodo = QStringLiteral("201304"); // not yet in force
    EXPECT_EQ(DescPartidaFecha(QString(), h, QStringLiteral("20130515")), QString());
}

// Every lookup whose read fails shows the engine's error as the SQL runner does and tells
// its caller, with a table gone and with the database held by another program.
TEST_F(LookupTest, AFailedReadIsShownAndToldNotTakenForNothingFound) {
    using Lookup = std::function<QString(bool*)>;
    // The rows added below make every lookup find something, so an empty result later can only
    // come from the failure.
    const QString h = QStringLiteral("220300000000"), p = QStringLiteral("201001");
    const QList<QPair<const char*, Lookup>> lookups = {
        {"BuscaParam", [](bool* ok) { return BuscaParam("973", "2002", 1, 23, ok); }},
        {"TasaVigente", [](bool* ok) { return TasaVigente(gaming::kLotteries, ok); }},
        {"DescPartidaPeriodo", [&](bool* ok) { return DescPartidaPeriodo("02", h, p, ok); }},
        {"DescPartidaTipos", [&](bool* ok) { return DescPartidaTipos("02", h, p, false, ok); }},
        {"DescPartidaPV", [&](bool* ok) { return DescPartidaPV("02", h, p, h, false, ok); }},
        {"DescPartidaPV2019", [&](bool* ok) { return DescPartidaPV2019("02", h, p, h, ok); }},
        {"DescPartidaFecha", [&](bool* ok) { return DescPartidaFecha("02", h, "20100101", ok); }},
        {"DescPartidaFecha2019",
         [&](bool* ok) { return DescPartidaFecha2019("02", h, "20191001", ok); }},
        {"ListaBancos", [](bool* ok) { return ListaBancos(ok).value(0).first; }},
    };
    // Each tariff table needs its row, so that both the PV and the Fecha lookups succeed before
    // anything is broken.
    ASSERT_TRUE(partida(kTariffBefore201910, h, "20100101", "02", QStringLiteral("CERVEZA")));
    ASSERT_TRUE(partida(kTariffFrom201910, h, "20191001", "02", QStringLiteral("CERVEZA")));
    // The scripted messages capture what would be shown, so that the tests can count and read it.
    qxtest::ScriptedMessages messages;
    G().gPeriodo = QStringLiteral("202001");
    // A read that works says so; nothing is shown.
    for (const auto& [name, lookup] : lookups) {
        bool ok = false;
        EXPECT_FALSE(lookup(&ok).isEmpty()) << name;
        EXPECT_TRUE(ok) << name;
    }
    // At 202001 this test has only the updater's rows, so the lottery rate is 0.1.
    EXPECT_TRUE(CargaTasas());
    EXPECT_EQ(G().gTasaLoterias, QStringLiteral("0.1"));
    EXPECT_TRUE(messages.empty());

    // For each lookup, ok is preset to true to prove the failure clears it. Exactly one message
    // with the engine's error number and text must be added per call. A call with nullptr must add
    // a second message.
    auto fallan = [&](int numero, const QString& texto) {
        for (const auto& [name, lookup] : lookups) {
            const qsizetype antes = messages.shown().size();
            bool ok = true;
            EXPECT_EQ(lookup(&ok), QString()) << name;
            EXPECT_FALSE(ok) << name;
            ASSERT_EQ(messages.shown().size(), antes + 1) << name;
            EXPECT_EQ(messages.last().title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Error Número : %1\n").arg(numero) + texto)
                << name;
            // Without `ok` the failure is still shown.
            lookup(nullptr);
            EXPECT_EQ(messages.shown().size(), antes + 2) << name;
        }
        // The rates are not left as they were, and the first failure stops the loading.
        const qsizetype antes = messages.shown().size();
        // Only one message is shown, so CargaTasas stops at its first failing read. Both rates are
        // then emptied, not kept from the earlier load.
        EXPECT_FALSE(CargaTasas());
        EXPECT_EQ(messages.shown().size(), antes + 1);
        EXPECT_TRUE(G().gTasaLoterias.isEmpty());
        EXPECT_TRUE(G().gTasaHipicos.isEmpty());
    };
    {
        // Another program holds the database; this connection gives up at once.
        G().gBase = inst.open(20);
        // Loading once here fills the rates, so that their emptiness after the failures means
        // something.
        ASSERT_TRUE(CargaTasas());
        // The lock is held only for this scope; it is released at the closing brace.
        qxtest::OtroProgramaBloquea otro(inst);
        fallan(qx::dberr::Locked, QStringLiteral("database is locked"));
    }
    // With the lock gone, the rates load again before the table is dropped.
    ASSERT_TRUE(CargaTasas());
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("DROP TABLE PARAM")));
    fallan(1, QStringLiteral("no such table: PARAM"));
}

// The number must start the text after any blanks. Trailing text is ignored, a "+" sign is dropped
// and a trailing dot is dropped. With no digits the result is 0, e.g. "-" gives "0".
TEST(LeadingNumber, ReadsTheNumberATextStartsWith) {
    struct Case {
        const char* text;
        const char* value;
    } cases[] = {{"0.10", "0.1"}, {" 0.10 ZEQ", "0.1"}, {".5", "0.5"},
                 {"15", "15"},    {"1a", "1"},          {"", "0"},
                 {"  ", "0"},     {"abc", "0"},         {"-2.50", "-2.5"},
                 {"+3", "3"},     {"7.", "7"},          {"-", "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(numeroInicial(QString::fromLatin1(c.text)).toString(),
                  QString::fromLatin1(c.value))
            << c.text;
}
