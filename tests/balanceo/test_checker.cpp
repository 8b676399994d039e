/*
 * Runs the checker's entry point, runChecker, on a temporary installation with scripted message
 * boxes and checks each verdict: consistent, inconsistent or not verified. Each test seeds rows
 * through chkfixture and passes a pair of rule sets, the first used for periods from 201910 and
 * the second for earlier ones. It then inspects the report (.ERR) and flag (.TXT) in the
 * installation's TMP folder, the messages shown and the INI. Together the tests fix an order of
 * steps: a bad record or a held lock stops the checker before anything is written, a failed
 * connection keeps old verdicts, old verdicts are removed before the rules run, and the flag is
 * written before the report.
 */
#include "checker.h"
#include "chkfixture.h"
#include "chkrun.h"
#include "fixture.h"
#include "ini.h"
#include "instancelock.h"
#include "messages.h"
#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace chktest;
using namespace qxchk;

namespace {

// The stem the checker gives the report and the flag for the record of period 201910, week 0.
const QString kStem = QStringLiteral("062010006660309372019100");

struct Checker : ::testing::Test {
    // Members are initialized in declaration order, so the installation exists before db opens it.
    qxtest::TempInstallation inst{false};
    qxtest::ScriptedMessages messages;
    QString oldCwd = QDir::currentPath();
    std::unique_ptr<qx::Database> db = inst.open();

    // The working directory is restored after each test in case a run changed it.
    void TearDown() override { QDir::setCurrent(oldCwd); }

    QString tmp(const QString& name) const {
        return inst.sysPath() + QStringLiteral("TMP/") + name;
    }
    QString report() const { return tmp(kStem + QStringLiteral(".ERR")); }
    QString flag() const { return tmp(kStem + QStringLiteral(".TXT")); }
    QStringList tmpFiles() const {
        return QDir(inst.sysPath() + QStringLiteral("TMP")).entryList(QDir::Files);
    }
    // Leaves the two files an earlier failing run would leave; writeCp1252Lines ends each line
    // with CRLF, so they read back as "old\r\n" and "0937 ERROR\r\n".
    void leaveVerdict() {
        ASSERT_TRUE(qx::writeCp1252Lines(report(), {QStringLiteral("old")}));
        ASSERT_TRUE(qx::writeCp1252Lines(flag(), {QStringLiteral("0937 ERROR")}));
    }
    // The record is the checker's only argument; reglas lists the set for periods from 201910
    // first and the older set second.
    int run(const QString& periodo, const Reglas& reglas, int semana = 0) {
        return runChecker({record(periodo, semana)}, reglas);
    }
};

// Rules that find what they are given.
ConjuntoReglas finding(QStringList texts) {
    // Each text becomes one finding; with an empty list the rules find nothing and the declaration
    // passes.
    return [texts](Consultas&, Hallazgos& h) {
        for (const QString& t : texts)
            h.inconsistencia(t);
    };
}

} // namespace

TEST_F(Checker, FailingRulesLeaveTheReportAndTheFlag) {
    const QString p = QStringLiteral("201910");
    ASSERT_TRUE(addHeader(*db, p, 0));
    const QStringList texts = {
        QStringLiteral(
            ") Valor de casilla 201 no coincide con monto de tributos del Apendice III."),
        QStringLiteral(") Valor de la casilla 681 no coincide con monto de tributos del Apéndice "
                       "IV - Literal A Alcoholes. Revisar, registrar y/o modificar la partida."),
        QStringLiteral(") tercera")};
    // Period 201910 takes the first set, so the findings come from finding(texts).
    EXPECT_EQ(run(p, {finding(texts), {}}), kInconsistente);

    // Each finding gets a three-digit number in front of its leading parenthesis, and é is written
    // as the Windows-1252 byte E9.
    const QByteArray rest =
        kFrame +
        "001) Valor de casilla 201 no coincide con monto de tributos del Apendice III.\r\n"
        "002) Valor de la casilla 681 no coincide con monto de tributos del Ap\xE9ndice IV - "
        "Literal A Alcoholes. Revisar, registrar y/o modificar la partida.\r\n"
        "003) tercera\r\n";
    EXPECT_EQ(afterDateLine(bytesOf(report())), rest);
    EXPECT_EQ(bytesOf(flag()), QByteArray("0937 ERROR\r\n"));

    // Exactly one critical message is shown, and it names the report's full path.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Existen datos inconsistentes en la información a enviar. Revisar "
                             "el archivo ") +
                  report());
    EXPECT_EQ(messages.last().title, QStringLiteral("Error en la información a enviar"));
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
}

