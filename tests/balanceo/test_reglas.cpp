/*
 * Tests the balance rules of each regime, first through the built checker and then by running a
 * period's rule set in-process against a test database. The Rules fixture opens one database per
 * test and creates the F937APENPV table. clear() empties the declaration tables between the cases
 * of a loop, and box, line and lines store data for a period. found() builds the queries from the
 * record's declaration key, runs the rules chosen for that period and returns the numbered finding
 * lines. The tests then check the text of each rule, the rounding of totals, how values that are
 * not numbers are reported and the periods in which tariff headings are checked.
 */
#include "checker.h"
#include "chkfixture.h"
#include "chkrun.h"
#include "fixture.h"
#include "messages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <span>

using namespace chktest;
using namespace qxchk;

namespace {

// 201910 and 201905 select the two rule sets whose texts are listed in kTextos2019 and
// kTextosAntes.
const QString k2019 = QStringLiteral("201910");
const QString kAntes = QStringLiteral("201905");
const QString kBase = QStringLiteral("mto_ctd_afecta");

struct Rules : ::testing::Test {
    qxtest::TempInstallation inst{false};
    std::unique_ptr<qx::Database> db = inst.open();

    void SetUp() override { ASSERT_TRUE(createF937APENPV(*db)); }

    void clear() {
        // All five tables are emptied so a case sees none of the rows, boxes or parameters an
        // earlier case stored.
        for (const char* t : {"CAB", "DET", "APENDICES", "F937APENPV", "PARAM"})
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    }
    void box(const QString& p, const char* casilla, const QString& valor) {
        ASSERT_TRUE(addBox(*db, p, 0, QString::fromLatin1(casilla), valor));
    }
    void line(const QString& p, const Line& l) {
        ASSERT_TRUE(addLine(*db, p, l)) << db->lastError().text.toStdString();
    }
    // Two lines of a kind whose bases sum to 1000 and whose taxes are given.
    void lines(const QString& p, int kind, const QString& tax1, const QString& tax2) {
        // The two bases, 600 and 400, give the kind a base total of 1000, so a test only has to
        // pick the taxes.
        line(p, {kind, QStringLiteral("900000000001"), QStringLiteral("600"), tax1});
        line(p, {kind, QStringLiteral("900000000002"), QStringLiteral("400"), tax2});
    }
    // What the period's rule set finds, run directly.
    QStringList found(const QString& p) {
        // Builds the declaration key from the same record the host would pass, so the queries read
        // the rows stored under that period and week 0.
        Consultas consultas(*db, ClaveDeclaracion::de(*RegistroComando::parse(record(p, 0), {})));
        Hallazgos h;
        // Takes the rule set that the period selects from the program's rules, runs it on the
        // queries and collects its findings in h.
        reglasDelPeriodo(reglasDelPrograma(), p)(consultas, h);
        return h.lineas();
    }
    QStringList tmpFiles() const {
        return QDir(inst.sysPath() + QStringLiteral("TMP")).entryList(QDir::Files);
    }
};

QString boxNamed(const QString& text) {
    // Takes the three digits that follow "casilla " and a blank. For example, ") Valor de la
    // casilla 635 no coincide" gives "635".
    return QRegularExpression(QStringLiteral("casilla (\\d{3}) ")).match(text).captured(1);
}

} // namespace

