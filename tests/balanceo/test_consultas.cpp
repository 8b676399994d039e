/*
 * Tests Consultas, the query layer the checker's rules call, against a temporary installation
 * seeded through chkfixture. Each Consultas is built from the key parsed out of record(periodo,
 * semana), so only rows of that taxpayer, period and week count, except where a test shows
 * otherwise. Every query returns a Respuesta. It is ok with a text, which is empty when no row
 * matches except for counts, which answer 0, or it carries an error when a value cannot be read or
 * a name is not accepted. text() folds both outcomes into one string for comparison.
 */
#include "chkfixture.h"
#include "consultas.h"
#include "fixture.h"

#include <gtest/gtest.h>

using namespace chktest;
using qxchk::ClaveDeclaracion;
using qxchk::Consultas;
using qxchk::Respuesta;

namespace {

// The two amount columns the sums accept.
const QString kBase = QStringLiteral("mto_ctd_afecta");
const QString kTributo = QStringLiteral("mto_tributo");

struct Queries : ::testing::Test {
    qxtest::TempInstallation inst{false};
    std::unique_ptr<qx::Database> db = inst.open();

    // Defaults to period 201905, week 0.
    Consultas consultas(const QString& periodo = QStringLiteral("201905"), int semana = 0) {
        return Consultas(*db, ClaveDeclaracion::de(*qxchk::RegistroComando::parse(
                                  record(periodo, semana), nullptr)));
    }
};

// Failures get the prefix "error:", so they never compare equal to an empty answer.
std::string text(const Respuesta& r) {
    return r.ok() ? r.texto.toStdString() : "error: " + r.error.toStdString();
}

} // namespace

TEST_F(Queries, SumsExactlyOverTheDeclarationsOwnLines) {
    const QString p = QStringLiteral("201905");
    const QString h = QStringLiteral("220720000000");
    // The kind-2 lines in week 0 of kRuc are h1 to h4; h5 and h6 fall outside the key.
    for (const Line& l : {
             Line{2, h + u'1', QStringLiteral("1000.10"), QStringLiteral("0.1")},
             Line{2, h + u'2', QStringLiteral("  2000.20 "), QStringLiteral("0.2")},
             Line{2, h + u'3', QStringLiteral("3"), QStringLiteral("999.19"),
                  QStringLiteral(" 17.000 ")},
             Line{2, h + u'4', QVariant(), QVariant()},                  // no amounts
             Line{2, h + u'5', QStringLiteral("7"), QStringLiteral("7"), // another week
                  QStringLiteral("10.000"), QStringLiteral("20080401"), 1},
             Line{2, h + u'6', QStringLiteral("7"), QStringLiteral("7"), // another taxpayer
                  QStringLiteral("10.000"), QStringLiteral("20080401"), 0,
                  QStringLiteral("20453219871")},
             Line{3, h + u'7', QStringLiteral("5"), QStringLiteral("5")},
             Line{0, h + u'8', QStringLiteral("-1.5"), QStringLiteral("8")}, // sub-kind 10
         })
        ASSERT_TRUE(addLine(*db, p, l)) << db->lastError().text.toStdString();

    Consultas c = consultas();
    // 0.1 + 0.2 + 999.19 is 999.49, not a binary approximation of it.
    EXPECT_EQ(text(c.SumaApendice(kTributo, 2)), "999.49");
    // 1000.10 + 2000.20 + 3 is 3003.30, printed without trailing zeros; spaces around an amount
    // are ignored and the null line is skipped.
    EXPECT_EQ(text(c.SumaApendice(kBase, 2)), "3003.3");
    // The rate " 17.000 " still matches 17.000, so only h3 counts.
    EXPECT_EQ(text(c.SumaApendicePorTasa(kBase, 2, QStringLiteral("17.000"))), "3");
    EXPECT_EQ(text(c.SumaApendicePorTasa(kTributo, 2, QStringLiteral("10.000"))), "0.3");
    // With no matching line the answer is empty, not 0.
    EXPECT_EQ(text(c.SumaApendicePorTasa(kTributo, 2, QStringLiteral("20.000"))), "");
    // SumaApendice_2019 reads the kind-0 line as kind 10.
    EXPECT_EQ(text(c.SumaApendice_2019(kBase, 10)), "-1.5");
    EXPECT_EQ(text(c.SumaApendice_2019(kBase, 3)), "5");
    EXPECT_EQ(text(c.SumaApendice(kBase, 1)), "");
    // Week 1 sees only h5, the one line stored under it.
    EXPECT_EQ(text(consultas(p, 1).SumaApendice(kBase, 2)), "7");

    // Counts include the line without amounts, so h1 to h4 give 4.
    EXPECT_EQ(text(c.CuentaApendice(QStringLiteral("APENDICES"), 2)), "4");
    // The table name matches regardless of case, and kind 9 counts every kind: the six week-0
    // lines of kRuc.
    EXPECT_EQ(text(c.CuentaApendice(QStringLiteral("apendices"), 9)), "6");
    // A count with no match answers 0, unlike a sum.
    EXPECT_EQ(text(c.CuentaApendice(QStringLiteral("APENDICES"), 1)), "0");
}

