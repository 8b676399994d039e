/*
 * These tests run the qxhost program with "send" for the fixture's taxpayer and then read the
 * database and files it wrote. A consistent declaration is copied into HCAB, HDET, hApendices and
 * HF937APENPV under a new correl, and a summary appears in TMP and RPT with a SPOOL row. An
 * inconsistent declaration ends with status 1 and nothing is written. A summary that fails ends
 * with status 2 and keeps the recorded copy. The Envio fixture owns the installation and its
 * connection, and offers envia to run the program, cuenta to count rows and filas to compare rows.
 */
#include "appendixtables.h"
#include "checkcodes.h"
#include "chkfixture.h"
#include "chkrun.h"
#include "envios.h"
#include "fixture.h"
#include "hostsend.h"
#include "textcodec.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

// `qxhost send` on declarations that the fixture stores in the working tables.
namespace {

using chktest::Outcome;
using chktest::runProgram;

const QString kPeriodo = QStringLiteral("201905");

// inst is declared before db, and members are initialized in declaration order, so inst.open()
// runs on an installation that already exists.
struct Envio : ::testing::Test {
    qxtest::TempInstallation inst; // with the demo taxpayers
    std::unique_ptr<qx::Database> db = inst.open();

    void SetUp() override {
        ASSERT_TRUE(db);
        // The fixture's retail-price lines leave their rate empty, which the updater's
        // working table refuses; they get one below.
        ASSERT_TRUE(chktest::createF937APENPV(*db));
        ASSERT_TRUE(db->exec(qxupd::kCreaHF937APENPV));
    }

    void cargaEnvios() { qxtest::cargaEnviosDeMuestra(*db); }

    // Status codes the tests expect: 0 when the copy is recorded and summarized, 1 when the check
    // refuses the declaration, and 2 when it passes the check but recording or the summary fails.
    Outcome envia(const QString& periodo, const char* semana = "0") {
        return runProgram(QStringLiteral("qxhost"), {QStringLiteral("send"), chktest::kRuc, periodo,
                                                     QString::fromLatin1(semana)});
    }

    int cuenta(const QString& sql, const QVariantList& binds = {}) {
        return db->scalar(sql, binds).toInt();
    }

    // The rows of a table for the declaration (week 0), as text, in a fixed order.
    QStringList filas(const QString& tabla, const QStringList& columnas,
                      const QString& correl = QString()) {
        // The taxpayer, the period and week 0 are always bound, and correl is added only when it
        // is given, so the same helper reads a history table and its working table. For example,
        // filas("HDET", {casilla, i_valor}, "001") selects from HDET with correl = '001', ordered
        // by casilla,i_valor.
        QString sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                      QStringLiteral(" FROM ") + tabla +
                      QStringLiteral(" WHERE doc_id_d = ? AND periodo = ? AND semana = 0");
        QVariantList binds{chktest::kRuc, kPeriodo};
        if (!correl.isEmpty()) {
            sql += QStringLiteral(" AND correl = ?");
            binds.append(correl);
        }
        // Every selected column is in the ORDER BY, so two tables with the same rows give equal
        // lists whatever order they were inserted in.
        QSqlQuery q = db->select(sql + QStringLiteral(" ORDER BY ") + columnas.join(u','), binds);
        QStringList out;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < columnas.size(); ++i)
                campos.append(q.value(i).toString());
            // Each row becomes one string with its values joined by '|', such as "502|900".
            out.append(campos.join(u'|'));
        }
        return out;
    }
};