// The declarations the host would send, checked by the built program.
TEST_F(Rules, TheProgramReportsEachRegimesFailures) {
    // The heading that the fourth case stores with a parameter row ending it.
    const QString expired = QStringLiteral("271011134095");
    const struct {
        const char* name;
        QString periodo;
        std::function<void(Rules&)> store;
        // The expected ERR lines are CP1252 bytes, with CRLF line ends.
        QByteArray lines; // after the frame; empty when the declaration passes
    } cases[] = {
        {"box 635 of 1000 against taxes of 999.49", k2019,
         [](Rules& t) {
             // The taxes sum to 999.49, which rounds to 999, while box 635 holds 1000, so the rule
             // fails.
             t.lines(k2019, 2, QStringLiteral("500.25"), QStringLiteral("499.24"));
             t.box(k2019, "634", QStringLiteral("1000"));
             t.box(k2019, "635", QStringLiteral("1000"));
         },
         "001) Valor de la casilla 635 no coincide con monto de tributos del Ap\xE9ndice IV - "
         "Literal A Vehiculos. Revisar, registrar y/o modificar la partida.\r\n"},
        {"box 635 of 999 against taxes of 998.5", k2019,
         [](Rules& t) {
             // The taxes sum to 998.5, which rounds half away from zero to 999, the value of box
             // 635, so the case passes.
             t.lines(k2019, 2, QStringLiteral("500.25"), QStringLiteral("498.25"));
             t.box(k2019, "634", QStringLiteral("1000"));
             t.box(k2019, "635", QStringLiteral("999"));
         },
         ""},
        {"box 204 against the taxes at rate 10.000", kAntes,
         [](Rules& t) {
             // This regime compares box 204 with the same 999.49 of taxes, so only 204 must be
             // reported.
             t.lines(kAntes, 2, QStringLiteral("500.25"), QStringLiteral("499.24"));
             for (const char* b : {"203", "204"})
                 t.box(kAntes, b, QStringLiteral("1000"));
             // With these boxes at 2 no other rule of the period fails, since the expected output
             // has the one line for box 204.
             for (const char* b : {"596", "662"})
                 t.box(kAntes, b, QStringLiteral("2"));
         },
         "001) Valor de la casilla 204 no coincide con monto de tributos del Apendice IV al "
         "valor (10%). Revisar, registrar y/o modificar la partida.\r\n"},
        {"an expired tariff heading", kAntes,
         [&](Rules& t) {
             t.line(kAntes, {1, expired, QStringLiteral("10"), QStringLiteral("1")});
             t.box(kAntes, "200", QStringLiteral("10"));
             for (const char* b : {"201", "595", "662"})
                 t.box(kAntes, b, QStringLiteral("1"));
             // The parameter value ends in 201904, one month before the declared 201905.
             ASSERT_TRUE(addParam(*t.db, QStringLiteral("894"),
                                  expired + QStringLiteral("20080401"),
                                  QString(92, u' ') + QStringLiteral("201904")));
         },
         "001)  La partida 271011134095 no es v\xE1lida para este per\xEDodo\r\n"},
    };
    // The stem of each case's files is this prefix plus the period without its century and the
    // week. For 201910 that gives 0620100066603093720 + 1910 + 0, that is
    // 062010006660309372019100.
    const QString stem = QStringLiteral("0620100066603093720");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header is stored after clear(), so each case starts from its own header and data
        // only.
        clear();
        ASSERT_TRUE(addHeader(*db, c.periodo, 0));
        c.store(*this);
        const Outcome r = runProgram(QStringLiteral("QX937CHK"), {record(c.periodo, 0)});
        const QString files =
            inst.sysPath() + QStringLiteral("TMP/") + stem + c.periodo.mid(2) + QStringLiteral("0");
        if (c.lines.isEmpty()) {
            EXPECT_EQ(r.status, kConsistente) << r.err.toStdString();
            // A passing run must leave no report files.
            EXPECT_TRUE(tmpFiles().isEmpty()) << tmpFiles().join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(r.status, kInconsistente) << r.err.toStdString();
        // Apart from the part afterDateLine drops, the ERR file must be exactly kFrame followed by
        // the case's lines.
        EXPECT_EQ(afterDateLine(bytesOf(files + QStringLiteral(".ERR"))), kFrame + c.lines);
        // The TXT file holds only the form and ERROR, with a CRLF.
        EXPECT_EQ(bytesOf(files + QStringLiteral(".TXT")), QByteArray("0937 ERROR\r\n"));
    }
}