TEST_F(Queries, RetailPriceLinesLiveInTheUpdatersTable) {
    const QString p = QStringLiteral("201905");
    // Before the updater has made the table, the query fails instead of answering.
    EXPECT_FALSE(consultas().SumaApendicePV(kBase, 4).ok());
    EXPECT_FALSE(consultas().CuentaApendice(QStringLiteral("F937APENPV"), 4).ok());
    // Once the updater's table exists, kind 4 is read from it rather than from APENDICES.
    ASSERT_TRUE(createF937APENPV(*db));
    ASSERT_TRUE(addLine(
        *db, p, {4, QStringLiteral("240220100000"), QStringLiteral("12.5"), QStringLiteral("2.25")},
        QStringLiteral("F937APENPV")));
    Consultas c = consultas();
    EXPECT_EQ(text(c.SumaApendicePV(kBase, 4)), "12.5");
    EXPECT_EQ(text(c.SumaApendicePV(kTributo, 4)), "2.25");
    EXPECT_EQ(text(c.CuentaApendice(QStringLiteral("F937APENPV"), 4)), "1");
    // The line went to F937APENPV, so APENDICES has no kind-4 line to sum.
    EXPECT_EQ(text(c.SumaApendice(kBase, 4)), "");
}

TEST_F(Queries, RefusesWhatItCannotAnswer) {
    const QString p = QStringLiteral("201905");
    ASSERT_TRUE(addLine(
        *db, p, {1, QStringLiteral("271011134095"), QStringLiteral("12a"), QStringLiteral("")}));
    Consultas c = consultas();
    // An amount that is not a number fails the whole sum, and the error quotes the value.
    const Respuesta notNumber = c.SumaApendice(kBase, 1);
    EXPECT_FALSE(notNumber.ok());
    EXPECT_TRUE(notNumber.error.contains(QStringLiteral("\"12a\""))) << text(notNumber);
    EXPECT_FALSE(c.SumaApendice(kTributo, 1).ok()); // an empty amount is no zero either
    // Names that reach the SQL text are taken from fixed lists only.
    EXPECT_FALSE(c.SumaApendice(QStringLiteral("cNumero"), 1).ok());
    EXPECT_FALSE(c.SumaApendice(QStringLiteral("mto_tributo) FROM CAB --"), 1).ok());
    EXPECT_FALSE(c.CuentaApendice(QStringLiteral("CAB"), 9).ok());
    // Kind 256 is refused rather than answered as empty.
    EXPECT_FALSE(c.SumaApendice(kBase, 256).ok());
}

TEST_F(Queries, BoxAndHeaderUseTheSameKeyAsTheSums) {
    const QString p = QStringLiteral("201910");
    // A header in week 2, box 635 in weeks 2 and 1, and box 201 with a null value.
    ASSERT_TRUE(addHeader(*db, p, 2));
    ASSERT_TRUE(addBox(*db, p, 2, QStringLiteral("635"), QStringLiteral("1000")));
    ASSERT_TRUE(addBox(*db, p, 1, QStringLiteral("635"), QStringLiteral("5")));
    ASSERT_TRUE(addBox(*db, p, 2, QStringLiteral("201"), QVariant()));

    Consultas week2 = consultas(p, 2);
    // CuentaCabecera counts the headers of the key; a missing box answers empty, while a box
    // without a value fails.
    EXPECT_EQ(text(week2.CuentaCabecera()), "1");
    EXPECT_EQ(text(week2.ObtieneCasilla(QStringLiteral("635"))), "1000");
    EXPECT_EQ(text(week2.ObtieneCasilla(QStringLiteral("200"))), "");
    EXPECT_FALSE(week2.ObtieneCasilla(QStringLiteral("201")).ok()); // a box without a value

    Consultas week3 = consultas(p, 3);
    // Week 3 has no header and reads none of week 2's boxes.
    EXPECT_EQ(text(week3.CuentaCabecera()), "0");
    EXPECT_EQ(text(week3.ObtieneCasilla(QStringLiteral("635"))), "");
    EXPECT_EQ(text(consultas(p, 1).ObtieneCasilla(QStringLiteral("635"))), "5");

    // A month of zeros reads the rows stored under the year.
    ASSERT_TRUE(addHeader(*db, QStringLiteral("2020"), 0));
    EXPECT_EQ(text(consultas(QStringLiteral("202000")).CuentaCabecera()), "1");
    // The key itself carries the period as 2020.
    EXPECT_EQ(consultas(QStringLiteral("202000")).clave().periodo, QStringLiteral("2020"));
}