TEST_F(Checker, PassingRulesLeaveNeitherFile) {
    const QString p = QStringLiteral("201910");
    ASSERT_TRUE(addHeader(*db, p, 0));
    leaveVerdict(); // from an earlier, failing run
    // A passing run deletes both old files and shows no message.
    EXPECT_EQ(run(p, {finding({}), {}}), kConsistente);
    EXPECT_TRUE(tmpFiles().isEmpty()) << tmpFiles().join(u' ').toStdString();
    EXPECT_TRUE(messages.empty());
}

// A verdict that cannot be left, or an old one that cannot be removed, is never a verdict:
// a file where the temporary folder should be, or a folder that is not empty where an old
// verdict lies, stops even a superuser.
TEST_F(Checker, AVerdictThatCannotBeLeftIsNoVerdict) {
    const QString p = QStringLiteral("201910");
    ASSERT_TRUE(addHeader(*db, p, 0));
    const QString carpeta = inst.sysPath() + QStringLiteral("TMP");
    // Turns TMP back into an empty folder, whether it is a file or a folder at that moment.
    auto vacia = [&] {
        QFile::remove(carpeta);
        ASSERT_TRUE(QDir(carpeta).removeRecursively() && QDir().mkpath(carpeta));
    };
    // With a file named TMP, nothing can be created inside the temporary folder.
    auto tmpEsArchivo = [&] {
        ASSERT_TRUE(QDir(carpeta).removeRecursively());
        ASSERT_TRUE(qx::writeCp1252Lines(carpeta, {QStringLiteral("no es una carpeta")}));
    };
    // A non-empty folder at a file's path cannot be removed as an old verdict and cannot be
    // written as a new one.
    auto carpetaEn = [](const QString& ruta) {
        ASSERT_TRUE(QDir().mkpath(ruta));
        ASSERT_TRUE(qx::writeCp1252Lines(ruta + QStringLiteral("/x"), {QStringLiteral("x")}));
    };
    const QString escribir = QStringLiteral("No se pudo escribir el archivo ");
    const QString eliminar = QStringLiteral("No se pudo eliminar el archivo ");
    // Each case sets up one obstacle; reglasCorren says whether the rules must still run before
    // the failure.
    const struct {
        const char* caso;
        std::function<void()> prepara;
        QStringList hallazgos;
        QString mensaje; // how the message begins
        bool reglasCorren;
        std::function<void()> durante = {}; // while the rules run, after the old verdicts went
    } casos[] = {
        {"TMP is a file, inconsistent",
         tmpEsArchivo,
         {QStringLiteral(") falla")},
         escribir + flag(),
         true},
        {"old flag undeletable, consistent",
         [&] { carpetaEn(flag()); },
         {},
         eliminar + flag(),
         false},
        {"old report undeletable, inconsistent",
         [&] { carpetaEn(report()); },
         {QStringLiteral(") falla")},
         eliminar + report(),
         false},
        {"report unwritable once the flag is, inconsistent",
         [] {},
         {QStringLiteral(") falla")},
         escribir + report(),
         true,
         [&] { carpetaEn(report()); }},
    };
    // In the first case the message names the flag although the report is also unwritable, which
    // shows the flag is written first.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        vacia();
        c.prepara();
        messages.clear();
        bool corrieron = false;
        // The rules record that they ran; in the last case they block the report path only after
        // the old verdicts have been removed.
        const ConjuntoReglas reglas = [&](Consultas&, Hallazgos& h) {
            corrieron = true;
            if (c.durante)
                c.durante();
            for (const QString& t : c.hallazgos)
                h.inconsistencia(t);
        };
        // Old verdicts are removed before the rules run, so a removal failure leaves corrieron
        // false.
        EXPECT_EQ(run(p, {reglas, {}}), kNoVerificado);
        EXPECT_EQ(corrieron, c.reglasCorren);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.last().text.startsWith(c.mensaje))
            << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().flags, qx::mb::Critical);
        EXPECT_FALSE(QFileInfo(report()).isFile());
    }
    // Resets TMP once more after the last case left a folder at the report path.
    vacia();
}