namespace {

// The text of every rule, in the order the rules run, as the user reads it after its number.
const char* const kTextos2019[] = {
    ") Valor de casilla 200 no coincide con monto de afectaciones del Apendice III.",
    ") Valor de casilla 201 no coincide con monto de tributos del Apendice III.",
    ") Valor de casilla 634 no coincide con monto de afectaciones del Apéndice IV - Literal A "
    "Vehiculos. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 635 no coincide con monto de tributos del Apéndice IV - Literal A "
    "Vehiculos. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 674 no coincide con monto de afectaciones del Apéndice IV - Literal A "
    "Bebidas no Alcohólicas. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 675 no coincide con monto de tributos del Apéndice IV - Literal A "
    "Bebidas no Alcohólicas. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 680 no coincide con monto de afectaciones del Apéndice IV - Literal A "
    "Alcoholes. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 681 no coincide con monto de tributos del Apéndice IV - Literal A "
    "Alcoholes. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 686 no coincide con monto de afectaciones del Apéndice IV - Literal A "
    "Cigarros y Tabacos. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 687 no coincide con monto de tributos del Apéndice IV - Literal A "
    "Cigarros y Tabacos. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 688 no coincide con monto de afectaciones del Apéndice IV - Literal B "
    "Pisco. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 689 no coincide con monto de tributos del Apéndice IV - Literal B "
    "Pisco. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 690 no coincide con monto de afectaciones del Apéndice IV - Literal B "
    "Cigarrillos. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 691 no coincide con monto de tributos del Apéndice IV - Literal B "
    "Cigarrillos. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 692 no coincide con monto de afectaciones del Apéndice IV - Literal B "
    "Cervezas. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 693 no coincide con monto de tributos del Apéndice IV - Literal B "
    "Cervezas. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 698 no coincide con monto de afectaciones del Apéndice IV - Literal D "
    "Vinos. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 699 no coincide con monto de tributos del Apéndice IV - Literal D "
    "Vinos. Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 704 no coincide con monto de afectaciones del Apéndice IV - Literal D "
    "Otras Bebidas Alcohólicas. Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 705 no coincide con monto de tributos del Apéndice IV - Literal D Otras "
    "Bebidas Alcohólicas. Revisar, registrar y/o modificar la partida.",
};
// Box numbers here are not in ascending order, since the list follows the order in which the rules
// run and each rule's text names its own box.
const char* const kTextosAntes[] = {
    ") Valor de casilla 200 no coincide con monto de afectaciones del Apendice III.",
    ") Valor de casilla 201 no coincide con monto de tributos del Apendice III.",
    ") Valor de casilla 203 no coincide con monto de afectaciones del Apendice IV al valor (10%). "
    "Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 204 no coincide con monto de tributos del Apendice IV al valor (10%). "
    "Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 205 no coincide con monto de afectaciones del Apendice IV al valor "
    "(17%). Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 206 no coincide con monto de tributos del Apendice IV al valor (17%). "
    "Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 280 no coincide con monto de afectaciones del Apendice IV al valor "
    "(20%). Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 236 no coincide con monto de tributos del Apendice IV al valor (20%). "
    "Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 237 no coincide con monto de afectaciones del Apendice IV al valor "
    "(30%). Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 239 no coincide con monto de tributos del Apendice IV al valor (30%). "
    "Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 282 no coincide con monto de afectaciones del Apendice IV al valor "
    "(45%). Revisar, registrar y/o modificar la partida.",
    ") Valor de la casilla 214 no coincide con monto de tributos del Apendice IV al valor (45%). "
    "Revisar, registrar y/o modificar la partida.",
    ") Valor de casilla 540 no coincide con monto de afectaciones del Apendice IV Precio de Venta "
    "al Público.",
    ") Valor de casilla 541 no coincide con monto de los tributos del Apendice IV Precio de Venta "
    "al Público.",
    ") El valor de casilla 595 no coincide con el total de datos Registrados.",
    ") El valor de la casilla 596 no coincide con el total de datos Registrados.",
    ") El valor de la casilla 594 no coincide con el total de datos Registrados.",
    ") El valor de la casilla 597 no coincide con el total de datos Registrados.",
    ") El valor de la casilla 662 no coincide con el total de datos Registrados.",
    ") El valor de la casilla 663 no coincide con el total de datos Registrados.",
};

} // namespace

