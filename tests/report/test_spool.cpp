/*
 * Tests RegistraSpool and rutaDeReporte. RegistraSpool picks the next report file name and the
 * next per-code sequence, skips names already taken in the report folder, inserts a SPOOL row and
 * returns the name. rutaDeReporte joins the folder and a name only when the name is eight digits
 * plus ".PRN". SpoolTest opens a fresh installation database for each test and seeds SPOOL through
 * llena. The cases cover numbering from existing rows, taken names, the last number of each
 * numbering, failures that add no row, and two processes registering at once.
 */
#include "escritor.h"
#include "fixture.h"
#include "qtprint.h"
#include "spool.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

using namespace qxreport;

namespace {

// One seeded SPOOL row; the code, sequence and file name are all stored as text.
struct Fila {
    const char* codigo;
    const char* secuencia;
    const char* archivo;
};

class SpoolTest : public ::testing::Test {
protected:
    qxtest::TempInstallation inst{false};
    // db is initialised from inst, so inst must stay declared before it.
    std::unique_ptr<qx::Database> db = inst.open();

    void llena(const std::vector<Fila>& filas) {
        for (const Fila& f : filas)
            ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO SPOOL (CodRep, Secuencia, Archivo) "
                                                "VALUES (?, ?, ?)"),
                                 {QString::fromLatin1(f.codigo), QString::fromLatin1(f.secuencia),
                                  QString::fromLatin1(f.archivo)}));
    }
    // The report folder of the installation, as the programs name it.
    QString rpt() const { return inst.sysPath() + QStringLiteral("RPT"); }
    // The stored sequence of a registered file.
    QString secuencia(const QString& archivo) {
        return db
            ->scalar(QStringLiteral("SELECT Secuencia FROM SPOOL WHERE Archivo = ?"), {archivo})
            .toString();
    }
};