TEST_F(Checker, ChoosesTheRuleSetByPeriod) {
    const struct {
        const char* periodo;
        bool desde;
        const char* consulta;
    } cases[] = {{"201910", true, "201910"},
                 {"201909", false, "201909"},
                 {"202000", true, "2020"},
                 {"201900", false, "2019"}};
    // A month of 00 still picks the set by all six characters, so 202000 takes the first set and
    // 201900 the second, while the queries see only the year.
    for (const auto& c : cases) {
        const QString p = QString::fromLatin1(c.periodo);
        // The header is stored under the period of the parsed key, for example 2020 for 202000,
        // which is where the queries look.
        ASSERT_TRUE(addHeader(
            *db, ClaveDeclaracion::de(*RegistroComando::parse(record(p, 0), nullptr)).periodo, 0));
        QString ran;
        QString periodo;
        auto rules = [&](const char* name) {
            return [&, name](Consultas& q, Hallazgos&) {
                ran = QString::fromLatin1(name);
                periodo = q.clave().periodo;
            };
        };
        // Each set records its own name and the key period it was given.
        EXPECT_EQ(run(p, {rules("desde"), rules("antes")}), kConsistente) << c.periodo;
        EXPECT_EQ(ran, QString::fromLatin1(c.desde ? "desde" : "antes")) << c.periodo;
        EXPECT_EQ(periodo, QString::fromLatin1(c.consulta)) << c.periodo;
    }
}

TEST_F(Checker, WhatCannotBeVerifiedIsNeverPassed) {
    const QString p = QStringLiteral("201910");
    bool ran = false;
    const ConjuntoReglas mark = [&](Consultas&, Hallazgos&) { ran = true; };
    const QString unverified = QStringLiteral("No se pudo verificar la información a enviar. "
                                              "Revisar el archivo ");

    // No header row: the rules do not even run.
    EXPECT_EQ(run(p, {mark, mark}), kNoVerificado);
    // Without a header the rules never run, yet the report gets its date line, two blank lines,
    // the title and one numbered finding, five lines in all, and the flag is written.
    EXPECT_FALSE(ran);
    auto lines = qx::readCp1252Lines(report());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5);
    EXPECT_EQ(lines->at(4),
              QStringLiteral("001) No se pudo verificar la declaración: no está registrada."));
    EXPECT_EQ(bytesOf(flag()), QByteArray("0937 ERROR\r\n"));
    EXPECT_EQ(messages.last().text, unverified + report());

    // A query that fails inside a rule: here the updater's table is missing.
    ASSERT_TRUE(addHeader(*db, p, 0));
    // For a failed query h.leido returns false and records the failure as a finding, so the rule
    // skips that check and goes on to the next one.
    const ConjuntoReglas pv = [](Consultas& q, Hallazgos& h) {
        const Respuesta r = q.SumaApendicePV(QStringLiteral("mto_tributo"), 4);
        if (h.leido(r) && !r.texto.isEmpty())
            h.inconsistencia(QStringLiteral(") no debería llegar aquí"));
        h.inconsistencia(QStringLiteral(") sigue la siguiente regla"));
    };
    // A failed read makes the run not verified even when an ordinary finding follows it.
    EXPECT_EQ(run(p, {pv, {}}), kNoVerificado);
    lines = qx::readCp1252Lines(report());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 6);
    EXPECT_TRUE(lines->at(4).startsWith(QStringLiteral("001) No se pudo verificar la declaración: "
                                                       "falló la lectura de mto_tributo de "
                                                       "F937APENPV")))
        << lines->at(4).toStdString();
    EXPECT_EQ(lines->at(5), QStringLiteral("002) sigue la siguiente regla"));
    EXPECT_TRUE(QFile::exists(flag()));

    // A period without its rule set.
    EXPECT_EQ(run(p, {{}, mark}), kNoVerificado);
    // An empty set for the period is itself reported, and the other period's set is not run in its
    // place.
    EXPECT_FALSE(ran);
    lines = qx::readCp1252Lines(report());
    ASSERT_TRUE(lines);
    // The report is written anew on each run, so numbering starts again at 001.
    EXPECT_EQ(lines->last(), QStringLiteral("001) No se pudo verificar la declaración: no hay "
                                            "reglas de consistencia para el período 201910."));
}