// Each rule reads its own box against its own total and says so in its own words: the totals
// of the fixture all differ, so a rule that read another's box or total would find a
// difference.
TEST_F(Rules, EveryRuleComparesItsOwnBoxWithItsOwnTotal) {
    const struct {
        // The number of lines addConsistent stores for the regime.
        QString periodo;
        int lineas;
        std::span<const char* const> textos;
    } regimes[] = {
        {k2019, 110, kTextos2019},
        {kAntes, 90, kTextosAntes},
    };
    for (const auto& r : regimes) {
        SCOPED_TRACE(r.periodo.toStdString());
        clear();
        // A consistent declaration must give no findings, or the single-box checks below would be
        // polluted by another rule's failure.
        ASSERT_TRUE(addConsistent(*db, r.periodo, r.lineas)) << db->lastError().text.toStdString();
        EXPECT_EQ(found(r.periodo), QStringList());
        QStringList textos;
        for (const char* t : r.textos)
            textos << QString::fromUtf8(t);

        // One box off by one at a time: exactly its own rule fails, with its own text.
        for (const QString& texto : textos) {
            // The box the rule's own text names is the one altered, so a rule that read another
            // box would either stay silent or be joined by a second line.
            const QString b = boxNamed(texto);
            const QString set = QStringLiteral("UPDATE DET SET i_valor = i_valor + ? WHERE "
                                               "casilla = ?");
            // The box is put back before the result is checked, so the next text starts from a
            // consistent declaration even when this expectation fails.
            ASSERT_TRUE(db->exec(set, {1, b}));
            const QStringList lines = found(r.periodo);
            ASSERT_TRUE(db->exec(set, {-1, b}));
            // Exactly one line: the rule's own text, numbered 001 because it is the only finding.
            EXPECT_EQ(lines.join(u'\n').toStdString(),
                      (QStringLiteral("001") + texto).toStdString());
        }

        // All of them: numbered in the order the rules run.
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE DET SET i_valor = i_valor + 1")));
        QStringList numbered;
        for (qsizetype i = 0; i < textos.size(); ++i)
            numbered << QStringLiteral("%1").arg(int(i + 1), 3, 10, QLatin1Char('0')) + textos[i];
        // Every box now differs by one, so every rule fails and the numbering shows the order in
        // which they ran.
        EXPECT_EQ(found(r.periodo).join(u'\n').toStdString(), numbered.join(u'\n').toStdString());
    }
}

// The total is rounded to a whole number, halves away from zero; the box is taken as it is.
TEST_F(Rules, BoxesMatchTheirTotalRoundedExactly) {
    // Each case compares box 635 with the summed taxes of kind-2 lines.
    const struct {
        const char* box;
        QStringList taxes;
        bool fails;
    } cases[] = {
        {"1000", {"500.25", "499.24"}, true},
        {"1000", {"0.1", "0.2", "999.19"}, true}, // 999.49 exactly
        {"1000", {"500.25", "499.25"}, false},
        {"999", {"500", "498.5"}, false},
        {"999.5", {"999.5"}, true},
        {"-1", {"-0.5"}, false},
        {" 1000.00 ", {"1000"}, false},
        {"", {}, false},
        {"0", {}, false},
        {"1", {}, true},
    };
    const QString text = QStringLiteral("001) Valor de la casilla 635 no coincide con monto de "
                                        "tributos del Apéndice IV - Literal A Vehiculos. Revisar, "
                                        "registrar y/o modificar la partida.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        clear();
        int n = 0;
        for (const QString& tax : c.taxes)
            line(k2019, {2, QStringLiteral("9000000000%1").arg(++n, 2, 10, QLatin1Char('0')),
                         QVariant(), tax});
        box(k2019, "635", QString::fromLatin1(c.box));
        EXPECT_EQ(found(k2019), c.fails ? QStringList{text} : QStringList{});
    }
}