TEST_F(Envio, ASentCopyWithItsSummary) {
    ASSERT_TRUE(chktest::addConsistent(*db, kPeriodo, 45)) << db->lastError().text.toStdString();
    // The fixture leaves this rate empty, and HF937APENPV refuses an empty rate, so the lines need
    // one before they can be copied.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE F937APENPV SET por_mto_aporte = '1.25'")));
    // The value 111222 is set in the working header so that the check below can show that the copy
    // gets its own recomputed cNumero instead of this one.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE CAB SET rectifica = '0', cNumero = '111222' "
                                        "WHERE doc_id_d = ?"),
                         {chktest::kRuc}));
    for (const auto& [casilla, valor] :
         {std::pair{"502", "900"}, {"234", "900"}, {"598", "900"}, {"871", "0"}})
        ASSERT_TRUE(chktest::addBox(*db, kPeriodo, 0, QString::fromLatin1(casilla),
                                    QString::fromLatin1(valor)));

    // Without the sending tables the declaration passes the check but cannot be recorded.
    const Outcome sinTablas = envia(kPeriodo);
    // envio_t is still empty here because cargaEnvios has not run yet, so no HCAB or SPOOL row may
    // appear.
    EXPECT_EQ(sinTablas.status, 2);
    EXPECT_TRUE(sinTablas.out.contains(QStringLiteral("passed the check")));
    EXPECT_TRUE(sinTablas.out.contains(QStringLiteral("could not be recorded as sent")))
        << sinTablas.out.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM HCAB")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM SPOOL")), 0);

    cargaEnvios();
    // The first 28 characters of the command record make the key; with the correl appended, each
    // copy gets its own control number.
    const QString clave = qxchk::RegistroComando::build(6, chktest::kRuc, QStringLiteral("0937"),
                                                        kPeriodo, 0, QStringLiteral("00000000"))
                              ->texto()
                              .left(28);
    // Sending the same declaration twice gives correl 001 and then 002; the working tables stay as
    // they are between the two sends.
    for (const char* correl : {"001", "002"}) {
        SCOPED_TRACE(correl);
        const Outcome r = envia(kPeriodo);
        ASSERT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
        const QString control = qxhost::controlValue(clave + QString::fromLatin1(correl));
        EXPECT_TRUE(r.out.contains(QStringLiteral("recorded as sent copy %1, control number %2.")
                                       .arg(QString::fromLatin1(correl), control)))
            << r.out.toStdString();

        // The header copy: sent, dated, numbered, with its own check value.
        const auto cab = db->first(QStringLiteral("SELECT * FROM HCAB WHERE correl = ?"),
                                   {QString::fromLatin1(correl)});
        ASSERT_TRUE(cab);
        EXPECT_EQ(cab->value(QStringLiteral("doc_id_d")).toString(), chktest::kRuc);
        EXPECT_EQ(cab->value(QStringLiteral("estado")).toInt(), 1);
        EXPECT_EQ(cab->value(QStringLiteral("rectifica")).toString(), QStringLiteral("0"));
        EXPECT_EQ(cab->value(QStringLiteral("fec_env")).toString(),
                  QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        EXPECT_EQ(cab->value(QStringLiteral("control")).toString(), control);
        EXPECT_EQ(cab->value(QStringLiteral("norden")).toInt(), 0);
        EXPECT_EQ(cab->value(QStringLiteral("cNumero")).toString(),
                  qxcheck::CalculaCNumero(*cab, 6));
        EXPECT_NE(cab->value(QStringLiteral("cNumero")).toString(), QStringLiteral("111222"));

        // Boxes and appendix lines of this declaration only (not of week 1 nor of another
        // taxpayer), as they stand.
        const QString c = QString::fromLatin1(correl);
        const QStringList det = {QStringLiteral("casilla"), QStringLiteral("i_valor"),
                                 QStringLiteral("idcasilla"), QStringLiteral("estado")};
        EXPECT_EQ(filas(QStringLiteral("HDET"), det, c), filas(QStringLiteral("DET"), det));
        // These counts are not filtered by week or taxpayer, so they catch copied rows that the
        // filters in filas would hide.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM HDET WHERE correl = ?"), {c}),
                  cuenta(QStringLiteral("SELECT count(*) FROM DET")));
        const QStringList lineas = {QStringLiteral("tip_apendice"), QStringLiteral("cod_partida"),
                                    QStringLiteral("mto_ctd_afecta"), QStringLiteral("mto_tributo"),
                                    QStringLiteral("por_mto_aporte")};
        EXPECT_EQ(filas(QStringLiteral("hApendices"), lineas, c),
                  filas(QStringLiteral("APENDICES"), lineas));
        EXPECT_EQ(filas(QStringLiteral("HF937APENPV"), lineas, c),
                  filas(QStringLiteral("F937APENPV"), lineas));
        // This makes sure the comparison above is not passing on two empty lists.
        EXPECT_FALSE(filas(QStringLiteral("HF937APENPV"), lineas, c).isEmpty());
        EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM hApendices WHERE correl = ? AND "
                                        "(semana <> 0 OR doc_id_d <> ?)"),
                         {c, chktest::kRuc}),
                  0);

        // The summary, named by the copy's control number, carries it.
        const QString nombre = QStringLiteral("09372019050") + control;
        // sysPath is joined without a separator, so it is expected to end with one.
        const QString txt = inst.sysPath() + QStringLiteral("TMP/") + nombre + ".txt";
        const QString prn = inst.sysPath() + QStringLiteral("RPT/") + nombre + ".PRN";
        EXPECT_TRUE(r.out.contains(QStringLiteral("Summary:\n  ") + prn + QStringLiteral("\n  ") +
                                   txt + u'\n'))
            << r.out.toStdString();
        const auto texto = qx::readCp1252Lines(txt);
        ASSERT_TRUE(texto);
        // The name is cut to 20 characters in this line of the summary.
        EXPECT_EQ(texto->value(1), QStringLiteral("RAZON SOCIAL   : DESTILERIA SAN LOREN"));
        EXPECT_TRUE(texto->last().startsWith(QStringLiteral("NC ") + control + "  "))
            << texto->last().toStdString();
        EXPECT_TRUE(QFile::exists(prn));
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM HCAB")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM SPOOL WHERE CodRep = 'ZEQ002'")), 2);
    // The working declaration stays as it was.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT estado FROM CAB")), 0);
}

// The header for 201910 has only box 200 set to 999, and the checker refuses it, so nothing
// reaches the history tables or SPOOL.
TEST_F(Envio, NothingIsSentOfAnInconsistentDeclaration) {
    cargaEnvios();
    ASSERT_TRUE(chktest::addHeader(*db, QStringLiteral("201910"), 0));
    ASSERT_TRUE(chktest::addBox(*db, QStringLiteral("201910"), 0, QStringLiteral("200"),
                                QStringLiteral("999")));
    const Outcome r = envia(QStringLiteral("201910"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("is inconsistent; it is not sent")))
        << r.out.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM HCAB")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM HDET")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM SPOOL")), 0);
}

// Deleting the taxpayer's CONT row makes QX937SUM end with status 1. qxhost then reports status 2
// but does not undo the recording, so the HCAB row stays with estado 1.
TEST_F(Envio, ASummaryThatFailsIsReportedAndTheCopyStays) {
    cargaEnvios();
    ASSERT_TRUE(chktest::addHeader(*db, QStringLiteral("201910"), 0));
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM CONT WHERE Doc_id_d = ?"), {chktest::kRuc}));
    const Outcome r = envia(QStringLiteral("201910"));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.contains(QStringLiteral("recorded as sent copy 001")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("The summary of the sent copy was not made "
                                              "(QX937SUM ended with status 1); the copy stays "
                                              "recorded as sent.")))
        << r.out.toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT count(*) FROM HCAB WHERE estado = 1")), 1);
}

} // namespace