TEST_F(Checker, RefusesABadRecordBeforeTouchingAnything) {
    const QByteArray ini = bytesOf(inst.iniPath());
    leaveVerdict();
    bool ran = false;
    const ConjuntoReglas mark = [&](Consultas&, Hallazgos&) { ran = true; };
    const QString good = record(QStringLiteral("201910"), 0);
    // In order: no argument, two arguments, a parent-directory path spliced into the record, quote
    // characters spliced in, and a record cut to 35 characters.
    const QStringList bad[] = {
        {},
        {good, good},
        {good.left(2) + QStringLiteral("../../../../etc") + good.mid(17)},
        {good.left(30) + QStringLiteral("\"';x") + good.mid(34)},
        {good.left(35)},
    };
    for (const QStringList& args : bad) {
        // Each bad list is refused with its own message, so five lists give five messages.
        EXPECT_EQ(runChecker(args, {mark, mark}), kNoVerificado) << args.join(u'|').toStdString();
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.last().text.startsWith(
            QStringLiteral("El registro de la línea de órdenes no es válido: ")));
        EXPECT_EQ(messages.last().title, QStringLiteral("Presentación Telemática"));
    }
    EXPECT_EQ(messages.shown().size(), 5);
    EXPECT_FALSE(ran);
    EXPECT_EQ(bytesOf(inst.iniPath()), ini); // not even SystemDB was written
    // The two old verdict files are still there, untouched.
    EXPECT_EQ(tmpFiles().size(), 2);
    EXPECT_EQ(bytesOf(flag()), QByteArray("0937 ERROR\r\n"));
}

TEST_F(Checker, ASecondInstanceStopsAtOnce) {
    const QByteArray ini = bytesOf(inst.iniPath());
    leaveVerdict();
    // While this lock is held, the checker shows an information message and stops.
    qx::InstanceLock running(QStringLiteral("QX937CHK"));
    ASSERT_TRUE(running.tryLock());
    EXPECT_EQ(run(QStringLiteral("201910"), {finding({}), finding({})}), kNoVerificado);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("La aplicación ya se encuentra en Ejecución"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Presentación Telemática"));
    EXPECT_EQ(messages.last().flags, qx::mb::Information);
    // Neither the INI nor the old report changes.
    EXPECT_EQ(bytesOf(inst.iniPath()), ini);
    EXPECT_EQ(bytesOf(report()), QByteArray("old\r\n"));
    EXPECT_EQ(tmpFiles().size(), 2);
}

TEST_F(Checker, AFailedConnectionKeepsTheEarlierVerdict) {
    leaveVerdict();
    // Points the INI at a database file that does not exist.
    ASSERT_TRUE(qx::IniFile::write(inst.iniPath(), QStringLiteral("Options"),
                                   QStringLiteral("DBName"), QStringLiteral("otra.db")));
    EXPECT_EQ(run(QStringLiteral("201910"), {finding({}), finding({})}), kNoVerificado);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Error de Conección"));
    // The message ends with a newline, a space and the code 3024.
    EXPECT_TRUE(messages.last().text.endsWith(QStringLiteral("\n 3024")))
        << messages.last().text.toStdString();
    // Opening does not create the missing file, and the earlier verdict is kept.
    EXPECT_FALSE(QFile::exists(inst.sysPath() + QStringLiteral("otra.db")));
    EXPECT_EQ(bytesOf(report()), QByteArray("old\r\n"));
    EXPECT_EQ(tmpFiles().size(), 2);
}

TEST_F(Checker, OpensTheDatabaseReadOnly) {
    Estado e;
    // LeeIni reads the installation's INI into Estado, opening the database and giving the
    // temporary folder with a trailing backslash.
    ASSERT_TRUE(LeeIni(e));
    ASSERT_TRUE(e.base);
    EXPECT_EQ(e.carpetaTemporal, inst.sysPath() + QStringLiteral("TMP\\"));
    // A write through e.base fails because the connection is read-only.
    EXPECT_FALSE(e.base->exec(QStringLiteral("DELETE FROM CONT")));
}