// A value that is not a number is neither a zero nor a pass: the run says it could not
// verify it, and the other rules still run.
TEST_F(Rules, WhatIsNotANumberIsNotVerified) {
    qxtest::ScriptedMessages messages;
    ASSERT_TRUE(addHeader(*db, k2019, 0));
    // A box that is not a number.
    box(k2019, "200", QStringLiteral("12a"));
    // Box 201 has no lines behind it, so it is a plain mismatch that must still be reported after
    // the unverifiable box 200.
    box(k2019, "201", QStringLiteral("5"));
    // The comma makes the tax unreadable as a number, while the base of 1 of kind 5 still counts
    // toward box 686.
    line(k2019, {5, QStringLiteral("900000000001"), QStringLiteral("1"), QStringLiteral("1,5")});
    const QStringList lines = {
        QStringLiteral("001) No se pudo verificar la declaración: la casilla 200 tiene \"12a\", "
                       "que no es un número."),
        QStringLiteral("002) Valor de casilla 201 no coincide con monto de tributos del Apendice "
                       "III."),
        QStringLiteral("003) Valor de casilla 686 no coincide con monto de afectaciones del "
                       "Apéndice IV - Literal A Cigarros y Tabacos. Revisar, registrar y/o "
                       "modificar la partida."),
    };
    const QStringList got = found(k2019);
    // The unverifiable values take numbers in the same sequence as the rule failures: box 200
    // first, then 201, then 686, then the tax.
    ASSERT_EQ(got.size(), 4) << got.join(u'\n').toStdString();
    EXPECT_EQ(got.mid(0, 3), lines);
    EXPECT_TRUE(got[3].startsWith(QStringLiteral("004) No se pudo verificar la declaración: el "
                                                 "monto \"1,5\" de mto_tributo")))
        << got[3].toStdString();
    // One value that cannot be verified decides the status of the whole run, even though there are
    // also rule failures.
    EXPECT_EQ(runChecker({record(k2019, 0)}), kNoVerificado);
}

TEST_F(Rules, TariffHeadingsFrom201001) {
    const QString h = QStringLiteral("271011134095");
    // The parameter value ends the heading in 200912.
    const QString ended = QString(92, u' ') + QStringLiteral("200912");
    auto headingLines = [](const QStringList& lines) {
        return lines.filter(QStringLiteral("La partida"));
    };
    const struct {
        const char* periodo;
        const char* stored; // the query period
        bool reported;
    } gates[] = {
        {"200912", "200912", false},
        {"201001", "201001", true},
        {"201000", "2010", false}, // the year alone sorts before 201001
        {"201100", "2011", true},
    };
    for (const auto& g : gates) {
        SCOPED_TRACE(g.periodo);
        clear();
        line(QString::fromLatin1(g.stored), {1, h, QStringLiteral("1"), QStringLiteral("1")});
        ASSERT_TRUE(addParam(*db, QStringLiteral("894"), h + QStringLiteral("20080401"), ended));
        EXPECT_EQ(headingLines(found(QString::fromLatin1(g.periodo))).size(), g.reported ? 1 : 0);
    }

    // Both listed starts of one heading ended; another start of a listed heading is not
    // looked at; headings come before the box rules.
    clear();
    const QString wine = QStringLiteral("220720000000");
    for (const char* start : {"20001001", "20010515"}) {
        // The same wine heading with two starts, each one listed as ended, so each line is
        // reported once.
        line(kAntes, {2, wine, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("10.000"),
                      QString::fromLatin1(start)});
        ASSERT_TRUE(addParam(*db, QStringLiteral("894"), wine + QLatin1String(start), ended));
    }
    line(kAntes,
         {1, h, QStringLiteral("1"), QStringLiteral("1"), QString(), QStringLiteral("20090101")});
    ASSERT_TRUE(addParam(*db, QStringLiteral("894"), h + QStringLiteral("20090101"), ended));
    const QString retail = QStringLiteral("240220200000");
    // The retail line is stored in F937APENPV, so headings in that table are checked as well.
    ASSERT_TRUE(addLine(*db, kAntes,
                        {4, retail, QStringLiteral("1"), QStringLiteral("1"), QString(),
                         QStringLiteral("20040207")},
                        QStringLiteral("F937APENPV")));
    ASSERT_TRUE(addParam(*db, QStringLiteral("894"), retail + QStringLiteral("20040207"), ended));
    const QStringList got = found(kAntes);
    ASSERT_GE(got.size(), 4);
    // The three heading lines take numbers 001 to 003, ahead of the first box rule's finding for
    // box 200.
    EXPECT_EQ(got.mid(0, 4),
              QStringList({
                  QStringLiteral("001)  La partida 220720000000 no es válida para este período"),
                  QStringLiteral("002)  La partida 220720000000 no es válida para este período"),
                  QStringLiteral("003)  La partida 240220200000 no es válida para este período"),
                  QStringLiteral("004) Valor de casilla 200 no coincide con monto de "
                                 "afectaciones del Apendice III."),
              }));
}