// The sequence is counted per code and the file number over all rows. For example, ZEQ001 rows
// 000041 and 000009 give 000042, and the highest file, 00000123, gives 00000124 even though
// ZEQ003's file is lower. Non-numeric values such as 00004X and ABCDEFGH.PRN are ignored.
TEST_F(SpoolTest, NumbersPerCodeAndOverAllFiles) {
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        const char* codigo;
        const char* secuencia;
        const char* archivo;
    };
    const Caso casos[] = {
        {"empty table", {}, "ZEQ001", "000001", "00000001.PRN"},
        {"other codes only",
         {{"ZEQ001", "000003", "00000007.PRN"}, {"ZEQ002", "000001", "00000008.PRN"}},
         "ZEQ003",
         "000001",
         "00000009.PRN"},
        {"highest of the code",
         {{"ZEQ001", "000041", "00000120.PRN"},
          {"ZEQ001", "000009", "00000123.PRN"},
          {"ZEQ003", "000077", "00000099.PRN"}},
         "ZEQ001",
         "000042",
         "00000124.PRN"},
        {"other text passed over",
         {{"ZEQ002", "00004X", "ABCDEFGH.PRN"}, {"ZEQ002", "000004", "00000010.PRN"}},
         "ZEQ002",
         "000005",
         "00000011.PRN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM SPOOL")));
        llena(c.filas);
        // One second is taken off because the stored date keeps whole seconds; Fecha must fall
        // between that moment and now.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        qx::DbError error;
        // The document id is passed with spaces and must be stored trimmed, and kTipoDocRuc must
        // be stored as 6.
        const auto nombre =
            RegistraSpool(*db, rpt(), QString::fromLatin1(c.codigo), kTipoDocRuc,
                          QStringLiteral(" 20100000001  "), QStringLiteral("ANA"), &error);
        ASSERT_TRUE(nombre) << error.text.toStdString();
        EXPECT_EQ(*nombre, QString::fromLatin1(c.archivo));
        const auto fila =
            db->first(QStringLiteral("SELECT CodRep, Secuencia, Fecha, Usuario, "
                                     "tip_doc_d, Doc_id_d FROM SPOOL WHERE Archivo = ?"),
                      {*nombre});
        ASSERT_TRUE(fila);
        EXPECT_EQ(fila->value(0).toString(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(fila->value(1).toString(), QString::fromLatin1(c.secuencia));
        const QDateTime fecha =
            QDateTime::fromString(fila->value(2).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_TRUE(fecha >= antes && fecha <= QDateTime::currentDateTime())
            << fila->value(2).toString().toStdString();
        EXPECT_EQ(fila->value(3).toString(), QStringLiteral("ANA"));
        EXPECT_EQ(fila->value(4).toInt(), 6);
        EXPECT_EQ(fila->value(5).toString(), QStringLiteral("20100000001"));
    }
}

// A name already taken in the report folder (a file, a link to a file elsewhere, a link to
// nothing) is passed over: the row names a file that the report can be written to, and the
// next registration numbers on from the row.
TEST_F(SpoolTest, NamesTakenInTheReportFolderArePassedOver) {
    // File 7 is already in a row. Files 8 to 11 are taken as a copy, a link to a file, a link to
    // nothing and a folder. ZEQ002 therefore gets 12 with its first sequence. ZEQ001 then gets 13,
    // because the lower-case "00000013.prn" is treated as a different name.
    llena({{"ZEQ001", "000003", "00000007.PRN"}});
    const QString ajeno = inst.sysPath() + QStringLiteral("ajeno.dat");
    QFile f(ajeno);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::copy(ajeno, rpt() + QStringLiteral("/00000008.PRN")));
    ASSERT_TRUE(QFile::link(ajeno, rpt() + QStringLiteral("/00000009.PRN")));
    ASSERT_TRUE(QFile::link(inst.sysPath() + QStringLiteral("falta.dat"),
                            rpt() + QStringLiteral("/00000010.PRN")));
    ASSERT_TRUE(QDir(rpt()).mkdir(QStringLiteral("00000011.PRN")));
    ASSERT_TRUE(QFile::copy(ajeno, rpt() + QStringLiteral("/00000013.prn"))); // another name
    EXPECT_EQ(RegistraSpool(*db, rpt(), QStringLiteral("ZEQ002"), kTipoDocRuc, {}, {}),
              QStringLiteral("00000012.PRN"));
    EXPECT_EQ(secuencia(QStringLiteral("00000012.PRN")), QStringLiteral("000001"));
    EXPECT_EQ(RegistraSpool(*db, rpt(), QStringLiteral("ZEQ001"), kTipoDocRuc, {}, {}),
              QStringLiteral("00000013.PRN"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 3);
}

// The last number of each numbering is given, the one after it refused with no row added;
// a last file number whose name is taken in the folder is refused too.
TEST_F(SpoolTest, TheEndsOfBothNumberings) {
    struct Caso {
        const char* nombre;
        Fila fila;
        const char* tomado;  // a file of the report folder, or null
        const char* archivo; // null: refused
        const char* secuencia;
    };
    // tomado is a file created in the folder before registering, and a null archivo means the
    // registration is refused. In "last file taken", 99999999.PRN already exists, so no name is
    // left.
    const Caso casos[] = {
        {"last sequence", {"ZEQ001", "999998", "00000001.PRN"}, nullptr, "00000002.PRN", "999999"},
        {"sequence exhausted", {"ZEQ001", "999999", "00000001.PRN"}, nullptr, nullptr, nullptr},
        {"last file", {"ZEQ001", "000001", "99999998.PRN"}, nullptr, "99999999.PRN", "000002"},
        {"files exhausted", {"ZEQ001", "000001", "99999999.PRN"}, nullptr, nullptr, nullptr},
        {"last file taken", {"ZEQ001", "000001", "99999998.PRN"}, "99999999.PRN", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM SPOOL")));
        llena({c.fila});
        // The QFile is built even when nothing is taken, so the remove at the end of each case
        // always has a target.
        QFile tomado(rpt() + u'/' + QString::fromLatin1(c.tomado ? c.tomado : "ninguno"));
        if (c.tomado) {
            ASSERT_TRUE(tomado.open(QIODevice::WriteOnly));
        }
        qx::DbError error;
        const auto nombre =
            RegistraSpool(*db, rpt(), QStringLiteral("ZEQ001"), kTipoDocRuc, {}, {}, &error);
        if (c.archivo) {
            EXPECT_EQ(nombre, QString::fromLatin1(c.archivo)) << error.text.toStdString();
            EXPECT_EQ(secuencia(QString::fromLatin1(c.archivo)), QString::fromLatin1(c.secuencia));
        } else {
            // A refusal returns no name and reports Desbordamiento with a message naming the code.
            // The table keeps only its seeded row.
            EXPECT_FALSE(nombre);
            EXPECT_EQ(error.number, err::Desbordamiento);
            EXPECT_EQ(error.text,
                      QStringLiteral("Se agotó la numeración de reportes del código ZEQ001."));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 1);
        }
        tomado.remove();
    }
}

TEST_F(SpoolTest, FailuresLeaveNoRow) {
    // A sequence at 999999 makes ZEQ001 fail without adding a row. Another code is not blocked and
    // gets file 6.
    llena({{"ZEQ001", "999999", "00000005.PRN"}});
    qx::DbError error;
    EXPECT_FALSE(RegistraSpool(*db, rpt(), QStringLiteral("ZEQ001"), kTipoDocRuc, {}, {}, &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM SPOOL")).toInt(), 1);
    // The next code still numbers on.
    EXPECT_EQ(RegistraSpool(*db, rpt(), QStringLiteral("ZEQ003"), kTipoDocRuc, {}, {}),
              QStringLiteral("00000006.PRN"));

    // Dropping the table makes registration fail. A plain query and a new transaction then both
    // succeed, so RegistraSpool ended its own transaction.
    ASSERT_TRUE(db->exec(QStringLiteral("DROP TABLE SPOOL")));
    error = {};
    EXPECT_FALSE(RegistraSpool(*db, rpt(), QStringLiteral("ZEQ001"), kTipoDocRuc, {}, {}, &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(db->exec(QStringLiteral("SELECT 1"))); // no transaction left open
    EXPECT_TRUE(db->transaction());
    EXPECT_TRUE(db->rollback());
}

TEST_F(SpoolTest, TwoProgramsRegisteringAtOnceNeverShareANumber) {
    // The test's connection is closed while the two programs write, and it is reopened afterwards
    // to read their rows.
    db.reset();
    constexpr int kVeces = 100;
    QStringList nombres;
    // A busy machine may run one program through before the other starts: such a round shows
    // nothing about sharing, so the pair is started again until their runs overlap.
    bool aLaVez = false;
    for (int ronda = 0; ronda < 5 && !aLaVez; ++ronda) {
        QProcess a, b;
        const QString salida = QDir(inst.root()).filePath(QStringLiteral("salida%1").arg(ronda));
        for (QProcess* p : {&a, &b}) {
            // Each program gets the database, the code, the number of registrations and the path
            // of the salida file, and prints one file name per line.
            p->start(
                QStringLiteral(QX_REGISTRA_SPOOL),
                {inst.databasePath(), QStringLiteral("ZEQ001"), QString::number(kVeces), salida});
            ASSERT_TRUE(p->waitForStarted());
        }
        // The salida file is created only once both programs have started and 200 ms have passed.
        QThread::msleep(200);
        QFile(salida).open(QIODevice::WriteOnly);
        QStringList deCadaUno[2];
        QProcess* procesos[] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(procesos[i]->waitForFinished(120000));
            EXPECT_EQ(procesos[i]->exitCode(), 0)
                << procesos[i]->readAllStandardError().toStdString();
            deCadaUno[i] = QString::fromLatin1(procesos[i]->readAllStandardOutput())
                               .split(u'\n', Qt::SkipEmptyParts);
            ASSERT_EQ(deCadaUno[i].size(), kVeces);
        }
        // Each got numbers below some of the other's.
        aLaVez = deCadaUno[0].first() < deCadaUno[1].last() &&
                 deCadaUno[1].first() < deCadaUno[0].last();
        nombres += deCadaUno[0] + deCadaUno[1];
    }
    EXPECT_TRUE(aLaVez) << "the two programs never ran at once";
    db = inst.open();
    QSet<QString> archivos(nombres.begin(), nombres.end());
    QSet<QString> secuencias;
    for (const QString& n : nombres)
        secuencias.insert(secuencia(n));
    // Across all rounds, every file name and every sequence must be distinct. One round registers
    // 200 times, so both numberings reach 200.
    EXPECT_EQ(archivos.size(), nombres.size());
    EXPECT_EQ(secuencias.size(), nombres.size());
    EXPECT_TRUE(archivos.contains(QStringLiteral("00000200.PRN")));
    EXPECT_TRUE(secuencias.contains(QStringLiteral("000200")));
}

TEST(Spool, ReportPathsOnlyFromReportNames) {
    // The folder's backslashes become '/'. A seven-digit name, a lower-case extension, a path
    // part, a non-digit or an empty name all give no path.
    EXPECT_EQ(rutaDeReporte(QStringLiteral("C:\\KVR\\RPT"), QStringLiteral("00000124.PRN")),
              QStringLiteral("C:/KVR/RPT/00000124.PRN"));
    for (const char* malo :
         {"0000124.PRN", "00000124.prn", "../00000124.PRN", "00000124.PRN/x", "0000012a.PRN", ""})
        EXPECT_FALSE(rutaDeReporte(QStringLiteral("/rpt"), QString::fromLatin1(malo))) << malo;
}

} // namespace