TEST_F(Queries, TariffHeadingValidity) {
    // An entry is the 12-character tariff heading followed by its 8-character validity start.
    const QString used = QStringLiteral("271011134095");
    const QString entry = used + QStringLiteral("20080401");
    ASSERT_TRUE(createF937APENPV(*db));
    // The same lines go in under 201905 and under 2019, so the 201900 cases find them too; the
    // retail-price line sits in week 3.
    for (const QString& p : {QStringLiteral("201905"), QStringLiteral("2019")}) {
        ASSERT_TRUE(addLine(*db, p, {1, used, QStringLiteral("1"), QStringLiteral("1")}));
        ASSERT_TRUE(addLine(*db, p,
                            {4, QStringLiteral("240220100000"), QStringLiteral("1"),
                             QStringLiteral("1"), QString(), QStringLiteral("20040207"), 3},
                            QStringLiteral("F937APENPV")));
    }
    // Funcion holds the end period at characters 93 to 98.
    auto funcion = [](const QString& end) { return QString(92, u'x') + end; };
    // Replaces the 894 parameter row for arg, or leaves none when f is invalid.
    auto setEnd = [&](const QString& arg, const QVariant& f) {
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM PARAM WHERE Numero = '894' AND "
                                            "Argumento = ?"),
                             {arg}));
        if (f.isValid()) {
            ASSERT_TRUE(addParam(*db, QStringLiteral("894"), arg, f));
        }
    };

    // The heading is answered when its end falls before the period; the answer is empty when it
    // ends in or after that month, has no end, has no row, or has a row too short to hold an end.
    // For 201900 the key period is 2019, so an end of 201905 is not before it, while 201812 is.
    const struct {
        QVariant funcion;
        const char* periodo;
        const char* expected;
    } cases[] = {
        {funcion(QStringLiteral("201904")), "201905", "271011134095"}, // ended before
        {funcion(QStringLiteral("201905")), "201905", ""},             // ends this month
        {funcion(QStringLiteral("      ")), "201905", ""},             // no end
        {QVariant(), "201905", ""},                                    // no parameter row
        {QString(50, u'x'), "201905", ""},                             // row too short
        {funcion(QStringLiteral("201905")), "201900", ""},             // year is a prefix
        {funcion(QStringLiteral("201812")), "201900", "271011134095"},
    };
    for (const auto& c : cases) {
        setEnd(entry, c.funcion);
        EXPECT_EQ(text(consultas(QString::fromLatin1(c.periodo)).PartidaNoVigente(entry, 1)),
                  c.expected)
            << c.periodo << " " << c.funcion.toString().right(6).toStdString();
    }

    // From here on the heading ends in 201001, before every period used.
    setEnd(entry, funcion(QStringLiteral("201001")));
    Consultas c = consultas();
    // Used under another kind or with another validity start: not this entry.
    EXPECT_EQ(text(c.PartidaNoVigente(entry, 2)), "");
    setEnd(used + QStringLiteral("20081201"), funcion(QStringLiteral("201001")));
    EXPECT_EQ(text(c.PartidaNoVigente(used + QStringLiteral("20081201"), 1)), "");
    // Kind 4 looks among the retail-price lines, of any week.
    const QString pv = QStringLiteral("24022010000020040207");
    setEnd(pv, funcion(QStringLiteral("201001")));
    EXPECT_EQ(text(c.PartidaNoVigente(pv, 4)), "240220100000");
    // The same entry under kind 1 finds nothing, because no APENDICES line uses that heading.
    EXPECT_EQ(text(c.PartidaNoVigente(pv, 1)), "");
    // A Funcion without a value cannot be read; a malformed entry is refused.
    setEnd(entry, QVariant(QMetaType::fromType<QString>()));
    EXPECT_FALSE(c.PartidaNoVigente(entry, 1).ok());
    EXPECT_FALSE(c.PartidaNoVigente(used + QStringLiteral("2008040'"), 1).ok());
}

TEST_F(Queries, ReadsParameterFieldsByPosition) {
    ASSERT_TRUE(addParam(*db, QStringLiteral("973"), QStringLiteral("2019"),
                         QStringLiteral("4 4 5 4 4 5 4 5 4 4 5 4")));
    Consultas c = consultas();
    // After the argument come a length and a 1-based start: 1 character at position 5 is "5", and
    // 3 characters from 21 are "5 4".
    EXPECT_EQ(text(c.LeeParametro(QStringLiteral("973"), QStringLiteral("2019"), 1, 5)), "5");
    EXPECT_EQ(text(c.LeeParametro(QStringLiteral("973"), QStringLiteral("2019"), 3, 21)), "5 4");
    // A start beyond the text, or an argument with no row, answers empty.
    EXPECT_EQ(text(c.LeeParametro(QStringLiteral("973"), QStringLiteral("2019"), 6, 93)), "");
    EXPECT_EQ(text(c.LeeParametro(QStringLiteral("973"), QStringLiteral("2020"), 1, 1)), "");
}
