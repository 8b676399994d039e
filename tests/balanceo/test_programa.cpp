/*
 * Runs the built checker and the host program as separate processes against a temporary
 * installation, and judges each run by its exit status, its output streams and the files left in
 * the installation's TMP directory. Each test gets a fresh installation from the Program fixture.
 * tmpFiles() lists what a run wrote there, so a run that should write nothing is proved by an
 * empty list. The last test calls the host's control-value function directly, with no process.
 */
#include "chkfixture.h"
#include "chkrun.h"
#include "fixture.h"
#include "hostsend.h"
#include "instancelock.h"
#include "textcodec.h"

#include <QDir>
#include <QTextStream>
#include <gtest/gtest.h>

// The programs as the host runs them: the installation's INI through WINDIR, the record
// as the one argument.
namespace {

using chktest::Outcome;
using chktest::runProgram;

struct Program : ::testing::Test {
    // Each test builds its own installation, so files and data never carry over between tests.
    qxtest::TempInstallation inst{false};
    QStringList tmpFiles() const {
        return QDir(inst.sysPath() + QStringLiteral("TMP")).entryList(QDir::Files);
    }
};

} // namespace

TEST_F(Program, AnUnknownDeclarationIsNotPassed) {
    // No declaration is stored, so the checker has nothing to verify and must report that rather
    // than pass.
    const Outcome r =
        runProgram(QStringLiteral("QX937CHK"), {chktest::record(QStringLiteral("201910"), 0)});
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    // This is the stem the record builds for period 201910, week 0, and both report files take it
    // as their name.
    const QString stem = QStringLiteral("062010006660309372019100");
    EXPECT_EQ(tmpFiles(),
              QStringList({stem + QStringLiteral(".ERR"), stem + QStringLiteral(".TXT")}));
    const auto lines = qx::readCp1252Lines(inst.sysPath() + QStringLiteral("TMP/") + stem +
                                           QStringLiteral(".ERR"));
    ASSERT_TRUE(lines);
    // Element 4 is the first finding, after the lines of the report frame.
    EXPECT_EQ(lines->value(4),
              QStringLiteral("001) No se pudo verificar la declaración: no está registrada."));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error en la información a enviar: No se pudo "
                                              "verificar")))
        << r.err.toStdString();
}

TEST_F(Program, RefusedRecordsAndASecondInstanceTouchNoFile) {
    const QString good = chktest::record(QStringLiteral("201910"), 0);
    // The first record puts path separators where the RUC starts, and the second puts a quote at
    // the 11th character. Both must be refused before any name is built from them.
    for (const QString& bad : {good.left(2) + QStringLiteral("../../../../etc") + good.mid(17),
                               good.left(10) + u'\'' + good.mid(11)}) {
        const Outcome r = runProgram(QStringLiteral("QX937CHK"), {bad});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("El registro de la línea de órdenes no es "
                                                  "válido")))
            << r.err.toStdString();
    }
    {
        // Holding the program's lock here makes the spawned checker the second instance, so it
        // must stop at the lock.
        qx::InstanceLock running(QStringLiteral("QX937CHK"));
        ASSERT_TRUE(running.tryLock());
        const Outcome r = runProgram(QStringLiteral("QX937CHK"), {good});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(
            QStringLiteral("Presentación Telemática: La aplicación ya se encuentra en Ejecución")))
            << r.err.toStdString();
    }
    // None of the three refused runs may leave a report file.
    EXPECT_TRUE(tmpFiles().isEmpty()) << tmpFiles().join(u' ').toStdString();
}

TEST_F(Program, ADisplayThatDoesNotAnswerLeavesTheCheckerABatchRun) {
    // The run gets no record at all. With an X display that never answers, it must still fail on
    // the missing record and not wait on a window.
    const Outcome r = runProgram(QStringLiteral("QX937CHK"), {}, [](QProcessEnvironment& env) {
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    });
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("El registro de la línea de órdenes no es válido")))
        << r.err.toStdString();
}

TEST_F(Program, HostSendRunsTheCheckerAndReportsItsVerdict) {
    const Outcome r =
        runProgram(QStringLiteral("qxhost"), {QStringLiteral("send"), chktest::kRuc,
                                              QStringLiteral("201910"), QStringLiteral("0")});
    // The host must pass the checker's verdict on, so it exits with 2 and shows the finding lines
    // to the user.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.contains(QStringLiteral("could not be checked"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("001) No se pudo verificar"))) << r.out.toStdString();

    const Outcome bad =
        runProgram(QStringLiteral("qxhost"), {QStringLiteral("send"), QStringLiteral("2010006660/"),
                                              QStringLiteral("201910"), QStringLiteral("0")});
    EXPECT_EQ(bad.status, 2);
    // The two files come from the first run, so the refused run added none.
    EXPECT_EQ(tmpFiles().size(), 2);
}

// What the host does with a declaration that passes is tested with the sending.
TEST_F(Program, AConsistentDeclarationOfEachRegimePasses) {
    auto db = inst.open();
    ASSERT_TRUE(chktest::createF937APENPV(*db));
    // 201910 and 201905 fall under different rule sets, so both regimes are covered.
    for (const QString& p : {QStringLiteral("201910"), QStringLiteral("201905")}) {
        ASSERT_TRUE(chktest::addConsistent(*db, p, 60)) << db->lastError().text.toStdString();
        const Outcome r = runProgram(QStringLiteral("QX937CHK"), {chktest::record(p, 0)});
        EXPECT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    }
    EXPECT_TRUE(tmpFiles().isEmpty()) << tmpFiles().join(u' ').toStdString();
}

// A writer killed during a load leaves a journal that only a read-write connection can roll
// back; the checker reads the declaration as it was last committed.
TEST_F(Program, AWriterKilledMidTransactionDoesNotStopTheChecker) {
    const QString p = QStringLiteral("201910");
    {
        auto db = inst.open();
        ASSERT_TRUE(chktest::addConsistent(*db, p, 60)) << db->lastError().text.toStdString();
    }
    QString why;
    // Leaves a journal of a deletion that was never committed, so the stored rows are still the
    // committed ones.
    ASSERT_TRUE(qxtest::escritorInterrumpido(
        inst.databasePath(), QStringLiteral("DELETE FROM DET; DELETE FROM CAB"), &why))
        << why.toStdString();
    // The checker must read the rows added above and pass, even with the journal left in place.
    const Outcome r = runProgram(QStringLiteral("QX937CHK"), {chktest::record(p, 0)});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(tmpFiles().isEmpty()) << tmpFiles().join(u' ').toStdString();
}

TEST(HostSend, ControlValueIsEightDigitsFixedByTheKey) {
    // The first 28 characters of a full record, so the key has the record's blanks inside the RUC.
    const QString key = QStringLiteral("0620100066603    09372019100");
    const QString nc = qxhost::controlValue(key);
    EXPECT_EQ(nc.size(), 8);
    EXPECT_TRUE(nc.toULongLong() > 0 || nc == QStringLiteral("00000000"));
    EXPECT_EQ(qxhost::controlValue(key), nc);
    // Changing only the last character of the key must change the value.
    EXPECT_NE(qxhost::controlValue(QStringLiteral("0620100066603    09372019101")), nc);
}
